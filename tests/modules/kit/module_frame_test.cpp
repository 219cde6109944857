// The kit's frame driven through the host: a joint of the kit test module
// made by File > New Joint, its dialog filled and commanded, its answers,
// unit change, path declarations, validation and report.
#include "support/module_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "app/host/module_messages.h"
#include "app/params/pipe_schedule.h"
#include "app/settings/settings.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"
#include "kit_test_module.h"
#include "platform/testing/combo_driving.h"
#include "print/print_layout.h"

namespace {

class KitFrameTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        module = addModule(kit_test_module_row());
        joint = newJoint(module);
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(joint->hwndDialog, nullptr);
    }

    int askInt(UINT message, WPARAM wParam)
    {
        int answer = -99;
        joint->proc(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
        return answer;
    }
    std::string askText(UINT message, WPARAM wParam)
    {
        char text[PARAM_NAME_ANSWER_SIZE] = "preset";
        joint->proc(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(text));
        return text;
    }
    std::string value(const char* name) { return joint->param(name)->value; }

    int module = -1;
    JointWindow* joint = nullptr;
};

struct ViewFacts {
    int role, kind, pen, flags, mode, tag;
    std::string units;
    bool operator==(const ViewFacts&) const = default;
};

std::vector<ViewFacts> facts(const PathSet::ViewList& views)
{
    std::vector<ViewFacts> out;
    for (const TemplateView* v : views)
        out.push_back({v->lineRole, v->lineKind, v->pen, v->flags, v->userValue, v->lineId, v->units});
    return out;
}

std::string sizeText(int row)
{
    char text[ANSWER_TEXT_SIZE];
    PipeSchedule().sizeText(text, row);
    return text;
}

}  // namespace

TEST_F(KitFrameTest, InitguiFillsTheDialogInOrder)
{
    EXPECT_EQ(controlText(joint, KIT_NAME_EDIT), value("JointName"));
    // Sizes in table order although the combo has the sorted style.
    ASSERT_EQ(comboCount(joint, KIT_OD_COMBO), PIPE_SIZE_COUNT);
    for (int row = 0; row < PIPE_SIZE_COUNT; ++row)
        EXPECT_EQ(comboEntry(joint, KIT_OD_COMBO, row), sizeText(row));
    EXPECT_EQ(controlText(joint, KIT_OD_COMBO), "6");
    // "6" begins no size entry, so the wall list is emptied and keeps its text.
    EXPECT_EQ(comboCount(joint, KIT_WALL_COMBO), 0);
    EXPECT_EQ(controlText(joint, KIT_WALL_COMBO), "0.5");
    ASSERT_EQ(comboCount(joint, KIT_BEVEL_LIST), 3);
    EXPECT_EQ(comboEntry(joint, KIT_BEVEL_LIST, 0), "Bevel Cut");
    EXPECT_EQ(comboEntry(joint, KIT_BEVEL_LIST, 1), "Perpendicular Cut");
    EXPECT_EQ(comboEntry(joint, KIT_BEVEL_LIST, 2), "Hand Beveled");
    EXPECT_EQ(controlText(joint, KIT_BEVEL_LIST), "Bevel Cut");
    EXPECT_EQ(controlText(joint, KIT_UNIT_LABEL_OD), "in");
    EXPECT_EQ(controlText(joint, KIT_UNIT_LABEL_WALL), "in");
    EXPECT_EQ(SendMessage(control(joint, KIT_NAME_EDIT), EM_GETLIMITTEXT, 0, 0), 60);
}

