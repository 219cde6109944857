// The reducer's answers to the host: names, modes, parameter names and
// derived values, pictures, keywords, types, shapes, templates, units.
#include "conereducer_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/shape_params.h"
#include "platform/win.h"
#include "print/print_layout.h"

namespace {

using ConereducerAnswers = ConereducerTest;

// The host's handler writes its number through the pointer in lParam. If it writes nothing, the
// preset of -5 comes back, so an expected 0 in the tables below proves the reducer really answered
// 0.
int askInt(JointWindow* joint, UINT message, WPARAM wParam, int preset = -5)
{
    int answer = preset;
    SendMessage(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// One buffer serves as input and output: the preset is the text handed to the handler and also
// what comes back if the handler leaves it alone. strcpy checks no length, so a preset must fit
// PARAM_NAME_ANSWER_SIZE with its terminator.
std::string askText(JointWindow* joint, UINT message, WPARAM wParam, const char* preset = "preset")
{
    char answer[PARAM_NAME_ANSWER_SIZE] = {};
    std::strcpy(answer, preset);
    SendMessage(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(answer));
    return answer;
}

TEST_F(ConereducerAnswers, NumbersByComponent)
{
    // The component sits in the low word of wParam, so 0x10001 is component 1 with a high word of
    // 1. That high word turns the cone's path mode from PM_ENDCUT to PM_NONE. Component 3 is one
    // past the last and gets PM_NONE or 0.
    const struct {
        UINT message;
        WPARAM wParam;
        int answer;
    } cases[] = {
        {WM_USER_GET_PATHMODE, 0, PM_ENDCUT},         {WM_USER_GET_PATHMODE, 1, PM_ENDCUT},
        {WM_USER_GET_PATHMODE, 0x10001, PM_NONE},     {WM_USER_GET_PATHMODE, 2, PM_ENDCUT},
        {WM_USER_GET_PATHMODE, 3, PM_NONE},           {WM_USER_GET_COMPONENTTYPE, 0, COMPONENT_PIPE},
        {WM_USER_GET_COMPONENTTYPE, 1, COMPONENT_CONE}, {WM_USER_GET_COMPONENTTYPE, 2, COMPONENT_PIPE},
        {WM_USER_GET_COMPONENTTYPE, 3, 0},            {WM_USER_GET_BITMAPID, 1, 442},
        {WM_USER_GET_BITMAPID, 2, 169},               {WM_USER_GET_BITMAPID, 10, 168},
        {WM_USER_GET_BITMAPID, 11, 0},                {WM_USER_GET_VIEWTABS, 0, 7},
        {WM_USER_CANEXPLODE, 0, 1},                   {WM_USER_HASTEMPLATE, 1, 1},
        {WM_USER_HASTEMPLATE, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(askInt(joint, c.message, c.wParam), c.answer) << std::hex << c.message << " " << c.wParam;
}

TEST_F(ConereducerAnswers, BothPipesHaveTemplatesWhileTheirChildrenExist)
{
    EXPECT_EQ(askInt(joint, WM_USER_HASTEMPLATE, 0), 1);
    EXPECT_EQ(askInt(joint, WM_USER_HASTEMPLATE, 2), 1);
    // A refused reducer has none.
    set("Run", "0");
    // A Run of 0 makes the joint invalid, which takes the template from all three components, the
    // cone included. The loop expects a written 0, not the untouched -5.
    for (WPARAM c : {0, 1, 2})
        EXPECT_EQ(askInt(joint, WM_USER_HASTEMPLATE, c), 0) << c;
}

TEST_F(ConereducerAnswers, TextsByComponentAndName)
{
    // Component 3 shows two kinds of refusal: the name query empties the buffer, while the OD
    // query leaves "preset" in it. For names the high word is ignored, so 0x10001 is still "Cone".
    const struct {
        UINT message;
        WPARAM wParam;
        const char* answer;
    } cases[] = {
        {WM_USER_GET_COMPONENTNAME, 0, "Pipe 1"}, {WM_USER_GET_COMPONENTNAME, 0x10001, "Cone"},
        {WM_USER_GET_COMPONENTNAME, 2, "Pipe 2"}, {WM_USER_GET_COMPONENTNAME, 3, ""},
        {WM_USER_GET_ODPARAM, 0, "Pipe1OD"},      {WM_USER_GET_ODPARAM, 1, "ConeOD"},
        {WM_USER_GET_ODPARAM, 2, "Pipe2OD"},      {WM_USER_GET_ODPARAM, 3, "preset"},
        {WM_USER_GET_WALLPARAM, 0, "Pipe1ID"},    {WM_USER_GET_WALLPARAM, 1, "ConeID"},
        {WM_USER_GET_WALLPARAM, 2, "Pipe2ID"},    {WM_USER_GET_SCROLLMODE, 0, " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(askText(joint, c.message, c.wParam), c.answer) << std::hex << c.message << " " << c.wParam;
    // Inside diameters are the outside less two walls: Pipe1ID is 2 - 2 x 0.1 = 1.8 and ConeID is
    // 2 - 2 x 0.2 = 1.6. Names match by exact case, and a stored parameter such as Run is not
    // answered here, so both leave "preset".
    const struct {
        const char* name;
        const char* answer;
    } derived[] = {{"Pipe1ID", "1.8"}, {"Pipe2ID", "3.8"}, {"ConeOD", "2"}, {"ConeID", "1.6"},
                   {"zero", "0"},      {"pipe1id", "preset"}, {"Run", "preset"}};
    for (const auto& d : derived) {
        // The buffer is filled afresh on each pass, so a name without an answer cannot pass on the
        // text of the one before.
        char answer[ANSWER_TEXT_SIZE] = "preset";
        SendMessage(joint->hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>(d.name),
                    reinterpret_cast<LPARAM>(answer));
        EXPECT_STREQ(answer, d.answer) << d.name;
    }
}

TEST_F(ConereducerAnswers, BevelKeywordsAndDisplayTexts)
{
    // Control 1027 belongs to PrimaryBevel. Text it does not know falls back to the bevel cut in
    // both directions. For another control the keyword comes back empty, but the display text
    // comes back as it was given.
    const struct {
        UINT message;
        int control;
        const char *in, *out;
    } cases[] = {
        {WM_USER_GET_KEYWORD, 1027, "No Cut", "none"},
        {WM_USER_GET_KEYWORD, 1027, "Hand Beveled", "handbevel"},
        {WM_USER_GET_KEYWORD, 1027, "nothing", "bevelcut"},
        {WM_USER_GET_KEYWORD, 1025, "No Cut", ""},
        {WM_USER_GET_DISPLAYTEXT, 1027, "none", "No Cut"},
        {WM_USER_GET_DISPLAYTEXT, 1027, "perpcut", "Perpendicular Cut"},
        {WM_USER_GET_DISPLAYTEXT, 1027, "nothing", "Bevel Cut"},
        {WM_USER_GET_DISPLAYTEXT, 1025, "none", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(askText(joint, c.message, c.control, c.in), c.out) << c.in;
    // The dialog lists three of the four.
    ASSERT_EQ(comboCount(joint, 1027), 3);
    EXPECT_EQ(comboEntry(joint, 1027, 2), "Hand Beveled");
}

TEST_F(ConereducerAnswers, ShapesByComponentAndTheConeOnlyWithItsChildren)
{
    ShapeParams s(nullptr, 0);
    SendMessage(joint->hwndDialog, WM_USER_GET_SHAPEPARAMS, 1, reinterpret_cast<LPARAM>(&s));
    EXPECT_FLOAT_EQ(s.radius1, 1.0f);
    EXPECT_FLOAT_EQ(s.radius2, 2.0f);
    EXPECT_FLOAT_EQ(s.length, 2.0f);
    EXPECT_FLOAT_EQ(s.thickness, 0.2f);
    EXPECT_FLOAT_EQ(s.radiusMax, 2.0f);
    // The same struct is used again without a reset, so the length of 0 checked below must have
    // been written over the cone's 2.
    SendMessage(joint->hwndDialog, WM_USER_GET_SHAPEPARAMS, 2, reinterpret_cast<LPARAM>(&s));
    EXPECT_FLOAT_EQ(s.radius1, 2.0f);
    EXPECT_FLOAT_EQ(s.thickness, 0.1f);
    EXPECT_FLOAT_EQ(s.length, 0.0f);

    const std::vector<JointWindow*> kids = children();
    // The children leave only the open joints list and are not destroyed. Until they are put back,
    // the checks must be EXPECT: a failing ASSERT would return early and leave them unlisted.
    for (JointWindow* child : kids)
        std::erase(joints, child);
    // The marks 9 and 8 match no real measure of this cone. They must survive, while component and
    // joint are still filled in, so a caller cannot take those two fields as a sign that the shape
    // is valid.
    ShapeParams kept(nullptr, 0);
    kept.radius1 = 9.0f;
    kept.length = 8.0f;
    SendMessage(joint->hwndDialog, WM_USER_GET_SHAPEPARAMS, 1, reinterpret_cast<LPARAM>(&kept));
    EXPECT_EQ(kept.radius1, 9.0f);
    EXPECT_EQ(kept.length, 8.0f);
    EXPECT_EQ(kept.component, 1);
    EXPECT_EQ(kept.joint, joint);
    joints.insert(joints.end(), kids.begin(), kids.end());  // closed with the reducer
}

TEST_F(ConereducerAnswers, MillimetresConvertEveryLengthButNotTheTilts)
{
    set("E0Z", "0.5");
    set("E0T", "0.25");
    SendMessage(joint->hwndDialog, WM_USER_REFRESHDLG, 0, 0);  // the dialog shows what is converted
    // The second pass shows that asking for the same units again changes nothing: 2 in becomes
    // 50.80 once, and a repeated factor of 25.4 would give 1290.32.
    for (int twice = 0; twice < 2; ++twice) {
        SendMessage(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
        EXPECT_STREQ(joint->getS("Pipe1OD"), "50.80");
        EXPECT_STREQ(joint->getS("Pipe2OD"), "101.60");
        EXPECT_STREQ(joint->getS("Run"), "50.80");
        EXPECT_STREQ(joint->getS("ConeThick"), "5.08");
        EXPECT_STREQ(joint->getS("E0Z"), "12.70");  // a position along the axis
        EXPECT_STREQ(joint->getS("E0T"), "0.25");   // an angle
        EXPECT_STREQ(joint->getS("Units"), "mm");
    }
    for (int id : CONEREDUCER_UNIT_LABELS)
        EXPECT_EQ(controlText(joint, id), "mm") << id;
    // After the change to millimetres both diameter lists are empty.
    EXPECT_EQ(comboCount(joint, CONEREDUCER_IDC_PIPE1OD), 0);
    EXPECT_EQ(comboCount(joint, CONEREDUCER_IDC_PIPE2OD), 0);
}

TEST_F(ConereducerAnswers, TheReportNamesTheJointTypeAndComponentOnly)
{
    PrintLayout layout(joint);
    // A label already in the layout shows that the report clears it first, so each call ends with
    // two labels instead of adding to the old ones.
    layout.addLabel("left over");
    conereducer_report(joint, &layout, 1);
    ASSERT_EQ(layout.labels.size(), 2u);
    EXPECT_EQ(layout.labels[0], "Joint Type: Cone Reducer");
    EXPECT_EQ(layout.labels[1], "Component: Cone");
    // A component out of range still gets its line, with an empty name after the colon.
    conereducer_report(joint, &layout, 3);
    ASSERT_EQ(layout.labels.size(), 2u);
    EXPECT_EQ(layout.labels[1], "Component: ");
}

}  // namespace
