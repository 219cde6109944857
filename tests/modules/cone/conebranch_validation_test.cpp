// The cone branch module's checks: their texts, their codes and which of
// them stop the others.
#include "cone_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"

namespace {

// The cast is needed because 0xFFFF0000 does not fit a positive int. The value becomes negative,
// -65536, so WARN_ALL | 1 is -65535, and codes are compared as signed ints.
constexpr int WARN_ALL = static_cast<int>(0xFFFF0000u);

// One validation run. In the table the expected code is the bitwise OR of the codes of the listed
// messages: 2 and 0x20000 give 0x20002. A new row should keep to that.
struct Case {
    const char* name;
    int variant;
    int component;
    // Set in the listed order on top of what cone() gives, so a row names only what differs from
    // there.
    std::vector<std::pair<const char*, const char*>> params;
    // A setting, not a parameter of the joint: it outlives the row, so each row has to state it,
    // even as "0".
    const char* templateThickness;
    int code;
    std::vector<std::pair<int, std::string>> messages;  // each posted once
    // False where further messages may accompany the listed ones, as with a negative length.
    bool only;                                          // and nothing else
};

const std::string HEADER_LEN = "Header Length must be a positive number.";
const std::string MITER_RANGE = "Miter Angle must be at least 0 and less than 180 deg.";
// Posted under 0xFF. Together with MITER_RANGE the returned code stays 0xFFFF, so only the message
// list shows that the range error did not stop this check.
const std::string TOO_LARGE = "Miter Angle too large.";
const std::string NO_CUT = "Header joint construction is specified as 'No Cut' so no template is generated.";

// Some rows carry a second fault to prove that the first stops the checks: a zero length hides the
// branch wall of 9, and refused keywords hide the length of -1. Others sit on both sides of a
// limit, such as pipes at 174.2 and 174.3 degrees. Header and branch can also both be reported in
// one run, as the -5 paper shows.
const Case cases[] = {
    {"defaults", 0, 0, {}, "0", 0, {}, true},
    {"zero length", 0, 0, {{"MainLen", "0"}, {"BranchThick", "9"}}, "0", 0xFFFF,
     {{0xFFFF, "Component length can not be zero"}}, true},
    {"negative length", 0, 0, {{"MainLen", "-1"}}, "0", 0xFFFF, {{0xFFFF, HEADER_LEN}}, false},
    {"keywords refused", 0, 1, {{"SecondaryBevel", "none"}, {"MainLen", "-1"}}, "0", 0xFFFF,
     {{0xFFFF, "Joint Construction parameters not valid"}}, true},
    {"branch at 180", 0, 0, {{"Theta", "180"}}, "0", 0, {}, true},
    {"branch beyond 180", 0, 0, {{"Theta", "180.5"}}, "0", 0xFFFF,
     {{0xFFFF, "Branch Angle must be at least 0 and no more than 180 deg."}}, true},
    // The opening primary and the closing secondary are one cone folded
    // back at 180: they are kept a tenth of a degree from it.
    {"miter at 180", 1, 0, {{"Theta", "180"}}, "0", 0xFFFF, {{0xFFFF, MITER_RANGE}, {0xFF, TOO_LARGE}}, true},
    {"mirrored cones just below the fold", 1, 0, {{"Theta", "179.8"}}, "0", 0, {}, true},
    {"mirrored cones past the fold", 1, 0, {{"Theta", "179.9"}}, "0", 0xFF, {{0xFF, TOO_LARGE}}, true},
    {"interference past the fold", 2, 1, {{"Theta", "179.99"}}, "0", 0xFF, {{0xFF, TOO_LARGE}}, true},
    // Two opening cones (half angles 0.1244 rad) fold 0.2487 rad short of
    // 180 deg, at 165.75 deg: refused from 165.65 deg.
    {"opening cones below their fold", 1, 0, {{"BranchOD", "3"}, {"BranchOD2", "5"}, {"Theta", "165.6"}}, "0", 0, {},
     true},
    {"opening cones past their fold", 1, 0, {{"BranchOD", "3"}, {"BranchOD2", "5"}, {"Theta", "165.7"}}, "0", 0xFF,
     {{0xFF, TOO_LARGE}}, true},
    {"pipes at 180", 2, 0, {{"MainOD", "4"}, {"MainOD2", "4"}, {"BranchOD", "4"}, {"BranchOD2", "4"}, {"Theta", "180"}},
     "0", 0xFFFF, {{0xFFFF, MITER_RANGE}, {0xFF, TOO_LARGE}}, true},
    {"pipes just below the limit", 1, 0,
     {{"MainOD", "4"}, {"MainOD2", "4"}, {"BranchOD", "4"}, {"BranchOD2", "4"}, {"Theta", "174.2"}}, "0", 0, {}, true},
    {"pipes past the limit", 1, 0,
     {{"MainOD", "4"}, {"MainOD2", "4"}, {"BranchOD", "4"}, {"BranchOD2", "4"}, {"Theta", "174.3"}}, "0", 0xFF,
     {{0xFF, TOO_LARGE}}, true},
    {"no cut, header", 0, 0, {{"PrimaryBevel", "none"}}, "0", WARN_ALL | 1, {{WARN_ALL, NO_CUT}, {1, ""}}, true},
    {"no cut, branch", 0, 1, {{"PrimaryBevel", "none"}}, "0", WARN_ALL, {{WARN_ALL, NO_CUT}}, true},
    {"branch not cut", 0, 1, {{"ThroughSurface", "insidepipe"}}, "0", 0x20002,
     {{2, ""}, {0x20000, "Branch is not cut in this configuration, so no template is generated."}}, true},
    {"branch not cut, header", 0, 0, {{"ThroughSurface", "through"}}, "0", 0, {}, true},
    {"thin paper", 0, 0, {}, "0.1", 0, {}, true},
    {"paper past the radius", 0, 0, {}, "-5", 0xFFFF,
     {{0xFFFF, "Template Thickness is negative and more than the radius of the Header."},
      {0xFFFF, "Template Thickness is negative and more than the radius of the Branch."}},
     true},
    {"paper past the small end", 1, 0, {{"MainOD", "12"}, {"MainOD2", "12"}, {"BranchOD", "12"}}, "-2", 0xFFFF,
     {{0xFFFF, "Template Thickness is negative and more than the radius of the Secondary Cone."}}, true},
    {"branch wall", 0, 0, {{"BranchThick", "2.5"}}, "0", 0xFFFF,
     {{0xFFFF, "Branch Wall thickness must be less than half the Branch Diameter"}}, true},
    {"header wall at the small end", 0, 0, {{"MainThick", "2"}}, "0", 0xFFFF,
     {{0xFFFF, "Header Wall thickness must be less than half the Header Diameter"}}, true},
    {"oversized", 0, 0, {{"MainOD2", "2000000"}}, "0", 0xFFFF,
     {{0xFFFF, "Header Diameter must be a positive number of reasonable size."}}, true},
    {"oversized in mm", 0, 0, {{"Units", "mm"}, {"MainOD2", "2000000"}}, "0", 0, {}, true},
    {"negative wall", 0, 0, {{"BranchThick", "-0.1"}}, "0", 0xFFFF,
     {{0xFFFF, "Branch wall thickness must be a positive number of reasonable size."}}, true},
};

}  // namespace

