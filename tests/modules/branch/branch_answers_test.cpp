// The branch module's descriptor and its answers to the host's questions:
// computed parameters, component types, keywords, bitmaps, the unit change
// and the report lines.
#include "branch_fixture.h"

#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "modules/branch/branch.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "print/print_layout.h"

namespace {

// One buffer carries both question and answer: the preset goes in, and the module overwrites it.
// If nothing is written the preset comes back unchanged, so a useful check expects something other
// than its preset.
std::string ask(JointWindow* j, UINT message, WPARAM wParam, const char* preset = "")
{
    char text[ANSWER_TEXT_SIZE] = {};
    std::snprintf(text, sizeof text, "%s", preset);
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(text));
    return text;
}

// Starts from 0, so an expected 0 means that the module either wrote 0 or left the value alone.
int askInt(JointWindow* j, UINT message, WPARAM wParam)
{
    int answer = 0;
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// The message carries a pointer to a layout, which gathers the report lines. They are copied out
// because the layout ends with this function.
std::vector<std::string> report(JointWindow* j, int component)
{
    PrintLayout layout(j);
    j->proc(j->hwndDialog, WM_USER_GET_PRINTLABELS, static_cast<WPARAM>(component), reinterpret_cast<LPARAM>(&layout));
    return layout.labels;
}

}  // namespace

TEST(BranchInfo, TwoVariantsDescribeThemselves)
{
    EXPECT_STREQ(branch_info(0, "num"), "2");
    // The number of variants is answered for any index, even 7. The other keys do depend on the
    // index, and give an empty text for index 2, one past the last variant.
    EXPECT_STREQ(branch_info(7, "num"), "2");
    EXPECT_STREQ(branch_info(0, "class"), "branch");
    EXPECT_STREQ(branch_info(1, "class"), "interference");
    EXPECT_STREQ(branch_info(0, "thumb"), "102");
    EXPECT_STREQ(branch_info(1, "thumb"), "416");
    EXPECT_STREQ(branch_info(1, "dlgname"), "IDD_DLG_INTERFERENCE");
    EXPECT_STREQ(branch_info(1, "description"), "a second notched pipe passes near a primary pipe at an angle");
    EXPECT_STREQ(branch_info(0, "unknown"), "");
    EXPECT_STREQ(branch_info(2, "class"), "");
}

TEST_F(BranchTest, ComputedParametersTypesAndBitmaps)
{
    JointWindow* j = branch();
    // The inner diameters are not stored but worked out from the outer diameter less two walls: 6
    // - 2 * 0.5 = 5 for the main pipe and 4 - 2 * 0.5 = 3 for the branch. An unknown name gives
    // the text 0, not an empty one.
    EXPECT_EQ(ask(j, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("MainID")), "5");
    EXPECT_EQ(ask(j, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("BranchID")), "3");
    EXPECT_EQ(ask(j, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("Nonsense")), "0");
    EXPECT_EQ(askInt(j, WM_USER_GET_COMPONENTTYPE, 1), 1);
    EXPECT_EQ(askInt(j, WM_USER_GET_COMPONENTTYPE, 3), 2);
    EXPECT_EQ(askInt(j, WM_USER_GET_COMPONENTTYPE, 6), 0);
    // The component number is in the low 16 bits and a second value, here 1, above them. The
    // branch itself gets an end cut, and the pipe it meets gets a hole.
    EXPECT_EQ(askInt(j, WM_USER_GET_PATHMODE, 1 | (1 << 16)), PM_ENDCUT);
    EXPECT_EQ(askInt(j, WM_USER_GET_PATHMODE, 0 | (1 << 16)), PM_HOLECUT);
    EXPECT_EQ(ask(j, WM_USER_GET_WALLPARAM, 1), "BranchID");
    EXPECT_EQ(ask(j, WM_USER_GET_ODPARAM, 0), "MainOD");
    EXPECT_EQ(askInt(j, WM_USER_GET_BITMAPID, BITMAPID_ICON), 400);
    EXPECT_EQ(askInt(j, WM_USER_GET_BITMAPID, BITMAPID_PROMPT), 401);
    EXPECT_EQ(askInt(j, WM_USER_GET_BITMAPID, BITMAPID_PROMPT_LARGE), 0);
    EXPECT_EQ(askInt(j, WM_USER_GET_VIEWTABS, 0), 7);
    // Keywords are what is stored and display texts are what the user sees; these checks go both
    // ways. A text that is not in the list falls back to a default, so Sideways gives surface and
    // odd gives Bevel Cut.
    EXPECT_EQ(ask(j, WM_USER_GET_KEYWORD, BRANCH_IDC_PRIMARY_BEVEL, "No Cut"), "none");
    EXPECT_EQ(ask(j, WM_USER_GET_KEYWORD, BRANCH_IDC_SURFACE, "On Far Outside Wall"), "faroutsidewall");
    EXPECT_EQ(ask(j, WM_USER_GET_KEYWORD, BRANCH_IDC_SURFACE, "Sideways"), "surface");
    EXPECT_EQ(ask(j, WM_USER_GET_DISPLAYTEXT, BRANCH_IDC_SURFACE, "aligned"), "Aligned");
    EXPECT_EQ(ask(j, WM_USER_GET_DISPLAYTEXT, BRANCH_IDC_SECONDARY_BEVEL, "odd"), "Bevel Cut");

    JointWindow* n = interference();
    // Component 1 is cut differently in this class: the notched pipe gets a hole where the branch
    // got an end cut.
    EXPECT_EQ(askInt(n, WM_USER_GET_PATHMODE, 1), PM_HOLECUT);
    EXPECT_EQ(ask(n, WM_USER_GET_COMPONENTNAME, 1), "notched");
    EXPECT_EQ(askInt(n, WM_USER_GET_BITMAPID, BITMAPID_THUMBNAIL), 416);
    EXPECT_STREQ(n->getS("Offset"), "2");
    EXPECT_EQ(n->param("ThroughSurface"), nullptr);
}

