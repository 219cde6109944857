// A windowless node or mitered node joint for the node module's tests: the
// settings at their defaults, the module with its own entry points in a free
// slot of the module table, and the joint's parameters as node_getgui
// declares them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host/joint_module.h"
#include "app/joint/joint_window.h"
#include "platform/win.h"

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh joint of the variant (0 node, 1 mitered node).
    JointWindow* makeJoint(int variant);
    void set(const char* name, const char* text);
    void setSetting(const char* key, const char* text);
    std::vector<std::string> messageTexts() const;

    std::unique_ptr<JointWindow> joint;

private:
    JointModule record;
    int slot = -1;
};

// The written template of n blocks, measured and filled.
std::vector<unsigned char> node_template(const char* classKey, int n);
// A dialog created headless from that template, whose procedure answers the
// keyword translation as the node's module dialog does; null when the
// platform refuses the template.
HWND node_dialog(const char* classKey, int n);
// Destroys it with the window it sits in, as the module's dialog is freed.
void node_dialog_close(HWND dialog);
