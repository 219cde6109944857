// The program started as WinMain starts it (offscreen, memory registry),
// with one test module appended to the module table whose joints have a
// real dialog, answer what each test sets and record what reaches them.
#pragma once

#include "app/joint/joint_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FrameModuleState {
    std::vector<std::string> components = {"Main", "Branch", "Plate"};
    std::set<int> noTemplate;                         // components answering HASTEMPLATE 0
    std::map<std::string, std::set<std::string>> uses;  // joint name -> names it refers to
    int viewTabs = 0;
    int componentType = 1;  // pipes
    std::string scrollMode;
    // What reached the module: message, joint name, and the text argument
    // of JOINTCHANGED / JOINTCLOSING.
    struct Seen {
        UINT message;
        std::string joint;
        std::string text;
        WPARAM wParam;
    };
    std::vector<Seen> seen;
    int genPathCalls = 0;
    std::vector<int> genPathWhat;
    // A long build: the point function calls GenPath and the model make
    // (through the joint), what runs as each begins, and the models made whole.
    int genPathPoints = 0;
    int build3DPoints = 0;
    std::function<void()> onGenPath, onBuild3D;
    int builds3D = 0;
    int canExplode = 1;     // answer to WM_USER_CANEXPLODE
    int validateCode = 0;   // answer to WM_USER_VALIDATE
    int promptBitmap = 0;   // answer to WM_USER_GET_BITMAPID for the prompt picture
    int count(UINT message, const std::string& joint = "") const;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program with this command line; false when WinMain would end.
    bool start(const char* cmdLine = "");
    // A new joint of the test module through the frame's New Joint command.
    JointWindow* newJoint(const char* name);
    int testModuleIndex() const { return moduleIndex; }

    FrameModuleState module;
    bool started = false;
    int moduleIndex = -1;
};
