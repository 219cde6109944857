// How the bevel kind shapes the miter's outline and which lines it prints
// and renders.
#include "miter_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/template_view.h"
#include "modules/pipe/miter.h"

namespace {

// No test here sets the pipe size, so these must match a new miter's defaults: outside radius 3
// and a wall of 0.5.
constexpr double R = 3.0, r = 2.5;

// What a declared view shows and how.
struct ViewFacts {
    // Expected values in the tests follow this order: {1, 1, 1, 0} is the inside line with role 1,
    // pen 1 and flags 0. Kind 0 is the outside line and kind 2 the outline.
    int kind, role, pen, flags;
    bool operator==(const ViewFacts&) const = default;
};

// Views keep their order, so comparing the result checks their number and sequence as well as
// their contents.
std::vector<ViewFacts> facts(const std::vector<TemplateView*>& views)
{
    std::vector<ViewFacts> out;
    for (const TemplateView* v : views)
        out.push_back({v->lineKind, v->lineRole, v->pen, v->flags});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewFacts for failures to print readable fields.
void PrintTo(const ViewFacts& f, std::ostream* os)
{
    *os << "{kind " << f.kind << ", role " << f.role << ", pen " << f.pen << ", flags " << f.flags << "}";
}

}  // namespace

TEST_F(MiterTest, OnlyEndZeroOfThePipeIsCut)
{
    // The table is indexed by bevel kind, component and end; nine of its twelve entries are
    // checked, all but component 0, end 0.
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 2; ++c) {
            for (int e = 0; e < 2; ++e) {
                if (c == 0 && e == 0)
                    continue;
                const ConstructionEntry& entry = MITER_CONSTRUCTION[k][c][e];
                EXPECT_EQ(entry.printKind1, 6);
                EXPECT_EQ(entry.outerRadiusA, 0);
                EXPECT_EQ(entry.innerRadiusA, 0);
            }
        }
    }
    ASSERT_EQ(pull(), 0);
    // The uncut end still has path objects after a pull; they are just empty.
    EXPECT_EQ(joint->paths.cutLine(PS_DISP, 0, 1, 0)->count(), 0);
    EXPECT_EQ(joint->paths.templatePath(PS_DISP, 0, 1, 2)->count(), 0);
}

TEST_F(MiterTest, PerpendicularCutKeepsTheFartherAndHandBevelTheNearerPointAtEachAngle)
{
    set("Theta", "90");  // cot 45 = 1: the outside line lies at R cos(s / R), the inside at r cos(s / R)
    for (const char* kind : {"perpcut", "handbevel"}) {
        SCOPED_TRACE(kind);
        set("PrimaryBevel", kind);
        ASSERT_EQ(pull(), 0);
        // Farther means the greater x, not the greater distance from zero.
        const bool farther = std::string(kind) == "perpcut";
        const CutPath* outline = templateLine(2);
        ASSERT_GE(outline->count(), 25);
        for (const CutPoint* p : outline->points) {
            const double c = std::cos(p->y / R);
            // At c = 1 the perpendicular cut takes 3 over 2.5, but at c = -1 it takes -2.5 over
            // -3, so the radius switches where the cosine changes sign. The hand bevel picks the
            // other one each time.
            const double expected = (c >= 0) == farther ? R * c : r * c;
            EXPECT_NEAR(p->x, expected, 2e-3) << "at " << p->y;
        }
        // The one line printed is the outline.
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_DISP);
        EXPECT_EQ(facts(joint->paths.viewGroup(0)), (std::vector<ViewFacts>{{2, 2, 0, 1}}));
    }
}

TEST_F(MiterTest, BevelCutPrintsTheOutsideAndTheInsideLine)
{
    ASSERT_EQ(pull(), 0);
    const CutPath* outside = templateLine(0);
    const CutPath* outline = templateLine(2);
    // The bevel kind is left at its default, the bevel cut, whose outline is the outside line
    // itself, point for point.
    ASSERT_EQ(outline->count(), outside->count());
    for (int i = 0; i < outline->count(); ++i) {
        EXPECT_EQ(outline->points[static_cast<size_t>(i)]->x, outside->points[static_cast<size_t>(i)]->x);
        EXPECT_EQ(outline->points[static_cast<size_t>(i)]->y, outside->points[static_cast<size_t>(i)]->y);
    }
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    const auto& views = joint->paths.viewGroup(0);
    EXPECT_EQ(facts(views), (std::vector<ViewFacts>{{0, 0, 0, 1}, {1, 1, 1, 0}}));
    for (const TemplateView* v : views) {
        EXPECT_EQ(v->component, 0);
        EXPECT_EQ(v->end, 0);
        EXPECT_EQ(v->userValue, PM_ENDCUT);  // the cut type
        EXPECT_EQ(v->lineId, 0);             // component + 256 end
        EXPECT_STREQ(v->units, "in");
    }
}

TEST_F(MiterTest, ZeroWallPrintsOneLineWithTheSingleRole)
{
    set("MainThick", "0");
    // set drops the computed lines, so the pull has to come after it.
    ASSERT_EQ(pull(PS_PRINT), 0);
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
    // With no wall the inside line would coincide with the outside one, so only kind 0 is
    // declared, in role 2 as for a lone outline.
    EXPECT_EQ(facts(joint->paths.viewGroup(0)), (std::vector<ViewFacts>{{0, 2, 0, 1}}));
}

TEST_F(MiterTest, RenderRowsTrimTheWallWithBothLines)
{
    for (const char* kind : {"bevelcut", "perpcut"}) {
        SCOPED_TRACE(kind);
        set("PrimaryBevel", kind);
        ASSERT_EQ(pull(), 0);
        joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        // A bevel cut trims with two different lines, kinds 0 and 1. A perpendicular cut uses the
        // outline, kind 2, in both rows, which then differ only in role, pen and flags.
        const int k1 = std::string(kind) == "bevelcut" ? 0 : 2;
        const int k2 = std::string(kind) == "bevelcut" ? 1 : 2;
        EXPECT_EQ(facts(joint->paths.rowViews(0, 0)), (std::vector<ViewFacts>{{k1, 0, 0, 1}}));
        EXPECT_EQ(facts(joint->paths.rowViews(1, 0)), (std::vector<ViewFacts>{{k2, 1, 1, 0}}));
    }
}