TEST_F(ConeTest, ValidationPostsItsTextsUnderItsCodes)
{
    for (const Case& c : cases) {
        setSetting("TemplateThickness", c.templateThickness);
        JointWindow* j = cone(c.variant);
        for (const auto& [name, value] : c.params)
            set(j, name, value);
        // Drops whatever cone() and the parameter changes may have posted, so that the counts
        // below cover the validation alone.
        j->messages.clear();
        // EXPECT rather than ASSERT lets the remaining rows run after a failure; the row's name
        // tells which one broke.
        EXPECT_EQ(conebranch_validate(j, c.component), c.code) << c.name;
        for (const auto& [code, text] : c.messages)
            EXPECT_EQ(countOf(j, code, text), 1) << c.name << ": " << text;
        if (c.only) {
            // Every listed message was counted exactly once, so equal sizes leave no room for an
            // extra one. Entries with empty text count too.
            EXPECT_EQ(j->messages.messages.size(), c.messages.size()) << c.name;
        }
    }
    // Keeps what reads the setting next independent of which row happens to come last.
    setSetting("TemplateThickness", "0");
}

// "No Cut" of the header sets its cut type back to a hole, quiet or not;
// the quiet validation posts nothing but answers the same code.
TEST_F(ConeTest, NoCutResetsTheHeaderCutTypeEvenQuietly)
{
    JointWindow* j = cone(0);
    set(j, "PrimaryBevel", "none");
    // The header aloud, the branch quietly, then the header quietly. The component sits in the low
    // 12 bits, which the quiet flag must leave clear for the 0xFFF mask below to work.
    for (int request : {0, 1 | static_cast<int>(VALIDATE_QUIET), static_cast<int>(VALIDATE_QUIET)}) {
        // Set again on each pass: the validation before has put it back to 0, and a pass that
        // reset nothing would otherwise go unnoticed.
        j->paramS("headCT_E", "1", 0);
        j->messages.clear();
        const int code = conebranch_validate(j, request);
        // Holds for the branch's request too, although the cut type belongs to the header.
        EXPECT_EQ(j->getI("headCT_E"), 0) << request;
        // Bit 1 marks the header's own missing template; the branch gets the same warning without
        // it.
        EXPECT_EQ(code & 1, (request & 0xFFF) == 0 ? 1 : 0) << request;
        EXPECT_EQ(j->messages.messages.empty(), (request & static_cast<int>(VALIDATE_QUIET)) != 0) << request;
    }
    // What the header and branch templates then say.
    EXPECT_EQ(conebranch_hastemplate(j, 0), 0);
    // An uncut header does not take the branch's template away.
    EXPECT_EQ(conebranch_hastemplate(j, 1), 1);
    set(j, "PrimaryBevel", "bevelcut");
    set(j, "ThroughSurface", "through");
    // The roles are now swapped: the header is cut again and the branch is not.
    EXPECT_EQ(conebranch_hastemplate(j, 0), 1);
    EXPECT_EQ(conebranch_hastemplate(j, 1), 0);
    EXPECT_EQ(conebranch_hastemplate(j, 2), 0);
    EXPECT_EQ(conebranch_hastemplate(j, 4), 1);
}
