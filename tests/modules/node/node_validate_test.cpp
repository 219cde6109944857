// The node's checks: one table of edge cases, each a change of a fresh
// joint, with the answer and the messages it must give.
#include "node_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "modules/node/node.h"

namespace {

// Each row drives two tests. A fresh joint of the given variant takes the row's parameters and
// then its settings, node_validate is asked about one component, and its answer and the posted
// messages are compared with the row. The quiet test runs the same rows, so a row added here must
// hold in both modes. The pairs are applied in the order written, and the millimetre rows put
// Units before the sizes.
struct Case {
    const char* what;
    int variant;  // 0 node, 1 mitered node
    std::vector<std::pair<const char*, const char*>> params;
    std::vector<std::pair<const char*, const char*>> settings;
    int component;
    unsigned answer;
    std::vector<std::pair<unsigned, std::string>> messages;  // code and text, in order
};

// Kept unsigned because answers and message codes are cast to unsigned before they are compared.
// ALL serves both as a message's code and as bits of an answer, where it can be joined with WARN.
const unsigned ALL = ML_ERROR_ALL;
const unsigned WARN = ML_WARNING_ALL;
// The quiet test picks out this message by its exact text, so the table rows and that filter must
// share the one constant.
const char* const CAUTION = "This Joint Construction combination is often not useful, use with caution.";
const char* const HEADER = "Header OD or Thickness is not valid.";

// The table is built on the first call and then shared by reference; it is const, so one test
// can't alter the rows another reads.
const std::vector<Case>& cases()
{
    // JointCount includes the header: 1 leaves no branch and 585 means 584 branches, one over the
    // limit. A message about a single part carries its component plus one, so Branch1 gives 2 and
    // Branch2 gives 3; asked about component 0, the answer leaves those codes out. The size limit
    // works in inches: 1000000 mm is about 39370 in and passes, while 25400100 mm is about 1000004
    // in and fails.
    static const std::vector<Case> table = {
        {"fresh node", 0, {}, {}, 1, 0, {}},
        {"fresh mitered node", 1, {}, {}, 2, 0, {}},
        {"one pipe", 0, {{"JointCount", "1"}, {"OD_0", "0"}}, {}, 0, ALL,
         {{ALL, "No branches specified, so nothing to show. "}}},
        {"no pipe", 1, {{"JointCount", "0"}}, {}, 0, ALL, {{ALL, "No branches specified, so nothing to show. "}}},
        {"no-cut holes, header", 0, {{"PrimaryBevel", "none"}}, {}, 0, 0x80010001u,
         {{0x80010000u, "Header joint construction is specified as 'No Cut' so no header template is generated."},
          {1, ""}}},
        {"no-cut holes, branch", 0, {{"PrimaryBevel", "none"}, {"JointCount", "3"}, {"OD_2", "4"}, {"Wall_2", ".5"}},
         {}, 2, 0x80010000u,
         {{0x80010000u, "Header joint construction is specified as 'No Cut' so no header template is generated."}}},
        {"no-cut holes, mitered", 1, {{"PrimaryBevel", "none"}}, {}, 0, 0, {}},
        {"miter 0", 1, {{"MiterAngle", "0"}}, {}, 0, ALL,
         {{ALL, "Miter Angle must be greater than 0deg. and less than 360deg."}}},
        {"miter 360", 1, {{"MiterAngle", "360"}}, {}, 0, ALL,
         {{ALL, "Miter Angle must be greater than 0deg. and less than 360deg."}}},
        {"miter 0.001", 1, {{"MiterAngle", "0.001"}}, {}, 0, 0, {}},
        {"miter 359.999", 1, {{"MiterAngle", "359.999"}}, {}, 0, 0, {}},
        {"miter ignored by the node", 0, {{"MiterAngle", "0"}}, {}, 0, 0, {}},
        {"branch angle -360", 0, {{"BranchAngle_1", "-360"}}, {}, 0, 0, {}},
        {"branch angle 360.5", 0, {{"BranchAngle_1", "360.5"}}, {}, 0, WARN,
         {{2, "Branch Angle must be between -360deg. and  360deg."}, {WARN, "Branch1 not drawn."}}},
        {"node header angle", 0, {{"BranchAngle_0", "400"}}, {}, 0, 0, {}},
        // Mended: the header's angle is an error of every component in the
        // answer as in the message.
        {"mitered header angle", 1, {{"BranchAngle_0", "400"}}, {}, 0, WARN | ALL,
         {{ALL, "Header Angle must be between -360deg. and  360deg."}}},
        {"branch wall half its OD", 0, {{"Wall_1", "2"}}, {}, 0, WARN,
         {{2, "Branch1 pipe OD or wall thickness is not valid."}, {WARN, "Branch1 not drawn."}}},
        {"branch wall 0", 0, {{"Wall_1", "0"}}, {}, 0, ALL,
         {{ALL, "Branch1 Thickness must be a positive number of reasonable size."}}},
        {"header wall 0", 0, {{"Wall_0", "0"}}, {}, 0, 0, {}},
        {"header wall half its OD", 0, {{"Wall_0", "2.5"}}, {}, 0, ALL, {{ALL, HEADER}}},
        {"header OD 0", 0, {{"OD_0", "0"}}, {}, 0, ALL, {{ALL, HEADER}}},  // steps 4 and 5: one entry
        {"OD 0 on branch 2", 0, {{"JointCount", "3"}, {"OD_2", "0"}, {"Wall_2", ".5"}}, {}, 0, WARN | ALL,
         {{3, "Branch2 pipe OD or wall thickness is not valid."},
          {WARN, "Branch2 not drawn."},
          {ALL, "Branch2 Diameter must be a positive number of reasonable size."}}},
        {"template -3 in on 4 in", 0, {}, {{"TemplateThickness", "-3"}}, 0, ALL,
         {{ALL, "Template Thickness is negative and more than the radius of Branch1."}}},
        {"template -1.9 in on 4 in", 0, {}, {{"TemplateThickness", "-1.9"}}, 0, 0, {}},
        {"template -3 in on the mitered header", 1, {{"OD_1", "8"}}, {{"TemplateThickness", "-3"}}, 0, ALL,
         {{ALL, "Template Thickness is negative and more than the radius of Header."}}},
        {"template in mm", 0, {{"Units", "mm"}, {"OD_0", "127"}, {"Wall_0", "12.7"}, {"OD_1", "101.6"},
                               {"Wall_1", "12.7"}},
         {{"TemplateThickness", "-1.9"}}, 0, 0, {}},
        {"OD 999999 in", 0, {{"OD_1", "999999"}}, {}, 0, 0, {}},
        {"OD 1000000 in", 0, {{"OD_1", "1000000"}}, {}, 0, ALL,
         {{ALL, "Branch1 Diameter must be a positive number of reasonable size."}}},
        {"header OD 1000000 in", 0, {{"OD_0", "1000000"}}, {}, 0, ALL, {{ALL, HEADER}}},
        {"OD 1000000 mm", 0, {{"Units", "mm"}, {"OD_1", "1000000"}}, {}, 0, 0, {}},
        {"OD 999999 x 25.4 mm, and more", 0, {{"Units", "mm"}, {"OD_1", "25400100"}}, {}, 0, ALL,
         {{ALL, "Branch1 Diameter must be a positive number of reasonable size."}}},
        {"hand ends, perpendicular holes", 0, {{"SecondaryBevel", "handbevel"}, {"PrimaryBevel", "perpcut"}}, {}, 1, 0,
         {{WARN, CAUTION}}},
        {"hand ends, bevelled holes", 0, {{"SecondaryBevel", "handbevel"}}, {}, 1, 0, {}},
        // A count read from a file beyond what a dialog can hold.
        {"584 branches", 0, {{"JointCount", "585"}}, {}, 0, ALL,
         {{ALL, "Too many branches: a node joint holds at most 583 branches."}}},
    };
    return table;
}

}  // namespace

