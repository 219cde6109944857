// The automation joint's runs over a miter: "go" steps one parameter from
// its start to its end, "matrix" steps every varying row nested like an
// odometer; each value reaches the miter's dialog and the miter recomputes.
#include "debug_fixture.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "app/params/param.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/assembly/debug.h"
#include "modules/pipe/miter.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

namespace {

class DebugRuns : public DebugTest {
protected:
    // A miter with two further real parameters (rows 3 and 4 after MainOD,
    // MainThick and Theta) and an automation joint that took it as its base.
    void SetUp() override
    {
        DebugTest::SetUp();
        miter = newMiter();
        ASSERT_NE(miter, nullptr);
        miter->paramMap.add(new Param("X_1", -1, "7", PV_REAL, CK_NONE, 0));
        miter->paramMap.add(new Param("X_2", -1, "9", PV_REAL, CK_NONE, 0));
        debug = newDebug();
        ASSERT_NE(debug, nullptr);
        tubrix_test::pump();
        ASSERT_STREQ(debug->getS("Joint_0"), "Miter Joint");
        ASSERT_EQ(debug->getI("JointCount"), 5);
    }

    void range(int row, const char* start, const char* end)
    {
        type(debug, DEBUG_ID_START + row, start);
        type(debug, DEBUG_ID_END + row, end);
    }
    // Typed as the user does; a negative count is set directly.
    void steps(const char* count)
    {
        if (count[0] == '-')
            debug->paramS("StepMax", count, 0);
        else
            type(debug, DEBUG_IDC_STEPS, count);
        ASSERT_STREQ(debug->getS("StepMax"), count);
    }
    std::string value(const char* name) { return miter->getS(name); }
    std::pair<std::string, std::string> pair() { return {value("X_1"), value("X_2")}; }

    JointWindow* miter = nullptr;
    JointWindow* debug = nullptr;
};

constexpr int WALL_ROW = 1, X1_ROW = 3, X2_ROW = 4;

}  // namespace