TEST_F(BranchTest, UnitChangeConvertsTheLengthsOnceAndNeverTheAngle)
{
    JointWindow* j = branch();
    // Typed, as the conversion reads the control.
    HWND offset = control(j, BRANCH_IDC_OFFSET);
    tubrix_test::focus(offset);
    // Selects the whole text so that the typing replaces it instead of being inserted.
    SendMessageA(offset, EM_SETSEL, 0, -1);
    tubrix_test::typeText("0.5");
    ASSERT_STREQ(j->getS("Offset"), "0.5");
    for (int twice = 0; twice < 2; ++twice)
        j->proc(j->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(j->getS("Units"), "mm");
    // The message was sent twice, but the length is converted once: 6 * 25.4 = 152.4, where a
    // second conversion would give 3870.96. The angle is not a length and keeps its text.
    EXPECT_FLOAT_EQ(j->getF("MainOD"), 152.4f);
    EXPECT_FLOAT_EQ(j->getF("BranchThick"), 12.7f);
    EXPECT_FLOAT_EQ(j->getF("Offset"), 12.7f);
    EXPECT_STREQ(j->getS("Theta"), "45");
    EXPECT_EQ(controlText(j, BRANCH_IDC_OFFSET_UNITS), "mm");
    j->proc(j->hwndDialog, WM_USER_SETUNITS, 2022, 0);
    // Back to inches, 12.7 / 25.4 gives the 0.5 that was typed.
    EXPECT_FLOAT_EQ(j->getF("Offset"), 0.5f);
}

TEST_F(BranchTest, ReportLinesOfBothClasses)
{
    JointWindow* j = branch();
    const std::vector<std::string> lines = report(j, 1);
    // Twelve lines are needed because index 11 is read below, after the eleven that are compared
    // in full.
    ASSERT_GE(lines.size(), 12u);
    const std::vector<std::string> expected = {
        "Joint Type: Branch",       "Component: branch",     "Branch Ends: On Surface", "Header Bevel: Bevel Cut",
        "Branch Bevel: Bevel Cut",  "Header Diameter: 6 in", "Branch Diameter: 4 in",   "Header Wall: 0.5 in",
        "Branch Wall: 0.5 in",      "Branch Angle: 45 deg",  "Lateral Offset: 0 in",
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);
    // Finding the label at position 0 means the line starts with it; the value after it is left
    // open.
    EXPECT_EQ(lines[11].rfind("Template Thickness: ", 0), 0u);

    JointWindow* n = interference();
    set(n, "PrimaryBevel", "none");
    set(n, "Theta", "37.25");
    const std::vector<std::string> notched = report(n, 0);
    // This class has no line for where the ends sit, so from the bevels on each line stands one
    // place earlier than in the branch report: the first diameter is at 4, not 5.
    ASSERT_GE(notched.size(), 10u);
    EXPECT_EQ(notched[1], "Component: primary");
    EXPECT_EQ(notched[2], "Primary Pipe Bevel: No Cut");
    EXPECT_EQ(notched[3], "Notched Pipe Bevel: Bevel Cut");
    EXPECT_EQ(notched[4], "Primary Pipe Diameter: 6 in");
    EXPECT_EQ(notched[8], "Notched Pipe Angle: 37.25 deg");
    EXPECT_EQ(notched[9], "Lateral Offset: 2 in");
}
