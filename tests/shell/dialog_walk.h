// Every dialog the program can show, one at a time: each dialog resource as
// written, the run-time templates at several counts, the joint dialogs as
// New Joint fills them, the Options dialog with the settings in it, the New
// Joint picker and the start screen. The layout check and the keyboard
// sweep walk the same dialogs through it.
#pragma once

#include "support/module_fixture.h"

#include "platform/win.h"

#include <functional>
#include <string>

class DialogWalk : public ModuleTest {
protected:
    using Visit = std::function<void(HWND dialog, const std::string& name)>;

    void TearDown() override;
    // Shows each dialog and visits it while it is up; returns how many
    // dialog resources were visited.
    std::size_t walkEveryDialog(const Visit& visit);

private:
    HWND host();
    // A run-time template written by a module's GetDlg, shown with its own texts.
    void visitTemplate(const Visit& visit, int (*getDlg)(void*, const char*, int, int), const char* cls, int n,
                       const std::string& name);
    void click(JointWindow* joint, int id);
    void choose(JointWindow* joint, int id, const std::string& text);

    HWND parent = nullptr;
};
