// Modal dialogs: the owner is disabled, the dialog stays in front of it, a
// nested loop runs until EndDialog, and the dialog is destroyed when the
// loop ends. Every modal asks the modal hook first, so tests answer it from
// a script instead of a loop.
#include "platform/dialogs/internal_dialog_create.h"
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/window/internal_window.h"
#include "platform/modal_hook.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"

#include <QWidget>
#include <QWindow>

namespace tubrix_platform {

namespace {

// Without this the desktop may raise the disabled owner over its dialog.
void keepInFront(HWND dialog, HWND owner)
{
    Window* d = findWindow(dialog);
    Window* o = findWindow(owner);
    if (!d || !o || !d->widget || !o->widget)
        return;
    d->widget->winId();
    o->widget->winId();
    if (QWindow* own = d->widget->windowHandle())
        own->setTransientParent(o->widget->windowHandle());
}

bool ended(HWND dialog)
{
    DialogState* state = dialogState(dialog);
    return !state || state->ended || !IsWindow(dialog);
}

// Posted messages, paints and timers of every window keep running while
// the dialog is up; a WM_QUIT ends the loop and stays queued for the outer one.
void runLoop(HWND dialog)
{
    runModalLoop([dialog] { return ended(dialog); },
                 [dialog](MSG& msg) { return IsDialogMessageA(dialog, &msg) != FALSE; });
}

// A scripted dialog: what the script posted runs before the dialog is
// judged; a script that left it open ends it with its result.
void runScripted(HWND dialog, const ModalAnswer& answer)
{
    if (answer.onDialog && !ended(dialog))  // a dialog ended by WM_INITDIALOG never shows
        answer.onDialog(dialog);
    MSG msg;
    while (!ended(dialog) && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    if (!ended(dialog))
        EndDialog(dialog, answer.result);
}

INT_PTR runModal(HINSTANCE instance, const DialogDescription& description, const std::string& name, HWND owner,
                 DLGPROC proc, LPARAM initParam)
{
    ModalEvent event;
    event.kind = "DialogBox";
    event.caption = name;
    event.text = description.title;
    event.flags = description.style;
    event.owner = owner;
    ModalAnswer answer;
    const bool scripted = askModalHook(event, answer);
    if (!scripted && modalHookInstalled())
        return -1;  // unscripted in a test: recorded as a failure there, cancelled here

    // The owner is the top-level window of whatever was given.
    HWND topOwner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    const bool ownerWasEnabled = topOwner && IsWindowEnabled(topOwner);
    HWND dialog = createDialog(instance, description, name, topOwner, proc, initParam, true);
    if (!dialog)
        return -1;
    if (ownerWasEnabled)
        EnableWindow(topOwner, FALSE);
    keepInFront(dialog, topOwner);
    if (!ended(dialog))
        ShowWindow(dialog, SW_SHOWNORMAL);

    if (scripted)
        runScripted(dialog, answer);
    else
        runLoop(dialog);

    DialogState* state = dialogState(dialog);
    INT_PTR result = state ? state->result : -1;
    // The owner comes back before the dialog goes, so the focus can return to it.
    if (ownerWasEnabled && IsWindow(topOwner))
        EnableWindow(topOwner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

}  // namespace

}  // namespace tubrix_platform

using namespace tubrix_platform;

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM initParam)
{
    std::optional<DialogDescription> description = findDialogResource(instance, name);
    if (!description)
        return -1;
    return runModal(instance, *description, dialogNameOf(name), owner, proc, initParam);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM initParam, std::size_t templateSize)
{
    std::optional<DialogDescription> description = readDialogTemplate(dialogTemplate, templateSize);
    if (!description)
        return -1;
    return runModal(instance, *description, description->title, owner, proc, initParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* state = dialogState(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    // A modal dialog goes when its loop ends; a modeless one only hides
    // (its owner destroys it).
    if (!state->modal)
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}
