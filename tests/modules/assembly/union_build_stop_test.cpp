// A union's 3D build stopped anywhere (in the union's own work or in the
// lines of a joint it gathers) leaves nothing half done in any joint the
// build touched: built again afterwards, the union's and the gathered
// joints' lines, views, messages and model are bit for bit those of a build
// that was never stopped.
#include "support/build_stop_marks.h"
#include "union_fixture.h"

#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/build_watch.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "model3d/scene_model.h"
#include "modules/assembly/union.h"
#include "platform/testing/harness.h"

namespace {

using tubrix_test::buildPolls;
using tubrix_test::buildStopAt;
using tubrix_test::countBuildPolls;
using tubrix_test::stopBuildAtTheMark;

// Every value a build leaves in one joint, byte for byte, and the views of
// its print group and render rows with the store they name.
void addLeftBehind(std::vector<std::string>& out, JointWindow* joint, const std::vector<JointWindow*>& all)
{
    auto add = [&](const char* what, const void* bytes, size_t size) {
        out.push_back(what + std::string(static_cast<const char*>(bytes), size));
    };
    auto storeOf = [&](const PathSet* set) {
        for (size_t i = 0; i < all.size(); ++i)
            if (&all[i]->paths == set)
                return static_cast<int>(i);
        return -1;
    };
    auto addViews = [&](const char* what, const PathSet::ViewList& views) {
        for (const TemplateView* v : views) {
            const int fields[] = {storeOf(v->pathSet), v->component, v->lineKind, v->end, v->lineRole,
                                  v->pen,           v->flags,     v->lineId,   v->flip};
            add(what, fields, sizeof fields);
            const float placed[] = {v->axialShift, v->roll};
            add(what, placed, sizeof placed);
        }
    };
    tubrix_test::appendLeftBehind(out, joint, 3, 2);
    for (int c = 0; c < 3; ++c) {
        addViews("print view", joint->paths.viewGroup(c));
        addViews("render view 0", joint->paths.rowViews(0, c));
        addViews("render view 1", joint->paths.rowViews(1, c));
    }
}

// One joint's display-set lines and views by component, and its messages.
struct Built {
    std::vector<std::string> cut[3], templates[3], views[3], messages;
};

Built builtOf(JointWindow* joint, const std::vector<JointWindow*>& all)
{
    Built b;
    for (int c = 0; c < 3; ++c) {
        auto add = [](std::vector<std::string>& out, const CutPath* line) {
            if (line)
                for (const CutPoint* p : line->points)
                    out.push_back(std::string(reinterpret_cast<const char*>(p), sizeof(CutPoint)));
        };
        for (int e = 0; e < 2; ++e) {
            for (int kind = 0; kind < 2; ++kind)
                add(b.cut[c], joint->paths.cutLine(PS_DISP, c, e, kind));
            for (int kind : {0, 1, 2, 3})
                add(b.templates[c], joint->paths.templatePath(PS_DISP, c, e, kind));
        }
    }
    std::vector<std::string> all3;
    addLeftBehind(all3, joint, all);
    for (const std::string& s : all3)
        if (s.rfind("print view", 0) == 0 || s.rfind("render view", 0) == 0)
            b.views[0].push_back(s);
    for (const Message& m : joint->messages.messages)
        b.messages.push_back(std::to_string(m.code) + " " + m.text);
    return b;
}

// What of the joint a stop left half done: a line flagged valid that is not
// the whole build's, one flagged not valid that still holds points, views or
// messages that are neither none nor the whole build's.
std::string halfDone(JointWindow* joint, const Built& now, const Built& whole)
{
    std::string out;
    for (int c = 0; c < 3; ++c) {
        const bool cut = joint->isvalid(PS_DISP, CV_CUTPATHS, c), templates = joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, c);
        if (cut ? now.cut[c] != whole.cut[c] : !now.cut[c].empty())
            out += " cut lines of " + std::to_string(c);
        if (templates ? now.templates[c] != whole.templates[c] : !now.templates[c].empty())
            out += " template lines of " + std::to_string(c);
    }
    if (!now.views[0].empty() && now.views[0] != whole.views[0])
        out += " views";
    if (!now.messages.empty() && now.messages != whole.messages)
        out += " messages";
    return out;
}

