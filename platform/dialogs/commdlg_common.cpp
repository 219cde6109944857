/*
 * Gives the common dialogs their shared plumbing: the last extended error, the owner lookup and
 * the scripted answer. A dialog clears the error, then calls askScript, which asks the modal hook
 * and sorts its answer into an outcome. Only NoScript leads on to a real Qt dialog. The error is
 * one value for the whole process, so CommDlgExtendedError speaks of the latest dialog.
 */
#include "platform/dialogs/internal_commdlg.h"

#include "platform/window/internal_window.h"

#include <cstdlib>

namespace tubrix_platform {

namespace {
DWORD lastError = 0;
}

void setExtendedError(DWORD code) { lastError = code; }

QWidget* ownerWidget(HWND owner)
{
    Window* w = findWindow(owner);
    return w ? w->widget.data() : nullptr;
}

std::optional<long> fieldNumber(const ModalAnswer& answer, const std::string& key)
{
    auto it = answer.fields.find(key);
    if (it == answer.fields.end() || it->second.empty())
        return std::nullopt;
    char* end = nullptr;
    // Base 0 takes the prefixes: "0x10" is 16 and "010" is 8. Trailing text such as "12ab" makes
    // the field count as absent.
    long value = std::strtol(it->second.c_str(), &end, 0);
    if (!end || *end != '\0')
        return std::nullopt;
    return value;
}

ScriptOutcome askScript(const ModalEvent& event, ModalAnswer& answer)
{
    if (!modalHookInstalled())
        return ScriptOutcome::NoScript;
    if (!askModalHook(event, answer))
        return ScriptOutcome::Cancelled;
    // The error outranks the result: a non-zero "error" field fails the dialog even when the
    // answer says accepted.
    if (auto error = fieldNumber(answer, "error"); error && *error != 0) {
        setExtendedError(static_cast<DWORD>(*error));
        return ScriptOutcome::Failed;
    }
    return answer.result ? ScriptOutcome::Accepted : ScriptOutcome::Cancelled;
}

}  // namespace tubrix_platform

DWORD CommDlgExtendedError() { return tubrix_platform::lastError; }