TEST_F(NodeTest, ValidationTable)
{
    for (const Case& c : cases()) {
        // All rows share the same expectations below, so a failure can be told apart only by this
        // name.
        SCOPED_TRACE(c.what);
        // A new joint for each row keeps one row's parameters from reaching the next.
        makeJoint(c.variant);
        for (const auto& [name, text] : c.params)
            set(name, text);
        // Must come before the row's own settings, which may override it; set afterwards, it would
        // wipe out a row's -3.
        setSetting("TemplateThickness", "0");
        for (const auto& [key, text] : c.settings)
            setSetting(key, text);
        // Answers such as 0x80010001 have the top bit set and are negative as an int, so the cast
        // lets the bits compare directly.
        EXPECT_EQ(static_cast<unsigned>(node_validate(joint.get(), c.component)), c.answer);
        std::vector<std::pair<unsigned, std::string>> got;
        for (const Message& m : joint->messages.messages)
            got.emplace_back(static_cast<unsigned>(m.code), m.text);
        // Compares the whole list, so an extra, missing or reordered message fails the row even
        // when the answer is right.
        EXPECT_EQ(got, c.messages);
    }
}

TEST_F(NodeTest, QuietValidationPostsOnlyTheCautionAndAnswersAlike)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        makeJoint(c.variant);
        for (const auto& [name, text] : c.params)
            set(name, text);
        setSetting("TemplateThickness", "0");
        for (const auto& [key, text] : c.settings)
            setSetting(key, text);
        // The quiet flag travels in the same argument as the component number, and the answer must
        // equal the loud one.
        EXPECT_EQ(static_cast<unsigned>(node_validate(joint.get(), c.component | static_cast<int>(VALIDATE_QUIET))),
                  c.answer);
        // Stays empty for every row but the one with hand ends on perpendicular holes.
        std::vector<std::string> expected;
        for (const auto& m : c.messages)
            if (m.second == CAUTION)
                expected.push_back(m.second);
        // Only texts are compared here; the caution's code is checked by the table test.
        EXPECT_EQ(messageTexts(), expected);
    }
}

TEST_F(NodeTest, TheMiteredHeaderAngleBlocksDrawingOnTheFirstAnswerAsOnLaterOnes)
{
    // The first answer's error half and the error the host later finds
    // listed for the component say the same.
    struct Case {
        const char* name;
        const char* value;
        bool blocked;
    };
    // 400 is out of range for both angles, but on a mitered joint BranchAngle_0 is the header's
    // own and blocks component 0, while BranchAngle_1 concerns the first branch and must leave
    // component 0 free.
    for (const Case& c : {Case{"BranchAngle_0", "400", true}, Case{"BranchAngle_1", "400", false}}) {
        SCOPED_TRACE(c.name);
        makeJoint(1);
        set(c.name, c.value);
        // Asked without the quiet flag, since the lookup below needs the messages this call posts.
        const int first = node_validate(joint.get(), 0);
        // Masked to the error bits because the answer may carry warning bits as well, as the
        // table's mitered header row does.
        EXPECT_EQ((first & ML_ERROR_ALL) != 0, c.blocked);
        EXPECT_EQ(joint->messages.find(0, -1, 1) != 0, c.blocked);
    }
}