class UnionBuildStop : public UnionTest {
protected:
    void SetUp() override
    {
        UnionTest::SetUp();
        a = newBranch();
        b = newBranch();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->setName("A", 0);
        b->setName("B", 0);
        b->paramS("BranchOD", "2", 0);
        u = newUnion();
        ASSERT_NE(u, nullptr);
        setCount(u, 3);
        setBlock(u, 0, "A", "header");
        setBlock(u, 1, "B", "header", "3", "180");
        setBlock(u, 2, "B", "header", "-2", "45", "1");
        tubrix_test::advance(1000);
        tubrix_test::pump();
    }
    void TearDown() override
    {
        buildwatch_setquestion(nullptr);
        UnionTest::TearDown();
    }
    // Every joint as a change would leave it: nothing built.
    void dropEverything()
    {
        for (JointWindow* j : {a, b, u})
            j->invalidate(PS_DISP, CV_ALL, -1);
    }
    std::vector<std::string> leftBehind()
    {
        std::vector<std::string> out;
        for (JointWindow* j : {u, a, b}) {
            out.push_back("joint " + std::string(j->getS("JointName")));
            addLeftBehind(out, j, {u, a, b});
        }
        return out;
    }
    JointWindow* a = nullptr;
    JointWindow* b = nullptr;
    JointWindow* u = nullptr;
};

}  // namespace

TEST_F(UnionBuildStop, AStopAnywhereLeavesNothingHalfDoneInAnyJoint)
{
    dropEverything();
    buildwatch_setquestion(countBuildPolls);
    buildPolls = 0;
    ASSERT_TRUE(u->buildFor3D());
    const int total = buildPolls;
    const std::vector<std::string> whole = leftBehind();
    const Built wholeA = builtOf(a, {u, a, b}), wholeB = builtOf(b, {u, a, b});
    dropEverything();
    ASSERT_TRUE(u->buildFor3D());
    ASSERT_TRUE(leftBehind() == whole) << "a build is not repeatable";
    ASSERT_FALSE(u->scene.parts.empty());
    ASSERT_FALSE(a->paths.viewGroup(1).empty() && a->paths.viewGroup(0).empty());
    ASSERT_GT(total, 1000);

    for (int mark = 1; mark < total; mark += (mark < 1400 ? 37 : 2311)) {
        SCOPED_TRACE(mark);
        dropEverything();
        buildPolls = 0;
        buildStopAt = mark;
        buildwatch_setquestion(stopBuildAtTheMark);
        EXPECT_FALSE(u->buildFor3D());
        EXPECT_TRUE(u->buildStopped);
        EXPECT_TRUE(u->scene.parts.empty());
        EXPECT_FALSE(u->isvalid(PS_DISP, CV_MODEL3D, 0));
        // Every line of a gathered joint is left whole or not begun.
        EXPECT_EQ(halfDone(a, builtOf(a, {u, a, b}), wholeA), "") << "A";
        EXPECT_EQ(halfDone(b, builtOf(b, {u, a, b}), wholeB), "") << "B";

        u->buildStopped = false;  // a tab chosen
        buildwatch_setquestion(countBuildPolls);
        buildPolls = 0;
        EXPECT_TRUE(u->buildFor3D());
        EXPECT_TRUE(leftBehind() == whole) << "what the stopped build left differs";
    }
}

// A stop while the union gathers (here in the lines of a joint it names,
// dropped since) leaves the union able to gather again, and the next
// gathering lays every block as one never stopped.
TEST_F(UnionBuildStop, AStopWhileGatheringLeavesTheUnionAbleToGather)
{
    dropEverything();
    ASSERT_TRUE(u->buildFor3D());
    const std::vector<std::string> whole = leftBehind();
    int views = 0;
    for (TemplateView* v : u->paths.viewGroup(0))
        views += v->pathSet == &b->paths;
    ASSERT_GT(views, 0);

    b->invalidate(PS_DISP, CV_ALL, -1);  // the union's gathering pulls B's lines again
    buildPolls = 0;
    buildStopAt = 5;
    buildwatch_setquestion(stopBuildAtTheMark);
    bool stopped = false;
    try {
        BuildWatch watch;
        u->proc(u->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    } catch (const BuildStopped&) {
        stopped = true;
    }
    ASSERT_TRUE(stopped) << "the gathering was not stopped in B's lines";
    EXPECT_FALSE(u->isvalid(PS_DISP, CV_PRINTPATHS, 0));
    EXPECT_FALSE(b->isvalid(PS_DISP, CV_CUTPATHS, 0));

    buildwatch_setquestion(nullptr);
    u->invalidate(PS_DISP, CV_ALL, -1);
    EXPECT_TRUE(u->buildFor3D());
    EXPECT_TRUE(leftBehind() == whole) << "the union gathered otherwise after the stop";
}
