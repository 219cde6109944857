// The kit's helpers that need no dialog: descriptor keys, number formats,
// keyword conversion, computed parameters, the validation frame, the
// ordinate-line description, the GenPath dispatcher and the pipe MapTo3D.
#include "modules/kit/module_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "geometry/pipe_params.h"
#include "kit_test_module.h"
#include "platform/testing/registry_capture.h"

namespace {

// The settings at their defaults for the test's length.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The memory registry has to be in place before settings_init runs, so that values stored
        // on the machine cannot decide a test.
        tubrix_test::useMemoryRegistry();
        settings_init();
    }
    // Pairs with settings_init in SetUp, so the next test starts from the defaults again and not
    // from what this one set.
    void TearDown() override { settings_release(); }
    // The key must be a known setting, because the result of get is used without a check.
    void set(const char* key, const char* text) { settings.get(key)->set(text, PARAM_SET_QUIET); }
};

// A bare joint holding the given parameters.
void declare(JointWindow& joint, std::initializer_list<std::pair<const char*, const char*>> values)
{
    // Numbers are declared as text too; getF still reads them as numbers, which the validation and
    // inside diameter tests depend on. The id of -1 and CK_NONE stand for a parameter without a
    // control.
    for (const auto& [name, text] : values)
        joint.paramMap.add(new Param(name, -1, text, PV_TEXT, CK_NONE, 0));
}

// Keeps the order of the list, so that the tests can compare which check reported first.
std::vector<std::string> texts(const MessageList& list)
{
    std::vector<std::string> out;
    for (const Message& m : list.messages)
        out.push_back(m.text);
    return out;
}

}  // namespace

TEST(KitInfo, AnswersOnlyAWholeKeyInItsOwnCase)
{
    // The keys tried below miss by letter case, by one letter too few or too many, by a trailing
    // space, or altogether. All of them get an empty string and not a null pointer, so an answer
    // can be compared or copied without a test.
    const InfoEntry table[] = {{"name", "Miter"}, {"num", "1"}, {"thumb", "126"}};
    EXPECT_STREQ(kit_info(table, "name"), "Miter");
    EXPECT_STREQ(kit_info(table, "thumb"), "126");
    for (const char* key : {"Name", "NAME", "nam", "names", "thumb ", "", "dlgname"})
        EXPECT_STREQ(kit_info(table, key), "") << key;
    // A null key is allowed and is answered like an unknown one.
    EXPECT_STREQ(kit_info(table, nullptr), "");
}

