// The wye's validation (every check runs, each refusal posted with its text,
// quiet posts nothing; the crotch plate's own checks) and its report lines.
#include "wye_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "print/print_layout.h"
#include "support/module_answers.h"

namespace {

// These texts are compared letter for letter with the posted messages, so rewording one in the
// module means changing it here too.
const char* const CONSTRUCTION = "Joint Construction parameters not valid";
const char* const TEMPLATE = "Template Thickness is negative and more than the radius of the Pipe.";
const char* const HALF = "Pipe Thickness must be less than half the Pipe Diameter";
const char* const DIAMETER = "Pipe Diameter must be a positive number of reasonable size.";
const char* const WALL = "Pipe wall thickness must be a positive number of reasonable size.";
const char* const ANGLE = "Wye Angle must be greater than 0 and less than 180 deg.";
const char* const WIDTH = "Plate Width must not be a negative value.";
const char* const LENGTH = "Plate Length must not be a negative value.";
const char* const CROTCH = "Crotch Length must not be a negative value.";
const char* const THICK = "Plate Thickness must not be a negative value.";
const char* const RADIUS = "Plate Radius must not be a negative value.";
const char* const POST = "Post Diam must not be a negative value.";
// The default post of 1 passes with the default plate of 0.5 and is refused once the plate is 1.5.
// A post of -1 gets this message as well as its own.
const char* const POST_THIN = "Post Diameter should be at least as large as Plate Thick.";
// The limit is the bore, 6 - 2 * 0.5 = 5 by default: a post of 5 is refused and 4.99 passes.
const char* const POST_LARGE = "Post Diameter too large.";

// One row is the changes made to a default joint and the exact list of messages they must give.
struct ValidationCase {
    const char* what;
    bool plate;  // a crotch-plate joint, else a wye
    std::vector<std::pair<const char*, const char*>> params;
    std::vector<std::pair<const char*, const char*>> settings;
    std::vector<const char*> messages;  // in posting order; none: valid
};

// The millimetre rows sit either side of a limit held in inches: 25400000 / 25.4 is 1000000 and is
// refused, 25000000 / 25.4 is about 984252 and passes. In the last row the template gives 1 + -2 /
// 2 = 0, the wall of -1 is not less than half of -2, and the bore is -2 + 2 * 1 = 0, so even the
// default post is too large.
const ValidationCase cases[] = {
    {"defaults", false, {}, {}, {}},
    {"plate defaults", true, {}, {}, {}},
    {"angle 180", false, {{"Theta", "180"}}, {}, {ANGLE}},
    {"angle 179.9", false, {{"Theta", "179.9"}}, {}, {}},
    {"angle 0", false, {{"Theta", "0"}}, {}, {ANGLE}},
    {"wall 0", false, {{"MainThick", "0"}}, {}, {}},
    {"diameter 0", false, {{"MainOD", "0"}}, {}, {TEMPLATE, HALF, DIAMETER}},
    {"mm diameter too large", false, {{"Units", "mm"}, {"MainOD", "25400000"}}, {}, {DIAMETER}},
    {"mm diameter in range", false, {{"Units", "mm"}, {"MainOD", "25000000"}}, {}, {}},
    {"bevel none", false, {{"PrimaryBevel", "none"}}, {}, {CONSTRUCTION}},
    {"template -3", false, {}, {{"TemplateThickness", "-3"}}, {TEMPLATE}},
    {"template -2.9", false, {}, {{"TemplateThickness", "-2.9"}}, {}},
    {"plate values negative", true,
     {{"PlateWidth", "-1"}, {"PlateLength", "-1"}, {"CrotchLength", "-1"}, {"PlateRadius", "-1"}},
     {}, {WIDTH, LENGTH, CROTCH, RADIUS}},
    {"plate thickness negative", true, {{"PlateThick", "-0.1"}}, {}, {THICK}},
    {"post negative", true, {{"PostDiam", "-1"}}, {}, {POST, POST_THIN}},
    {"post thinner than the plate", true, {{"PlateThick", "1.5"}}, {}, {POST_THIN}},
    {"post as wide as the bore", true, {{"PostDiam", "5"}}, {}, {POST_LARGE}},
    {"post just inside the bore", true, {{"PostDiam", "4.99"}}, {}, {}},
    {"every check at once", true,
     {{"PrimaryBevel", "x"}, {"MainOD", "-2"}, {"MainThick", "-1"}, {"Theta", "400"}, {"PlateWidth", "-1"}},
     {{"TemplateThickness", "1"}},
     {CONSTRUCTION, TEMPLATE, HALF, DIAMETER, WALL, ANGLE, WIDTH, POST_LARGE}},
};

}  // namespace

