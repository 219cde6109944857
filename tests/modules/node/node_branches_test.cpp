// Editing the node's branch list on a windowless joint: adding (with and
// without Shift), deleting and moving branches through the dialog's
// commands, the limits of each, and the records kept consistent over any
// sequence of edits.
#include "node_fixture.h"

#include <array>
#include <random>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/shape_params.h"
#include "modules/node/node.h"
#include "platform/testing/harness.h"

namespace {

// Notification code the tests send in place of BN_CLICKED: deleting and moving up act on it as on
// a click, while adding ignores it.
constexpr int SELF_COMMAND = 14444;
// The order here fixes the index of each field in Values, so literals such as {"3", "0.2", "90",
// "0", "0", "0"} and the writes to v[2] .. v[5] below depend on it.
const char* const FAMILIES[6] = {"OD_", "Wall_", "BranchAngle_", "Displacement_", "Offset_", "Rotation_"};
using Values = std::array<std::string, 6>;

class NodeBranches : public NodeTest {
protected:
    // Calls the node's procedure directly with a null window, the control id in the low word and
    // the notification code in the high word, as a real WM_COMMAND carries them.
    void command(int id, int code = BN_CLICKED)
    {
        node_proc(joint.get(), nullptr, WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    Values values(int i) const
    {
        Values v;
        for (int k = 0; k < 6; ++k)
            v[static_cast<size_t>(k)] = joint->getS((FAMILIES[k] + std::to_string(i)).c_str());
        return v;
    }
    // Not the opposite of hasAll: with only some of the six records present, hasAny is true and
    // hasAll false. A removed index is therefore checked with !hasAny and a complete one with
    // hasAll.
    bool hasAny(int i) const
    {
        for (const char* f : FAMILIES)
            if (joint->param((f + std::to_string(i)).c_str()))
                return true;
        return false;
    }
    bool hasAll(int i) const
    {
        for (const char* f : FAMILIES)
            if (!joint->param((f + std::to_string(i)).c_str()))
                return false;
        return true;
    }
    // Pipes 1 .. count - 1 made with values telling them apart.
    void makeBranches(int count)
    {
        // A fresh joint already has the header and branch 1, a count of 2, so the adding starts at
        // 2: makeBranches(5) adds three times.
        for (int i = 2; i < count; ++i)
            ASSERT_TRUE(node_add_branch(joint.get(), false));
        // Index 2, for example, gets OD 3, wall 0.2, angle 20, displacement 2, offset -2 and
        // rotation 102; no two branches share a value in any family, so a mixed-up copy shows.
        for (int i = 1; i < count; ++i) {
            const std::string n = std::to_string(i);
            set(("OD_" + n).c_str(), std::to_string(i + 1).c_str());
            set(("Wall_" + n).c_str(), ("0." + n).c_str());
            set(("BranchAngle_" + n).c_str(), std::to_string(10 * i).c_str());
            set(("Displacement_" + n).c_str(), std::to_string(i).c_str());
            set(("Offset_" + n).c_str(), std::to_string(-i).c_str());
            set(("Rotation_" + n).c_str(), std::to_string(100 + i).c_str());
        }
    }
};

}  // namespace

TEST_F(NodeBranches, AddBranchStopsAtEachVariantsPipeLimit)
{
    struct Row {
        int variant;
        int before;
        int after;
    };
    // JointCount includes the header. Each variant is tried at its limit, where nothing may
    // change, and one below it, where exactly one pipe fits: 69 for variant 0, 68 for variant 1.
    for (const Row& r : {Row{0, 69, 69}, Row{0, 68, 69}, Row{1, 68, 68}, Row{1, 67, 68}}) {
        makeJoint(r.variant);
        set("JointCount", std::to_string(r.before).c_str());
        command(NODE_IDC_ADD_BRANCH);
        EXPECT_EQ(joint->getI("JointCount"), r.after) << r.variant << " " << r.before;
        // A new branch takes the old count as its index, so going from 68 to 69 must create all
        // six records at 68, and a refused add none.
        EXPECT_EQ(hasAll(r.before), r.after > r.before);
    }
}

TEST_F(NodeBranches, AddBranchCopiesTheSizeAndWithShiftThePlacement)
{
    for (bool shift : {false, true}) {
        makeJoint(0);
        makeBranches(3);
        set("BranchAngle_2", "30");
        set("Displacement_2", "5");
        // Held only around the one command, so that later commands see Shift up again.
        tubrix_test::setKeyState(VK_SHIFT, shift);
        command(NODE_IDC_ADD_BRANCH);
        tubrix_test::setKeyState(VK_SHIFT, false);
        ASSERT_EQ(joint->getI("JointCount"), 4);
        const Values added = values(3);
        // The size, 3 and 0.2, comes from branch 2 either way. Shift also brings its angle,
        // displacement, offset and rotation; without it these start at 90, 0, 0 and 0.
        const Values expected = shift ? Values{"3", "0.2", "30", "5", "-2", "102"}
                                      : Values{"3", "0.2", "90", "0", "0", "0"};
        EXPECT_EQ(added, expected) << "shift " << shift;
        // The new component has its pipe shape.
        ASSERT_GT(joint->shapes.size(), 3u);
        ASSERT_NE(joint->shapes[3], nullptr);
        EXPECT_EQ(joint->shapes[3]->component, 3);
        // Only a click adds.
        command(NODE_IDC_ADD_BRANCH, SELF_COMMAND);
        EXPECT_EQ(joint->getI("JointCount"), 4);
    }
}

TEST_F(NodeBranches, AddBranchResetsRecordsLeftAboveALoweredCount)
{
    makeJoint(0);
    makeBranches(3);
    set("JointCount", "2");  // as a file may give it, with index 2 still there
    // The six records of index 2 still exist, so the add must reuse them and leave the map's size
    // as it is.
    const size_t records = joint->paramMap.size();
    command(NODE_IDC_ADD_BRANCH);
    EXPECT_EQ(joint->getI("JointCount"), 3);
    EXPECT_EQ(joint->paramMap.size(), records);
    // Branch 1 is now the last one counted, so its size 2 and 0.1 is copied over the stale 3 and
    // 0.2 of index 2.
    EXPECT_EQ(values(2), (Values{"2", "0.1", "90", "0", "0", "0"}));
}

TEST_F(NodeBranches, DeleteMovesTheLaterBranchesDown)
{
    makeJoint(1);
    makeBranches(5);
    // Copies taken before the edit: deleting branch 2 must bring 3 to index 2 and 4 to index 3,
    // and leave nothing at 4.
    const Values third = values(3), fourth = values(4), first = values(1);
    command(NODE_ID_DELETE + 2);
    EXPECT_EQ(joint->getI("JointCount"), 4);
    EXPECT_EQ(values(1), first);
    EXPECT_EQ(values(2), third);
    EXPECT_EQ(values(3), fourth);
    EXPECT_FALSE(hasAny(4));
    // The mitered node's last component (pipe 4 was component 5) lost its shape.
    ASSERT_GT(joint->shapes.size(), 5u);
    EXPECT_EQ(joint->shapes[5], nullptr);

    // The last branch: nothing to copy, only its index goes.
    command(NODE_ID_DELETE + 3, SELF_COMMAND);
    EXPECT_EQ(joint->getI("JointCount"), 3);
    EXPECT_EQ(values(2), third);
    EXPECT_FALSE(hasAny(3));
}

TEST_F(NodeBranches, DeleteIgnoresIdsOfNoBranchAndKeepsTheLastBranch)
{
    makeJoint(0);
    makeBranches(3);
    const Values one = values(1), two = values(2);
    // With a count of 3 the branches are 1 and 2: 0 is the header, 3 the first index past the end
    // and 999 far beyond it.
    for (int branch : {0, 3, 999}) {
        command(NODE_ID_DELETE + branch);
        EXPECT_EQ(joint->getI("JointCount"), 3) << branch;
    }
    command(NODE_ID_DELETE + 1, 7);  // another code: nothing
    EXPECT_EQ(joint->getI("JointCount"), 3);
    EXPECT_EQ(values(1), one);
    EXPECT_EQ(values(2), two);

    command(NODE_ID_DELETE + 1, SELF_COMMAND);
    EXPECT_EQ(joint->getI("JointCount"), 2);
    EXPECT_EQ(values(1), two);
    // One branch is left: it stays, with a click or without re-creation.
    command(NODE_ID_DELETE + 1, SELF_COMMAND);
    command(NODE_ID_DELETE + 1);
    EXPECT_EQ(joint->getI("JointCount"), 2);
    EXPECT_TRUE(hasAll(1));
}

TEST_F(NodeBranches, CommandsOfADeletedBranchsControlsFindNoRecordAndDoNothing)
{
    makeJoint(0);
    makeBranches(4);
    command(NODE_ID_DELETE + 3, SELF_COMMAND);
    ASSERT_FALSE(hasAny(3));
    // Taken after the deletion, so a handler that created a record for the missing index 3 would
    // change the size.
    const size_t records = joint->paramMap.size();
    for (int id : {NODE_ID_OD + 3, NODE_ID_WALL + 3, NODE_ID_ANGLE + 3, NODE_ID_DISPLACEMENT + 3,
                   NODE_ID_ROTATION + 3, NODE_ID_OFFSET + 3})
        for (int code : {CBN_SELCHANGE, CBN_EDITCHANGE, EN_CHANGE, EN_KILLFOCUS})
            command(id, code);
    command(NODE_ID_UP + 3);
    command(NODE_ID_DOWN + 3);
    EXPECT_EQ(joint->paramMap.size(), records);
    EXPECT_EQ(joint->getI("JointCount"), 3);
}

TEST_F(NodeBranches, MovesSwapTwoBranchesButNeverTheHeaderOrPastTheLast)
{
    makeJoint(0);
    makeBranches(4);
    // The header is kept as well, since moving branch 1 up would swap it with index 0.
    const Values one = values(1), two = values(2), three = values(3), header = values(0);
    command(NODE_ID_DOWN + 1);
    EXPECT_EQ(values(1), two);
    EXPECT_EQ(values(2), one);
    command(NODE_ID_UP + 2, SELF_COMMAND);  // back again
    EXPECT_EQ(values(1), one);
    EXPECT_EQ(values(2), two);

    command(NODE_ID_DOWN + 3);  // the last branch
    command(NODE_ID_UP + 1);    // would move the header
    command(NODE_ID_UP + 4);    // no such branch
    command(NODE_ID_DOWN + 2, 7);
    EXPECT_EQ(values(0), header);
    EXPECT_EQ(values(1), one);
    EXPECT_EQ(values(2), two);
    EXPECT_EQ(values(3), three);
    EXPECT_EQ(joint->getI("JointCount"), 4);
}

TEST_F(NodeBranches, AnySequenceOfEditsKeepsSixRecordsPerPipeInTheExpectedOrder)
{
    for (int variant : {0, 1}) {
        makeJoint(variant);
        // The model mirrors the joint: entry k holds the values of pipe k, the header at 0, and
        // its size equals JointCount.
        std::vector<Values> model{values(0), values(1)};
        // A fixed seed per variant makes every run repeat the same edits, so a failing step number
        // can be reached again.
        std::mt19937 random(20261227u + static_cast<unsigned>(variant));
        int serial = 0;
        for (int step = 0; step < 300; ++step) {
            const int n = joint->getI("JointCount");
            const int op = static_cast<int>(random() % 3);
            // Ranges over 1 .. n + 1 while the branches are 1 .. n - 1, so n and n + 1 test ids
            // without a branch. With n = 2 only i = 1 is a real one.
            const int i = 1 + static_cast<int>(random() % static_cast<unsigned>(n + 1));  // may be past the last
            if (op == 0) {
                command(NODE_IDC_ADD_BRANCH);
                // n is the count before the edit; at the pipe limit the command adds nothing and
                // the model must stay as it is.
                if (n < node_max_pipes(variant == 1)) {
                    // Tell the new branch apart from the one it copied.
                    const std::string text = std::to_string(++serial);
                    set(("Rotation_" + std::to_string(n)).c_str(), text.c_str());
                    // Shift is up, so only OD and wall carry over from the last pipe; the other
                    // four are replaced.
                    Values v = model.back();
                    v[2] = "90", v[3] = "0", v[4] = "0", v[5] = text;
                    model.push_back(v);
                }
            } else if (op == 1) {
                command(NODE_ID_DELETE + i, random() % 2 ? BN_CLICKED : SELF_COMMAND);
                // The same two conditions as the command's: i names an existing branch, and
                // another branch remains after it goes.
                if (i < n && n > 2)
                    model.erase(model.begin() + i);
            } else {
                command(NODE_ID_DOWN + i);
                // The last branch has nothing below it: with n = 4, i = 2 swaps with 3, but i = 3
                // does nothing.
                if (i >= 1 && i + 1 < n)
                    std::swap(model[static_cast<size_t>(i)], model[static_cast<size_t>(i + 1)]);
            }
            const int count = joint->getI("JointCount");
            // Fatal on a mismatch, which keeps the loop below from indexing past the model.
            ASSERT_EQ(count, static_cast<int>(model.size())) << "step " << step;
            for (int k = 0; k < count; ++k)
                ASSERT_EQ(values(k), model[static_cast<size_t>(k)]) << "step " << step << " pipe " << k;
            // The index just past the end must hold no record, or a deletion left something
            // behind.
            ASSERT_FALSE(hasAny(count)) << "step " << step;
        }
    }
}