TEST(KitParams, DeclaresEveryFieldAndReplacesAnEarlierRecord)
{
    ParamMap map;
    // The earlier record differs from the declaration in id, value, type, flags and control kind,
    // so any field left over from it would show.
    map.add(new Param("MainOD", 7, "99", PV_TEXT, CK_EDIT, 0));
    const ParamDecl decls[] = {{"MainOD", 101, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
                               {"Units", 1024, "in", PV_TEXT, 0, CK_NONE}};
    // Two declarations over one existing record leave two entries: the name in use is replaced,
    // not added a second time.
    kit_declare_params(&map, decls, 2);
    ASSERT_EQ(map.size(), 2u);
    const Param* od = map.get("MainOD");
    EXPECT_EQ(od->controlId, 101);
    EXPECT_STREQ(od->value, "6");
    // The declared text becomes the original as well as the value, which fits a record that counts
    // as unchanged.
    EXPECT_STREQ(od->original, "6");
    EXPECT_EQ(od->type, PV_REAL);
    EXPECT_EQ(od->flags, PF_LENGTH);
    EXPECT_EQ(od->controlKind, CK_SIZECOMBO);
    EXPECT_EQ(od->changed, 0);
    // A new record starts dirty although it is not changed; the two marks are independent.
    EXPECT_EQ(od->dirty, 1);
    EXPECT_EQ(map.get("Units")->controlKind, CK_NONE);
}

// Records made again while a joint is open keep their address: a pointer
// held to the old record now reads the reset one.
TEST(KitParams, ResetsARecordInPlaceAndAddsAMissingOne)
{
    ParamMap map;
    // Given values that the declaration below does not repeat, so each field checked afterwards
    // must have been written by the reset.
    auto* held = new Param("RangeStart_3", 9, "99", PV_TEXT, CK_NONE, PF_HIDDEN);
    map.add(held);
    held->changed = 1;
    held->dirty = 0;
    // A made-up handle that is merely stored and compared, never passed to a window function.
    held->hwndDialog = reinterpret_cast<HWND>(0x1234);
    const ParamDecl decls[] = {{"RangeStart_3", 3003, "0", PV_REAL, 0, CK_EDIT},
                               {"RangeEnd_3", 4003, "1", PV_REAL, 0, CK_EDIT}};
    kit_reset_params(&map, decls, 2);
    ASSERT_EQ(map.size(), 2u);
    // Compared before held is read: if the reset had put a new record in the map, the old pointer
    // could no longer be relied on.
    ASSERT_EQ(map.get("RangeStart_3"), held);
    EXPECT_EQ(held->controlId, 3003);
    EXPECT_STREQ(held->value, "0");
    EXPECT_STREQ(held->original, "0");
    EXPECT_EQ(held->type, PV_REAL);
    EXPECT_EQ(held->flags, 0);
    EXPECT_EQ(held->controlKind, CK_EDIT);
    EXPECT_EQ(held->changed, 0);
    EXPECT_EQ(held->dirty, 1);
    // The reset also forgets the dialog, so a record that was tied to a window has to be tied to
    // it again.
    EXPECT_EQ(held->hwndDialog, nullptr);
    ASSERT_NE(map.get("RangeEnd_3"), nullptr);
    EXPECT_STREQ(map.get("RangeEnd_3")->value, "1");
}

TEST(KitNumbers, ReportAndComputedFormats)
{
    // Reports use four significant digits and drop trailing zeros: 168.28 becomes 168.3, and
    // 1234567 goes over to exponent form. The float 12.35f is not exactly 12.35 once widened to
    // double, but the rounding hides the difference.
    const std::pair<double, const char*> report[] = {
        {6, "6"}, {6.625, "6.625"}, {12.3456, "12.35"}, {168.28, "168.3"}, {1234567, "1.235e+06"}, {0.5, "0.5"},
        {12.35f, "12.35"}, {-0.25, "-0.25"}};
    for (const auto& [value, text] : report)
        EXPECT_EQ(kit_number(value), text) << value;
    // The computed format keeps six significant digits, so 6.065 survives where the report format
    // would cut the last digit.
    EXPECT_EQ(kit_number6(5.0), "5");
    EXPECT_EQ(kit_number6(5.5), "5.5");
    // The float subtraction leaves a small error behind the last digit shown; six digits round it
    // away and give 6.065.
    EXPECT_EQ(kit_number6(6.625f - 2 * 0.28f), "6.065");
    EXPECT_EQ(kit_number6(1234567.0), "1.23457e+06");
}

TEST(KitKeywords, ConversionsFallBackDifferentlyForUnknownTextAndUnknownControl)
{
    // The table is bound to control 106. Control 103, used further down, has no table in the list.
    const KeywordTable tables[] = {bevel_keyword_table(106)};
    char buffer[ANSWER_TEXT_SIZE];
    const std::pair<const char*, const char*> pairs[] = {
        {"bevelcut", "Bevel Cut"}, {"perpcut", "Perpendicular Cut"}, {"handbevel", "Hand Beveled"}};
    for (const auto& [keyword, display] : pairs) {
        std::snprintf(buffer, sizeof buffer, "%s", display);
        // The conversion works in place: the buffer holds the display text going in and the
        // keyword coming out, and the second call turns it back. It must therefore be large enough
        // for the longer of the two.
        kit_keyword_of(tables, 1, 106, buffer);
        EXPECT_STREQ(buffer, keyword);
        kit_display_of(tables, 1, 106, buffer);
        EXPECT_STREQ(buffer, display);
    }
    // Unknown text in a keyword combo: the first entry of the table.
    std::snprintf(buffer, sizeof buffer, "%s", "bevel cut");
    // The lookup minds letter case, so "bevel cut" is not found. The fallback happens to be the
    // entry it resembles; "Perpcut" below shows the fallback plainly, by turning into "Bevel Cut".
    kit_keyword_of(tables, 1, 106, buffer);
    EXPECT_STREQ(buffer, "bevelcut");
    std::snprintf(buffer, sizeof buffer, "%s", "Perpcut");
    kit_display_of(tables, 1, 106, buffer);
    EXPECT_STREQ(buffer, "Bevel Cut");
    // Another control: the keyword answer is empty, the display text untouched.
    std::snprintf(buffer, sizeof buffer, "%s", "Hand Beveled");
    kit_keyword_of(tables, 1, 103, buffer);
    EXPECT_STREQ(buffer, "");
    std::snprintf(buffer, sizeof buffer, "%s", "handbevel");
    kit_display_of(tables, 1, 103, buffer);
    EXPECT_STREQ(buffer, "handbevel");
}

TEST(KitComputed, InsideDiameterInSixDigitsAndZero)
{
    // The inside diameter is the outside one less two walls: 6.625 - 2 * 0.28 = 6.065, and 2 - 2 *
    // 1 = 0, which is written "0".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"6", "0.5", "5"}, {"6.5", "0.5", "5.5"}, {"6.625", "0.28", "6.065"}, {"2", "1", "0"}};
    for (const auto& [od, wall, inside] : cases) {
        JointWindow joint;
        declare(joint, {{"MainOD", od}, {"MainThick", wall}});
        // Filled beforehand, so that an answer which was never written cannot pass for a right
        // one.
        char out[ANSWER_TEXT_SIZE] = "junk";
        EXPECT_EQ(kit_computed_param(&joint, kit_test_frame(), "MainID", out), 1);
        EXPECT_STREQ(out, inside) << od << " " << wall;
        EXPECT_EQ(kit_computed_param(&joint, kit_test_frame(), "zero", out), 1);
        EXPECT_STREQ(out, "0");
        // An unknown name returns 0 and also empties the buffer, so the text of the previous
        // answer does not linger.
        EXPECT_EQ(kit_computed_param(&joint, kit_test_frame(), "MainOD2", out), 0);
        EXPECT_STREQ(out, "");
    }
}

TEST_F(SettingsTest, OrdinateLinesDescribeTheMeasureSettings)
{
    struct Case {
        const char* style;
        const char* from;
        const char* value;
        const char* units;
        std::vector<std::string> lines;
    };
    // The unit "points" gives "using 12 points", any other text gives "every"; "Points" with a
    // capital is not recognised and counts as another unit. An unknown start such as "Points"
    // leaves the quotes empty. A value of 0, or "none" in any letter case as style or start,
    // yields no lines at all.
    const Case cases[] = {
        {"SOLID", "tipline", "12", "points", {"Ordinate lines using 12 points", "from 'tip of each line'"}},
        {"SOLID", "tipline", "2", "in", {"Ordinate lines every 2 in", "from 'tip of each line'"}},
        {"DASHED", "zero", "0.5", "mm", {"Ordinate lines every 0.5 mm", "from 'axial intersect (zero)'"}},
        {"SOLID", "Points", "1", "Points", {"Ordinate lines every 1 Points", "from ''"}},
        {"SOLID", "surface", "0", "in", {}},
        {"none", "tipline", "2", "in", {}},
        {"NONE", "tipline", "2", "in", {}},
        {"SOLID", "None", "2", "in", {}},
        {"SOLID", "nOnE", "2", "in", {}},
    };
    // Every round sets all four settings, because they keep their values from one round to the
    // next.
    for (const Case& c : cases) {
        set("LineStyleMeasure", c.style);
        set("MeasureFrom", c.from);
        set("MeasureValue", c.value);
        set("MeasureUnits", c.units);
        EXPECT_EQ(kit_ordinate_lines(), c.lines) << c.style << " " << c.from << " " << c.value;
    }
}

TEST(KitReport, MeasureFromDisplayTexts)
{
    // Keywords are matched in their own case: "Surface" gives an empty text. The keyword "none"
    // has a display text here, although the ordinate description leaves its lines out for it.
    const std::pair<const char*, const char*> table[] = {
        {"none", "none"},
        {"tipline", "tip of each line"},
        {"baseline", "base of each line"},
        {"endfirst", "first end of component"},
        {"tipfirst", "tip of first end cut"},
        {"basefirst", "base of first end cut"},
        {"endsecond", "second end of component"},
        {"tipsecond", "tip of second end cut"},
        {"basesecond", "base of second end cut"},
        {"zero", "axial intersect (zero)"},
        {"surface", "surface intersect"},
        {"Surface", ""},
        {"", ""},
    };
    for (const auto& [keyword, display] : table)
        EXPECT_STREQ(measure_from_display(keyword), display) << keyword;
}

TEST_F(SettingsTest, ValidationRunsEveryCheckAndKeepsQuiet)
{
    // The pipe's sizes are in the case's own units while the template thickness stays in inches,
    // so the millimetre rows also test the conversion between them.
    struct Case {
        const char* od;
        const char* wall;
        const char* units;
        const char* thickness;  // TemplateThickness, in inches
        std::vector<std::string> messages;
    };
    const std::string thick = "Pipe Thickness must be less than half the Pipe Diameter";
    const std::string diameter = "Pipe Diameter must be a positive number of reasonable size.";
    const std::string wall = "Pipe wall thickness must be a positive number of reasonable size.";
    const std::string tmpl = "Template Thickness is negative and more than the radius of the Pipe.";
    // The limits hold in inches: 25399000 mm is about 999961 in and passes, 25400000 mm is 1000000
    // in and fails; 0.03 mm is about 0.00118 in and passes, 0.02 mm about 0.00079 in and fails.
    // The template check fails once the negative thickness reaches the radius, so -3 fails on a
    // diameter of 6 and -2.99 does not. Texts are listed in posting order, template first.
    const Case cases[] = {
        {"6", "0.5", "in", "0", {}},
        {"6", "0", "in", "0", {}},
        {"6", "3", "in", "0", {thick}},
        {"6", "2.999", "in", "0", {}},
        // A zero diameter also fails the template check: 0 <= -0.
        {"0", "-1", "in", "0", {tmpl, diameter, wall}},
        {"1000000", "0.5", "in", "0", {diameter}},
        {"999999", "0.5", "in", "0", {}},
        {"25399000", "0.5", "mm", "0", {}},
        {"25400000", "0.5", "mm", "0", {diameter}},
        // Below a thousandth of an inch the template is too small to draw.
        {"0.001", "0", "in", "0", {}},
        {"0.0009", "0", "in", "0", {diameter}},
        {"1e-30", "0", "in", "0", {diameter}},
        {"0.03", "0", "mm", "0", {}},
        {"0.02", "0", "mm", "0", {diameter}},
        {"6", "0.5", "in", "-3", {tmpl}},
        {"6", "0.5", "in", "-2.99", {}},
        // -0.2 in is -5.08 mm, more than the radius of a 6 mm pipe.
        {"6", "0.5", "mm", "-0.2", {tmpl}},
        {"6", "7", "in", "-4", {tmpl, thick}},
    };
    for (const Case& c : cases) {
        set("TemplateThickness", c.thickness);
        // Each case runs twice. The quiet run must reach the same result code but leave the
        // message list empty.
        for (WPARAM quiet : {WPARAM{0}, VALIDATE_QUIET}) {
            JointWindow joint;
            declare(joint, {{"MainOD", c.od}, {"MainThick", c.wall}, {"Units", c.units}});
            KitValidation v(&joint, quiet);
            kit_check_pipe(v, &joint, joint.getF("MainOD"), joint.getF("MainThick"), "Pipe");
            EXPECT_EQ(v.result(), c.messages.empty() ? 0 : ML_ERROR_ALL) << c.od << " " << c.wall;
            const std::vector<std::string> expected = quiet ? std::vector<std::string>{} : c.messages;
            EXPECT_EQ(texts(joint.messages), expected) << c.od << " " << c.wall << " quiet " << quiet;
            // Each message posted carries the same code that the whole validation returns.
            for (const Message& m : joint.messages.messages)
                EXPECT_EQ(m.code, ML_ERROR_ALL);
        }
    }
}

TEST(KitValidation, ComponentWordsAndTheConstructionCheck)
{
    JointWindow joint;
    declare(joint, {{"Units", "in"}});
    KitValidation v(&joint, 0);
    // Zero means that the construction was found, and it posts nothing; the 1 passed next is a
    // failure.
    kit_check_construction(v, 0);
    EXPECT_EQ(v.result(), 0);
    EXPECT_EQ(joint.messages.flag(1), 0);
    kit_check_construction(v, 1);
    // A wall of 1 is exactly half of 2 and fails. The lower-case word appears in no text here,
    // because it belongs to the template check and that one passes.
    kit_check_pipe(v, &joint, 2, 1, "Cap", "cap");
    EXPECT_EQ(v.result(), ML_ERROR_ALL);
    EXPECT_EQ(texts(joint.messages),
              (std::vector<std::string>{"Joint Construction parameters not valid",
                                        "Cap Thickness must be less than half the Cap Diameter"}));
    // The failures raise flag 1 and leave flag 2 alone.
    EXPECT_NE(joint.messages.flag(1), 0);
    EXPECT_EQ(joint.messages.flag(2), 0);
}

namespace {

// Log of the stage calls with their arguments, in order. It sits outside the test because the
// stages are plain functions and have no other place to write to.
std::vector<std::string> stages;
// What the stages answer, set by the test before the dispatcher is called.
int result3d = 0, result2d = 0;
int stage3d(JointWindow*, int component, int set, int count)
{
    stages.push_back("3d " + std::to_string(component) + " " + std::to_string(set) + " " + std::to_string(count));
    return result3d;
}
int stage2d(JointWindow*, int component, int set)
{
    stages.push_back("2d " + std::to_string(component) + " " + std::to_string(set));
    return result2d;
}

}  // namespace

TEST(KitGenPath, DispatchesByRequest)
{
    // 1 and 4 give three different outcomes, so the returned number tells which stages ran: 1 for
    // 3D alone, 4 for 2D alone, 5 for their sum.
    result3d = 1;
    result2d = 4;
    // When both stages run, 3D comes first. A request that is none of the named ones, such as 0 or
    // 4, falls to the 2D stage alone. The count of 25 reaches the 3D stage only.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {GP_3D, {"3d 1 0 25"}},
        {GP_BOTH, {"3d 1 0 25", "2d 1 0"}},
        {GP_2D, {"2d 1 0"}},
        {0, {"2d 1 0"}},
        {4, {"2d 1 0"}},
    };
    for (const auto& [what, expected] : cases) {
        stages.clear();
        // The joint may be null here because neither stage looks at it.
        const int result = kit_genpath(nullptr, what, 1, PS_PRINT, 25, stage3d, stage2d);
        EXPECT_EQ(stages, expected) << what;
        EXPECT_EQ(result, what == GP_3D ? 1 : what == GP_BOTH ? 5 : 4) << what;
    }
}

