// Which node lines are shown, printed and rendered: the views of each
// component's print group and render rows by bevel keyword, the second
// declaration that does nothing, and "Nothing to Display".
#include <string>
#include <utility>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "node_geometry_fixture.h"

namespace {

class NodeDeclareTest : public NodeGeometryTest {
protected:
    // Branch 2 ends on branch 1 above the header: branch 1 carries its hole,
    // the header only branch 1's (the header's end of branch 2 is an error
    // of that end alone).
    void makeTruss(const char* primary, const char* secondary)
    {
        makeNode(0, {{5, 0.5}, {1, 0.1, 90}, {0.5, 0.05, 45, -4}});
        set("PrimaryBevel", primary);
        set("SecondaryBevel", secondary);
        refresh();
        joint->pathsFor(-1, PS_DISP);
    }
    void declare(int set = PS_DISP)
    {
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, set);
    }
    // Each view as "e<end> r<role> k<kind> p<inside mark> f<flags>".
    static std::vector<std::string> describe(const PathSet::ViewList& views)
    {
        std::vector<std::string> out;
        for (const TemplateView* v : views) {
            std::string text = "e";
            for (const auto& [key, value] : {std::pair<const char*, int>{"", v->end}, {" r", v->lineRole},
                                             {" k", v->lineKind}, {" p", v->pen}, {" f", v->flags}}) {
                text += key;
                text += std::to_string(value);
            }
            out.push_back(text);
        }
        return out;
    }
    std::vector<std::string> group(int c) { return describe(joint->paths.viewGroup(c)); }
    int nothingToDisplay() const
    {
        int n = 0;
        for (const Message& m : joint->messages.messages)
            n += m.code == 0x8000 && m.text == "Nothing to Display";
        return n;
    }
};

using Views = std::vector<std::string>;

}  // namespace

TEST_F(NodeDeclareTest, BevelCutHolesShowBothLinesAndTheEndCutFollowsItsComponent)
{
    makeTruss("bevelcut", "perpcut");
    ASSERT_EQ(joint->messages.find(0, 1, 5), (2 << 8) | 1) << "the header's end of branch 2 has its error";
    declare();
    EXPECT_EQ(group(0), (Views{"e0 r1 k1 p1 f0", "e0 r0 k0 p0 f1"}));
    // Branch 1 has a bevel-cut hole: its end cut shows as two views of the combined line.
    EXPECT_EQ(group(1), (Views{"e0 r1 k2 p1 f0", "e0 r0 k2 p0 f1", "e1 r1 k1 p1 f0", "e1 r0 k0 p0 f1"}));
    EXPECT_EQ(group(2), (Views{"e0 r2 k2 p0 f1"}));
    for (const TemplateView* v : joint->paths.viewGroup(1)) {
        EXPECT_EQ(v->lineId, v->end * 256 + 1);
        EXPECT_STREQ(v->units, "in");
        EXPECT_EQ(v->userValue, v->end == 0 ? PM_ENDCUT : PM_HOLECUT);
        EXPECT_EQ(v->pathSet, &joint->paths);
    }
}

TEST_F(NodeDeclareTest, PerpendicularCutsGiveOneViewPerLineAndNoCutHolesNone)
{
    makeTruss("perpcut", "perpcut");
    declare();
    EXPECT_EQ(group(0), (Views{"e0 r2 k2 p0 f1"}));
    EXPECT_EQ(group(1), (Views{"e0 r2 k2 p0 f1", "e1 r2 k2 p0 f1"}));
    EXPECT_EQ(group(2), (Views{"e0 r2 k2 p0 f1"}));

    makeTruss("none", "bevelcut");
    declare();
    EXPECT_TRUE(group(0).empty());
    EXPECT_EQ(group(1), (Views{"e0 r1 k1 p1 f0", "e0 r0 k0 p0 f1"}));
    EXPECT_EQ(group(2), (Views{"e0 r1 k1 p1 f0", "e0 r0 k0 p0 f1"}));
}

