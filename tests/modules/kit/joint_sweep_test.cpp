// Every joint class with each length and angle parameter, alone and in
// pairs, set to values a user can type (none, negative, tiny, huge, not a
// number, infinite, just past a limit its validation names): a joint that
// validates must end its lines in time and draw a possible template.
#include "joint_sweep.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "app/params/param.h"
#include "geometry/path_set.h"
#include "modules/assembly/union.h"
#include "platform/testing/harness.h"
#include "shell/frame_window.h"
#include "support/module_fixture.h"
#include "support/thread_cpu_time.h"

namespace {

// Ends the run with the case's name when one case has not ended in time:
// a hang is a fault the test cannot otherwise report. Time is the CPU time
// of the thread that runs the cases, which a busy machine does not stretch;
// a case blocked without using any is caught by a wall bound many times
// wider.
class Watchdog {
public:
    Watchdog() : watched_(pthread_self()), thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void arm(std::string label)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        label_ = std::move(label);
        ++serial_;
        armed_ = true;
        cpuStart_ = tubrix_test::thread_cpu_seconds(watched_);
        wallStart_ = std::chrono::steady_clock::now();
        wake_.notify_all();
    }
    void disarm()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = false;
        wake_.notify_all();
    }

private:
    static constexpr double kWallFactor = 20;

    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_) {
            if (!armed_) {
                wake_.wait(lock);
                continue;
            }
            const unsigned long serial = serial_;
            if (wake_.wait_for(lock, std::chrono::milliseconds(250),
                               [&] { return done_ || !armed_ || serial_ != serial; }))
                continue;
            const double cpu = tubrix_test::thread_cpu_seconds(watched_) - cpuStart_;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
            if (cpu > tubrix_test::HANG_CPU_SECONDS || wall > kWallFactor * tubrix_test::HANG_CPU_SECONDS) {
                std::fprintf(stderr, "did not end within %.0f s of CPU time (%.0f s used, %.0f s passed): %s\n",
                             tubrix_test::HANG_CPU_SECONDS, cpu, wall, label_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    pthread_t watched_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string label_;
    unsigned long serial_ = 0;
    bool armed_ = false;
    bool done_ = false;
    double cpuStart_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
    std::thread thread_;
};

// What a user may type into a number field.
const char* const VALUES[] = {"0", "-1", "1e-6", "1e12", "nan", "inf", "1e39", "-1e39"};
// What a pair of lengths is set to together.
const char* const PAIR_VALUES[] = {"0", "1e-6", "1e12"};

constexpr int MITER_MENU_INDEX = 11;

std::string messagesOf(JointWindow* joint)
{
    std::string out;
    for (const Message& m : joint->messages.messages)
        out += m.text + "; ";
    return out;
}

class Sweep : public ModuleTest, public ::testing::WithParamInterface<SweepClass> {
protected:
    void TearDown() override
    {
        if (hosted)
            std::erase(joints, hosted.get());
        hosted.reset();
        ModuleTest::TearDown();
    }

    JointWindow* make(const SweepClass& c)
    {
        const std::string name = c.name;
        const int index = c.row ? addModule(c.row()) : c.menuIndex;
        if (name == "coneinterference") {
            // Made only under a host joint, whose dialog it answers through.
            JointWindow* host = newJoint(MITER_MENU_INDEX);
            hosted = std::make_unique<JointWindow>(index, host);
            joints.push_back(hosted.get());
            return hosted.get();
        }
        std::vector<JointWindow*> gathered;
        if (name == "union")
            for (const char* n : {"A", "B"}) {
                gathered.push_back(newJoint(MITER_MENU_INDEX));
                gathered.back()->setName(n, 0);
            }
        const size_t before = joints.size();
        frame_command(frameWindow, NEW_JOINT_COMMAND + index);
        tubrix_test::advance(1000);
        tubrix_test::pump();
        // A joint that hosts hidden joints lists them after itself.
        JointWindow* joint = joints.size() > before ? joints[before] : nullptr;
        if (joint && name == "union") {
            joint->paramI("JointCount", 2, 0);
            union_addjointblock(joint, 2);
            for (int n = 0; n < 2; ++n) {
                joint->paramS(union_name("Joint_", n).c_str(), n ? "B" : "A", 0);
                joint->paramS(union_name("Joint_JN_", n).c_str(), "pipe", 0);
            }
            joint->paramS("Displacement_1", "2", 0);
            joint->paramS("Rotation_1", "30", 0);
            joint->proc(joint->hwndDialog, WM_USER_INITDLL, 0, 0);
            tubrix_test::pump();
        }
        return joint;
    }

    // Validates and makes everything a user can then see or print: every
    // component's lines, the print declarations and the 3D model. Answers
    // which components validated.
    static std::vector<bool> drawn(JointWindow* joint)
    {
        std::vector<bool> valid;
        for (int c = 0; c < 64; ++c) {
            const char* name = joint->componentName(c);
            if (!*name || *name == '-')
                break;
            valid.push_back(joint->pathsFor(c, PS_DISP) == 0);
        }
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
        joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        joint->build3D(1, 0);
        return valid;
    }
    // True when some component validated.
    static bool run(JointWindow* joint)
    {
        const std::vector<bool> valid = drawn(joint);
        return std::find(valid.begin(), valid.end(), true) != valid.end();
    }

    // A new display resolution, and every open joint (a union's gathered
    // joints among them) to be drawn anew at it.
    void drawAt(const char* resolution)
    {
        setSetting("Resolution", resolution);
        for (JointWindow* j : joints)
            j->invalidate(PS_DISP, CV_ALL, -1);
    }

    static constexpr int NEW_JOINT_COMMAND = 2100;
    std::unique_ptr<JointWindow> hosted;
};

struct Change {
    std::string param, value;
};

}  // namespace

TEST_P(Sweep, EveryValueThatValidatesDrawsAPossibleTemplate)
{
    const SweepClass& sweepClass = GetParam();
    JointWindow* joint = make(sweepClass);
    ASSERT_NE(joint, nullptr);

    // How finely the lines are drawn never decides what is drawn: the new
    // joint's components validate alike at every display resolution, and
    // what they draw is possible at each.
    std::vector<bool> atDefault;
    for (const char* resolution : {"Medium", "Fastest", "Fast", "Good Resolution", "Best Resolution"}) {
        drawAt(resolution);
        const std::vector<bool> valid = drawn(joint);
        if (atDefault.empty())
            atDefault = valid;
        EXPECT_EQ(valid, atDefault) << resolution << ": " << messagesOf(joint);
        for (const std::string& fault : sweep_faults(joint))
            ADD_FAILURE() << resolution << ": " << fault;
    }
    // Few display points keep the sweep of values short under the sanitizers.
    drawAt("Fast");

    // The lengths and angles as the joint declared them; hidden values are
    // the module's own, made from the others.
    std::vector<std::pair<std::string, std::string>> numbers;
    std::vector<std::string> lengths;
    for (const auto& [name, param] : joint->paramMap) {
        if (param->type != PV_REAL || (param->flags & PF_HIDDEN))
            continue;
        numbers.emplace_back(name, param->value);
        if (param->flags & PF_LENGTH)
            lengths.emplace_back(name);
    }
    ASSERT_FALSE(numbers.empty());
    ASSERT_TRUE(run(joint)) << "the new joint validates: " << messagesOf(joint);
    EXPECT_TRUE(sweep_faults(joint).empty());

    std::vector<std::vector<Change>> cases;
    for (const auto& [name, value] : numbers)
        for (const char* v : VALUES)
            cases.push_back({{name, v}});
    for (size_t i = 0; i + 1 < lengths.size(); ++i)
        for (const char* v : PAIR_VALUES)
            cases.push_back({{lengths[i], v}, {lengths[i + 1], v}});
    for (const char* v : {"1e-6", "1e12"}) {
        std::vector<Change> all;
        for (const std::string& name : lengths)
            all.push_back({name, v});
        cases.push_back(all);
    }
    for (const SweepLimit& limit : sweepClass.limits)
        cases.push_back({{limit.param, limit.value}});

    Watchdog watchdog;
    int validated = 0;
    for (const std::vector<Change>& changes : cases) {
        std::string label = sweepClass.name;
        std::vector<std::pair<std::string, std::string>> before;
        for (const Change& c : changes) {
            label += " " + c.param + "=" + c.value;
            before.emplace_back(c.param, joint->getS(c.param.c_str()));
            joint->paramS(c.param.c_str(), c.value.c_str(), 0);
        }
        watchdog.arm(label);
        const bool valid = run(joint);
        watchdog.disarm();
        if (valid) {
            ++validated;
            for (const std::string& fault : sweep_faults(joint))
                ADD_FAILURE() << label << ": " << fault;
        }
        for (auto it = before.rbegin(); it != before.rend(); ++it)
            joint->paramS(it->first.c_str(), it->second.c_str(), 0);
    }
    // The sweep reached the lines: some of the values are drawn.
    EXPECT_GT(validated, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, Sweep, ::testing::ValuesIn(sweep_classes()),
                         [](const ::testing::TestParamInfo<SweepClass>& info) { return std::string(info.param.name); });
