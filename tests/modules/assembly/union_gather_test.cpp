// The union's gathered lines: every moved view is its source line shifted
// by the displacement and rolled by the rotation's arc, a simplified end
// cut is the pointwise farther or nearer of the moved sources, duplicate
// blocks are laid once, and a block joint's error stops the gathering.
#include "union_fixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"
#include "modules/assembly/union.h"
#include "platform/testing/harness.h"

namespace {

constexpr double PI = 3.14159265358979;

class UnionGather : public UnionTest {
protected:
    // Two branch joints on 6 x 0.5 headers (branches 4 and 2 in) and a
    // union of both headers, the second displaced and rotated.
    void twoBranches(const char* displacement, const char* rotation, const char* simplify = "0")
    {
        a = newBranch();
        b = newBranch();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->setName("A", 0);
        b->setName("B", 0);
        b->paramS("BranchOD", "2", 0);
        b->paramS("BranchThick", "0.25", 0);
        u = newUnion();
        ASSERT_NE(u, nullptr);
        setCount(u, 2);
        setBlock(u, 0, "A", "header");
        setBlock(u, 1, "B", "header", displacement, rotation, "0");
        u->paramS("Simplify", simplify, 0);
        u->proc(u->hwndDialog, WM_USER_INITDLL, 0, 0);
        tubrix_test::pump();
    }
    void gather()
    {
        u->invalidate(PS_DISP, CV_PRINTPATHS, -1);
        u->pathsFor(0, PS_DISP);
        u->proc(u->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    }
    std::vector<TemplateView*> viewsOf(JointWindow* source)
    {
        std::vector<TemplateView*> out;
        for (TemplateView* v : u->paths.viewGroup(0))
            if (v->pathSet == &source->paths)
                out.push_back(v);
        return out;
    }
    JointWindow* a = nullptr;
    JointWindow* b = nullptr;
    JointWindow* u = nullptr;
};

// A line's x at angle position y, by linear interpolation between the
// points that straddle it; false where the line does not pass y.
bool xAt(const CutPath& line, float y, float* x)
{
    bool found = false;
    float best = 0.0f;
    for (int i = 0; i + 1 < line.count(); ++i) {
        const CutPoint* p = line.points[static_cast<size_t>(i)];
        const CutPoint* q = line.points[static_cast<size_t>(i + 1)];
        if ((p->y - y) * (q->y - y) > 0.0f || std::fabs(q->y - p->y) > 1.0f || q->y == p->y)
            continue;
        const float t = (y - p->y) / (q->y - p->y);
        best = p->x + t * (q->x - p->x);
        found = true;
        break;
    }
    *x = best;
    return found;
}

}  // namespace

TEST_F(UnionGather, TwoBranchesShowBothHolesMovedOnOneHeader)
{
    twoBranches("3", "90");
    gather();
    const std::vector<TemplateView*> ofA = viewsOf(a);
    const std::vector<TemplateView*> ofB = viewsOf(b);
    ASSERT_FALSE(ofA.empty());
    ASSERT_FALSE(ofB.empty());
    const float arc = static_cast<float>(90.0 / 180.0 * PI * 6.0 / 2.0);
    for (TemplateView* v : ofB) {
        EXPECT_FLOAT_EQ(v->axialShift, 3.0f);
        EXPECT_NEAR(v->roll, arc, 1e-5);
        EXPECT_EQ(v->flip, 0);
    }
    for (TemplateView* v : ofA) {
        EXPECT_FLOAT_EQ(v->axialShift, 0.0f);
        EXPECT_FLOAT_EQ(v->roll, 0.0f);
    }
    // Every moved hole point is its source point shifted along the axis and
    // rolled round it, recomputed here from B's own line.
    ShapeParams* shape = u->shape(0);
    ASSERT_NE(shape, nullptr);
    bool holeSeen = false;
    for (TemplateView* v : ofB) {
        const CutPath* source = v->path(PS_DISP);
        ASSERT_NE(source, nullptr);
        if (source->kind != PM_HOLECUT)
            continue;
        holeSeen = true;
        CutPath moved;
        v->buildPath(&moved, "in", PS_DISP, shape, u, 0);
        ASSERT_EQ(moved.count(), source->count());
        for (int i = 0; i < source->count(); ++i) {
            const CutPoint* s = source->points[static_cast<size_t>(i)];
            const CutPoint* m = moved.points[static_cast<size_t>(i)];
            EXPECT_NEAR(m->x, s->x + 3.0f, 1e-4) << i;
            EXPECT_NEAR(m->y, s->y + arc, 1e-4) << i;
        }
    }
    EXPECT_TRUE(holeSeen);
    // Both holes: the union is drawn without an error.
    EXPECT_EQ(u->validate(0) & 0x8000, 0);
}

TEST_F(UnionGather, DuplicateBlocksAreLaidOnce)
{
    twoBranches("0", "0");
    setCount(u, 3);
    setBlock(u, 2, "B", "header", "0", "0", "0");
    gather();
    const size_t once = viewsOf(b).size();
    ASSERT_GT(once, 0u);
    setBlock(u, 2, "B", "header", "0", "45", "0");
    gather();
    EXPECT_EQ(viewsOf(b).size(), 2 * once);
}

TEST_F(UnionGather, ABlockErrorStopsTheGatheringWithItsName)
{
    twoBranches("0", "0");
    b->paramS("MainThick", "4", 0);  // more than half the header
    tubrix_test::pump();
    // The union itself fails validation now, so nothing generated A's lines
    // before the gathering asked for them.
    u->messages.clear();
    gather();
    EXPECT_TRUE(hasMessage(u, 0x8001, "B returned an error"));
    EXPECT_TRUE(viewsOf(b).empty());
    EXPECT_FALSE(viewsOf(a).empty());
    EXPECT_TRUE(u->isvalid(PS_DISP, CV_PRINTPATHS, 0));
}

TEST_F(UnionGather, SimplifiedEndCutsAreThePointwiseFartherOrNearer)
{
    JointWindow* m1 = newMiter();
    JointWindow* m2 = newMiter();
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m2, nullptr);
    m1->setName("M1", 0);
    m2->setName("M2", 0);
    m2->paramS("Theta", "120", 0);
    u = newUnion();
    ASSERT_NE(u, nullptr);
    setCount(u, 2);
    setBlock(u, 0, "M1", "pipe");
    setBlock(u, 1, "M2", "pipe", "0.5", "30", "0");
    u->paramS("Simplify", "1", 0);
    u->proc(u->hwndDialog, WM_USER_INITDLL, 0, 0);
    tubrix_test::pump();
    gather();
    // No block joint's own line is shown: the end cuts went into the union's lines.
    EXPECT_TRUE(viewsOf(m1).empty());
    EXPECT_TRUE(viewsOf(m2).empty());

