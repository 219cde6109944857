// A frame with its MDI client, the joint window classes, the dialog
// resources the joints ask for and a small test module in the module table,
// for the joint window tests.
#pragma once

#include "app/joint/joint_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the test module answers, and what reached it.
struct TestModuleState {
    std::vector<UINT> messages;             // every message its Proc got
    std::vector<std::string> components = {"Main Pipe", "Branch"};
    int componentType = 1;                  // pipes
    int viewTabs = 0;
    std::string scrollMode;
    std::string computed = "42";            // answer to WM_USER_GET_PARAM of "Computed"
    int bitmapId = 0;
};
TestModuleState& testModule();

// Dialog messages seen by the recording subclass of a joint dialog.
struct SeenMessage {
    UINT message;
    std::string wText;  // WM_USER_NAMECHANGED: old name
    std::string lText;  // WM_USER_NAMECHANGED: new name
    LPARAM lParam;
};

class JointTest : public ::testing::Test {
protected:
    // Module indices of the test records.
    static constexpr int RESOURCE_MODULE = 0;  // dialog "IDD_TEST_JOINT"
    static constexpr int TEMPLATE_MODULE = 1;  // DYNAMIC_ASK, written in memory
    static constexpr int BROKEN_MODULE = 2;    // a dialog name no resource has

    void SetUp() override;
    void TearDown() override;

    // A joint in the open-joint list, deleted at the end of the test.
    JointWindow* open(int module = RESOURCE_MODULE, JointWindow* host = nullptr);
    void close(JointWindow* joint);
    // Starts recording what the joint's dialog is sent.
    void watch(JointWindow* joint);

    HWND frame = nullptr;
    std::vector<JointWindow*> opened;
    static std::vector<SeenMessage> seen;
};
