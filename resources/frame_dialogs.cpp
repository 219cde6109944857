// The frame's own dialogs: the start screen shown while no joint is open,
// the About dialog and the hidden dialog of hosted joints.
#include "platform/win.h"
#include "resources/program_resources.h"

#include <vector>

namespace {

using tubrix_platform::DialogItemResource;
using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// Two rows of five places, a picture above a centred label: the joint types
// used most, then the files viewed last. The dialog itself takes the clicks.
std::vector<DialogItemResource> openScreenItems()
{
    std::vector<DialogItemResource> items = {
        {"BUTTON", "Open a new joint", 1250, CHILD | BS_GROUPBOX, 4, 7, 380, 80},
    };
    for (int p = 0; p < 5; ++p) {
        items.push_back({"STATIC", "", 100 + p, CHILD | SS_BITMAP, 14 + 68 * p, 19, 25, 20});
        items.push_back({"STATIC", "", 110 + p, CHILD | SS_CENTER, 5 + 68 * p, 67, 66, 16});
    }
    items.push_back({"BUTTON", "More...", 10, CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, 344, 47, 30, 14});
    items.push_back({"BUTTON", "Open a recently viewed joint", 1251, CHILD | BS_GROUPBOX, 4, 95, 380, 80});
    for (int p = 0; p < 5; ++p) {
        items.push_back({"STATIC", "", 120 + p, CHILD | SS_BITMAP, 14 + 68 * p, 107, 25, 20});
        items.push_back({"STATIC", "", 130 + p, CHILD | SS_CENTER, 5 + 68 * p, 155, 66, 16});
    }
    return items;
}

const DialogResource openScreen{
    nullptr, WS_CHILD | DS_SETFONT, 0, 0, 388, 179, "MS Sans Serif", 8, openScreenItems(), 0};

const DialogResource aboutDialog{
    "About", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 200, 220, "MS Sans Serif", 8,
    {
        {"STATIC", MAKEINTRESOURCE(1000), 100, CHILD | SS_BITMAP, 7, 7, 32, 32},
        {"STATIC", "", 1005, CHILD, 46, 10, 147, 10},
        {"STATIC", "", 1004, CHILD, 46, 22, 147, 10},
        {"STATIC", "", 1003, CHILD | SS_NOTIFY, 46, 34, 147, 10},
        {"BUTTON", "License Agreement:", 1006, CHILD | BS_GROUPBOX, 7, 50, 186, 80},
        {"EDIT", "", 1001, CHILD | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 13, 62, 174, 62},
        {"BUTTON", "Contact Information:", 1007, CHILD | BS_GROUPBOX, 7, 134, 186, 56},
        {"EDIT", "", 1002, CHILD | WS_BORDER | ES_MULTILINE | ES_READONLY, 13, 146, 174, 38},
        {"BUTTON", "OK", 1108, CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, 75, 198, 50, 14},
    },
    0};

const DialogResource phantomDialog{nullptr, WS_CHILD, 0, 0, 10, 10, nullptr, 0, {}, 0};

}  // namespace

void resources_register_dialogs()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_OPENSCREEN", openScreen);
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_ABOUT", aboutDialog);
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_PHANTOM", phantomDialog);
}