    // The sources moved as each block says, recomputed from their own lines.
    const float arc = static_cast<float>(30.0 / 180.0 * PI * 6.0 / 2.0);
    struct Source {
        JointWindow* joint;
        float shift, roll;
    };
    const Source sources[] = {{m1, 0.0f, 0.0f}, {m2, 0.5f, arc}};
    const float circumference = static_cast<float>(PI * 6.0);
    int checked = 0;
    for (TemplateView* target : u->paths.viewGroup(0)) {
        if (target->pathSet != &u->paths || target->lineId < 256)
            continue;
        const int e = target->lineId - 256;
        const CutPath* merged = target->path(PS_DISP);
        ASSERT_NE(merged, nullptr);
        // The moved source lines of the same line role.
        std::vector<CutPath*> moved;
        std::vector<std::unique_ptr<CutPath>> keep;
        for (const Source& s : sources) {
            for (TemplateView* v : s.joint->paths.viewGroup(0)) {
                if (v->lineRole != target->lineRole || (v->flags & VIEW_NO_MEAN_LENGTH))
                    continue;
                const CutPath* line = v->path(PS_DISP);
                if (!line || line->count() < 3)
                    continue;
                auto copy = std::make_unique<CutPath>();
                for (const CutPoint* p : line->points) {
                    CutPoint q = *p;
                    q.x += s.shift;
                    q.y += s.roll;
                    if (q.y > circumference / 2)
                        q.y -= circumference;
                    copy->push(&q);
                }
                moved.push_back(copy.get());
                keep.push_back(std::move(copy));
            }
        }
        ASSERT_EQ(moved.size(), 2u);
        for (const CutPoint* p : merged->points) {
            if (std::fabs(p->y) > circumference / 2 - 0.2f)
                continue;  // near the seam the lines are closed off
            float x0 = 0.0f, x1 = 0.0f;
            if (!xAt(*moved[0], p->y, &x0) || !xAt(*moved[1], p->y, &x1))
                continue;
            const float want = e == 0 ? std::fmax(x0, x1) : std::fmin(x0, x1);
            EXPECT_NEAR(p->x, want, 2e-2) << "y " << p->y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

TEST_F(UnionGather, SimplifyLeavesHolesAsMovedViews)
{
    twoBranches("1", "0");
    gather();
    auto holes = [this](JointWindow* source) {
        int n = 0;
        for (TemplateView* v : viewsOf(source))
            n += v->path(PS_DISP) && v->path(PS_DISP)->kind == PM_HOLECUT;
        return n;
    };
    const int holesA = holes(a), holesB = holes(b);
    ASSERT_GT(holesA, 0);
    ASSERT_GT(holesB, 0);
    u->paramS("Simplify", "1", 0);
    gather();
    EXPECT_EQ(holes(a), holesA);
    EXPECT_EQ(holes(b), holesB);
    // Nothing but holes was shown of the headers, so nothing was merged.
    for (TemplateView* v : u->paths.viewGroup(0))
        EXPECT_NE(v->pathSet, &u->paths);
}
