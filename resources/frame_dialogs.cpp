// The frame's own dialogs: the start screen shown while no joint is open
// (its places come later; for now it names what to do), the About dialog
// and the hidden dialog of hosted joints.
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogItemResource;
using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

const DialogResource openScreen{
    nullptr, WS_CHILD | DS_SETFONT, 0, 0, 388, 179, "MS Sans Serif", 8,
    {
        {"STATIC", "No joint is open.", 100, CHILD | SS_CENTER, 10, 70, 368, 10},
        {"STATIC", "Choose a joint type in File > New Joint, or open a joint file.", 101, CHILD | SS_CENTER, 10, 84,
         368, 10},
    },
    0};

const DialogResource aboutDialog{
    "About", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 200, 220, "MS Sans Serif", 8,
    {
        {"STATIC", MAKEINTRESOURCE(1000), 100, CHILD | SS_BITMAP, 7, 7, 32, 32},
        {"STATIC", "", 1005, CHILD, 46, 10, 147, 10},
        {"STATIC", "Made by the Tubrix developers", 1004, CHILD, 46, 22, 147, 10},
        {"STATIC", "Visit the Tubrix web site", 1003, CHILD | SS_NOTIFY, 46, 34, 147, 10},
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
