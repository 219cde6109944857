// Param::show and Param::onNotify: the value between a Param and its control.
#include "app/params/param.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/params/param_control.h"
#include "app/common/text_utils.h"
#include "platform/win.h"

#include <cstring>
#include <set>
#include <string>

namespace {

using namespace param_control;

// Asks the dialog to turn text (in place) into the display text or keyword.
void translate(const Param& param, UINT message, char* text)
{
    SendMessage(param.hwndDialog, message, static_cast<WPARAM>(param.controlId),
                reinterpret_cast<LPARAM>(text));
    text[TEXT_SIZE - 1] = '\0';
}

int selectPrefix(const Param& param, int start, const char* text)
{
    return static_cast<int>(send(param, CB_SELECTSTRING, static_cast<WPARAM>(start),
                                 reinterpret_cast<LPARAM>(text)));
}

// Walks the entries that begin with text (the search wraps around the list)
// until one equals it; each entry is compared once.
bool selectExactEntry(const Param& param, const char* text)
{
    if (text[0] == '\0')
        return false;
    std::set<int> compared;
    char entry[TEXT_SIZE];
    int start = -1;
    for (;;) {
        int index = selectPrefix(param, start, text);
        if (index == CB_ERR || !compared.insert(index).second)
            return false;
        if (readEntry(param, index, entry) && std::strcmp(entry, text) == 0)
            return true;
        start = index;
    }
}

void showKeyword(const Param& param)
{
    char text[TEXT_SIZE];
    copy_field(text, sizeof text, param.value);
    translate(param, WM_USER_GET_DISPLAYTEXT, text);
    if (selectExactEntry(param, text))
        return;
    copy_field(text, sizeof text, param.original);
    translate(param, WM_USER_GET_DISPLAYTEXT, text);
    // As the list's own search has it, an empty text begins every entry: a
    // list whose original is empty shows its first entry.
    selectPrefix(param, -1, text);
}

// The selected entry's text; false when nothing is selected.
bool readSelection(const Param& param, char* text)
{
    int index = static_cast<int>(send(param, CB_GETCURSEL, 0, 0));
    return index != CB_ERR && readEntry(param, index, text);
}

bool isTextKind(int kind)
{
    return kind == CK_TEXT || kind == 2;
}

}  // namespace

void Param::show()
{
    switch (controlKind) {
    case CK_TEXT:
    case 2:
    case CK_SIZECOMBO:
    case CK_EDIT:
    case CK_NUMBER:
        writeText(*this, value);
        break;
    case CK_CHECKBOX:
        send(*this, BM_SETCHECK, std::strcmp(value, "0") == 0 ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case CK_KEYCOMBO:
        showKeyword(*this);
        break;
    default:
        break;
    }
}

int Param::onNotify(int code)
{
    char text[TEXT_SIZE] = {};
    if (isTextKind(controlKind)) {
        readText(*this, text);
    } else if (controlKind == CK_SIZECOMBO) {
        if (code == CBN_DROPDOWN) {
            // An empty wall list has nothing to offer: close it and say why.
            if (send(*this, CB_GETCOUNT, 0, 0) == 0) {
                PostMessage(GetDlgItem(hwndDialog, controlId), CB_SHOWDROPDOWN, FALSE, 0);
                SendMessage(statusBar, SB_SETTEXTA, 0,
                            reinterpret_cast<LPARAM>(
                                "Select a standard pipe size diameter before selecting wall thickness."));
            }
            return 0;
        }
        if (code == CBN_SELCHANGE) {
            if (!readSelection(*this, text))
                return 0;
        } else if (code == CBN_EDITCHANGE) {
            readText(*this, text);
            if (type == PV_REAL)
                clean(*this, text);
        } else {
            return 0;
        }
    } else if (controlKind == CK_KEYCOMBO) {
        if (code != CBN_SELCHANGE || !readSelection(*this, text))
            return 0;
        translate(*this, WM_USER_GET_KEYWORD, text);
    } else if (controlKind == CK_CHECKBOX) {
        if (code != BN_CLICKED)
            return 0;
        std::strcpy(text, send(*this, BM_GETCHECK, 0, 0) != 0 ? "1" : "0");
    } else if (controlKind == CK_EDIT) {
        if (code != EN_CHANGE)
            return 0;
        readText(*this, text);
        if (type == PV_REAL) {
            clean(*this, text);
        } else if (type == PV_INT) {
            std::string number = std::to_string(text_to_int(text));
            if (number != text) {
                copy_field(text, sizeof text, number.c_str());
                writeText(*this, text);
            }
        }
    } else if (controlKind == CK_NUMBER) {
        if (code != 1)
            return 0;
        readText(*this, text);
        if (type == PV_REAL)
            clean(*this, text);
    } else {
        return 0;
    }
    set(text, 0);
    return 0;
}