TEST_F(WyeTest, ValidationPostsEachFailedCheckWithItsText)
{
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Params are not put back after a case, so each row relies on getting a joint with default
        // values here; a shared one would carry angle 0 into the wall row.
        JointWindow* j = c.plate ? plate() : wye();
        for (auto [name, value] : c.params)
            set(j, name, value);
        for (auto [key, value] : c.settings)
            setSetting(key, value);
        j->messages.clear();
        int answer = 0;
        j->proc(j->hwndDialog, WM_USER_VALIDATE, 0, reinterpret_cast<LPARAM>(&answer));
        // The answer is the same 0xFFFF whether one check fails or eight.
        EXPECT_EQ(answer, c.messages.empty() ? 0 : 0xFFFF);
        std::vector<std::string> posted;
        for (const Message& m : j->messages.messages) {
            EXPECT_EQ(m.code, 0xFFFF) << m.text;
            posted.push_back(m.text);
        }
        // Comparing whole vectors also catches an extra, missing, repeated or reordered message.
        EXPECT_EQ(posted, std::vector<std::string>(c.messages.begin(), c.messages.end()));

        j->messages.clear();
        // Cleared so that a 0xFFFF left from the first run can't pass for the quiet run's answer.
        answer = 0;
        j->proc(j->hwndDialog, WM_USER_VALIDATE, VALIDATE_QUIET, reinterpret_cast<LPARAM>(&answer));
        EXPECT_EQ(answer, c.messages.empty() ? 0 : 0xFFFF);
        EXPECT_TRUE(j->messages.messages.empty());
        // Settings outlive the joint, and this is the one key the table changes; a row using
        // another key needs its own reset here. It comes after the quiet run, which must see the
        // same value.
        setSetting("TemplateThickness", "0");
    }
    // The cross's hidden angle always passes.
    JointWindow* c = cross();
    EXPECT_EQ(wye_validate(c, 0), 0);
}

TEST_F(WyeTest, ReportListsTheJointsSettingsPerClass)
{
    JointWindow* c = cross();
    EXPECT_EQ(report(c, 0), (std::vector<std::string>{"Joint Type: Cross", "Component: pipe", "Pipe Bevel: Bevel Cut",
                                                      "Pipe Diameter: 6 in", "Pipe Wall: 0.5 in",
                                                      "Template Thickness: 0 in"}));
    JointWindow* w = wye();
    const std::vector<std::string> trunk = report(w, 0);
    EXPECT_EQ(trunk, (std::vector<std::string>{"Joint Type: Wye", "Component: trunk", "Pipe Bevel: Bevel Cut",
                                               "Pipe Diameter: 6 in", "Pipe Wall: 0.5 in", "Wye Angle: 45 deg",
                                               "Template Thickness: 0 in"}));
    std::vector<std::string> branch = report(w, 1);
    EXPECT_EQ(branch[1], "Component: branch");
    // With the component line made equal, the comparison proves that the two reports differ
    // nowhere else.
    branch[1] = trunk[1];
    EXPECT_EQ(branch, trunk);

    set(w, "PrimaryBevel", "handbevel");
    set(w, "MainOD", "168.275");
    set(w, "Theta", "33.3333");
    setSetting("LineStyleMeasure", "SOLID");
    setSetting("MeasureUnits", "points");
    setSetting("MeasureValue", "12");
    setSetting("MeasureFrom", "tipline");
    const std::vector<std::string> lines = report(w, 0);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Pipe Bevel: Hand Beveled");
    // Values print with four significant digits: 168.275 becomes 168.3 and 33.3333 becomes 33.33.
    EXPECT_EQ(lines[3], "Pipe Diameter: 168.3 in");
    EXPECT_EQ(lines[5], "Wye Angle: 33.33 deg");
    EXPECT_EQ(lines[7], "Ordinate lines using 12 points");
    EXPECT_EQ(lines[8], "from 'tip of each line'");
    setSetting("MeasureFrom", "fromtheleft");
    // A known key such as tipline is put into words, while one without a wording is printed as it
    // stands.
    EXPECT_EQ(report(w, 0)[8], "from 'fromtheleft'");
    setSetting("MeasureValue", "0");
    // A measure of 0 drops both ordinate lines, 9 - 2 = 7, though the line style is still SOLID.
    EXPECT_EQ(report(w, 0).size(), 7u);

    JointWindow* p = plate();
    set(p, "PostDiam", "0.75");
    const std::vector<std::string> plateLines = report(p, 0);
    // The wye's 7 lines plus 6 for the plate and post; the measure value of 0 set above keeps
    // ordinate lines out of this count.
    ASSERT_EQ(plateLines.size(), 13u);
    // The first five lines, joint type to pipe wall, are skipped; the plate's lines stand between
    // the angle and the template thickness.
    EXPECT_EQ(std::vector<std::string>(plateLines.begin() + 5, plateLines.end()),
              (std::vector<std::string>{"Wye Angle: 45 deg", "Plate Thick: 0.5 in", "Plate Length: 1 in",
                                        "Crotch Length: 1 in", "Plate Width: 1 in", "Plate Radius: 1 in",
                                        "Post Diam: 0.75 in", "Template Thickness: 0 in"}));
}
