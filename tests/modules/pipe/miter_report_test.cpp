// The miter's report lines, its unit change and its answers to the host.
#include "miter_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/pipe/miter.h"
#include "print/print_layout.h"
#include "support/module_answers.h"

TEST_F(MiterTest, ReportNamesTheJointAndItsDimensions)
{
    // Whole vectors are compared, so the order and number of the lines count too. With the
    // settings untouched there is no ordinate line.
    EXPECT_EQ(report(joint), (std::vector<std::string>{"Joint Type: Miter", "Component: pipe", "Pipe Bevel: Bevel Cut",
                                                       "Pipe Diameter: 6 in", "Pipe Wall: 0.5 in",
                                                       "Joint Angle: 120 deg", "Template Thickness: 0 in"}));

    set("PrimaryBevel", "handbevel");
    set("MainOD", "6.625");
    set("MainThick", "0.28");
    set("Theta", "33.3333");
    // These go into the program's settings, while the values above belong to the joint; the report
    // draws on both.
    setSetting("TemplateThickness", "0.0625");
    setSetting("LineStyleMeasure", "SOLID");
    setSetting("MeasureFrom", "tipline");
    setSetting("MeasureValue", "2");
    // The angle is rounded to two decimals, 33.3333 to 33.33, while the lengths appear as they
    // were set. The setting tipline is spelled out as the words in quotes.
    EXPECT_EQ(report(joint),
              (std::vector<std::string>{"Joint Type: Miter", "Component: pipe", "Pipe Bevel: Hand Beveled",
                                        "Pipe Diameter: 6.625 in", "Pipe Wall: 0.28 in", "Joint Angle: 33.33 deg",
                                        "Template Thickness: 0.0625 in", "Ordinate lines every 2 in",
                                        "from 'tip of each line'"}));
}

TEST_F(MiterTest, UnitChangeConvertsTheDiameterAndTheWallOnly)
{
    // 6 * 25.4 = 152.40 and 0.5 * 25.4 = 12.70, written with two decimals. The texts are compared,
    // so the number of decimals is part of what is checked. Theta is not declared as a length and
    // keeps its text.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(joint->getS("Units"), "mm");
    EXPECT_STREQ(joint->getS("MainOD"), "152.40");
    EXPECT_STREQ(joint->getS("MainThick"), "12.70");
    EXPECT_STREQ(joint->getS("Theta"), "120");
    EXPECT_EQ(controlText(joint, MITER_IDC_OD), "152.40");
    EXPECT_EQ(controlText(joint, MITER_IDC_OD_UNITS), "mm");
    EXPECT_EQ(controlText(joint, MITER_IDC_WALL_UNITS), "mm");
    EXPECT_EQ(comboCount(joint, MITER_IDC_OD), 0);  // no pipe sizes in millimetres
    EXPECT_EQ(comboCount(joint, MITER_IDC_WALL), 0);

    // Asking for the units in force again changes nothing.
    SetDlgItemTextA(joint->hwndDialog, MITER_IDC_OD, "typed");
    // The word typed is a marker: a second conversion would multiply 152.40 again, and a refilled
    // control would lose the word.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(joint->getS("MainOD"), "152.40");
    EXPECT_EQ(controlText(joint, MITER_IDC_OD), "typed");

    // The marker is taken out before the change back, so that control and parameter agree when the
    // conversion runs.
    SetDlgItemTextA(joint->hwndDialog, MITER_IDC_OD, "152.40");
    // Back in inches, 152.40 / 25.4 and 12.70 / 25.4 come out with three decimals, and the list of
    // pipe sizes is filled again.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2022, 0);
    EXPECT_STREQ(joint->getS("Units"), "in");
    EXPECT_STREQ(joint->getS("MainOD"), "6.000");
    EXPECT_STREQ(joint->getS("MainThick"), "0.500");
    EXPECT_GT(comboCount(joint, MITER_IDC_OD), 0);

    // The template follows the units: millimetres make the outside line
    // 25.4 times as long around.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    // The pull comes after the change, so the line is computed from 152.40: a circumference of
    // about 478.8 instead of 18.85.
    ASSERT_EQ(pull(), 0);
    EXPECT_NEAR(templateLine(0)->circumference, 3.1415927 * 152.4, 1e-2);
}