TEST(KitMapTo3D, WrapsTheTemplateBackOntoThePipe)
{
    // R is the radius the flat template was unrolled at, r the radius its points are put back on.
    // They differ so that a mix-up of the two shows.
    const float R = 3.0f, r = 2.5f;
    PipeParams pipe(nullptr, 0);
    pipe.radius1 = R;
    pipe.normalize();
    // The angles stay between -pi and pi, since atan2 below could not give back anything beyond
    // that.
    for (float a : {-3.0f, -1.2f, 0.0f, 0.7f, 1.5707964f, 3.1f}) {
        CutPoint flat;
        flat.x = 1.25f;
        // Across the template y is arc length at R. For a = 0.7 it is 2.1; dividing by R gives 0.7
        // again, and the point lands at x = 2.5 sin 0.7, about 1.61, and y = 2.5 cos 0.7, about
        // 1.91.
        flat.y = a * R;
        flat.param = 0.3f;
        CutPoint p;
        // Set beforehand to show that the mapping fills in the position, param and radius but
        // leaves the tag of the target as it was.
        p.tag = 17;
        kit_pipe_mapto3d(&p, &flat, R, r);
        EXPECT_NEAR(p.x * p.x + p.y * p.y, r * r, 1e-4f);
        // The angle is counted from the y axis towards x, hence the swapped arguments of atan2.
        EXPECT_NEAR(std::atan2(p.x, p.y), a, 1e-5f);
        // The template's x runs along the pipe and becomes z unchanged.
        EXPECT_FLOAT_EQ(p.z, 1.25f);
        EXPECT_FLOAT_EQ(p.param, 0.3f);
        EXPECT_FLOAT_EQ(p.radius, r);
        EXPECT_EQ(p.tag, 17);
        // The pipe's own unrolling brings the point back (at radius r the
        // arc is r a, so compare the angle).
        CutPoint back;
        pipe.toFlat(&p, &back);
        EXPECT_NEAR(back.x, flat.x, 1e-5f);
    }
}

TEST(KitKeywords, TheAnyCaseLookupIgnoresLetterCaseOnly)
{
    const KeywordTable tables[] = {bevel_keyword_table(106)};
    char buffer[ANSWER_TEXT_SIZE];
    // Ignoring case does not loosen the match otherwise: "Perpendicular" is just the start of an
    // entry, so it falls back to the first keyword, as the empty text does.
    const std::pair<const char*, const char*> cases[] = {
        {"Hand Beveled", "handbevel"}, {"hand beveled", "handbevel"}, {"PERPENDICULAR CUT", "perpcut"},
        {"bevel cut", "bevelcut"},     {"Perpendicular", "bevelcut"}, {"", "bevelcut"}};
    for (const auto& [display, keyword] : cases) {
        std::snprintf(buffer, sizeof buffer, "%s", display);
        kit_keyword_of_any_case(tables, 1, 106, buffer);
        EXPECT_STREQ(buffer, keyword) << display;
    }
    std::snprintf(buffer, sizeof buffer, "%s", "Hand Beveled");
    kit_keyword_of_any_case(tables, 1, 103, buffer);
    // A control without a table empties the buffer, the same as in the lookup that minds case.
    EXPECT_STREQ(buffer, "");
}
