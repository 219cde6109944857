// The cone branch module's descriptor, its parameter declarations per class
// and the construction lookup from the joint's keywords.
#include "cone_fixture.h"

#include <cstring>

#include "app/params/param.h"
#include "app/params/param_map.h"

namespace {

// The tests run small tables of cases through the module's lookup functions and compare each
// answer with a literal or a table entry. Descriptor strings come back per variant and key, and
// parameter defaults are read from a ParamMap that conebranch_getgui fills for a class name. The
// construction lookup works on a joint from the fixture: the bevel and surface keywords are set
// first, then the entry it stores is compared with the module's own tables. The last test walks
// those tables directly, without a joint.
struct InfoCase {
    int variant;
    const char* key;
    const char* answer;
};

// Variant 5 has an empty name yet still answers "2" for "num", so that key does not depend on a
// valid variant. An unknown key gives an empty string, not null, which EXPECT_STREQ would tell
// apart.
const InfoCase infoCases[] = {
    {0, "name", "Cone Branch"},
    {1, "name", "Cone Miter"},
    {2, "name", "Cone Interference"},
    {5, "name", ""},
    {5, "num", "2"},
    {0, "num", "2"},
    {0, "class", "conebranch"},
    {1, "class", "conemiter"},
    {2, "class", "coneinterference"},
    {0, "thumb", "135"},
    {1, "thumb", "141"},
    {2, "thumb", "137"},
    {0, "dlgname", "IDD_DLG_CONEBRANCH"},
    {1, "dlgname", "IDD_DLG_CONEMITER"},
    {2, "dlgname", "IDD_DLG_CONEINTERFERENCE"},
    {1, "menu", "&Cone Miter"},
    {2, "description", "a second pipe or cone passes at an angle with a primary pipe or cone"},
    {0, "category", "joint"},
    {1, "version", "1.0"},
    {0, "nokey", ""},
};

}  // namespace

TEST(ConeBranchDescriptor, AnswersPerVariant)
{
    for (const InfoCase& c : infoCases)
        EXPECT_STREQ(conebranch_info(c.variant, c.key), c.answer) << c.variant << " " << c.key;
    EXPECT_EQ(conebranch_getdlg(nullptr, "conebranch", 0, 1), 1);
}

TEST(ConeBranchDescriptor, DeclaresEachClassWithItsDefaults)
{
    // One column serves both the interference and the miter, so these two classes must declare the
    // same defaults, "Cone Miter Joint" included.
    struct Row {
        const char* name;
        const char* branch;  // nullptr: not declared
        const char* others;
    };
    const Row rows[] = {
        {"JointName", "Cone Branch Joint", "Cone Miter Joint"},
        {"MainOD", "7", "3"},
        {"MainOD2", "4", "5"},
        {"MainLen", "8", "8"},
        {"MainOrg", "2", "6"},
        {"BranchLen", "6", "8"},
        {"BranchOrg", "0", "2"},
        {"Theta", "60", "30"},
        {"Simplify", nullptr, "0"},
        {"ThroughSurface", "surface", "surface"},
        {"headCT_E", "0", "0"},
    };
    for (const char* cls : {"conebranch", "coneinterference", "conemiter"}) {
        // A fresh map for each class keeps a parameter declared by one class from hiding its
        // absence in the next.
        ParamMap map;
        ASSERT_EQ(conebranch_getgui(&map, cls), 0);
        const bool branch = std::strcmp(cls, "conebranch") == 0;
        for (const Row& r : rows) {
            const char* expected = branch ? r.branch : r.others;
            const Param* p = map.get(r.name);
            if (!expected) {
                EXPECT_EQ(p, nullptr) << cls << " " << r.name;
                continue;
            }
            // The assertion ends the test here, before a null p is read below.
            ASSERT_NE(p, nullptr) << cls << " " << r.name;
            EXPECT_STREQ(p->value, expected) << cls << " " << r.name;
            EXPECT_STREQ(p->original, expected) << cls << " " << r.name;
        }
        // The four working values are hidden; "ThroughSurface" only outside the branch.
        for (const char* hidden : {"headCT_E", "miterpredata", "transneg", "transpos"})
            EXPECT_TRUE(map.get(hidden)->flags & PF_HIDDEN) << cls << " " << hidden;
        // The masked bit is turned into a bool first, since its raw value need not be 1 and could
        // not be compared with !branch.
        EXPECT_EQ((map.get("ThroughSurface")->flags & PF_HIDDEN) != 0, !branch) << cls;
        EXPECT_EQ(map.get("Theta")->flags & PF_LENGTH, 0);
        EXPECT_TRUE(map.get("VerticalOffset")->flags & PF_LENGTH);
        // The branch has no "Simplify", so reading it there would go through a null pointer.
        if (!branch) {
            EXPECT_EQ(map.get("Simplify")->type, PV_INT);
            EXPECT_EQ(map.get("Simplify")->controlKind, CK_CHECKBOX);
        }
    }
}