TEST_F(MiterTest, AnswersOfTheOnePipe)
{
    struct IntAnswer {
        UINT message;
        WPARAM wParam;
        int expected;
    };
    // Component 0 is the one pipe. Component 1 does not exist and is answered with 0 or PM_NONE.
    // For the path mode, a 1 in the high word of wParam still gets the answer of component 0.
    const IntAnswer ints[] = {
        {WM_USER_HASTEMPLATE, 0, 1},        {WM_USER_HASTEMPLATE, 1, 0},
        {WM_USER_GET_PATHMODE, 0, PM_ENDCUT}, {WM_USER_GET_PATHMODE, 1 << 16, PM_ENDCUT},
        {WM_USER_GET_PATHMODE, 1, PM_NONE}, {WM_USER_GET_COMPONENTTYPE, 0, 1},
        {WM_USER_GET_COMPONENTTYPE, 1, 0},  {WM_USER_GET_BITMAPID, 1, 424},
        {WM_USER_GET_BITMAPID, 2, 126},     {WM_USER_GET_BITMAPID, 10, 125},
        {WM_USER_GET_BITMAPID, 11, 0},      {WM_USER_GET_VIEWTABS, 0, 7},
        {WM_USER_CANEXPLODE, 0, 1},
    };
    for (const IntAnswer& a : ints) {
        // No expected answer is the preset -5, so even an expected 0 must really have been
        // written.
        int answer = -5;
        joint->proc(joint->hwndDialog, a.message, a.wParam, reinterpret_cast<LPARAM>(&answer));
        EXPECT_EQ(answer, a.expected) << std::hex << a.message << " " << a.wParam;
    }

    struct TextAnswer {
        UINT message;
        WPARAM wParam;
        const char* expected;
    };
    // The wall parameter is answered with MainID, the inside diameter, not with the thickness. For
    // a missing component the name is zero, which can itself be read as a parameter and gives 0,
    // as checked further down.
    const TextAnswer texts[] = {
        {WM_USER_GET_COMPONENTNAME, 0, "pipe"}, {WM_USER_GET_COMPONENTNAME, 1, ""},
        {WM_USER_GET_ODPARAM, 0, "MainOD"},     {WM_USER_GET_ODPARAM, 1, "zero"},
        {WM_USER_GET_WALLPARAM, 0, "MainID"},   {WM_USER_GET_WALLPARAM, 1, "zero"},
        {WM_USER_GET_SCROLLMODE, 0, "n"},
    };
    for (const TextAnswer& a : texts) {
        // The preset text tells an answer of an empty string from no answer at all.
        char answer[PARAM_NAME_ANSWER_SIZE] = "preset";
        joint->proc(joint->hwndDialog, a.message, a.wParam, reinterpret_cast<LPARAM>(answer));
        EXPECT_STREQ(answer, a.expected) << std::hex << a.message << " " << a.wParam;
    }

    // Keywords of the bevel list, and nothing for a control that has none.
    struct KeywordAnswer {
        UINT message;
        int control;
        const char* in;
        const char* out;
    };
    // The display text has to match in case: perpendicular cut in small letters falls back to
    // bevelcut, the first entry, just as the unknown keyword none shows Bevel Cut. For a control
    // without keywords, the keyword request empties the text while the display request leaves it
    // alone.
    const KeywordAnswer keywords[] = {
        {WM_USER_GET_KEYWORD, MITER_IDC_BEVEL, "Perpendicular Cut", "perpcut"},
        {WM_USER_GET_KEYWORD, MITER_IDC_BEVEL, "perpendicular cut", "bevelcut"},
        {WM_USER_GET_KEYWORD, MITER_IDC_ANGLE, "Bevel Cut", ""},
        {WM_USER_GET_DISPLAYTEXT, MITER_IDC_BEVEL, "handbevel", "Hand Beveled"},
        {WM_USER_GET_DISPLAYTEXT, MITER_IDC_BEVEL, "none", "Bevel Cut"},
        {WM_USER_GET_DISPLAYTEXT, MITER_IDC_ANGLE, "handbevel", "handbevel"},
    };
    for (const KeywordAnswer& k : keywords) {
        // The same buffer carries the question in and the answer out. It has the full answer size
        // because an answer can be longer than its question, as Hand Beveled is longer than
        // handbevel.
        char text[ANSWER_TEXT_SIZE] = {};
        std::snprintf(text, sizeof text, "%s", k.in);
        joint->proc(joint->hwndDialog, k.message, static_cast<WPARAM>(k.control), reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, k.out) << k.in;
    }

    // The inside diameter the 3D wall builder halves.
    EXPECT_STREQ(joint->getS("MainID"), "5");
    set("MainThick", "0.25");
    // MainID is not among the declared parameters but derived as diameter less twice the wall: 6 -
    // 2 * 0.5 = 5 at first, now 6 - 2 * 0.25 = 5.5.
    EXPECT_STREQ(joint->getS("MainID"), "5.5");
    EXPECT_STREQ(joint->getS("zero"), "0");
    // An unknown name reads as an empty string, not as null, which EXPECT_STREQ would reject.
    EXPECT_STREQ(joint->getS("Nothing"), "");

    // The surface of the pipe.
    ShapeParams* shape = joint->shape(0);
    // The radius is half the diameter of 6, and the thickness is the wall of 0.25 set just above.
    // There is no second component, so its shape is null.
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->radius1, 3.0f);
    EXPECT_FLOAT_EQ(shape->thickness, 0.25f);
    EXPECT_EQ(joint->shape(1), nullptr);
}

