// Reinforcing pad joints made through File > New Joint in the headless
// program, each with the hidden branch joint it hosts, for the pad's tests.
#pragma once

#include "support/module_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "shell/frame_window.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/branch/repad.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

inline constexpr int REPAD_MODULE_INDEX = 14;

class RepadTest : public ModuleTest {
protected:
    // A new pad through its New Joint command, its first recompute run out:
    // the pad and then its hidden joint join the open-joint list.
    JointWindow* pad()
    {
        const size_t before = joints.size();
        frame_command(frameWindow, 2100 + REPAD_MODULE_INDEX);
        tubrix_test::advance(1000);
        tubrix_test::pump();
        EXPECT_EQ(joints.size(), before + 2);
        return joints.size() > before ? joints[before] : nullptr;
    }
    static JointWindow* hidden(JointWindow* pad) { return repad_hidden_joint(pad); }
    static void set(JointWindow* j, const char* name, const char* value) { j->paramS(name, value, 0); }
    static void set(JointWindow* j, const char* name, double value)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.9g", value);
        j->paramS(name, text, 0);
    }
    static CutPath* cutLine(JointWindow* j, int component, int end, int kind, int set = PS_DISP)
    {
        return j->paths.cutLine(set, component, end, kind);
    }
    static CutPath* templateLine(JointWindow* j, int component, int end, int kind, int set = PS_DISP)
    {
        return j->paths.templatePath(set, component, end, kind);
    }
    static bool hasMessage(JointWindow* j, int code, const std::string& text)
    {
        for (const Message& m : j->messages.messages)
            if (m.code == code && m.text == text)
                return true;
        return false;
    }
    static int messageCount(JointWindow* j) { return static_cast<int>(j->messages.messages.size()); }
};
