// The eccentric reducer's answers to the host: names, modes, pictures,
// tabs, computed parameters, the plate's shape, the print flags, the views
// it declares, whether it has a template, and the change of units.
#include "eccrdcr_fixture.h"

#include <cstring>
#include <string>

#include "app/host/module_messages.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"

namespace {

using EccrdcrAnswers = EccrdcrTest;

// The int starts at -5 and its address goes out as lParam. An unanswered message therefore returns
// -5, which cannot be taken for a real answer of 0 such as the component type expected for wParam
// 1.
int askInt(JointWindow* joint, UINT message, WPARAM wParam, int preset = -5)
{
    int answer = preset;
    SendMessage(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// Text answers are written into a buffer that already holds the preset. This tells two outcomes
// apart: "" means the module cleared the buffer, "preset" means it left the buffer alone. A preset
// has to fit in PARAM_NAME_ANSWER_SIZE with its terminating null, because strcpy does not check.
std::string askText(JointWindow* joint, UINT message, WPARAM wParam, const char* preset = "preset")
{
    char answer[PARAM_NAME_ANSWER_SIZE] = {};
    std::strcpy(answer, preset);
    SendMessage(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(answer));
    return answer;
}

// The path mode depends on the low word of wParam: 1 << 16 leaves that word 0 and still gets
// PM_PLUGCUT, while 1 gets PM_NONE. The print flags are the same for 0 and 3.
TEST_F(EccrdcrAnswers, NumbersAnsweredForThePlateAndForNoOtherComponent)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        int answer;
    } cases[] = {
        {WM_USER_GET_PATHMODE, 0, PM_PLUGCUT},
        {WM_USER_GET_PATHMODE, 0 | (1 << 16), PM_PLUGCUT},
        {WM_USER_GET_PATHMODE, 1, PM_NONE},
        {WM_USER_GET_BITMAPID, BITMAPID_ICON, 441},
        {WM_USER_GET_BITMAPID, BITMAPID_THUMBNAIL, 167},
        {WM_USER_GET_BITMAPID, BITMAPID_PROMPT, 166},
        {WM_USER_GET_BITMAPID, BITMAPID_PROMPT_LARGE, 0},
        {WM_USER_GET_VIEWTABS, 0, VT_PROMPT | VT_TEMPLATES | VT_3D},
        {WM_USER_CANEXPLODE, 0, 0},
        {WM_USER_GET_COMPONENTTYPE, 0, COMPONENT_PLATE},
        {WM_USER_GET_COMPONENTTYPE, 1, 0},
        {WM_USER_GET_PRINTFLAGS, 0, PL_MODULEEXTRAS},
        {WM_USER_GET_PRINTFLAGS, 3, PL_MODULEEXTRAS},
        {WM_USER_HASTEMPLATE, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(askInt(joint, c.message, c.wParam), c.answer) << std::hex << c.message << " " << c.wParam;
    // WM_USER_USESJOINT answers through wParam.
    int uses = 7;
    SendMessage(joint->hwndDialog, WM_USER_USESJOINT, reinterpret_cast<WPARAM>(&uses),
                reinterpret_cast<LPARAM>("Miter Joint"));
    // The variable started at 7, so a 0 here shows that the module wrote a refusal and did not
    // just ignore the question.
    EXPECT_EQ(uses, 0);
}

// The procedure is called directly because its return value is what is tested: 1 claims the
// notification, 0 leaves it to others. The control id sits in the low word of wParam and the
// notification code in the high word; 0x300 is EN_CHANGE, which an edit control sends when its
// text changes.
TEST_F(EccrdcrAnswers, ControlNotificationsAreTheModulesOwnOnlyForItsControls)
{
    HWND dialog = joint->hwndDialog;
    for (int id : {ECCRDCR_IDC_NAME, ECCRDCR_IDC_OD, ECCRDCR_IDC_OD2, ECCRDCR_IDC_WALL, ECCRDCR_IDC_RUN,
                   ECCRDCR_IDC_SET, ECCRDCR_IDC_ROLL, ECCRDCR_IDC_BREAKS})
        EXPECT_EQ(eccrdcr_proc(joint, dialog, WM_COMMAND, MAKEWPARAM(id, 0x300), 0), 1) << id;
    // The labels (no id of their own, or the unit labels) send notifications too.
    for (int id : {0xFFFF, 1204, 1227, 110})
        EXPECT_EQ(eccrdcr_proc(joint, dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0), 0) << id;
    // None of the notifications above, claimed or not, may disturb the parameters, so the units
    // and the run still have their defaults.
    EXPECT_STREQ(joint->getS("Units"), "in");
    EXPECT_STREQ(joint->getS("Run"), "6");
}

// Component 1 gets an empty text, but component -1 leaves the buffer untouched. The same goes for
// parameters: MainID and zero are computed by the module, while a stored one such as Run is left
// for the host to look up, so "preset" survives.
TEST_F(EccrdcrAnswers, TextsAnsweredForThePlate)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        const char* answer;
    } cases[] = {
        {WM_USER_GET_COMPONENTNAME, 0, "reducer"},
        {WM_USER_GET_COMPONENTNAME, 1, ""},
        {WM_USER_GET_COMPONENTNAME, static_cast<WPARAM>(-1), "preset"},
        {WM_USER_GET_ODPARAM, 0, "zero"},
        {WM_USER_GET_ODPARAM, 1, ""},
        {WM_USER_GET_WALLPARAM, 0, "MainID"},
        {WM_USER_GET_WALLPARAM, 1, ""},
        {WM_USER_GET_SCROLLMODE, 0, "n"},
        {WM_USER_GET_KEYWORD, 101, ""},
        {WM_USER_GET_DISPLAYTEXT, 101, ""},
        {WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("MainID"), "-1"},
        {WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("zero"), "0"},
        {WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("Run"), "preset"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(askText(joint, c.message, c.wParam), c.answer) << std::hex << c.message;
    // The host reads the computed inside diameter through the same answer.
    set("MainThick", "0.125");
    // The outside diameter is the parameter "zero", so the inside diameter comes to 0 - 2 *
    // MainThick: -1 for the default 0.5 above, and -0.25 for 0.125 here.
    EXPECT_FLOAT_EQ(joint->getF("MainID"), -0.25f);
}

TEST_F(EccrdcrAnswers, ThePlatesShapeHasOnlyTheSheetsThickness)
{
    ShapeParams* shape = joint->shape(0);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getType(), COMPONENT_PLATE);
    // Nines are put in first so that the zeros below must have been written by the message and
    // cannot be left over from an earlier fill.
    shape->radius1 = shape->radius2 = shape->radiusMax = shape->length = 9;
    SendMessage(joint->hwndDialog, WM_USER_GET_SHAPEPARAMS, 0, reinterpret_cast<LPARAM>(shape));
    EXPECT_EQ(shape->radius1, 0.0f);
    EXPECT_EQ(shape->radius2, 0.0f);
    EXPECT_EQ(shape->radiusMax, 0.0f);
    EXPECT_EQ(shape->length, 0.0f);
    EXPECT_FLOAT_EQ(shape->thickness, 0.5f);
    EXPECT_EQ(shape->joint, joint);
    EXPECT_EQ(joint->shape(1), nullptr);
    SendMessage(joint->hwndDialog, WM_USER_GET_SHAPEPARAMS, 0, 0);  // nothing to fill
}

TEST_F(EccrdcrAnswers, HasATemplateOnlyWhileTheParametersValidate)
{
    set("Run", "0");
    EXPECT_EQ(askInt(joint, WM_USER_HASTEMPLATE, 0), 0);
    EXPECT_TRUE(joint->messages.messages.empty());  // asked quietly
    // With Run still 0, wParam 1 is answered 1: validation decides the answer for component 0 but
    // not this one.
    EXPECT_EQ(askInt(joint, WM_USER_HASTEMPLATE, 1), 1);
    set("Run", "0.5");
    EXPECT_EQ(askInt(joint, WM_USER_HASTEMPLATE, 0), 1);
}

TEST_F(EccrdcrAnswers, PrintAndRenderViewsShowTheOutline)
{
    ASSERT_EQ(pull(PS_PRINT), 0);
    // The paths are pulled before any view is declared. Declaring twice must still leave one view
    // in the group, otherwise repeated requests would pile up copies of the outline.
    SendMessage(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);
    SendMessage(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);  // replaced, not added
    ASSERT_EQ(joint->paths.viewGroup(0).size(), 1u);
    const TemplateView* v = joint->paths.viewGroup(0)[0];
    EXPECT_EQ(v->lineRole, 0);
    EXPECT_EQ(v->component, 0);
    EXPECT_EQ(v->end, 0);
    EXPECT_EQ(v->lineKind, 0);
    EXPECT_EQ(v->userValue, 2);
    EXPECT_EQ(v->pen, 0);
    EXPECT_EQ(v->flags, 1);
    EXPECT_STREQ(v->units, "in");
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));

