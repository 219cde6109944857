/*
 * Builds a dialog window and its controls from a description, which comes either from a registered
 * resource or from a template in memory. Both public calls fetch the description and hand it to
 * createDialog. That prepares the dialog's state, creates the window hidden, attaches the font,
 * creates the controls in template order, sends WM_INITDIALOG, sets the focus and shows a modeless
 * dialog. Messages sent along the way can destroy the dialog, so it is tested again before being
 * used further.
 */
#include "platform/dialogs/internal_dialog_create.h"
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/dialogs/internal_dialog_units.h"
#include "platform/window/internal_window.h"
#include "platform/resource_registry.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "platform/window/window_widget.h"

namespace tubrix_platform {

namespace {

// A picture's title may name its image resource by ordinal; the control
// gets that ordinal as its window name, as a resource name.
LPCSTR windowNameOf(const NameOrOrdinal& title)
{
    // The text pointer belongs to the title passed in and is valid only as long as that title
    // lives.
    return title.byOrdinal ? MAKEINTRESOURCEA(title.ordinal) : title.text.c_str();
}

std::string classNameOf(const NameOrOrdinal& windowClass)
{
    if (windowClass.byOrdinal)
        return predefinedClassName(windowClass.ordinal);
    return windowClass.text;
}

QMargins frameOf(DWORD style)
{
    // A Window object with nothing but the style set is enough to ask frameInsets, so the border
    // is known before the real window exists.
    Window probe;
    probe.style = style;
    return frameInsets(probe);
}

RECT pixelRect(int x, int y, int cx, int cy, DialogBaseUnits units)
{
    // The conversion works on edges: x 10 with width 50 goes in as left 10, right 60. Callers
    // subtract the edges again to get a size in pixels.
    return dialogUnitsToPixels(RECT{x, y, x + cx, y + cy}, units);
}

}  // namespace

std::optional<DialogDescription> findDialogResource(HINSTANCE instance, LPCSTR nameOrOrdinal)
{
    const void* table = findResource(instance, ResourceKind::Dialog, nameOrOrdinal);
    if (!table)
        return std::nullopt;
    return describeDialogResource(*static_cast<const DialogResource*>(table));
}

std::optional<DialogDescription> readDialogTemplate(const void* data, std::size_t size)
{
    return parseDialogTemplate(data, size);
}

std::string dialogNameOf(LPCSTR nameOrOrdinal)
{
    if (!nameOrOrdinal)
        return {};
    // An ordinal is a small number in the pointer itself and must not be read as text; 101 becomes
    // "#101".
    if (IS_INTRESOURCE(nameOrOrdinal)) {
        std::string ordinal = "#";  // appended: "#" + std::string trips GCC 12's -Wrestrict at -O3
        ordinal += std::to_string(reinterpret_cast<std::uintptr_t>(nameOrOrdinal));
        return ordinal;
    }
    return nameOrOrdinal;
}

HWND createDialog(HINSTANCE instance, const DialogDescription& description, const std::string& name, HWND owner,
                  DLGPROC proc, LPARAM initParam, bool modal)
{
    DialogState state;
    state.proc = proc;
    state.name = name;
    state.modal = modal;
    state.units = dialogBaseUnits(description.hasFont ? description.faceName : std::string(),
                                  description.hasFont ? description.pointSize : 0);

    const DWORD style = description.style;
    const bool child = (style & WS_CHILD) != 0;
    RECT frame = pixelRect(description.x, description.y, description.cx, description.cy, state.units);
    POINT origin{frame.left, frame.top};
    // A popup's position counts from its owner's client area.
    if (!child && owner)
        ClientToScreen(owner, &origin);
    // A child dialog keeps its title as its window text; having no frame,
    // it shows no caption.
    const std::string& title = description.title;

    // The template gives the client size; the window adds its frame.
    const QMargins border = frameOf(style);

    // The state has to be ready before CreateWindowExA, as the new window must have it by the time
    // that call returns. WS_VISIBLE is held back so the dialog does not appear half built.
    prepareDialogState(state);
    HWND dialog = CreateWindowExA(description.exStyle, dialogClassName(), title.c_str(), style & ~WS_VISIBLE,
                                  origin.x, origin.y, frame.right - frame.left + border.left() + border.right(),
                                  frame.bottom - frame.top + border.top() + border.bottom(), owner, nullptr,
                                  instance, nullptr);
    // A window that came up without its state is no use as a dialog: the prepared state is dropped
    // and the window destroyed.
    if (!dialog || !dialogState(dialog)) {
        dropPreparedDialogState();
        if (dialog)
            DestroyWindow(dialog);
        return nullptr;
    }
    // Set before the font and the controls are made, so the messages they cause find the flag
    // already on.
    dialogState(dialog)->procActive = true;
    attachDialogFont(dialog, description);

    for (const DialogItemDescription& item : description.items) {
        const std::string className = classNameOf(item.windowClass);
        const RECT r = pixelRect(item.x, item.y, item.cx, item.cy, state.units);
        auto* id = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id));
        void* creationData = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
        HWND control = CreateWindowExA(item.exStyle, className.c_str(), windowNameOf(item.title), item.style,
                                       r.left, r.top, r.right - r.left, r.bottom - r.top, dialog, id, instance,
                                       creationData);
        // One missing control fails the whole dialog. Creating a control may also have destroyed
        // the dialog, so DestroyWindow is called only if it still exists; the controls go with it.
        if (!control || !IsWindow(dialog)) {
            if (IsWindow(dialog))
                DestroyWindow(dialog);
            return nullptr;
        }
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFontHandle(dialog)), FALSE);
    }

    // The procedure gets the first tab stop in wParam. A non-zero answer asks for the default
    // focus; zero leaves the focus where the procedure put it.
    HWND firstTabStop = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT setFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
    if (!IsWindow(dialog))
        return nullptr;
    // The procedure may have changed the tab stops: the first one is sought again.
    if (setFocus)
        setDialogFocus(dialog, GetNextDlgTabItem(dialog, nullptr, FALSE));
    // This makes up for the WS_VISIBLE held back at creation. A modal dialog is returned still
    // hidden, and showing it is left to the caller.
    if (!modal && (style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM initParam)
{
    std::optional<DialogDescription> description = findDialogResource(instance, name);
    if (!description)
        return nullptr;
    return createDialog(instance, *description, dialogNameOf(name), owner, proc, initParam, false);
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM initParam, std::size_t templateSize)
{
    // templateSize is handed on to the parser with the data. Having no resource name, the dialog
    // takes its title as its name.
    std::optional<DialogDescription> description = readDialogTemplate(dialogTemplate, templateSize);
    if (!description)
        return nullptr;
    return createDialog(instance, *description, description->title, owner, proc, initParam, false);
}