// The lookup: "none" of the header only on the surface or for the
// interference; the branch never without a cut; keywords compared exactly;
// the miter's own table whatever "ThroughSurface" holds.
TEST_F(ConeTest, ConstructionLookupAcceptsWhatEachClassAllows)
{
    struct Case {
        int variant;
        const char* surface;
        const char* primary;
        const char* secondary;
        int component;
        int pass;
        int result;
        const ConstructionEntry* expected;  // the entry stored when the result is 0
    };
    // The second index follows the component's own bevel, primary for component 0 and secondary
    // for component 1: "bevelcut" and an accepted "none" give 0, "perpcut" 1, "handbevel" 2. So
    // "through" with secondary "handbevel", component 1, pass 1 is [5][2][1][1]. The interference
    // stays in row 0 even for "through".
    const Case cases[] = {
        {0, "surface", "none", "bevelcut", 0, 0, 0, &CONEBRANCH_CONSTRUCTION[0][0][0][0]},
        {0, "insidewall", "none", "bevelcut", 0, 0, 1, nullptr},
        {0, "through", "perpcut", "handbevel", 1, 1, 0, &CONEBRANCH_CONSTRUCTION[5][2][1][1]},
        {0, "faroutsidewall", "handbevel", "perpcut", 0, 1, 0, &CONEBRANCH_CONSTRUCTION[4][2][0][1]},
        {0, "Aligned", "bevelcut", "bevelcut", 0, 0, 1, nullptr},
        {0, "aligned", "bevelcut", "bevelcut", 1, 0, 0, &CONEBRANCH_CONSTRUCTION[6][0][1][0]},
        {0, "surface", "bevelcut", "none", 0, 0, 1, nullptr},
        {0, "surface", "bevelcut", "", 1, 0, 1, nullptr},
        {2, "insidewall", "none", "perpcut", 0, 0, 0, &CONEBRANCH_CONSTRUCTION[0][0][0][0]},
        {2, "through", "handbevel", "perpcut", 1, 0, 0, &CONEBRANCH_CONSTRUCTION[0][1][1][0]},
        {2, "surface", "perpcut", "none", 1, 0, 1, nullptr},
        {1, "insidewall", "perpcut", "handbevel", 0, 0, 0, &CONEMITER_CONSTRUCTION[1][0][0]},
        {1, "insidewall", "none", "bevelcut", 0, 0, 1, nullptr},
        {1, "surface", "none", "bevelcut", 0, 0, 0, &CONEMITER_CONSTRUCTION[0][0][0]},
        {1, "nonsense", "handbevel", "bevelcut", 1, 0, 0, &CONEMITER_CONSTRUCTION[0][1][0]},
        {0, "surface", "bevelcut", "bevelcut", 2, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        JointWindow* j = cone(c.variant);
        set(j, "ThroughSurface", c.surface);
        set(j, "PrimaryBevel", c.primary);
        set(j, "SecondaryBevel", c.secondary);
        // Filling the fields with 99 makes a write on refusal visible, and a field left unset on
        // success fails the byte comparison.
        ConstructionEntry got{99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
        ASSERT_EQ(conebranch_construction(j, &got, c.component, c.pass), c.result)
            << c.variant << " " << c.surface << " " << c.primary << " " << c.secondary;
        if (c.expected)
            EXPECT_EQ(std::memcmp(&got, c.expected, sizeof got), 0) << c.variant << " " << c.surface;
        else
            EXPECT_EQ(got.printKind1, 99) << "untouched on refusal";
    }
}

// A pass of a component exists only while the row's last pass reaches it,
// and a two-pass row leaves the branch nothing in pass 0.
TEST(ConeBranchConstruction, PrintedPassesLieWithinTheRowsLastPass)
{
    // Entries that print nothing are exempt; a printing entry in pass 1 with passLimit 0 would
    // fail.
    auto check = [](const ConstructionEntry& e, int pass) {
        if (e.printKind1 != PRINTKIND_NONE) {
            EXPECT_GE(e.passLimit, pass);
        }
    };
    for (int s = 0; s < 7; ++s) {
        // The limit is read from the first entry and must be the same in all twelve of the row (3
        // bevels, 2 components, 2 passes).
        const int last = CONEBRANCH_CONSTRUCTION[s][0][0][0].passLimit;
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 2; ++c)
                for (int p = 0; p < 2; ++p) {
                    const ConstructionEntry& e = CONEBRANCH_CONSTRUCTION[s][b][c][p];
                    check(e, p);
                    EXPECT_EQ(e.passLimit, last) << s << b << c << p;
                    if (last == 1 && c == 1 && p == 0) {
                        EXPECT_EQ(e.outerRadiusA, 0) << s << b;
                    }
                }
    }
    // The miter's table has no surface index, and its entries need not share one limit.
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 2; ++c)
            for (int p = 0; p < 2; ++p)
                check(CONEMITER_CONSTRUCTION[b][c][p], p);
}
