// Modal windows (message boxes, the program's own dialogs, file, colour,
// print and page-setup dialogs) ask this hook first. Tests install one that
// answers from a script; the program never installs one.
#pragma once

#include "platform/wintypes.h"

#include <functional>
#include <map>
#include <string>

namespace tubrix_platform {

// One modal about to be shown.
struct ModalEvent {
    std::string kind;     // "MessageBox", "DialogBox", "GetOpenFileName", "GetSaveFileName",
                          // "ChooseColor", "PrintDlg", "PageSetupDlg", ...
    std::string caption;  // window caption, or the dialog's resource name
    std::string text;     // message text, or other detail of the request
    UINT flags = 0;       // style flags of the request
    HWND owner = nullptr;
};

// The answer to one modal. Which fields count depends on the kind.
struct ModalAnswer {
    INT_PTR result = 0;                          // button id, EndDialog value, or BOOL
    std::string path;                            // file dialogs
    COLORREF color = 0;                          // colour dialog
    std::function<void(HWND dialog)> onDialog;   // program dialogs: runs on the live dialog
    std::map<std::string, std::string> fields;   // further kind-specific values
};

// Returns false when it has no answer for the event.
using ModalHook = std::function<bool(const ModalEvent&, ModalAnswer&)>;

void setModalHook(ModalHook hook);  // empty hook = none
bool modalHookInstalled();
// True when a hook is installed and answered. With a hook installed and no
// answer, the event is recorded as unscripted and the modal is cancelled.
bool askModalHook(const ModalEvent& event, ModalAnswer& answer);

}  // namespace tubrix_platform
