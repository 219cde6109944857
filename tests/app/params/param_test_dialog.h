// A host window with one control of every kind a Param binds to, standing in
// for a module dialog: it counts WM_USER_REFRESH and translates keywords to
// display texts and back.
#pragma once

#include "platform/win.h"

#include <initializer_list>
#include <string>

class ParamTestDialog {
public:
    enum ControlId {
        EDIT_ID = 101,
        SIZE_COMBO_ID = 102,  // editable drop-down
        KEY_COMBO_ID = 103,   // drop-down list
        CHECK_ID = 104,
        NUMBER_ID = 105,      // a second edit, for CK_NUMBER and CK_TEXT
    };

    ParamTestDialog();
    ~ParamTestDialog();
    ParamTestDialog(const ParamTestDialog&) = delete;
    ParamTestDialog& operator=(const ParamTestDialog&) = delete;

    HWND hwnd() const { return dialog_; }
    HWND control(int id) const { return GetDlgItem(dialog_, id); }
    int refreshCount() const { return refreshes_; }
    void resetRefreshCount() { refreshes_ = 0; }

    std::string text(int id) const;
    void setText(int id, const char* text) const;
    void addEntries(int id, std::initializer_list<const char*> entries) const;
    int entryCount(int id) const;
    int selection(int id) const;
    void select(int id, int index) const;
    bool checked() const;
    void setChecked(bool on) const;
    void pumpMessages() const;

private:
    static LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND dialog_ = nullptr;
    int refreshes_ = 0;
};