    // The request carries 0xFFFF where a component would stand, and each of the two rows still
    // gets one view. Both views show the same line, kind 0 of end 0, and differ in pen and role,
    // which equal the row number.
    SendMessage(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, 0xFFFF, 1);
    for (int row = 0; row < 2; ++row) {
        ASSERT_EQ(joint->paths.rowViews(row, 0).size(), 1u) << row;
        const TemplateView* r = joint->paths.rowViews(row, 0)[0];
        EXPECT_EQ(r->lineKind, 0) << row;
        EXPECT_EQ(r->end, 0) << row;
        EXPECT_EQ(r->pen, row);
        EXPECT_EQ(r->lineRole, row);
        EXPECT_EQ(r->flags, 1);
    }
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, 0));
}

TEST_F(EccrdcrAnswers, MillimetresConvertTheLengthsButNotTheBrakes)
{
    set("NumberOfBreaks", "5");
    // The second pass asks for millimetres when the joint already has them, and nothing may
    // change. Converting again would turn 76.20 into 1935.48. The brakes are a count, so 5 stays 5
    // where a length would become 127.00.
    for (int twice = 0; twice < 2; ++twice) {
        SendMessage(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
        EXPECT_STREQ(joint->getS("MainOD"), "76.20");
        EXPECT_STREQ(joint->getS("MainOD2"), "127.00");
        EXPECT_STREQ(joint->getS("MainThick"), "12.70");
        EXPECT_STREQ(joint->getS("Run"), "152.40");
        EXPECT_STREQ(joint->getS("Set"), "101.60");
        EXPECT_STREQ(joint->getS("Roll"), "76.20");
        EXPECT_STREQ(joint->getS("NumberOfBreaks"), "5");
        EXPECT_STREQ(joint->getS("Units"), "mm");
    }
    for (int id : ECCRDCR_UNIT_LABELS)
        EXPECT_EQ(controlText(joint, id), "mm") << id;
    EXPECT_EQ(controlText(joint, ECCRDCR_IDC_OD2), "127.00");
    // Going back to inches divides by 25.4 and writes three decimals where millimetres have two,
    // so 127.00 becomes 5.000 and not the "5" the joint started with.
    SendMessage(joint->hwndDialog, WM_USER_SETUNITS, 2022, 0);
    EXPECT_STREQ(joint->getS("MainOD2"), "5.000");
    EXPECT_STREQ(joint->getS("Units"), "in");
}

}  // namespace
