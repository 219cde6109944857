// The miter's validation: every check runs, each refusal is posted with its
// exact text for every component, and the quiet flag posts nothing.
#include "miter_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"

namespace {

// Feeds the miter's dialog one row of parameters and settings after another and compares the
// validation's answer and posted texts with a table. A row goes in through the fixture's setters,
// WM_USER_VALIDATE is sent once aloud and once with the quiet flag, and the row's values are then
// put back. The rows share one joint, so a value left behind would spoil the rows after it. A
// second test checks that a refused pipe yields no lines until its angle is valid again.
const char* const CONSTRUCTION = "Joint Construction parameters not valid";
const char* const TEMPLATE = "Template Thickness is negative and more than the radius of the Pipe.";
const char* const HALF = "Pipe Thickness must be less than half the Pipe Diameter";
const char* const DIAMETER = "Pipe Diameter must be a positive number of reasonable size.";
const char* const WALL = "Pipe wall thickness must be a positive number of reasonable size.";
const char* const ANGLE = "Joint Angle must be greater than 0 and less than 360 deg.";

struct ValidationCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> params;
    std::vector<std::pair<const char*, const char*>> settings;
    std::vector<const char*> messages;  // in posting order; none: valid
};

const ValidationCase cases[] = {
    {"defaults", {}, {}, {}},
    {"angle 0", {{"Theta", "0"}}, {}, {ANGLE}},
    {"angle 360", {{"Theta", "360"}}, {}, {ANGLE}},
    {"angle negative", {{"Theta", "-10"}}, {}, {ANGLE}},
    {"angle 359.9", {{"Theta", "359.9"}}, {}, {}},
    {"angle 180", {{"Theta", "180"}}, {}, {}},
    {"wall half the diameter", {{"MainThick", "3"}}, {}, {HALF}},
    {"wall 0", {{"MainThick", "0"}}, {}, {}},
    {"wall negative", {{"MainThick", "-0.1"}}, {}, {WALL}},
    {"wall too large", {{"MainOD", "3000000"}, {"MainThick", "1000000"}}, {}, {DIAMETER, WALL}},
    // Zero diameter: template thickness 0 is not above -0, the wall is more
    // than half of nothing, and the diameter is not positive.
    {"diameter 0", {{"MainOD", "0"}}, {}, {TEMPLATE, HALF, DIAMETER}},
    {"diameter too large", {{"MainOD", "1000000"}}, {}, {DIAMETER}},
    {"diameter in range", {{"MainOD", "999999"}}, {}, {}},
    // In millimetres the bound is 999999 inches in millimetres.
    {"mm diameter too large", {{"Units", "mm"}, {"MainOD", "25400000"}}, {}, {DIAMETER}},
    {"mm diameter in range", {{"Units", "mm"}, {"MainOD", "25000000"}}, {}, {}},
    {"bevel keyword in other case", {{"PrimaryBevel", "BevelCut"}}, {}, {CONSTRUCTION}},
    {"bevel keyword unknown", {{"PrimaryBevel", "none"}}, {}, {CONSTRUCTION}},
    {"perpendicular cut", {{"PrimaryBevel", "perpcut"}}, {}, {}},
    {"hand bevel", {{"PrimaryBevel", "handbevel"}}, {}, {}},
    {"template deeper than the radius", {}, {{"TemplateThickness", "-3"}}, {TEMPLATE}},
    {"template thinner than the radius", {}, {{"TemplateThickness", "-2.9"}}, {}},
    {"template thickness in mm", {}, {{"TemplateThickness", "-80"}, {"TemplateThicknessUnits", "mm"}}, {TEMPLATE}},
    {"every check at once",
     {{"PrimaryBevel", "x"}, {"MainOD", "-2"}, {"MainThick", "-1"}, {"Theta", "400"}},
     {{"TemplateThickness", "1"}},
     {CONSTRUCTION, TEMPLATE, HALF, DIAMETER, WALL, ANGLE}},
};

}  // namespace

TEST_F(MiterTest, ValidationPostsEachFailedCheckWithItsText)
{
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [name, value] : c.params)
            set(name, value);
        for (auto [key, value] : c.settings)
            setSetting(key, value);
        joint->messages.clear();
        int answer = 0;
        joint->proc(joint->hwndDialog, WM_USER_VALIDATE, 0, reinterpret_cast<LPARAM>(&answer));
        EXPECT_EQ(answer, c.messages.empty() ? 0 : 0xFFFF);
        std::vector<std::string> posted;
        for (const Message& m : joint->messages.messages) {
            EXPECT_EQ(m.code, 0xFFFF) << m.text;
            posted.push_back(m.text);
        }
        // Whole lists are compared, so a missing, extra or reordered text fails as well as a wrong
        // one.
        EXPECT_EQ(posted, std::vector<std::string>(c.messages.begin(), c.messages.end()));

        // Quietly: the same answer, nothing posted.
        joint->messages.clear();
        // Zeroed again, or the 0xFFFF of the first call could pass for the quiet call's answer.
        answer = 0;
        joint->proc(joint->hwndDialog, WM_USER_VALIDATE, VALIDATE_QUIET, reinterpret_cast<LPARAM>(&answer));
        EXPECT_EQ(answer, c.messages.empty() ? 0 : 0xFFFF);
        EXPECT_TRUE(joint->messages.messages.empty());

        // Back to the defaults for the next case.
        for (auto [name, value] : c.params)
            set(name, joint->param(name)->original);
        // The two settings the table uses are reset by name, whether or not the row changed them;
        // a row that uses another setting needs its reset added here.
        setSetting("TemplateThickness", "0");
        setSetting("TemplateThicknessUnits", "in");
    }
}

TEST_F(MiterTest, AFailedPipeIsNeitherComputedNorOffered)
{
    set("Theta", "0");
    // Theta 0 fails the angle check, so the pull answers non-zero and both lines stay empty.
    EXPECT_NE(pull(), 0);
    EXPECT_EQ(cutLine(0)->count(), 0);
    EXPECT_EQ(templateLine(2)->count(), 0);
    set("Theta", "90");
    // The refusal does not stick: at 90 deg the next pull fills the template line that was empty.
    EXPECT_EQ(pull(), 0);
    EXPECT_GT(templateLine(2)->count(), 0);
}
