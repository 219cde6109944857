// The page-selection dialog "IDD_DLG_PRINTSELECT": printer name and port,
// Printer Setup, copies with an up-down control, and the picture of the
// template on its page grid, unchosen tiles hatched. Print hands back a
// printer device context for the current printer.
#include "app/common/frame_windows.h"
#include "print/page_selection.h"
#include "print/print_layout.h"
#include "print/printer_setup.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int PROGRAM_SMALL_ICON = 40;
constexpr int MIN_COPIES_SHOWN = 1;
constexpr int MAX_COPIES_SHOWN = 20;

// The copies field as a number, at least 1, written back.
void normaliseCopies(HWND dialog, int delta)
{
    // Room for ten characters and the terminator. An empty or non-numeric field reads as 0 and so
    // ends up as 1. MAX_COPIES_SHOWN is not applied here: a larger typed number stays.
    char text[11] = "";
    GetDlgItemTextA(dialog, IDC_PRINT_COPIES, text, sizeof text);
    long copies = std::strtol(text, nullptr, 10) + delta;
    if (copies <= 0)
        copies = 1;
    SetDlgItemTextA(dialog, IDC_PRINT_COPIES, std::to_string(copies).c_str());
}

void createUpDown(HWND dialog)
{
    // The edit's rectangle is turned from screen to dialog coordinates, because a child window is
    // placed relative to its parent. The control then starts at the edit's right border.
    HWND edit = GetDlgItem(dialog, IDC_PRINT_COPIES);
    RECT r{};
    GetWindowRect(edit, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    // Without UDS_SETBUDDYINT the control does not write the number into its buddy. Its
    // UDN_DELTAPOS notification does the work instead, through normaliseCopies.
    HWND updown = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_BORDER, r.right, r.top,
                                  r.right - r.left, r.bottom - r.top, dialog,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SELECT_UPDOWN)), programInstance,
                                  nullptr);
    SendMessageA(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    // The low word is the upper limit and the high word the lower one, hence the maximum first.
    SendMessageA(updown, UDM_SETRANGE, 0, MAKELPARAM(MAX_COPIES_SHOWN, MIN_COPIES_SHOWN));
    SendMessageA(updown, UDM_SETPOS, 0, MAKELPARAM(1, 0));
}

bool shiftDown()
{
    // The top bit tells whether the key is down at this moment; the low bits mean something else
    // and are masked off.
    return (GetAsyncKeyState(VK_LSHIFT) & 0x8000) || (GetAsyncKeyState(VK_RSHIFT) & 0x8000);
}

void pageClick(HWND dialog)
{
    // STN_CLICKED carries no position, so the cursor is asked for and brought into the picture's
    // client coordinates, the ones print_nearesttile compares with pagePoints.
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(GetDlgItem(dialog, IDC_SELECT_PICTURE), &cursor);
    static const std::vector<POINT> none;
    const std::vector<POINT>& points = currentPrintLayout ? currentPrintLayout->pagePoints : none;
    const int tile = print_nearesttile(points, cursor);
    const int cols = currentPrintLayout ? currentPrintLayout->pageCols : 0;
    print_pageclick(pageSelection, &pageSelectAnchor, tile, shiftDown(), cols);
    // The choice becomes visible through WM_PAINT, which draws the picture and the count again.
    InvalidateRect(dialog, nullptr, FALSE);
}

void growSelection(std::size_t n)
{
    // Grows but never shrinks, so choices already made survive a repaint. New tiles enter as -1,
    // which counts as chosen.
    if (pageSelection.size() < n)
        pageSelection.resize(n, -1);
}

std::size_t tileCount(const PrintLayout& l)
{
    if (l.pageCols <= 0 || l.pageRows <= 0)
        return 0;
    // Widened before multiplying, so the product is not formed in int.
    return static_cast<std::size_t>(l.pageCols) * static_cast<std::size_t>(l.pageRows);
}

}  // namespace

// Checks the layout, draws the page view, then hatches the unchosen tiles over it. Returning 0
// early also makes print_showpagecount disable Print.
int print_drawpagepicker(HWND dialog, int pictureId)
{
    PrintLayout* l = currentPrintLayout;
    if (!l)
        return 0;
    growSelection(tileCount(*l));
    if (l->preparePaths(0))
        return 0;
    float x = 0, y = 0;
    l->placeOnPages(&x, &y);
    if (l->checkPageCount())
        return 0;

    HWND picture = GetDlgItem(dialog, pictureId);
    // The control paints itself first, at once; if its own painting came later it would cover what
    // is drawn here through GetDC.
    InvalidateRect(picture, nullptr, TRUE);
    UpdateWindow(picture);
    HDC dc = GetDC(picture);
    RECT rect{};
    GetClientRect(picture, &rect);
    // The grid code appends its corners, so old ones left here would shift the pairs that are read
    // below by tile index.
    l->pagePoints.clear();
    l->drawPageView(dc, rect);

    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(100, 100, 100));
    const std::vector<POINT>& p = l->pagePoints;
    // The last two points are the page area's corners, and the window origin and extent are taken
    // from them. More than two points means that at least one tile was recorded.
    if (p.size() > 2) {
        const POINT& a = p[p.size() - 2];
        const POINT& b = p[p.size() - 1];
        SetWindowOrgEx(dc, a.x, a.y, nullptr);
        SetWindowExtEx(dc, b.x - a.x, b.y - a.y, nullptr);
    }
    HGDIOBJ penBefore = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ brushBefore = SelectObject(dc, hatch);
    // Transparent background keeps the template visible between the hatch lines.
    SetBkMode(dc, TRANSPARENT);

    // Counted and grown again after the layout steps, so that pageSelection[k] stays in range even
    // if they changed the grid.
    const std::size_t n = tileCount(*l);
    growSelection(n);
    // Counts down from all tiles: with 6 tiles and two entries of 0 the result is 4. Both -1 and 1
    // count as chosen.
    int selected = static_cast<int>(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (pageSelection[k] != 0)
            continue;
        // Tile k owns points 2k and 2k + 1. A tile without recorded corners is not hatched but is
        // still subtracted.
        if (2 * k + 1 < p.size())
            Rectangle(dc, p[2 * k].x, p[2 * k].y, p[2 * k + 1].x, p[2 * k + 1].y);
        --selected;
    }

    // The old brush goes back first, since a brush must not be deleted while selected into a
    // device context.
    SelectObject(dc, brushBefore);
    SelectObject(dc, penBefore);
    DeleteObject(hatch);
    ReleaseDC(picture, dc);
    return selected;
}

