// The program started headless (offscreen, memory registry) for the joint
// module tests: joints are made through File > New Joint of a built-in
// module or of a module a test appends to the module table, with the real
// child window, module dialog and host dialog procedure.
#pragma once

#include "shell/catalog/builtin_modules.h"
#include "app/joint/joint_window.h"

#include <gtest/gtest.h>

#include <string>

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a module of these entry points (row.info answers its
    // descriptor) after the built-in ones; returns its module index.
    int addModule(const BuiltinModuleRow& row);
    // A new joint of the module through its New Joint command, its first
    // recompute run out; null when the command made none.
    JointWindow* newJoint(int moduleIndex);

    // A control of the joint's module dialog.
    HWND control(JointWindow* joint, int id) const;
    // WM_COMMAND from a control with a notification code, as the control
    // would send it to the module dialog.
    void notify(JointWindow* joint, int id, int code);
    // The window text of a dialog control.
    std::string controlText(JointWindow* joint, int id) const;
    // Entry i of a combo box's list ("" past the end), and the entry count.
    std::string comboEntry(JointWindow* joint, int id, int i) const;
    int comboCount(JointWindow* joint, int id) const;
    // Sets a setting's text, quietly.
    void setSetting(const char* key, const char* text);
};
