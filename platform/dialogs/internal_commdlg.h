// Shared steps of the common dialogs: the scripted answer, the extended error.
#pragma once

#include "platform/modal_hook.h"
#include "platform/win_commdlg.h"

class QWidget;

#include <optional>
#include <string>

namespace tubrix_platform {

enum class ScriptOutcome {
    NoScript,   // no hook installed: show the real dialog
    Cancelled,  // unscripted, or scripted as a cancel
    Failed,     // scripted as failing; the extended error is already set
    Accepted,
};

// Asks the modal hook. A scripted failure is the field "error" (an extended
// error code), which becomes the extended error; a cancel is a result of 0.
ScriptOutcome askScript(const ModalEvent& event, ModalAnswer& answer);

void setExtendedError(DWORD code);

// The Qt parent for a dialog owned by this window (null for none or a dead one).
QWidget* ownerWidget(HWND owner);

// A scripted field as an integer (decimal or 0x hexadecimal), if present and valid.
std::optional<long> fieldNumber(const ModalAnswer& answer, const std::string& key);

}  // namespace tubrix_platform