void print_showpagecount(HWND dialog, int selected)
{
    static const std::vector<POINT> none;
    const std::vector<POINT>& points = currentPrintLayout ? currentPrintLayout->pagePoints : none;
    SetDlgItemTextA(dialog, IDC_SELECT_COUNT, print_pagecounttext(points, selected).c_str());
    EnableWindow(GetDlgItem(dialog, IDC_SELECT_PRINT), selected != 0);
}

// Holds the dialog's flow: clicks and the All and None buttons change pageSelection and invalidate
// the dialog, and WM_PAINT turns that state into picture, count and Print button.
INT_PTR print_selectdlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        print_showprinter(dialog);
        SetDlgItemTextA(dialog, IDC_PRINT_COPIES, "1");
        SendMessageA(dialog, WM_SETICON, ICON_SMALL,
                     reinterpret_cast<LPARAM>(LoadIconA(programInstance, MAKEINTRESOURCE(PROGRAM_SMALL_ICON))));
        pageSelectAnchor = -1;
        createUpDown(dialog);
        // An empty selection means everything is chosen: the first paint fills it with -1 for each
        // tile.
        pageSelection.clear();
        return 0;
    case WM_PAINT:
        print_showpagecount(dialog, print_drawpagepicker(dialog, IDC_SELECT_PICTURE));
        // Returning 0 leaves the message to the default dialog handling too, which validates the
        // window; otherwise WM_PAINT would keep coming.
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_SELECT_UPDOWN && header->code == UDN_DELTAPOS)
            normaliseCopies(dialog, reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        return 0;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == IDC_PRINT_COPIES && code == EN_KILLFOCUS) {
            normaliseCopies(dialog, 0);
        } else if (id == IDC_SELECT_SETUP && code == BN_CLICKED) {
            // Setup may have changed the printer, so its name and metrics are renewed before the
            // repaint that uses them.
            print_setupdialog();
            print_showprinter(dialog);
            print_getdevicemetrics(nullptr);
            InvalidateRect(dialog, nullptr, FALSE);
            UpdateWindow(dialog);
        } else if (id == IDC_SELECT_PICTURE && code == STN_CLICKED) {
            pageClick(dialog);
        } else if (id == IDC_SELECT_ALL) {
            for (int& entry : pageSelection)
                entry = -1;
            InvalidateRect(dialog, nullptr, FALSE);
        } else if (id == IDC_SELECT_NONE) {
            for (int& entry : pageSelection)
                entry = 0;
            InvalidateRect(dialog, nullptr, FALSE);
        } else if (id == IDC_SELECT_PRINT || id == IDC_SELECT_CANCEL) {
            // The copies are read while the controls still exist, on Cancel as well as on Print.
            print_readcopies(dialog);
            EndDialog(dialog, id == IDC_SELECT_PRINT ? 1 : 0);
            pageSelectAnchor = -1;
            return 1;
        }
        return 0;
    }
    case WM_CLOSE:
        print_readcopies(dialog);
        EndDialog(dialog, 0);
        pageSelectAnchor = -1;
        return 1;
    default:
        return 0;
    }
}

// Null after Cancel, a failed dialog or a failed CreateDCA. Otherwise the caller owns the context
// and must see to its deletion, for instance by giving it to PrintLayout::setDC.
HDC print_selectdialog()
{
    print_requireprinter();
    if (DialogBoxParamA(programInstance, "IDD_DLG_PRINTSELECT", frameWindow, print_selectdlgproc, 0) != 1)
        return nullptr;
    char driver[261], device[261], port[261];  // 260 characters and the terminator
    print_readdevnames(devModeHandle, devNamesHandle, driver, device, port, nullptr);
    // The settings stay locked until CreateDCA has read them. Without a handle, mode is null and
    // the driver's defaults apply.
    const auto* mode = devModeHandle ? static_cast<const DEVMODEA*>(GlobalLock(devModeHandle)) : nullptr;
    HDC dc = CreateDCA("WINSPOOL", device, port, mode);
    if (mode)
        GlobalUnlock(devModeHandle);
    return dc;
}
