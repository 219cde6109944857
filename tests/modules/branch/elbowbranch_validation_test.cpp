// The elbow branch's validation per class: every check's exact text, the
// quiet request, and that a passing joint posts nothing.
#include "elbowbranch_fixture.h"

#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"

namespace {

// A case lists only what differs from the fixture's joint. An empty message list also stands for a
// return value of 0; any message at all means 0xFFFF.
struct Case {
    const char* what;
    ElbowVariant variant;
    std::vector<std::pair<const char*, const char*>> params;
    std::vector<const char*> messages;  // exactly these are posted, code 0xFFFF
};

// Posted for a diameter of 0 as well as for one too large to hold, in the classes the cases below
// try.
const char* const ELBOW_DIAMETER = "Elbow Diameter must be a positive number of reasonable size.";
// Compared character for character, spelling included. It depends on both offsets together: 5 and
// 5 are each below rho + ro = 7, yet their distance is sqrt(50), about 7.07, so this is the one
// message expected.
const char* const MISS_AXIAL = "Pipes do not intersect, decrease either Axial Offset or Latteral Offset";
// The pipe's inner wall has to meet the elbow as well as the outer one. At 6.6 the outside is
// still within 4 + 3 = 7 and only this text appears; at 7 the outside misses too and the text for
// that comes before it.
const char* const RADIAL_LARGE =
    "Radial Offset too large, both interior and exterior of pipe must intersect with the elbow.";
// The counterpart on the far side of the bend: -24 is refused and -22.5 still passes.
const char* const RADIAL_NEGATIVE =
    "Radial Offset too large in negative direction, both interior and exterior of pipe must intersect with the "
    "elbow.";

// The numbers rest on a 6 inch pipe and an 8 inch elbow, so ro = 3 and rho = 4. The end class has
// R = 8, which puts the far section at -16: an axial offset of -20 is 4 away from it and meets,
// but with lateral 6 the distance is about 7.21 and it misses. Limits are tried on both sides
// where they matter, such as 7 and 6.9. The value 1e39 is beyond the largest float, about 3.4e38.
// Messages stand in the order they are posted.
const std::vector<Case> CASES = {
    {"end defaults", ElbowVariant::End, {}, {}},
    {"side defaults", ElbowVariant::Side, {}, {}},
    {"inside defaults (R 13, axial -8)", ElbowVariant::Inside, {}, {}},
    {"end axial 7 = rho + ro", ElbowVariant::End, {{"AxialOffset", "7"}}, {"Axial Offset too large"}},
    {"end axial 6.9", ElbowVariant::End, {{"AxialOffset", "6.9"}}, {}},
    {"end 5 and 5: only the miss", ElbowVariant::End, {{"AxialOffset", "5"}, {"LateralOffset", "5"}}, {MISS_AXIAL}},
    {"end lateral 7", ElbowVariant::End, {{"LateralOffset", "-7"}}, {"Lateral Offset too large"}},
    {"end axial at -(2R + rho + ro)", ElbowVariant::End, {{"AxialOffset", "-23"}}, {"Axial Offset too large"}},
    {"end beyond the bend's axis, far section missed",
     ElbowVariant::End,
     {{"AxialOffset", "-20"}, {"LateralOffset", "6"}},
     {MISS_AXIAL}},
    {"end beyond the bend's axis, far section met", ElbowVariant::End, {{"AxialOffset", "-20"}}, {}},
    {"inside axial 7", ElbowVariant::Inside, {{"AxialOffset", "7"}}, {"Axial Offset too large"}},
    {"radius = ElbowOD / 2", ElbowVariant::End, {{"ElbowRadius", "4"}}, {}},
    {"radius one less", ElbowVariant::Side, {{"ElbowRadius", "3"}},
     {"Elbow Radius must be at least half of Elbow Outside Diameter"}},
    {"side radial 7", ElbowVariant::Side, {{"RadialOffset", "7"}},
     {"Pipes do not intersect, decrease either Radial Offset", RADIAL_LARGE}},
    {"side radial 6.6: only the inside misses", ElbowVariant::Side, {{"RadialOffset", "6.6"}}, {RADIAL_LARGE}},
    {"side radial -24", ElbowVariant::Side, {{"RadialOffset", "-24"}}, {RADIAL_NEGATIVE}},
    {"side radial -22.5", ElbowVariant::Side, {{"RadialOffset", "-22.5"}}, {}},
    {"wall zero", ElbowVariant::End, {{"MainThick", "0"}}, {}},
    {"wall half the diameter", ElbowVariant::Inside, {{"MainThick", "3"}},
     {"Pipe Thickness must be less than half the Pipe Diameter"}},
    {"negative wall", ElbowVariant::Side, {{"MainThick", "-0.1"}},
     {"Pipe Wall thickness must be a positive number of reasonable size."}},
    {"no pipe", ElbowVariant::End, {{"MainOD", "0"}, {"MainThick", "0"}},
     {"Template Thickness is negative and more than the radius of the pipe.",
      "Pipe Thickness must be less than half the Pipe Diameter", "Pipe Diameter must be a positive number of reasonable size."}},
    {"unknown bevel", ElbowVariant::Side, {{"PrimaryBevel", "BevelCut"}}, {"Joint Construction parameters not valid"}},
    // An elbow of no tube has nothing to meet; an elbow of a thousandth of
    // an inch is the least drawn.
    {"end elbow OD 0", ElbowVariant::End, {{"ElbowOD", "0"}}, {ELBOW_DIAMETER}},
    {"inside elbow OD 0", ElbowVariant::Inside, {{"ElbowOD", "0"}}, {ELBOW_DIAMETER}},
    {"side elbow OD 0", ElbowVariant::Side, {{"ElbowOD", "0"}}, {ELBOW_DIAMETER}},
    {"end elbow OD of no number", ElbowVariant::End, {{"ElbowOD", "1e39"}, {"ElbowRadius", "1e39"}},
     {ELBOW_DIAMETER, "Elbow Radius must be a number of reasonable size."}},
    {"side offset of no number", ElbowVariant::Side, {{"RadialOffset", "-1e39"}},
     {"Radial Offset must be a number of reasonable size.", RADIAL_NEGATIVE}},
    {"end offsets of no number", ElbowVariant::End, {{"AxialOffset", "-1e39"}, {"LateralOffset", "1e39"}},
     {"Axial Offset must be a number of reasonable size.", "Lateral Offset must be a number of reasonable size.",
      "Lateral Offset too large", "Axial Offset too large", MISS_AXIAL}},
};

}  // namespace