TEST_F(MiterTest, DescriptorAndParameters)
{
    // Keys match whole and in case: Name and names both miss name and get an empty string. The
    // thumb entry gives as text the same 126 that the bitmap request answers as a number.
    const char* const keys[][2] = {
        {"num", "1"},
        {"name", "Miter"},
        {"class", "miter"},
        {"category", "joint"},
        {"menu", "&Miter"},
        {"description", "ends of two pipes are butted together at a specified angle"},
        {"thumb", "126"},
        {"version", "1.0"},
        {"dlgname", "IDD_DLG_MITER"},
        {"Name", ""},
        {"names", ""},
        {"", ""},
    };
    for (const auto& k : keys)
        EXPECT_STREQ(miter_info(0, k[0]), k[1]) << k[0];
    EXPECT_EQ(miter_getdlg(nullptr, "miter", 0, 1), 1);

    struct Declared {
        const char* name;
        int controlId;
        const char* value;
        int type, flags, kind;
    };
    // Only the diameter and the wall carry PF_LENGTH, in line with the unit change converting
    // those two alone. Units has an id but the kind CK_NONE.
    const Declared declared[] = {
        {"JointName", 100, "Miter Joint", PV_TEXT, 0, CK_EDIT},
        {"MainOD", 101, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"MainThick", 102, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"Theta", 103, "120", PV_REAL, 0, CK_EDIT},
        {"Units", 1024, "in", PV_TEXT, 0, CK_NONE},
        {"PrimaryBevel", 106, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    };
    ParamMap params;
    EXPECT_EQ(miter_getgui(&params, "miter"), 0);
    // The equal count, together with finding each name below, proves that nothing beyond this
    // table is declared.
    EXPECT_EQ(params.size(), std::size(declared));
    for (const Declared& d : declared) {
        const Param* p = params.get(d.name);
        ASSERT_NE(p, nullptr) << d.name;
        EXPECT_EQ(p->controlId, d.controlId) << d.name;
        EXPECT_STREQ(p->value, d.value) << d.name;
        // A freshly declared parameter has its original equal to its value and is not marked
        // changed, yet it already counts as dirty.
        EXPECT_STREQ(p->original, d.value) << d.name;
        EXPECT_EQ(p->type, d.type) << d.name;
        EXPECT_EQ(p->flags, d.flags) << d.name;
        EXPECT_EQ(p->controlKind, d.kind) << d.name;
        EXPECT_EQ(p->changed, 0) << d.name;
        EXPECT_EQ(p->dirty, 1) << d.name;
    }
}
