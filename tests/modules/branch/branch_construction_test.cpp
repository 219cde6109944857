// The branch's and the interference's construction entries as the joint
// looks them up by its keywords, against the entries as the cut is
// specified (every entry not listed is the empty entry; "aligned" makes
// nothing), and the lookup's rules for "none", unknown keywords and entry
// numbers past the table.
#include "branch_fixture.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "modules/branch/branch.h"
#include "modules/kit/construction_table.h"

namespace {

using Fields = std::array<int, 11>;

// Flattens an entry into the field order that the expected rows below use, so one array comparison
// covers all eleven fields. A reordering here has to be matched in each row.
Fields fieldsOf(const ConstructionEntry& e)
{
    return {e.printKind1, e.printKind2, e.spareKind1, e.spareKind2, e.passLimit, e.outerRadiusA,
            e.outerRadiusB, e.innerRadiusA, e.innerRadiusB, e.outlineOp, e.extraCode};
}

// What a combination without a row must give: the four kinds are 6 and the rest 0. The lookup
// still succeeds for it; "surface", "bevelcut", component 0, end 1 is one such case.
constexpr Fields EMPTY{6, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0};
// Expected for "aligned". It differs from EMPTY only in the four kinds, 0 instead of 6, so the
// comparison tells the two apart.
constexpr Fields NOTHING{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// One expected entry with its key. The bevel is the one on the looked-up component itself: the
// primary bevel for component 0, the secondary for component 1.
struct BranchRow {
    const char* surface;
    const char* bevel;
    int component, end;
    Fields entry;
};

// The first three surfaces have rows at end 0 only. The last three have component 0 at both ends
// but component 1 only at end 1, so for "through" the lookup of component 1 at end 0 must give
// EMPTY. Each key occurs once, because the test takes the last row that matches.
const std::vector<BranchRow> BRANCH_ROWS = {
    {"surface", "bevelcut", 0, 0, {0, 1, 6, 6, 0, 1, 2, 2, 2, 1, 1}},
    {"surface", "bevelcut", 1, 0, {0, 1, 6, 6, 1, 1, 1, 1, 2, 11, 11}},
    {"surface", "perpcut", 0, 0, {0, 0, 6, 6, 2, 1, 2, 0, 0, 1, 1}},
    {"surface", "perpcut", 1, 0, {2, 2, 6, 6, 3, 1, 1, 1, 2, 4, 11}},
    {"surface", "handbevel", 0, 0, {2, 2, 6, 6, 6, 1, 2, 2, 2, 6, 11}},
    {"surface", "handbevel", 1, 0, {2, 2, 6, 6, 7, 1, 1, 1, 2, 3, 11}},
    {"insidewall", "bevelcut", 0, 0, {0, 1, 6, 6, 8, 1, 1, 2, 1, 13, 11}},
    {"insidewall", "bevelcut", 1, 0, {0, 1, 6, 6, 9, 2, 1, 2, 2, 11, 1}},
    {"insidewall", "perpcut", 0, 0, {2, 2, 6, 6, 10, 1, 1, 2, 1, 8, 11}},
    {"insidewall", "perpcut", 1, 0, {2, 2, 6, 6, 11, 2, 1, 2, 2, 4, 11}},
    {"insidewall", "handbevel", 0, 0, {2, 2, 6, 6, 14, 1, 1, 2, 1, 14, 11}},
    {"insidewall", "handbevel", 1, 0, {2, 2, 6, 6, 15, 2, 1, 2, 2, 3, 11}},
    {"insidepipe", "bevelcut", 0, 0, {0, 1, 6, 6, 8, 1, 1, 2, 1, 1, 1}},
    {"insidepipe", "bevelcut", 1, 0, {0, 1, 6, 6, 9, 3, 1, 3, 2, 1, 1}},
    {"insidepipe", "perpcut", 0, 0, {2, 2, 6, 6, 10, 1, 1, 2, 1, 7, 11}},
    {"insidepipe", "perpcut", 1, 0, {0, 1, 6, 6, 9, 3, 1, 3, 2, 1, 1}},
    {"insidepipe", "handbevel", 0, 0, {2, 2, 6, 6, 14, 1, 1, 2, 1, 6, 11}},
    {"insidepipe", "handbevel", 1, 0, {0, 1, 6, 6, 9, 3, 1, 3, 2, 1, 1}},
    {"farinsidewall", "bevelcut", 0, 0, {0, 1, 6, 6, 8, 1, 1, 2, 1, 1, 1}},
    {"farinsidewall", "bevelcut", 0, 1, {0, 1, 6, 6, 0, 4, 2, 5, 2, 1, 1}},
    {"farinsidewall", "bevelcut", 1, 1, {0, 1, 6, 6, 1, 5, 1, 5, 2, 1, 1}},
    {"farinsidewall", "perpcut", 0, 0, {2, 2, 6, 6, 10, 1, 1, 2, 1, 7, 11}},
    {"farinsidewall", "perpcut", 0, 1, {0, 0, 6, 6, 0, 5, 2, 0, 0, 1, 1}},
    {"farinsidewall", "perpcut", 1, 1, {2, 2, 6, 6, 1, 5, 1, 5, 2, 4, 11}},
    {"farinsidewall", "handbevel", 0, 0, {2, 2, 6, 6, 14, 1, 1, 2, 1, 6, 11}},
    {"farinsidewall", "handbevel", 0, 1, {2, 2, 6, 6, 0, 4, 2, 5, 2, 6, 11}},
    {"farinsidewall", "handbevel", 1, 1, {2, 2, 6, 6, 1, 5, 1, 5, 2, 3, 11}},
    {"faroutsidewall", "bevelcut", 0, 0, {0, 1, 6, 6, 8, 1, 1, 2, 1, 1, 1}},
    {"faroutsidewall", "bevelcut", 0, 1, {0, 1, 6, 6, 0, 4, 1, 5, 1, 15, 1}},
    {"faroutsidewall", "bevelcut", 1, 1, {0, 1, 6, 6, 1, 4, 1, 4, 2, 11, 1}},
    {"faroutsidewall", "perpcut", 0, 0, {2, 2, 6, 6, 10, 1, 1, 2, 1, 7, 11}},
    {"faroutsidewall", "perpcut", 0, 1, {2, 2, 6, 6, 0, 4, 1, 5, 1, 9, 11}},
    {"faroutsidewall", "perpcut", 1, 1, {2, 2, 6, 6, 1, 4, 1, 4, 2, 4, 11}},
    {"faroutsidewall", "handbevel", 0, 0, {2, 2, 6, 6, 14, 1, 1, 2, 1, 6, 11}},
    {"faroutsidewall", "handbevel", 0, 1, {2, 2, 6, 6, 0, 4, 1, 5, 1, 16, 11}},
    {"faroutsidewall", "handbevel", 1, 1, {2, 2, 6, 6, 1, 4, 1, 4, 2, 3, 11}},
    {"through", "bevelcut", 0, 0, {0, 1, 6, 6, 8, 1, 1, 2, 1, 1, 1}},
    {"through", "bevelcut", 0, 1, {0, 1, 6, 6, 0, 4, 1, 5, 1, 1, 1}},
    {"through", "bevelcut", 1, 1, {6, 6, 6, 6, 9, 6, 1, 6, 2, 1, 1}},
    {"through", "perpcut", 0, 0, {2, 2, 6, 6, 10, 1, 1, 2, 1, 7, 11}},
    {"through", "perpcut", 0, 1, {2, 2, 6, 6, 0, 4, 1, 5, 1, 7, 11}},
    {"through", "perpcut", 1, 1, {6, 6, 6, 6, 9, 6, 1, 6, 2, 1, 1}},
    {"through", "handbevel", 0, 0, {2, 2, 6, 6, 14, 1, 1, 2, 1, 6, 11}},
    {"through", "handbevel", 0, 1, {2, 2, 6, 6, 0, 4, 1, 5, 1, 6, 11}},
    {"through", "handbevel", 1, 1, {6, 6, 6, 6, 9, 6, 1, 6, 2, 1, 1}},
};

// Like BranchRow but without a surface, since the interference test never sets "ThroughSurface".
struct InterferenceRow {
    const char* bevel;
    int component, end;
    Fields entry;
};

// The rows cover end 0 only, so the six lookups at end 1 must all give EMPTY.
const std::vector<InterferenceRow> INTERFERENCE_ROWS = {
    {"bevelcut", 0, 0, {0, 1, 6, 6, 0, 1, 2, 2, 2, 1, 1}},
    {"bevelcut", 1, 0, {0, 1, 6, 6, 10, 1, 1, 1, 2, 11, 1}},
    {"perpcut", 0, 0, {2, 2, 6, 6, 0, 1, 2, 0, 0, 11, 1}},
    {"perpcut", 1, 0, {2, 2, 6, 6, 0, 1, 1, 1, 2, 5, 11}},
    {"handbevel", 0, 0, {2, 2, 6, 6, 0, 1, 2, 2, 2, 6, 1}},
    {"handbevel", 1, 0, {2, 2, 6, 6, 0, 1, 1, 1, 2, 6, 11}},
};

// The position in this list is the s of the entry number used in the plate piece cases: "aligned"
// is at 6, and 6*12 gives their 72.
const char* const SURFACES[] = {"surface", "insidewall", "insidepipe", "farinsidewall", "faroutsidewall", "through",
                                "aligned"};
// In the order of b in the entry number, 0 to 2. "none" is left out because it has rules of its
// own, tested separately.
const char* const BEVELS[] = {"bevelcut", "perpcut", "handbevel"};

// The entry the joint finds for (component, end) with this bevel on that
// component; the other component keeps "bevelcut".
int lookUp(JointWindow* j, const char* bevel, int component, int end, Fields* out)
{
    // Both bevels are written on each call because the callers reuse one joint; otherwise the
    // bevel of the previous combination would stay on the other component.
    j->paramS("PrimaryBevel", component == 0 ? bevel : "bevelcut", 0);
    j->paramS("SecondaryBevel", component == 0 ? "bevelcut" : bevel, 0);
    ConstructionEntry e = CONSTRUCTION_EMPTY;
    // EMPTY and NOTHING both have a passLimit of 0, so a lookup that returned 0 without writing
    // the entry would fail the comparison.
    e.passLimit = -99;  // shows whether the lookup wrote it
    // The code is handed back unchecked and the fields are copied out even after a refusal, so the
    // caller has to test the code first.
    const int rc = branch_construction(j, &e, component, end);
    *out = fieldsOf(e);
    return rc;
}

}  // namespace

// Walks 7 surfaces, 3 bevels, 2 components and 2 ends, 84 lookups on a single joint of which only
// the parameters change.
TEST_F(BranchTest, EveryBranchEntryIsTheSpecifiedOne)
{
    JointWindow* j = branch();
    for (const char* surface : SURFACES) {
        j->paramS("ThroughSurface", surface, 0);
        for (const char* bevel : BEVELS) {
            for (int c = 0; c < 2; ++c) {
                for (int e = 0; e < 2; ++e) {
                    SCOPED_TRACE(::testing::Message() << surface << " " << bevel << " " << c << " " << e);
                    // Starts from the answer for an unlisted combination; a matching row then
                    // replaces it.
                    Fields want = std::strcmp(surface, "aligned") == 0 ? NOTHING : EMPTY;
                    for (const BranchRow& r : BRANCH_ROWS)
                        if (!std::strcmp(r.surface, surface) && !std::strcmp(r.bevel, bevel) && r.component == c &&
                            r.end == e)
                            want = r.entry;
                    Fields got{};
                    // A refused lookup ends the test here, while a wrong entry is only recorded
                    // below, so one run shows every entry that differs.
                    ASSERT_EQ(lookUp(j, bevel, c, e, &got), 0);
                    EXPECT_EQ(got, want);
                }
            }
        }
    }
}

// The same walk without the surface, 3*2*2 = 12 lookups.
TEST_F(BranchTest, EveryInterferenceEntryIsTheSpecifiedOne)
{
    JointWindow* j = interference();
    for (const char* bevel : BEVELS) {
        for (int c = 0; c < 2; ++c) {
            for (int e = 0; e < 2; ++e) {
                SCOPED_TRACE(::testing::Message() << bevel << " " << c << " " << e);
                Fields want = EMPTY;
                for (const InterferenceRow& r : INTERFERENCE_ROWS)
                    if (!std::strcmp(r.bevel, bevel) && r.component == c && r.end == e)
                        want = r.entry;
                Fields got{};
                ASSERT_EQ(lookUp(j, bevel, c, e, &got), 0);
                EXPECT_EQ(got, want);
            }
        }
    }
}

// "none" stands for the bevel cut only where the header may be left uncut:
// the interference's primary and the branch on the surface. The secondary
// bevel is tested first, so an unknown one refuses the header's entry too.
// A refused lookup leaves the entry untouched.
TEST_F(BranchTest, LookupRulesForNoneUnknownKeywordsAndPlatePieces)
{
    // Names both bevels outright, which lookUp cannot do because it always leaves "bevelcut" on
    // the other component.
    struct Case {
        bool interference;
        const char* surface;
        const char* primary;
        const char* secondary;
        int component, end;
        int rc;
        Fields entry;  // when rc is 0
    };
    // The same values as the "surface", "bevelcut" row for component 0, end 0: a primary of "none"
    // must find exactly the bevel cut's entry.
    const Fields surfaceHeader{0, 1, 6, 6, 0, 1, 2, 2, 2, 1, 1};
    const Fields surfaceBranch{0, 1, 6, 6, 1, 1, 1, 1, 2, 11, 11};
    const Fields interferencePrimary{0, 1, 6, 6, 0, 1, 2, 2, 2, 1, 1};
    // The empty entry with the -99 planted before the lookup. Any write by a refused lookup to one
    // of the compared fields shows up against it.
    const Fields untouched{6, 6, 6, 6, -99, 0, 0, 0, 0, 0, 0};
    // For a plate piece b comes from the secondary bevel: "handbevel" adds 2*4 = 8 and reaches 84,
    // one past the last entry, 83, while "perpcut" adds 4 and stays inside.
    const std::vector<Case> cases = {
        {false, "surface", "none", "bevelcut", 0, 0, 0, surfaceHeader},
        {false, "surface", "none", "bevelcut", 1, 0, 0, surfaceBranch},
        {false, "insidewall", "none", "bevelcut", 0, 0, 1, untouched},
        {false, "insidewall", "none", "bevelcut", 1, 0, 1, untouched},
        {true, "surface", "none", "bevelcut", 0, 0, 0, interferencePrimary},
        {false, "surface", "bevelcut", "none", 1, 0, 1, untouched},
        {false, "surface", "bevelcut", "none", 0, 0, 1, untouched},  // the secondary first
        {true, "surface", "bevelcut", "none", 0, 0, 1, untouched},
        {false, "sideways", "bevelcut", "bevelcut", 0, 0, 1, untouched},
        {false, "surface", "bevelcut", "bevelcut", 0, 2, 1, untouched},  // no end 2
        {false, "surface", "bevelcut", "bevelcut", -1, 0, 1, untouched},
        // A plate piece (component 2) is looked up by its entry number
        // s*12 + b*4 + 4 + e: on the surface with the bevel cut, entry 4 (the
        // header's perpcut entry); past the table there is none.
        {false, "surface", "bevelcut", "bevelcut", 2, 0, 0, {0, 0, 6, 6, 2, 1, 2, 0, 0, 1, 1}},
        {false, "aligned", "bevelcut", "handbevel", 2, 0, 1, untouched},  // 72 + 8 + 4 + 0 = 84
        {false, "aligned", "bevelcut", "perpcut", 2, 1, 0, NOTHING},       // 72 + 4 + 4 + 1 = 81
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.interference ? "interference " : "branch ") << c.surface << " "
                                          << c.primary << " " << c.secondary << " " << c.component << " " << c.end);
        // Each case gets a new joint, so no keyword carries over from the case before.
        JointWindow* j = c.interference ? interference() : branch();
        j->paramS("ThroughSurface", c.surface, 0);
        j->paramS("PrimaryBevel", c.primary, 0);
        j->paramS("SecondaryBevel", c.secondary, 0);
        ConstructionEntry e = CONSTRUCTION_EMPTY;
        e.passLimit = -99;
        // Not an ASSERT, because the entry is compared after a refusal too.
        EXPECT_EQ(branch_construction(j, &e, c.component, c.end), c.rc);
        EXPECT_EQ(fieldsOf(e), c.entry);
    }
}