TEST_F(KitFrameTest, ADiameterThatBeginsAnEntrySelectsItAndFillsItsWalls)
{
    // A diameter text that is a prefix of an entry (in any case) selects it.
    joint->param("MainOD")->set("nps 4\"", PARAM_SET_QUIET);
    std::strcpy(joint->param("MainOD")->value, "nps 4\"");
    SendMessage(joint->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    const int row = static_cast<int>(SendMessage(control(joint, KIT_OD_COMBO), CB_GETCURSEL, 0, 0));
    ASSERT_GE(row, 0);
    EXPECT_EQ(comboEntry(joint, KIT_OD_COMBO, row).rfind("NPS 4\"", 0), 0u);
    EXPECT_EQ(controlText(joint, KIT_OD_COMBO), "nps 4\"");
    EXPECT_GT(comboCount(joint, KIT_WALL_COMBO), 0);
}

TEST_F(KitFrameTest, CommandsStoreWhatTheControlsHold)
{
    // A size picked from the list becomes the diameter and fills the walls.
    tubrix_test::chooseComboEntry(control(joint, KIT_OD_COMBO), 10);
    float od = 0;
    PipeSchedule().sizeOD(od, 10);
    EXPECT_FLOAT_EQ(joint->getF("MainOD"), od);
    int walls = 0;
    char entry[ANSWER_TEXT_SIZE];
    for (int c = 0; c < PIPE_SCHEDULE_COUNT; ++c)
        walls += PipeSchedule().wallText(entry, 10, c) ? 1 : 0;
    EXPECT_EQ(comboCount(joint, KIT_WALL_COMBO), walls);

    // A typed diameter is taken as a number and empties the walls.
    SetWindowText(control(joint, KIT_OD_COMBO), "8.5");
    notify(joint, KIT_OD_COMBO, CBN_EDITCHANGE);
    EXPECT_EQ(value("MainOD"), "8.5");
    EXPECT_EQ(comboCount(joint, KIT_WALL_COMBO), 0);

    // The bevel list stores the keyword of the chosen display text.
    tubrix_test::chooseComboEntry(control(joint, KIT_BEVEL_LIST), 2);
    EXPECT_EQ(value("PrimaryBevel"), "handbevel");

    // The name edit is read when it loses the focus, and shows the stored name.
    SetWindowText(control(joint, KIT_NAME_EDIT), "   ");
    notify(joint, KIT_NAME_EDIT, EN_CHANGE);
    EXPECT_NE(value("JointName"), "unnamed");
    notify(joint, KIT_NAME_EDIT, EN_KILLFOCUS);
    EXPECT_EQ(value("JointName"), "unnamed");
    EXPECT_EQ(controlText(joint, KIT_NAME_EDIT), "unnamed");

    // Own controls answer 1, others 0.
    EXPECT_EQ(joint->proc(joint->hwndDialog, WM_COMMAND, MAKEWPARAM(KIT_NAME_EDIT, EN_CHANGE), 0), 1);
    EXPECT_EQ(joint->proc(joint->hwndDialog, WM_COMMAND, MAKEWPARAM(KIT_WALL_COMBO, CBN_DROPDOWN), 0), 1);
    EXPECT_EQ(joint->proc(joint->hwndDialog, WM_COMMAND, MAKEWPARAM(KIT_UNIT_LABEL_OD, 0), 0), 0);
    EXPECT_EQ(joint->proc(joint->hwndDialog, WM_COMMAND, MAKEWPARAM(999, 0), 0), 0);
}

TEST_F(KitFrameTest, TheNameIsMadeUniqueAmongTheOpenJoints)
{
    JointWindow* second = newJoint(module);
    ASSERT_NE(second, nullptr);
    SetWindowText(control(second, KIT_NAME_EDIT), value("JointName").c_str());
    notify(second, KIT_NAME_EDIT, EN_KILLFOCUS);
    EXPECT_EQ(std::string(second->getS("JointName")), value("JointName") + " [1]");
    EXPECT_EQ(controlText(second, KIT_NAME_EDIT), value("JointName") + " [1]");
}

TEST_F(KitFrameTest, UnitChangeConvertsTheLengthsOnceAndRefillsTheDialog)
{
    SendMessage(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_EQ(value("MainOD"), "152.40");
    EXPECT_EQ(value("MainThick"), "12.70");
    EXPECT_EQ(value("Units"), "mm");
    EXPECT_EQ(comboCount(joint, KIT_OD_COMBO), 0);
    EXPECT_EQ(controlText(joint, KIT_OD_COMBO), "152.40");
    EXPECT_EQ(controlText(joint, KIT_UNIT_LABEL_OD), "mm");

    // Already in millimetres: nothing is read, written or refilled.
    SetWindowText(control(joint, KIT_OD_COMBO), "1");
    SetWindowText(control(joint, KIT_UNIT_LABEL_OD), "x");
    SendMessage(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    SendMessage(joint->hwndDialog, WM_USER_SETUNITS, 7, 0);  // anything but 2022 is millimetres
    EXPECT_EQ(value("MainOD"), "152.40");
    EXPECT_EQ(controlText(joint, KIT_OD_COMBO), "1");
    EXPECT_EQ(controlText(joint, KIT_UNIT_LABEL_OD), "x");

    SetWindowText(control(joint, KIT_OD_COMBO), "152.40");
    SendMessage(joint->hwndDialog, WM_USER_SETUNITS, 2022, 0);
    EXPECT_EQ(value("MainOD"), "6.000");
    EXPECT_EQ(value("MainThick"), "0.500");
    EXPECT_EQ(value("Units"), "in");
    EXPECT_EQ(comboCount(joint, KIT_OD_COMBO), PIPE_SIZE_COUNT);
}

TEST_F(KitFrameTest, InMillimetresBothSizeListsStayEmpty)
{
    tubrix_test::chooseComboEntry(control(joint, KIT_OD_COMBO), 10);
    ASSERT_GT(comboCount(joint, KIT_WALL_COMBO), 0);
    SendMessage(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_EQ(comboCount(joint, KIT_OD_COMBO), 0);
    EXPECT_EQ(comboCount(joint, KIT_WALL_COMBO), 0);
    SendMessage(joint->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    EXPECT_EQ(comboCount(joint, KIT_WALL_COMBO), 0);
    EXPECT_EQ(controlText(joint, KIT_WALL_COMBO), value("MainThick"));
}

TEST_F(KitFrameTest, DefaultAnswers)
{
    const std::pair<WPARAM, int> bitmaps[] = {{1, 424}, {2, 126}, {10, 125}, {11, 0}, {0, 0}, {3, 0}};
    for (const auto& [request, id] : bitmaps)
        EXPECT_EQ(askInt(WM_USER_GET_BITMAPID, request), id) << request;
    EXPECT_EQ(askText(WM_USER_GET_SCROLLMODE, 0), "n");
    EXPECT_EQ(askInt(WM_USER_GET_VIEWTABS, 0), 7);
    EXPECT_EQ(askInt(WM_USER_CANEXPLODE, 0), 1);
    // The path mode is the component's; the end in the high word is not read.
    EXPECT_EQ(askInt(WM_USER_GET_PATHMODE, 0), PM_ENDCUT);
    EXPECT_EQ(askInt(WM_USER_GET_PATHMODE, 0 | 1 << 16), PM_ENDCUT);
    EXPECT_EQ(askInt(WM_USER_GET_PATHMODE, 1), PM_NONE);
    EXPECT_EQ(askText(WM_USER_GET_ODPARAM, 0), "MainOD");
    EXPECT_EQ(askText(WM_USER_GET_ODPARAM, 1), "zero");
    EXPECT_EQ(askText(WM_USER_GET_WALLPARAM, 0), "MainID");
    EXPECT_EQ(askText(WM_USER_GET_WALLPARAM, 5), "zero");
    EXPECT_EQ(askInt(WM_USER_GET_COMPONENTTYPE, 0), COMPONENT_PIPE);
    EXPECT_EQ(askInt(WM_USER_GET_COMPONENTTYPE, 1), 0);
    EXPECT_EQ(askInt(WM_USER_HASTEMPLATE, 0), 1);
    EXPECT_EQ(askInt(WM_USER_HASTEMPLATE, 1), 0);
    EXPECT_STREQ(joint->componentName(0), "pipe");
    EXPECT_STREQ(joint->componentName(1), "");
    // Computed parameters reach the joint's own reads.
    EXPECT_FLOAT_EQ(joint->getF("MainID"), 5.0f);
    EXPECT_FLOAT_EQ(joint->getF("zero"), 0.0f);
    // The shape: radius and wall, nothing for a null record.
    ShapeParams* shape = joint->shape(0);
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->radius1, 3.0f);
    EXPECT_FLOAT_EQ(shape->thickness, 0.5f);
    EXPECT_EQ(joint->proc(joint->hwndDialog, WM_USER_GET_SHAPEPARAMS, 0, 0), 0);
    // Messages the frame does not answer leave the preset alone.
    EXPECT_EQ(askInt(WM_USER_INITDLL, 0), -99);
    EXPECT_EQ(askInt(WM_USER_PARAMSCHANGED, 0), -99);
}

TEST_F(KitFrameTest, PrintDeclarationPlacesOneOrTwoLines)
{
    const ViewFacts outside{0, 0, 0, 1, PM_ENDCUT, 0, "in"};
    const ViewFacts inside{1, 1, 1, 0, PM_ENDCUT, 0, "in"};
    SendMessage(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    EXPECT_EQ(facts(joint->paths.viewGroup(0)), (std::vector<ViewFacts>{outside, inside}));
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));

    // Declared already: a quiet keyword change is not seen.
    joint->param("PrimaryBevel")->set("perpcut", PARAM_SET_QUIET);
    SendMessage(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    EXPECT_EQ(facts(joint->paths.viewGroup(0)), (std::vector<ViewFacts>{outside, inside}));

    // The same kind twice: one line with role 2.
    joint->invalidate(PS_PRINT, CV_PRINTPATHS, -1, 1);
    SendMessage(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    EXPECT_EQ(facts(joint->paths.viewGroup(0)), (std::vector<ViewFacts>{{2, 2, 0, 1, PM_ENDCUT, 0, "in"}}));

    // A zero wall: only the first line, role 2.
    joint->param("PrimaryBevel")->set("bevelcut", PARAM_SET_QUIET);
    joint->param("MainThick")->set("0", PARAM_SET_QUIET);
    joint->invalidate(PS_DISP, CV_PRINTPATHS, -1, 1);
    SendMessage(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    EXPECT_EQ(facts(joint->paths.viewGroup(0)), (std::vector<ViewFacts>{{2, 0, 0, 1, PM_ENDCUT, 0, "in"}}));
}

// Several cut ends, each looked up for its own end and declared with its own
// tag in the order given; an end without lines or a component outside the
// frame adds nothing.
TEST_F(KitFrameTest, PrintDeclarationOfSeveralEndsKeepsEachEndsEntryAndTag)
{
    ModuleFrame frame = kit_test_frame();
    // End 1 cuts one merged line; end 0 keeps the table's two lines.
    frame.construction = [](JointWindow*, ConstructionEntry* out, int, int end) {
        *out = KIT_TEST_CONSTRUCTION[end == 1 ? 1 : 0][0][0];
        return 0;
    };
    const KitPrintEnd ends[] = {{0, 1, 0x100}, {0, 0, 7}, {3, 0, 9}};
    kit_declare_print_ends(joint, frame, PS_PRINT, ends, 3);
    std::vector<std::pair<int, int>> endsAndTags;
    for (const TemplateView* v : joint->paths.viewGroup(0))
        endsAndTags.push_back({v->end, v->lineId});
    EXPECT_EQ(endsAndTags, (std::vector<std::pair<int, int>>{{1, 0x100}, {0, 7}, {0, 7}}));
    EXPECT_EQ(facts(joint->paths.viewGroup(0)),
              (std::vector<ViewFacts>{{2, 2, 0, 1, PM_ENDCUT, 0x100, "in"},
                                      {0, 0, 0, 1, PM_ENDCUT, 7, "in"},
                                      {1, 1, 1, 0, PM_ENDCUT, 7, "in"}}));
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));

    // Declared already: nothing is done.
    joint->paths.clearViewGroup(0);
    kit_declare_print_ends(joint, frame, PS_PRINT, ends, 3);
    EXPECT_TRUE(joint->paths.viewGroup(0).empty());
    // Declared anew: the group is emptied first, not added to.
    joint->invalidate(PS_PRINT, CV_PRINTPATHS, -1, 1);
    kit_declare_print_ends(joint, frame, PS_PRINT, ends, 3);
    EXPECT_EQ(joint->paths.viewGroup(0).size(), 3u);
    // An end with the empty entry adds nothing.
    joint->invalidate(PS_PRINT, CV_PRINTPATHS, -1, 1);
    const KitPrintEnd uncut[] = {{0, 1, 0}};
    frame.construction = kittest_construction;  // its end 1 is empty
    kit_declare_print_ends(joint, frame, PS_PRINT, uncut, 1);
    EXPECT_TRUE(joint->paths.viewGroup(0).empty());
}

TEST_F(KitFrameTest, DeclarationsOfAnEntryWithoutLinesPlaceNothing)
{
    ModuleFrame frame = kit_test_frame();
    frame.construction = [](JointWindow*, ConstructionEntry* out, int, int) {
        *out = CONSTRUCTION_EMPTY;
        return 0;
    };
    SendMessage(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    SendMessage(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    joint->invalidate(PS_PRINT, CV_PRINTPATHS, -1, 1);
    joint->invalidate(PS_DISP, CV_RENDERPATHS, -1, 1);
    kit_declare_print(joint, frame, PS_PRINT);
    kit_declare_render(joint, frame);
    EXPECT_TRUE(joint->paths.viewGroup(0).empty());
    EXPECT_TRUE(joint->paths.rowViews(0, 0).empty());
    EXPECT_TRUE(joint->paths.rowViews(1, 0).empty());
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, 0));
}

TEST_F(KitFrameTest, RenderDeclarationFillsBothRowsWithoutTheSingleRule)
{
    joint->param("PrimaryBevel")->set("perpcut", PARAM_SET_QUIET);
    joint->invalidate(PS_DISP, CV_RENDERPATHS, -1, 1);
    SendMessage(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    EXPECT_EQ(facts(joint->paths.rowViews(0, 0)), (std::vector<ViewFacts>{{0, 2, 0, 1, PM_ENDCUT, 0, "in"}}));
    EXPECT_EQ(facts(joint->paths.rowViews(1, 0)), (std::vector<ViewFacts>{{1, 2, 1, 0, PM_ENDCUT, 0, "in"}}));
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, 0));
}

// Several rendered ends, all from one entry of the entry component, each
// in its column with its tag; only the entry component's mark counts.
TEST_F(KitFrameTest, RenderDeclarationOfSeveralEndsTakesOneEntryForAll)
{
    ModuleFrame frame = kit_test_frame();
    frame.construction = [](JointWindow*, ConstructionEntry* out, int component, int end) {
        // Only (0, 0) has lines: every end below is declared from it.
        *out = component == 0 && end == 0 ? KIT_TEST_CONSTRUCTION[0][0][0] : CONSTRUCTION_EMPTY;
        return 0;
    };
    const KitRenderEnd ends[] = {{0, 0, 0, 0}, {0, 0, 1, 0x100}, {2, 0, 1, 0x102}};
    joint->invalidate(PS_DISP, CV_RENDERPATHS, -1, 1);
    joint->paths.addRowView(0, 1, &joint->paths, 0, 0, 0, 5, "in", PM_ENDCUT, 0, 1, 0.0f, 0.0f, 0);
    kit_declare_render_ends(joint, frame, 0, 3, ends, 3);
    std::vector<std::pair<int, int>> endsAndTags;
    for (const TemplateView* v : joint->paths.rowViews(0, 0))
        endsAndTags.push_back({v->end, v->lineId});
    EXPECT_EQ(endsAndTags, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0x100}}));
    EXPECT_EQ(facts(joint->paths.rowViews(0, 2)), (std::vector<ViewFacts>{{0, 0, 0, 1, PM_ENDCUT, 0x102, "in"}}));
    EXPECT_EQ(facts(joint->paths.rowViews(1, 2)), (std::vector<ViewFacts>{{1, 1, 1, 0, PM_ENDCUT, 0x102, "in"}}));
    EXPECT_TRUE(joint->paths.rowViews(0, 1).empty());  // every column is emptied first
    for (int column : {0, 1, 2})
        EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, column)) << column;

    // With the entry component declared nothing is done, even with views gone.
    joint->paths.clearRowViews(0, 2);
    joint->invalidate(PS_DISP, CV_RENDERPATHS, 2, 1);
    kit_declare_render_ends(joint, frame, 0, 3, ends, 3);
    EXPECT_TRUE(joint->paths.rowViews(0, 2).empty());
    // A failed lookup declares nothing but still marks the columns.
    frame.construction = [](JointWindow*, ConstructionEntry*, int, int) { return 1; };
    joint->invalidate(PS_DISP, CV_RENDERPATHS, -1, 1);
    kit_declare_render_ends(joint, frame, 0, 3, ends, 3);
    EXPECT_TRUE(joint->paths.rowViews(0, 0).empty());
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, 1));
}