TEST_F(DebugRuns, GoStepsOneParameterThroughItsRangeAndTheMiterFollows)
{
    range(WALL_ROW, "1", "2");
    ASSERT_STREQ(debug->getS("RangeStart_1"), "1");
    ASSERT_STREQ(debug->getS("RangeEnd_1"), "2");
    click(debug, DEBUG_ID_GO + WALL_ROW);
    // The start at once, shown in the miter's own dialog.
    EXPECT_EQ(value("MainThick"), "1");
    EXPECT_EQ(controlText(miter, MITER_IDC_WALL), "1");

    const char* values[] = {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2"};
    for (int step = 0; step <= 10; ++step) {
        SCOPED_TRACE(step);
        tubrix_test::advance(step == 0 ? 200 : 199);  // 200 ms a tick with the 1 ms below
        EXPECT_EQ(value("MainThick"), values[step]);
        EXPECT_EQ(controlText(miter, MITER_IDC_WALL), values[step]);
        EXPECT_EQ(statusText(), "step:" + std::to_string(step));
        // The lines follow the value: the inside line lies on the bore.
        ASSERT_EQ(miter->pathsFor(0, PS_DISP), 0);
        const double bore = 3.0 - std::stod(values[step]);
        for (const CutPoint* p : miter->paths.cutLine(PS_DISP, 0, 0, 1)->points)
            EXPECT_NEAR(std::hypot(p->x, p->y), bore, 1e-4);
        // Its template, unrolled on the outside radius 3: at arc s it lies
        // at bore cos(s / 3) cot(60 deg) along the axis.
        const CutPath* flat = miter->paths.templatePath(PS_DISP, 0, 0, 1);
        ASSERT_GE(flat->count(), 25);
        for (const CutPoint* p : flat->points)
            EXPECT_NEAR(p->x, bore * std::cos(p->y / 3.0) / std::sqrt(3.0), 1e-4);
        // ...and the miter's recompute timer runs 1 ms after the write.
        EXPECT_TRUE(miter->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
        tubrix_test::advance(1);
        tubrix_test::pump();
        EXPECT_FALSE(miter->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    }
    // The twelfth tick ends the run: nothing is written after it.
    miter->paramS("MainThick", "0.75", 0);
    tubrix_test::advance(2000);
    EXPECT_EQ(value("MainThick"), "0.75");
    EXPECT_EQ(debug->getI("Step"), 11);
}

TEST_F(DebugRuns, MatrixNestsTheVaryingRowsLikeAnOdometer)
{
    range(X1_ROW, "0", "1");
    range(X2_ROW, "0", "1");
    steps("2");
    click(debug, DEBUG_IDC_MATRIX);
    // Nothing is written at the start.
    EXPECT_EQ(pair(), (std::pair<std::string, std::string>{"7", "9"}));
    const std::vector<std::pair<std::string, std::string>> ticks = {
        {"0.5", "9"}, {"1", "9"},     {"0", "0.5"}, {"0.5", "0.5"}, {"1", "0.5"},
        {"0", "1"},   {"0.5", "1"},   {"1", "1"},   {"0", "0"},     {"0.5", "0"},
    };
    for (size_t i = 0; i < ticks.size(); ++i) {
        tubrix_test::advance(200);
        EXPECT_EQ(pair(), ticks[i]) << "tick " << i + 1;
    }
    // Rows whose start is their end were never stepped.
    EXPECT_EQ(value("MainOD"), "6");
    EXPECT_EQ(value("Theta"), "120");
    // "X" stops the run.
    notify(debug, DEBUG_IDC_STOP, 0);
    tubrix_test::advance(2000);
    EXPECT_EQ(pair(), (std::pair<std::string, std::string>{"0.5", "0"}));
}

// Every row of StepMax steps ends on its end after StepMax steps, then is
// reset: the text round-trip of the positions never carries it past the end.
TEST_F(DebugRuns, ARangeRowEndsExactlyOnItsEnd)
{
    struct Case {
        const char* steps;
        std::vector<std::string> positions;  // then the reset to "0"
    };
    const Case cases[] = {
        {"3", {"0.333333", "0.666666", "1"}},
        {"4", {"0.25", "0.5", "0.75", "1"}},
        {"5", {"0.2", "0.4", "0.6", "0.8", "1"}},
        {"7", {"0.142857", "0.285714", "0.428571", "0.571428", "0.714285", "0.857142", "1"}},
        {"8", {"0.125", "0.25", "0.375", "0.5", "0.625", "0.75", "0.875", "1"}},
        {"10", {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
    };
    range(X1_ROW, "0", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        steps(c.steps);
        click(debug, DEBUG_IDC_MATRIX);
        std::vector<std::string> seen;
        for (size_t i = 0; i <= c.positions.size(); ++i) {
            tubrix_test::advance(200);
            seen.push_back(value("X_1"));
        }
        std::vector<std::string> want = c.positions;
        want.push_back("0");
        EXPECT_EQ(seen, want);
        notify(debug, DEBUG_IDC_STOP, 0);
    }
}

TEST_F(DebugRuns, ADescendingRowResetsToItsStartWithACarry)
{
    range(X1_ROW, "1", "0");
    range(X2_ROW, "0", "1");
    steps("2");
    click(debug, DEBUG_IDC_MATRIX);
    const std::vector<std::pair<std::string, std::string>> ticks = {{"0.5", "9"}, {"0", "9"}, {"1", "0.5"}};
    for (size_t i = 0; i < ticks.size(); ++i) {
        tubrix_test::advance(200);
        EXPECT_EQ(pair(), ticks[i]) << "tick " << i + 1;
    }
}

TEST_F(DebugRuns, WithNoVaryingRowARangeTickDoesNothing)
{
    click(debug, DEBUG_IDC_MATRIX);
    tubrix_test::advance(1000);
    EXPECT_EQ(pair(), (std::pair<std::string, std::string>{"7", "9"}));
    EXPECT_EQ(value("MainOD"), "6");
}

// A step count below 1 would divide by zero or never end: no run starts,
// and a run whose count falls below 1 stops without writing.
TEST_F(DebugRuns, AStepCountBelowOneStartsNoRun)
{
    range(X1_ROW, "0", "1");  // the range run's first varying row
    range(X2_ROW, "1", "2");  // driven by "go"
    for (const char* count : {"0", "-3"}) {
        SCOPED_TRACE(count);
        steps(count);
        click(debug, DEBUG_ID_GO + X2_ROW);
        click(debug, DEBUG_IDC_MATRIX);
        tubrix_test::advance(1000);
        EXPECT_EQ(pair(), (std::pair<std::string, std::string>{"7", "9"}));
        EXPECT_EQ(debug->getI("Step"), 0);
    }

    steps("10");
    click(debug, DEBUG_ID_GO + X2_ROW);
    click(debug, DEBUG_IDC_MATRIX);
    tubrix_test::advance(200);
    ASSERT_EQ(pair(), (std::pair<std::string, std::string>{"0.1", "1"}));
    for (const char* count : {"0", "-1"}) {
        SCOPED_TRACE(count);
        steps(count);
        tubrix_test::advance(1000);
        EXPECT_EQ(pair(), (std::pair<std::string, std::string>{"0.1", "1"}));
    }
    // The timers are gone: a good count again starts nothing by itself.
    steps("10");
    tubrix_test::advance(1000);
    EXPECT_EQ(pair(), (std::pair<std::string, std::string>{"0.1", "1"}));
}

TEST_F(DebugRuns, ALabelNamingNoParameterWritesNothing)
{
    range(WALL_ROW, "1", "2");
    SetDlgItemTextA(debug->hwndDialog, DEBUG_ID_LABEL + WALL_ROW, "Displaced");
    click(debug, DEBUG_ID_GO + WALL_ROW);
    tubrix_test::advance(400);
    EXPECT_EQ(value("MainThick"), "0.5");
    EXPECT_EQ(miter->param("Displaced"), nullptr);
    EXPECT_EQ(debug->getI("Step"), 2);
}
