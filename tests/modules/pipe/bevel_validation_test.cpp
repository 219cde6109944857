// The bevel's and the cone bevel's validation: every check runs, each
// posts its own code with its exact text, the answer ORs the codes, and
// the template answers follow from the answer's component bits.
#include "bevel_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"

namespace {

// Errors fill the low word and notices the high word. 0xFFFF leaves no template at all, while
// 0xFFFF0000 alone takes nothing from the component asked for: a pipe whose plate is left uncut
// keeps its own template.
constexpr int ERR = 0xFFFF;
// The value does not fit a positive int, so the cast makes it negative; that is why answers are
// compared as unsigned below.
constexpr int WARN = static_cast<int>(0xFFFF0000u);

using Posted = std::vector<std::pair<int, std::string>>;

const std::pair<int, std::string> CONSTRUCTION{ERR, "Joint Construction parameters not valid"};
const std::pair<int, std::string> NO_CUT{
    WARN, "Plate joint construction is specified as 'No Cut' so no template is generated."};
const std::pair<int, std::string> ANGLE{ERR, "Bevel Angle must be greater than 0 and less than 180 deg."};
const std::pair<int, std::string> PLATE{ERR, "Plate Thickness must be a positive number of reasonable size."};

// Posted as a notice, so the missing template is marked separately: the component asked for adds
// its own bit (1 for the pipe or cone, 2 for the plate) in a message with empty text.
std::pair<int, std::string> uncut(const char* word)
{
    return {WARN, std::string(word) + " is not cut in this configuration, so no template is generated."};
}
std::pair<int, std::string> half(const char* word)
{
    return {ERR, std::string(word) + " Wall must be less than half the " + word + " Diameter"};
}
std::pair<int, std::string> diameter(const char* word)
{
    return {ERR, std::string(word) + " Diameter must be a positive number of reasonable size."};
}
std::pair<int, std::string> wall(const char* word)
{
    return {ERR, std::string(word) + " Wall thickness must be a positive number of reasonable size."};
}
std::pair<int, std::string> templateThickness(const char* word)
{
    return {ERR, std::string("Template Thickness is negative and more than the radius of the ") + word + "."};
}

// One row of the validation table. The answer is the OR of the posted codes: an uncut plate asked
// for as component 1 posts 0xFFFF0000 and 2, which gives 0xFFFF0002. The templates mask covers
// both components whichever one was asked for.
struct ValidationCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> params;
    int component;
    unsigned answer;
    Posted posted;   // in posting order
    int templates;   // HASTEMPLATE of the pipe (bit 0) and the plate (bit 1)
};

// Rows change the fixture's defaults, a pipe of diameter 6 among them, so a wall of 3 is refused
// and 2.999 passes. The diameter bound is inclusive and scales with the units: 999999 in x 25.4 =
// 25399974.6 mm passes, and 25399975 mm fails. The last row fixes the posting order.
const ValidationCase pipeCases[] = {
    {"defaults", {}, 0, 0, {}, 3},
    {"plate left uncut, asked for the pipe", {{"SecondaryBevel", "none"}}, 0, 0xFFFF0000u, {NO_CUT}, 1},
    {"plate left uncut, asked for the plate", {{"SecondaryBevel", "none"}}, 1, 0xFFFF0002u, {NO_CUT, {2, ""}}, 1},
    {"uncut plate off the surface", {{"SecondaryBevel", "none"}, {"ThroughSurface", "insidewall"}}, 0, 0xFFFFFFFFu,
     {CONSTRUCTION, NO_CUT}, 0},
    {"all the way through, pipe", {{"ThroughSurface", "insidepipe"}}, 0, 0xFFFF0001u, {{1, ""}, uncut("Pipe")}, 2},
    {"all the way through, plate", {{"ThroughSurface", "insidepipe"}}, 1, 0xFFFF0000u, {uncut("Pipe")}, 2},
    // No rows for it: the construction fails, and it counts as uncut.
    {"through", {{"ThroughSurface", "through"}}, 0, 0xFFFFFFFFu, {CONSTRUCTION, {1, ""}, uncut("Pipe")}, 0},
    {"far inside wall from a file", {{"ThroughSurface", "farinsidewall"}}, 0, 0xFFFF, {CONSTRUCTION}, 0},
    {"plate bevel unknown", {{"SecondaryBevel", "x"}}, 1, 0xFFFF, {CONSTRUCTION}, 0},
    {"angle 0", {{"Theta", "0"}}, 0, 0xFFFF, {ANGLE}, 0},
    {"angle 180", {{"Theta", "180"}}, 0, 0xFFFF, {ANGLE}, 0},
    {"angle 179.9", {{"Theta", "179.9"}}, 0, 0, {}, 3},
    {"wall half the diameter", {{"MainThick", "3"}}, 0, 0xFFFF, {half("Pipe")}, 0},
    {"wall just under half", {{"MainThick", "2.999"}}, 0, 0, {}, 3},
    {"wall negative", {{"MainThick", "-0.1"}}, 0, 0xFFFF, {wall("Pipe")}, 0},
    {"plate thickness 0", {{"PlateThick", "0"}}, 0, 0, {}, 3},
    {"plate thickness negative", {{"PlateThick", "-0.5"}}, 0, 0xFFFF, {PLATE}, 0},
    {"diameter too large", {{"MainOD", "1000000"}}, 0, 0xFFFF, {diameter("Pipe")}, 0},
    {"mm diameter beyond the bound", {{"Units", "mm"}, {"MainOD", "25399975"}}, 0, 0xFFFF, {diameter("Pipe")}, 0},
    {"mm diameter at the bound", {{"Units", "mm"}, {"MainOD", "25399974.6"}}, 0, 0, {}, 3},
    {"every check at once",
     {{"PrimaryBevel", "x"}, {"MainOD", "-2"}, {"MainThick", "-1"}, {"PlateThick", "-1"}, {"Theta", "200"}},
     0,
     0xFFFF,
     {CONSTRUCTION, templateThickness("Pipe"), half("Pipe"), diameter("Pipe"), PLATE, wall("Pipe"), ANGLE},
     0},
};

