// The eccentric reducer's checks: every check runs, in order, each message
// once; a quiet request answers alike and posts nothing; the host then
// refuses the lines of a refused reducer.
#include "eccrdcr_fixture.h"

#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"

namespace {

using EccrdcrValidation = EccrdcrTest;

constexpr const char* RUN = "Run must be positive.";
constexpr const char* WALL = "Wall must be positive.";
constexpr const char* DIAMETERS = "All Diameters must be larger than twice the Reducer Wall thickness";

std::vector<std::string> texts(JointWindow* joint)
{
    std::vector<std::string> out;
    for (const Message& m : joint->messages.messages) {
        EXPECT_EQ(m.code, ML_ERROR_ALL) << m.text;
        out.push_back(m.text);
    }
    return out;
}

TEST_F(EccrdcrValidation, EachFailingCheckPostsItsTextInOrder)
{
    struct Case {
        const char *run, *wall, *od, *od2;
        std::vector<std::string> messages;
    } cases[] = {
        {"6", "0.5", "3", "5", {}},
        {"0", "0.5", "3", "5", {RUN}},
        {"-1", "0.5", "3", "5", {RUN}},
        {"0.001", "0.5", "3", "5", {}},
        {"6", "0", "3", "5", {}},  // the mid-wall circles are the outside ones
        {"6", "-0.1", "3", "5", {WALL}},
        {"6", "1.5", "3", "5", {DIAMETERS}},  // exactly half the first diameter
        {"6", "2.5", "8", "5", {DIAMETERS}},  // exactly half the second
        {"6", "3", "3", "5", {DIAMETERS}},    // both: one message
        {"0", "-0.1", "3", "5", {RUN, WALL}},
        {"-2", "-9", "30", "5", {RUN, WALL}},
        {"6", "-9", "-20", "5", {WALL, DIAMETERS}},  // a negative diameter is below any wall
        {"0", "4", "3", "5", {RUN, DIAMETERS}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("run ") + c.run + " wall " + c.wall + " od " + c.od + "/" + c.od2;
        set("Run", c.run);
        set("MainThick", c.wall);
        set("MainOD", c.od);
        set("MainOD2", c.od2);
        joint->messages.clear();
        const int expected = c.messages.empty() ? 0 : ML_ERROR_ALL;
        EXPECT_EQ(eccrdcr_validate(joint, VALIDATE_QUIET), expected) << what;
        EXPECT_TRUE(joint->messages.messages.empty()) << what;
        EXPECT_EQ(eccrdcr_validate(joint, 0), expected) << what;
        EXPECT_EQ(eccrdcr_validate(joint, 0), expected) << what;  // kept once
        EXPECT_EQ(texts(joint), c.messages) << what;
    }
}

TEST_F(EccrdcrValidation, TheHostDrawsNothingOfARefusedReducer)
{
    set("Run", "0");
    EXPECT_NE(pull(), 0);
    EXPECT_EQ(outline()->count(), 0);
    EXPECT_EQ(texts(joint), std::vector<std::string>{RUN});
    set("Run", "6");
    EXPECT_EQ(pull(), 0);
    EXPECT_GT(outline()->count(), 0);
}

}  // namespace
