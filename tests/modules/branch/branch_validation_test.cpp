// The branch's and the interference's validation rules: codes, messages,
// the quiet request, and what HASTEMPLATE makes of the codes.
#include "branch_fixture.h"

#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "modules/branch/branch.h"
#include "app/common/frame_windows.h"
#include "platform/testing/shell_driving.h"

namespace {

// One row of the rule table. The parameters are set on top of a joint's defaults, then the
// component is validated quietly and aloud. The code must match exactly, but the listed messages
// are only a minimum: an empty list with a nonzero code does not mean that nothing may be posted.
struct Case {
    const char* what;
    bool interference;
    std::vector<std::pair<const char*, const char*>> params;
    int component;
    int code;
    std::vector<std::pair<int, const char*>> messages;  // each must be posted
};

// As an int this is -65536. Its low half is zero, so W | 0xFFFF sets every bit and a code of 1
// added to it gives 0xFFFF0001.
constexpr int W = static_cast<int>(0xFFFF0000u);

// Codes of several broken rules are combined with OR, which can hide one in another: 0x80FF |
// 0xFFFF is 0xFFFF, and 1 | 0xFF is 0xFF. In such rows only the messages prove that both rules
// fired. The offset rows sit on both sides of a limit of 0.5, the header's inner radius 2.5 less
// the branch's radius 2; a BranchOD of 5 leaves no play at all.
const std::vector<Case> CASES = {
    {"branch defaults, header", false, {}, 0, 0, {}},
    {"branch defaults, branch", false, {}, 1, 0, {}},
    {"interference defaults", true, {}, 0, 0, {}},
    {"offset at the limit", false, {{"ThroughSurface", "insidewall"}, {"Offset", "0.5"}}, 0, 0, {}},
    {"offset past the limit",
     false,
     {{"ThroughSurface", "insidewall"}, {"Offset", "0.51"}},
     0,
     0x80FF | 0xFFFF,
     {{0xFFFF, "Lateral Offset must be between +/- 0.500"},
      {0x80FF, "Branch Outside Diameter must be contained inside the Header Inside Diameter for a 'through the wall' "
               "cut."}}},
    {"no room: rule 10 silent", false, {{"ThroughSurface", "insidewall"}, {"BranchOD", "5"}, {"Offset", "0.2"}}, 0,
     0x80FF, {}},
    {"through, branch", false, {{"ThroughSurface", "through"}}, 1, 0x20002,
     {{2, ""}, {0x20000, "Branch is not cut in this configuration, so no template is generated."}}},
    {"through, header", false, {{"ThroughSurface", "through"}}, 0, 0, {}},
    {"no cut, header", false, {{"PrimaryBevel", "none"}}, 0, static_cast<int>(0xFFFF0001u),
     {{W, "Header joint construction is specified as 'No Cut' so no template is generated."}, {1, ""}}},
    {"no cut, branch", false, {{"PrimaryBevel", "none"}}, 1, W, {}},
    {"no cut off the surface", false, {{"PrimaryBevel", "none"}, {"ThroughSurface", "insidewall"}}, 1,
     W | 0xFFFF, {{0xFFFF, "Joint Construction parameters not valid"}}},
    {"angle 180", false, {{"Theta", "180"}}, 0, 0xFFFF,
     {{0xFFFF, "Branch Angle must be greater than 0 and no more than 180 deg."}}},
    {"angle 179.9", false, {{"Theta", "179.9"}}, 0, 0, {}},
    {"thick branch wall", false, {{"BranchThick", "2"}}, 0, 0xFFFF,
     {{0xFFFF, "Branch Thickness must be less than half the Branch Diameter"}}},
    {"no header", false, {{"MainOD", "0"}, {"MainThick", "0"}}, 0, 0xFFFF,
     {{0xFFFF, "Header Diameter must be a positive number of reasonable size."}}},
    {"negative wall", false, {{"BranchThick", "-0.1"}}, 0, 0xFFFF,
     {{0xFFFF, "Branch wall thickness must be a positive number of reasonable size."}}},
    {"branch wider than header", false, {{"ThroughSurface", "through"}, {"BranchOD", "7"}, {"BranchThick", "0.5"}},
     0, 0x80FF, {{0x80FF, "Branch Diameter must be smaller than that of the Header pipe."}}},
    {"interference offset 0", true, {{"Offset", "0"}}, 0, 0xFF,
     {{0xFF, "Some part of the notched pipe ID must pass outside of Primary OD."},
      {0xFF, "Notched pipe must wrap around side of Primary pipe.  Try a larger offset."}}},
    {"interference bore misses", true, {{"Offset", "4.5"}}, 0, 1 | 0xFF,
     {{1, "Primary template can not be generated for this configuration. ID's do not intersect."},
      {0xFF, "Some part of notched pipe ID must be contained inside Primary OD."}}},
    {"interference bore misses, notched", true, {{"Offset", "4.5"}}, 1, 0xFF, {}},
    {"interference surrounds", true, {{"BranchOD", "10"}, {"BranchThick", "0.5"}, {"Offset", "0"}}, 1, 0xFF,
     {{0xFF, "Notched pipe can not surround Primary Pipe."}}},
};

}  // namespace