const ValidationCase coneCases[] = {
    {"defaults", {}, 0, 0, {}, 3},
    {"all the way through", {{"ThroughSurface", "insidepipe"}}, 0, 0xFFFF0001u, {{1, ""}, uncut("Cone")}, 2},
    {"wall half the second diameter",
     {{"MainThick", "1.5"}},
     0,
     0xFFFF,
     {{ERR, "Cone Wall thickness must be less than half the Cone Diameter"}},
     0},
    {"length 0", {{"MainLen", "0"}}, 0, 0xFFFF, {{ERR, "Cone Length must be a positive number."}}, 0},
    {"wall too large", {{"MainThick", "4"}}, 0, 0xFFFF,
     {half("Cone"), {ERR, "Cone Wall thickness must be less than half the Cone Diameter"}}, 0},
};

// Applies a row's parameters, validates aloud and then quietly, asks for the templates and
// restores the parameters. The template question has to come before the restore, because it must
// see the row's values.
void run(JointWindow* joint, const ValidationCase& c)
{
    for (auto [name, value] : c.params)
        joint->paramS(name, value, 0);
    // Cleared after the parameters are set, so the list compared below holds just what this
    // validation posts.
    joint->messages.clear();
    int answer = 0;
    joint->proc(joint->hwndDialog, WM_USER_VALIDATE, static_cast<WPARAM>(c.component),
                reinterpret_cast<LPARAM>(&answer));
    EXPECT_EQ(static_cast<unsigned>(answer), c.answer);
    Posted posted;
    for (const Message& m : joint->messages.messages)
        posted.emplace_back(m.code, m.text);
    EXPECT_EQ(posted, c.posted);

    // Quietly: the same answer, nothing posted.
    joint->messages.clear();
    // Reset so the first call's result cannot pass for the quiet one.
    answer = 0;
    joint->proc(joint->hwndDialog, WM_USER_VALIDATE, static_cast<WPARAM>(c.component) | VALIDATE_QUIET,
                reinterpret_cast<LPARAM>(&answer));
    EXPECT_EQ(static_cast<unsigned>(answer), c.answer);
    EXPECT_TRUE(joint->messages.messages.empty());

    int templates = 0;
    // Component 2 does not exist and must answer 0: a set bit 2 would make the mask differ from
    // any expected value, which is at most 3.
    for (int component : {0, 1, 2}) {
        int has = 0;
        joint->proc(joint->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(component),
                    reinterpret_cast<LPARAM>(&has));
        templates |= has << component;
    }
    EXPECT_EQ(templates, c.templates);

    // All rows of a test share one joint, so a value left behind would leak into the next row.
    for (auto [name, value] : c.params)
        joint->paramS(name, joint->param(name)->original, 0);
}

}  // namespace

TEST_F(BevelTest, ValidationPostsEachCheckWithItsCodeAndText)
{
    for (const ValidationCase& c : pipeCases) {
        SCOPED_TRACE(c.what);
        run(joint, c);
    }
}

TEST_F(ConeBevelTest, ValidationPostsEachCheckWithItsCodeAndText)
{
    for (const ValidationCase& c : coneCases) {
        SCOPED_TRACE(c.what);
        run(joint, c);
    }
}

// The thickness is added to the radius and the sum must stay above zero. With a radius of 3, -3
// leaves 0 and is refused, while -2.9 leaves 0.1 and passes.
TEST_F(BevelTest, TemplateThicknessIsCheckedAgainstTheSmallerRadius)
{
    setSetting("TemplateThickness", "-3");
    EXPECT_EQ(validate(0), 0xFFFF);
    setSetting("TemplateThickness", "-2.9");
    EXPECT_EQ(validate(0), 0);
    setSetting("TemplateThickness", "0");
}

// For a cone the narrower end decides: -1.5 leaves 0 there and is refused, while -1.4 leaves 0.1.
TEST_F(ConeBevelTest, TemplateThicknessIsCheckedAgainstTheSmallerRadius)
{
    // The second end's radius is 1.5.
    setSetting("TemplateThickness", "-1.5");
    EXPECT_EQ(validate(0), 0xFFFF);
    setSetting("TemplateThickness", "-1.4");
    EXPECT_EQ(validate(0), 0);
    setSetting("TemplateThickness", "0");
}
