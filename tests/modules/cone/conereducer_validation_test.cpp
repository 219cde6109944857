// The reducer's validation: what would give no geometry (a run of zero,
// diameters of zero, walls as thick as their pipes, text for a number) is
// refused with its own message, and nothing is posted when asked quietly.
#include "conereducer_fixture.h"

#include <string>
#include <vector>

#include "app/host/module_messages.h"

namespace {

using ConereducerValidation = ConereducerTest;

constexpr const char* RUN = "Run must be more than zero.";
constexpr const char* OD1 = "Pipe1 OD must be more than zero.";
constexpr const char* OD2 = "Pipe2 OD must be more than zero.";
constexpr const char* WALL1 = "Pipe1 Wall must be at least zero and less than half the Pipe1 OD.";
constexpr const char* WALL2 = "Pipe2 Wall must be at least zero and less than half the Pipe2 OD.";
constexpr const char* CONE = "Reducer Wall must be at least zero and less than half the smaller OD.";
constexpr const char* NO_INSIDE =
    "The cone has no inside where it meets Pipe1: try a thinner Reducer Wall, a longer Run or another Set or Roll.";

std::vector<std::string> texts(JointWindow* joint)
{
    std::vector<std::string> out;
    for (const Message& m : joint->messages.messages) {
        EXPECT_EQ(m.code, ML_ERROR_ALL) << m.text;
        out.push_back(m.text);
    }
    return out;
}

TEST_F(ConereducerValidation, EachFailingCheckPostsItsTextInOrder)
{
    struct Case {
        const char* name;
        const char* value;
        std::vector<std::string> messages;
    } cases[] = {
        {"Run", "2", {}},
        {"Run", "0", {RUN}},
        {"Run", "-1", {RUN}},
        {"Set", "abc", {"Set must be a number."}},
        {"Roll", "3", {}},  // an offset larger than the pipes is still a reducer
        {"Pipe1OD", "0", {OD1, WALL1, CONE}},
        {"Pipe2OD", "-4", {OD2, WALL2, CONE}},
        {"Pipe1Thick", "1", {WALL1}},  // exactly half
        {"Pipe1Thick", "-0.1", {WALL1}},
        {"Pipe2Thick", "0", {}},
        {"ConeThick", "1", {CONE}},  // half the smaller end
        {"ConeThick", "0.99", {NO_INSIDE}},  // below half, but nothing left inside at pipe 1
        {"ConeThick", "0.85", {}},
        {"E0T", "x", {"E0T must be a number."}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.name) + " " + c.value;
        const std::string old = joint->getS(c.name);
        set(c.name, c.value);
        joint->messages.clear();
        const int expected = c.messages.empty() ? 0 : ML_ERROR_ALL;
        EXPECT_EQ(conereducer_validate(joint, VALIDATE_QUIET), expected) << what;
        EXPECT_TRUE(joint->messages.messages.empty()) << what;
        EXPECT_EQ(conereducer_validate(joint, 0), expected) << what;
        EXPECT_EQ(texts(joint), c.messages) << what;
        set(c.name, old.c_str());
    }
}

TEST_F(ConereducerValidation, ARefusedReducerDrawsNothing)
{
    set("Run", "0");
    EXPECT_NE(pull(), 0);
    EXPECT_EQ(cut(0, 0, 0)->count(), 0);
}

}  // namespace