TEST_F(KitFrameTest, ValidationThroughTheHost)
{
    EXPECT_EQ(joint->validate(0), 0);
    joint->param("MainThick")->set("3", 0);
    joint->param("PrimaryBevel")->set("Perpcut", 0);
    int quiet = -1;
    joint->proc(joint->hwndDialog, WM_USER_VALIDATE, VALIDATE_QUIET, reinterpret_cast<LPARAM>(&quiet));
    EXPECT_EQ(quiet, 0xFFFF);
    EXPECT_TRUE(joint->messages.messages.empty());
    EXPECT_EQ(joint->validate(0), 0xFFFF);
    std::vector<std::string> texts;
    for (const Message& m : joint->messages.messages)
        texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Joint Construction parameters not valid",
                                               "Pipe Thickness must be less than half the Pipe Diameter"}));
}

TEST_F(KitFrameTest, ReportLinesFrameTheModulesOwn)
{
    setSetting("TemplateThickness", "0.0625");
    setSetting("TemplateThicknessUnits", "mm");
    setSetting("MeasureUnits", "points");
    setSetting("MeasureValue", "12");
    setSetting("MeasureFrom", "tipline");
    PrintLayout layout(joint);
    layout.labels = {"stale"};
    joint->param("PrimaryBevel")->set("handbevel", 0);
    joint->proc(joint->hwndDialog, WM_USER_GET_PRINTLABELS, 0, reinterpret_cast<LPARAM>(&layout));
    EXPECT_EQ(layout.labels, (std::vector<std::string>{
                                 "Joint Type: Kit Test",
                                 "Component: pipe",
                                 "Pipe Bevel: Hand Beveled",
                                 "Pipe Diameter: 6 in",
                                 "Template Thickness: 0.0625 mm",
                                 "Ordinate lines using 12 points",
                                 "from 'tip of each line'",
                             }));
}
