// The New Joint picker's template, its procedure (scrolling seven lines per
// row; a name button or a picture chooses its module) and the command that
// starts the chosen type.
#include "shell/newjoint_picker.h"

#include "app/common/frame_windows.h"
#include "app/host/dlgtemplate.h"
#include "app/host/module_table.h"
#include "shell/frame_command_steps.h"
#include "shell/frame_commands.h"
#include "platform/win.h"
#include "resources/program_resources.h"

#include <cstddef>
#include <memory>
#include <new>

namespace {

// Builds a dialog template in memory from the module table, runs it as a modal dialog and turns
// the result into a command for the frame. The template is built twice by the same function, first
// to measure it and then to fill a buffer of that size. Control ids carry the module index, so the
// dialog procedure recovers the choice by subtracting a base. Scrolling counts in text lines, with
// lineHeight converting lines to pixels; it is set when the dialog starts, before the first scroll
// range is computed.
constexpr DWORD PICKER_STYLE = 0x80E80040;  // popup, caption, system menu, vertical scroll bar, font
constexpr DWORD CHILD = 0x50000000;
constexpr DWORD ROW_FRAME = 0x50000012;
constexpr DWORD ROW_PICTURE = 0x5000010E;
constexpr DWORD CLOSE_BUTTON = 0x50004001;
constexpr int ROW_PITCH = 53;
constexpr int LINES_PER_ROW = 7;
constexpr int NAME_BUTTON_FIRST = 10;
constexpr int PICTURE_FIRST = 2000;
constexpr int CLOSE_ID = 1050;

// Height of a scroll step in pixels. It starts at 1 because setRange divides by it, and a WM_SIZE
// may come before the font has been measured.
int lineHeight = 1;

// One piece at buffer + offset (measured only without a buffer).
unsigned char* at(void* buffer, int offset)
{
    return buffer ? static_cast<unsigned char*>(buffer) + offset : nullptr;
}

// Top of a piece in row i, in dialog units: row(21, 2) is 21 + 2 * 53 = 127. Passing the module
// count as i gives the place below the last row, used for the Close button.
short row(int base, int i)
{
    return static_cast<short>(base + ROW_PITCH * i);
}

// The range is in lines, seven for each module. On a resize with 4 modules nMax is 27; with a page
// of 10 lines the scroll bar then stops at 27 - 10 + 1 = 18.
void setRange(HWND dialog, int clientHeight, bool firstTime)
{
    const int page = clientHeight / lineHeight;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = LINES_PER_ROW * moduleCount - 1 - (firstTime ? page : 0);
    info.nPage = static_cast<UINT>(page);
    SetScrollInfo(dialog, SB_VERT, &info, TRUE);
}

void scroll(HWND dialog, UINT message, WPARAM wParam)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(dialog, SB_VERT, &info);
    const int old = info.nPos;
    int position = old;
    if (message == WM_MOUSEWHEEL) {
        // The wheel distance is signed, hence the cast to short: one notch down is -120 and moves
        // one line further. A turn of less than 120 divides to 0 and does not scroll.
        position = old - static_cast<short>(HIWORD(wParam)) / 120;
    } else {
        switch (LOWORD(wParam)) {
        case SB_LINEUP: position = old - 1; break;
        case SB_LINEDOWN: position = old + 1; break;
        case SB_PAGEUP: position = old - static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: position = old + static_cast<int>(info.nPage); break;
        // The thumb position is taken from the scroll info because the message itself carries only
        // 16 bits of it.
        case SB_THUMBTRACK: position = info.nTrackPos; break;
        case SB_TOP: position = info.nMin; break;
        case SB_BOTTOM: position = info.nMax; break;
        default: break;
        }
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(dialog, SB_VERT, &info, TRUE);
    // Windows limits the position to the range, so it is read back and the contents move only by
    // what was really gained. A page of 10 down from 12 with a limit of 18 asks for 22 and gets
    // 18, which moves the controls up by 6 lines and not 10.
    GetScrollInfo(dialog, SB_VERT, &info);
    if (info.nPos != old) {
        ScrollWindow(dialog, 0, (old - info.nPos) * lineHeight, nullptr, nullptr);
        UpdateWindow(dialog);
    }
}

}  // namespace