TEST_F(ElbowBranchTest, EachCheckPostsItsTextAndQuietRequestsPostNothing)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        JointWindow* j = elbow(c.variant);
        ASSERT_NE(j, nullptr);
        for (const auto& [name, value] : c.params)
            set(j, name, value);
        const int expected = c.messages.empty() ? 0 : 0xFFFF;
        // Anything posted while the joint was made or its parameters were set would otherwise
        // count as the validation's own.
        j->messages.clear();
        // The quiet call has to come first. The list is still empty then, so finding it empty
        // afterwards shows that nothing was posted, while the return value must already report the
        // failure.
        EXPECT_EQ(elbowbranch_validate(j, VALIDATE_QUIET), expected);
        EXPECT_TRUE(j->messages.messages.empty());
        EXPECT_EQ(elbowbranch_validate(j, 0), expected);
        // The texts are copied into strings so that the comparison is by content and not by
        // pointer.
        std::vector<std::string> posted;
        for (const Message& m : j->messages.messages) {
            EXPECT_EQ(m.code, 0xFFFF) << m.text;
            posted.push_back(m.text);
        }
        // Whole lists are compared, so a missing, extra, repeated or reordered message fails the
        // case.
        EXPECT_EQ(posted, std::vector<std::string>(c.messages.begin(), c.messages.end()));
    }
}

TEST_F(ElbowBranchTest, TemplateThicknessReachingTheAxisRefusesThePipe)
{
    // The unit is fixed so that the thicknesses below are read as inches, like the pipe's radius
    // of 3.
    setSetting("TemplateThicknessUnits", "in");
    // A thickness of -3 takes the whole radius away, 3 - 3 = 0, and is refused; -2.9 leaves 0.1
    // and passes. The limit itself therefore belongs to the refused side.
    for (auto [thickness, refused] : {std::pair{"-3", true}, std::pair{"-2.9", false}}) {
        SCOPED_TRACE(thickness);
        // The setting is changed before the joint is made, so both the making and the validation
        // see the same thickness.
        setSetting("TemplateThickness", thickness);
        JointWindow* j = elbow(ElbowVariant::Side);
        j->messages.clear();
        EXPECT_EQ(elbowbranch_validate(j, 0), refused ? 0xFFFF : 0);
        EXPECT_EQ(hasMessage(j, 0xFFFF, "Template Thickness is negative and more than the radius of the pipe."),
                  refused);
    }
}

// Where the branch's lines pass the elbow by (the branch wider than the
// elbow's tube, or moved off its middle), the template is drawn straight
// there: the user is warned as the branch warns, once, and a branch that
// meets the elbow all round is not.
TEST_F(ElbowBranchTest, LinesThatPassTheElbowByWarnThatThePipesDoNotMeet)
{
    const std::string MISS = "Some regions of the pipes do not intersect.";
    // A pipe line misses when its distance from the tube's middle exceeds rho. With ro = 3 and rho
    // = 4, a radial offset of 1.5 reaches 4.5 and a lateral offset of 2 reaches 5; an elbow of 4
    // has rho = 2, less than the pipe's own 3. These joints all pass the validation, unlike the
    // offsets in CASES that are refused.
    const struct {
        const char* what;
        ElbowVariant variant;
        std::vector<std::pair<const char*, const char*>> params;
        bool missed;
    } cases[] = {
        {"side defaults", ElbowVariant::Side, {}, false},
        {"side radial 1.5", ElbowVariant::Side, {{"RadialOffset", "1.5"}}, true},
        {"side elbow 4 round pipe 6", ElbowVariant::Side, {{"ElbowOD", "4"}, {"ElbowRadius", "8"}}, true},
        {"end defaults", ElbowVariant::End, {}, false},
        {"end lateral 2", ElbowVariant::End, {{"LateralOffset", "2"}}, true},
        {"inside defaults", ElbowVariant::Inside, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JointWindow* j = elbow(c.variant);
        for (const auto& [name, value] : c.params)
            set(j, name, value);
        j->messages.clear();
        // The result is 0 even where lines miss: the warning must not stop the template from being
        // made.
        ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
        EXPECT_EQ(hasMessage(j, static_cast<int>(ML_WARNING_ALL), MISS), c.missed);
        // Missed or not, the line goes once round the pipe at the cut's depth or 0.
        const CutPath* line = cutLine(j, 0);
        // The count is asserted before the loop, which would pass on an empty line.
        ASSERT_GE(line->count(), 25);
        for (const CutPoint* p : line->points)
            EXPECT_GE(p->z, 0.0f);
    }
}
