/*
 * Creates a real window with five child controls and answers the messages a Param sends to its
 * dialog. Refresh notices are counted, and keyword or display texts are exchanged in place in the
 * sender's buffer; other messages get the default handling. The static window procedure reaches
 * the object through one file-level pointer, so only one dialog may exist at a time. The accessors
 * use SendMessage and take effect before they return, while posted messages wait for pumpMessages.
 */
#include "param_test_dialog.h"

#include "app/host/module_messages.h"

#include <cstring>

namespace {

struct Keyword {
    const char* keyword;
    const char* display;
};
// "Bevel" is here although the tests' combo has no such entry: it gives a display text that merely
// begins two others.
const Keyword KEYWORDS[] = {
    {"butt", "Butt weld"}, {"buttin", "Butt weld, inside"}, {"bev45", "Bevel 45"},
    {"bev30", "Bevel 30"}, {"bev", "Bevel"},
};

ParamTestDialog* current = nullptr;

// Replaces the text only on an exact match and leaves unknown text as it is. The buffer must have
// room for the longer form: "buttin" grows to "Butt weld, inside".
void translate(char* text, bool toDisplay)
{
    for (const Keyword& k : KEYWORDS) {
        const char* from = toDisplay ? k.keyword : k.display;
        const char* to = toDisplay ? k.display : k.keyword;
        if (std::strcmp(text, from) == 0) {
            std::strcpy(text, to);
            return;
        }
    }
}

const char* CLASS_NAME = "ParamTestDialog";

}  // namespace

LRESULT ParamTestDialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // While CreateWindowEx is still running, dialog_ is null, so creation messages fall through to
    // the default handling.
    if (current && window == current->dialog_) {
        if (message == WM_USER_REFRESH) {
            ++current->refreshes_;
            return 0;
        }
        if (message == WM_USER_GET_DISPLAYTEXT || message == WM_USER_GET_KEYWORD) {
            translate(reinterpret_cast<char*>(lParam), message == WM_USER_GET_DISPLAYTEXT);
            return 0;
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}

ParamTestDialog::ParamTestDialog()
{
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = CLASS_NAME;
    // For a later dialog this fails because the class already exists; the result is ignored and
    // the first registration serves.
    RegisterClass(&windowClass);
    current = this;
    dialog_ = CreateWindowEx(0, CLASS_NAME, "Param test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                             nullptr, nullptr);
    auto child = [this](const char* className, DWORD style, int id) {
        // A child window's menu argument is its control id, which is what GetDlgItem looks up. The
        // id also sets the row: 101 lies at y = 40, 105 at y = 160.
        CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 10, 10 + 30 * (id - 100), 200, 24,
                       dialog_, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    };
    child("EDIT", ES_AUTOHSCROLL, EDIT_ID);
    child("COMBOBOX", CBS_DROPDOWN, SIZE_COMBO_ID);
    child("COMBOBOX", CBS_DROPDOWNLIST, KEY_COMBO_ID);
    child("BUTTON", BS_AUTOCHECKBOX, CHECK_ID);
    child("EDIT", ES_AUTOHSCROLL, NUMBER_ID);
}

ParamTestDialog::~ParamTestDialog()
{
    // Destroys the child controls too. The pointer is cleared last, so messages sent during
    // destruction still find the object.
    DestroyWindow(dialog_);
    current = nullptr;
}

std::string ParamTestDialog::text(int id) const
{
    char buffer[512] = {};
    SendMessage(control(id), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

void ParamTestDialog::setText(int id, const char* text) const
{
    SendMessage(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void ParamTestDialog::addEntries(int id, std::initializer_list<const char*> entries) const
{
    for (const char* entry : entries)
        SendMessage(control(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

int ParamTestDialog::entryCount(int id) const
{
    return static_cast<int>(SendMessage(control(id), CB_GETCOUNT, 0, 0));
}

int ParamTestDialog::selection(int id) const
{
    return static_cast<int>(SendMessage(control(id), CB_GETCURSEL, 0, 0));
}

void ParamTestDialog::select(int id, int index) const
{
    // Sends no CBN_SELCHANGE; tests notify the Param themselves. Index -1 removes the selection.
    SendMessage(control(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool ParamTestDialog::checked() const
{
    return SendMessage(control(CHECK_ID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ParamTestDialog::setChecked(bool on) const
{
    SendMessage(control(CHECK_ID), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ParamTestDialog::pumpMessages() const
{
    MSG message;
    // Takes messages for every window of this thread and stops when the queue is empty instead of
    // waiting.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}