// Each writer returns the size of its piece, which is also the offset of the next one. The
// measuring pass and the writing pass must therefore see the same module table, or the buffer
// would not fit.
int newjoint_buildtemplate(void* buffer)
{
    const int n = moduleCount;
    int size = dlgtemplate_header(at(buffer, 0), "Open New Joint", PICKER_STYLE, 2, 2, 200, 262, nullptr, nullptr,
                                  "MS Sans Serif", 8);
    size += dlgtemplate_item(at(buffer, size), "Select a joint type:", CHILD, 8, 5, 150, 14, 0, "static", nullptr, 0);
    for (int i = 0; i < n; ++i) {
        const JointModule* module = moduleTable[i];
        size += dlgtemplate_item(at(buffer, size), "Another Joint", ROW_FRAME, 5, row(21, i), 177, 51, 0, "static",
                                 nullptr, 0);
        size += dlgtemplate_item(at(buffer, size), module->name, CHILD, 10, row(25, i), 110, 12,
                                 static_cast<WORD>(NAME_BUTTON_FIRST + i), "button", nullptr, 0);
        size += dlgtemplate_item(at(buffer, size), module->description, CHILD, 10, row(38, i), 110, 28, 0, "static",
                                 nullptr, 0);
        size += dlgtemplate_item(at(buffer, size), "", ROW_PICTURE, 130, row(23, i), 75, 75,
                                 static_cast<WORD>(PICTURE_FIRST + i), "static", nullptr, 0);
    }
    size += dlgtemplate_item(at(buffer, size), "Close", CLOSE_BUTTON, 10, row(30, n), 83, 14, CLOSE_ID, "button",
                             nullptr, 0);
    // The header goes in before the items, so their number is filled in last: four for each
    // module, plus the heading and the Close button. Three modules give 14. A control added above
    // has to be counted here, or the dialog is created without its last one.
    if (buffer)
        static_cast<DLGTEMPLATE*>(buffer)->cdit = static_cast<WORD>(4 * n + 2);
    return size;
}

int newjoint_choose()
{
    // The size in bytes is rounded up to whole DWORDs below: 1001 bytes take 251 of them, or 1004
    // bytes.
    const int size = newjoint_buildtemplate(nullptr);
    // DWORD units keep the template aligned as the writers expect.
    std::unique_ptr<DWORD[]> buffer(new (std::nothrow) DWORD[(size + 3) / 4]());
    if (!buffer)
        return -1;
    newjoint_buildtemplate(buffer.get());
    // The call returns only when the dialog has ended, so the buffer outlives its use.
    return static_cast<int>(DialogBoxIndirectParamA(programInstance,
                                                    reinterpret_cast<LPCDLGTEMPLATEA>(buffer.get()), frameWindow,
                                                    newjoint_dlgproc, 0, static_cast<std::size_t>(size)));
}

INT_PTR newjoint_dlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        HDC dc = GetDC(dialog);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        ReleaseDC(dialog, dc);
        lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
        if (lineHeight < 1)
            lineHeight = 1;  // a page of whole lines needs a line of some height
        ShowScrollBar(dialog, SB_VERT, TRUE);
        RECT client{};
        GetClientRect(dialog, &client);
        setRange(dialog, client.bottom - client.top, true);
        for (int i = 0; i < moduleCount; ++i) {
            SendDlgItemMessageA(dialog, PICTURE_FIRST + i, STM_SETIMAGE, IMAGE_BITMAP,
                                reinterpret_cast<LPARAM>(moduleTable[i]->thumbnail));
            // A picture takes its bitmap's size; one without a bitmap would
            // keep its full template size and hide the next row's picture.
            if (!moduleTable[i]->thumbnail)
                ShowWindow(GetDlgItem(dialog, PICTURE_FIRST + i), SW_HIDE);
        }
        if (void* icon = LoadImageA(programInstance, MAKEINTRESOURCE(PICKER_ICON_ID), IMAGE_ICON, FRAME_ICON_SIZE,
                                    FRAME_ICON_SIZE, 0))
            SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        return TRUE;
    }
    case WM_SIZE:
        setRange(dialog, HIWORD(lParam), false);
        return FALSE;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        scroll(dialog, message, wParam);
        return FALSE;
    case WM_COMMAND: {
        const int c = LOWORD(wParam);
        // Escape arrives as IDCANCEL (2) and ends the dialog with 2 - 10 = -8, which callers take
        // as no choice, like the -1 of Close. Name button 13 gives module 3.
        if (c <= 999)
            EndDialog(dialog, c - NAME_BUTTON_FIRST);
        else if (c >= PICTURE_FIRST)
            EndDialog(dialog, c - PICTURE_FIRST);
        else if (c == CLOSE_ID) {
            EndDialog(dialog, -1);
            return TRUE;
        }
        return FALSE;
    }
    case WM_CLOSE:
        EndDialog(dialog, -1);
        return TRUE;
    default:
        return FALSE;
    }
}

void command_pickjoint(HWND frame)
{
    if (joint_limit_reached(frame))
        return;
    const int chosen = newjoint_choose();
    // The type's command id is 2100 plus its index, so module 3 is started through the frame as
    // 2103.
    if (chosen >= 0)
        SendMessageA(frame, WM_COMMAND, static_cast<WPARAM>(2100 + chosen), 0);
}