TEST_F(NodeDeclareTest, RenderRowsComeWithTheDisplaySetOnlyWhileNoErrorIsListed)
{
    // One branch: no error anywhere.
    makeNode(0, {{5, 0.5}, {2, 0.2, 60}});
    set("SecondaryBevel", "perpcut");
    refresh();
    ASSERT_EQ(joint->pathsFor(-1, PS_DISP), 0);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    EXPECT_EQ(describe(joint->paths.rowViews(0, 0)), (Views{"e0 r0 k0 p0 f1"}));
    EXPECT_EQ(describe(joint->paths.rowViews(1, 0)), (Views{"e0 r1 k1 p1 f0"}));
    EXPECT_EQ(describe(joint->paths.rowViews(0, 1)), (Views{"e0 r0 k2 p0 f1"}));
    EXPECT_EQ(describe(joint->paths.rowViews(1, 1)), (Views{"e0 r1 k2 p1 f0"}));
    EXPECT_EQ(group(1), (Views{"e0 r2 k2 p0 f1"})) << "the display set's print views come along";
    EXPECT_EQ(nothingToDisplay(), 0);

    // The header's end of branch 2, which misses it, is left out of its rows.
    makeTruss("bevelcut", "bevelcut");
    declare();
    EXPECT_EQ(describe(joint->paths.rowViews(0, 0)), (Views{"e0 r0 k0 p0 f1"}));
    EXPECT_EQ(describe(joint->paths.rowViews(0, 1)), (Views{"e0 r0 k0 p0 f1", "e1 r0 k0 p0 f1"}));

    // With an error anywhere, no render view; the other print views stay.
    joint->invalidate(PS_DISP, CV_PRINTPATHS, -1);
    joint->invalidate(PS_DISP, CV_RENDERPATHS, -1);
    joint->messages.add(0x8003, "branch 2 as a whole");
    declare();
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(joint->paths.rowViews(0, c).empty()) << c;
        EXPECT_TRUE(joint->paths.rowViews(1, c).empty()) << c;
    }
    EXPECT_FALSE(group(1).empty());
    EXPECT_TRUE(group(2).empty());
    EXPECT_EQ(nothingToDisplay(), 0);
}

TEST_F(NodeDeclareTest, NothingToDisplayWhenNoLineIsRenderedWithoutAnError)
{
    // A lone header: no ends at all, and no error.
    makeNode(0, {{5, 0.5}});
    joint->messages.clear();
    declare();
    EXPECT_TRUE(group(0).empty());
    EXPECT_EQ(nothingToDisplay(), 1);

    joint->invalidate(PS_DISP, CV_ALL, -1);
    joint->messages.clear();
    joint->messages.add(0x8001, "the header as a whole");
    declare();
    EXPECT_EQ(nothingToDisplay(), 0);
}

TEST_F(NodeDeclareTest, ASecondDeclarationDoesNothingUntilAChange)
{
    makeTruss("bevelcut", "perpcut");
    joint->pathsFor(-1, PS_PRINT);
    declare(PS_PRINT);
    const Views first = group(1);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 2));
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, 2));
    const TemplateView* kept = joint->paths.viewGroup(1).front();
    declare(PS_PRINT);
    EXPECT_EQ(joint->paths.viewGroup(1).front(), kept) << "the views were not made again";

    // A change drops both kinds; the next declaration makes every group again.
    set("SecondaryBevel", "bevelcut");
    joint->invalidate(PS_PRINT, CV_ALL, -1);
    joint->invalidate(PS_DISP, CV_ALL, -1);
    refresh();
    joint->pathsFor(-1, PS_PRINT);
    declare(PS_PRINT);
    EXPECT_EQ(group(1), (Views{"e0 r1 k1 p1 f0", "e0 r0 k0 p0 f1", "e1 r1 k1 p1 f0", "e1 r0 k0 p0 f1"}));
    EXPECT_EQ(group(2), (Views{"e0 r1 k1 p1 f0", "e0 r0 k0 p0 f1"}));
}
