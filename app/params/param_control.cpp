/*
 * Reaches a parameter's control by looking it up in its dialog on each call and sending it a
 * message. The other helpers go through send, so an unbound parameter reads as empty text and
 * ignores writes.
 */
#include "app/params/param_control.h"

#include "app/common/text_utils.h"
#include "platform/win.h"

namespace param_control {

LRESULT send(const Param& param, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!param.hwndDialog)
        return 0;
    return SendMessage(GetDlgItem(param.hwndDialog, param.controlId), message, wParam, lParam);
}

void readText(const Param& param, char* text, int size)
{
    // Emptied first, since send leaves the buffer untouched when there is no dialog.
    text[0] = '\0';
    send(param, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text));
    text[size - 1] = '\0';
}

void writeText(const Param& param, const char* text)
{
    send(param, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

bool readEntry(const Param& param, int index, char* text)
{
    text[0] = '\0';
    if (index < 0)
        return false;
    // CB_GETLBTEXT writes the whole entry; check it fits first.
    LRESULT length = send(param, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // The length excludes the terminator: 259 characters just fit in TEXT_SIZE, 260 are refused.
    if (length == CB_ERR || length >= TEXT_SIZE)
        return false;
    if (send(param, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)) == CB_ERR) {
        text[0] = '\0';
        return false;
    }
    text[TEXT_SIZE - 1] = '\0';
    return true;
}

void clean(const Param& param, char* text)
{
    // Writes back only on a change, sparing the control a needless WM_SETTEXT.
    if (strip_number(text))
        writeText(param, text);
}

}  // namespace param_control