TEST_F(BranchTest, EachRuleAddsItsOwnCodeAndQuietRequestsPostNothing)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        // The overrides of a row are never undone, so each row relies on the fixture handing out a
        // joint with its defaults.
        JointWindow* j = c.interference ? interference() : branch();
        ASSERT_NE(j, nullptr);
        for (const auto& [name, value] : c.params)
            set(j, name, value);
        // Drops whatever was posted while the joint was made and set up, so that the checks below
        // see the validation's messages alone.
        j->messages.clear();
        // The quiet flag travels in the same argument as the component number. This call has to
        // come before the loud one, whose messages would otherwise fail the check for an empty
        // list.
        EXPECT_EQ(branch_validate(j, c.component | static_cast<int>(VALIDATE_QUIET)), c.code);
        EXPECT_TRUE(j->messages.messages.empty());
        // Asked aloud, the answer must be the same number: the flag may change what is posted,
        // never the result.
        EXPECT_EQ(branch_validate(j, c.component), c.code);
        for (const auto& [code, text] : c.messages)
            EXPECT_TRUE(hasMessage(j, code, text)) << text;
        // Only a code of 0 demands silence here; extra messages beside an error are not counted.
        if (c.code == 0) {
            EXPECT_TRUE(j->messages.messages.empty());
        }
    }
}

// The default radii are 3 for the header and 2 for the branch, so -4 goes past both axes (3 - 4 =
// -1, 2 - 4 = -2). A value such as -2.5 would exceed the branch's radius alone and could not show
// both messages.
TEST_F(BranchTest, TemplateThicknessReachingTheAxisRefusesBothPipes)
{
    JointWindow* j = branch();
    setSetting("TemplateThickness", "-4");
    setSetting("TemplateThicknessUnits", "in");
    // Component 0 is asked, yet both pipes are reported. The two errors share one code, so the
    // messages are needed to tell them apart.
    EXPECT_EQ(branch_validate(j, 0), 0xFFFF);
    EXPECT_TRUE(hasMessage(j, 0xFFFF, "Template Thickness is negative and more than the radius of the Header."));
    EXPECT_TRUE(hasMessage(j, 0xFFFF, "Template Thickness is negative and more than the radius of the Branch."));
}

TEST_F(BranchTest, HasTemplateFollowsTheQuietCode)
{
    JointWindow* j = branch();
    auto has = [j](int c) {
        // The answer comes back through the pointer in the last argument, not as the procedure's
        // result. Starting at 0 makes a message that nobody handles read as "no template".
        int answer = 0;
        j->proc(j->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&answer));
        return answer;
    };
    EXPECT_EQ(has(0), 1);
    EXPECT_EQ(has(1), 1);
    // The branch joint's components are 0 and 1; a number past them gets 0.
    EXPECT_EQ(has(2), 0);
    set(j, "ThroughSurface", "insidepipe");
    EXPECT_EQ(has(0), 1);
    EXPECT_EQ(has(1), 0);
    set(j, "ThroughSurface", "surface");
    set(j, "PrimaryBevel", "none");
    // With "none" the table above gives 0xFFFF0001 for the header and 0xFFFF0000 for the branch,
    // so the bare warning still leaves a template. ThroughSurface had to return to "surface"
    // first, as "none" off the surface can be an error for the branch too.
    EXPECT_EQ(has(0), 0);
    EXPECT_EQ(has(1), 1);
    set(j, "Theta", "0");
    // The header was already at 0 because of the bevel; the branch falling from 1 to 0 is what
    // shows the effect of the angle.
    EXPECT_EQ(has(0), 0);
    EXPECT_EQ(has(1), 0);
    // Asked quietly: nothing is posted.
    EXPECT_TRUE(j->messages.messages.empty());
}

TEST_F(BranchTest, InterferenceWithNoCutGreysThePrimarysPrintItems)
{
    JointWindow* j = interference();
    // Opens the popup afresh on each call, so the texts reflect the parameters at that moment.
    // Entries that lead to a submenu are left out, and the comparison below also fixes the order
    // of the rest.
    auto items = [this](int popup) {
        std::vector<std::string> shown;
        for (const tubrix_test::ShownMenuItem& item : tubrix_test::openMenuBarPopup(frameWindow, popup))
            if (!item.popup)
                shown.push_back(item.text + (item.enabled ? " enabled" : " greyed"));
        return shown;
    };
    EXPECT_EQ(items(1), (std::vector<std::string>{"primary enabled", "notched enabled"}));
    set(j, "PrimaryBevel", "none");
    EXPECT_EQ(items(1), (std::vector<std::string>{"primary greyed", "notched enabled"}));
}
