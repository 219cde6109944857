// Building a dialog window and its controls from a dialog description.
#pragma once

#include "platform/dialogs/internal_dialog_template.h"
#include "platform/wintypes.h"

#include <optional>
#include <string>

namespace tubrix_platform {

// A dialog's description found by resource name or ordinal, or parsed from
// a template of `size` bytes; nothing when missing or malformed.
std::optional<DialogDescription> findDialogResource(HINSTANCE instance, LPCSTR nameOrOrdinal);
std::optional<DialogDescription> readDialogTemplate(const void* data, std::size_t size);
// How a dialog is named in modal transcripts: its resource name, "#" and
// its ordinal, or its title.
std::string dialogNameOf(LPCSTR nameOrOrdinal);

// Creates the dialog window hidden, then its controls in template order,
// each sent WM_SETFONT, then WM_INITDIALOG (TRUE: focus to the first tab
// stop). A modeless dialog with WS_VISIBLE is shown; a modal one is left to
// its loop. Null when a control cannot be made or the procedure destroyed
// the dialog in WM_INITDIALOG.
HWND createDialog(HINSTANCE instance, const DialogDescription& description, const std::string& name, HWND owner,
                  DLGPROC proc, LPARAM initParam, bool modal);

}  // namespace tubrix_platform
