// Union joints made through File > New Joint in the headless program, next
// to the branch and miter joints whose lines they gather.
#pragma once

#include "support/module_fixture.h"

#include <string>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"

// Places in the New Joint menu order.
inline constexpr int UNION_TEST_BRANCH_INDEX = 1;
inline constexpr int UNION_TEST_MITER_INDEX = 11;
inline constexpr int UNION_TEST_UNION_INDEX = 18;

class UnionTest : public ModuleTest {
protected:
    JointWindow* newUnion() { return newJoint(UNION_TEST_UNION_INDEX); }
    JointWindow* newBranch() { return newJoint(UNION_TEST_BRANCH_INDEX); }
    JointWindow* newMiter() { return newJoint(UNION_TEST_MITER_INDEX); }

    // Chooses the entry of that text in a combo of the union's dialog, as the
    // user does (CBN_SELCHANGE to the dialog), and runs out what it posts.
    void choose(JointWindow* joint, int comboId, const std::string& text);
    // A click on a dialog button, and what it posts run out.
    void click(JointWindow* joint, int id);
    // Blocks set directly, as a joint file would bring them (no dialog).
    static void setBlock(JointWindow* u, int n, const std::string& joint, const std::string& component,
                         const char* displacement = "0", const char* rotation = "0", const char* orientation = "0");
    // The union's block count set to count, the missing block records made.
    static void setCount(JointWindow* u, int count);
    static bool hasMessage(JointWindow* j, int code, const std::string& text);
    static bool hasText(JointWindow* j, const std::string& text);
};
