// The label lines that every module prints and exports with its templates,
// for every built-in joint class in inches and in millimetres: each length
// a label states carries the joint's units. The template thickness is the
// one exception: it is written in the units of its own setting.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "shell/catalog/builtin_modules.h"
#include "shell/frame_window.h"
#include "print/print_layout.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

class ReportLabelUnits : public FrameCommandsTest {};

// A number followed by a unit word: "6 in", "152.4 mm", "1.2e+03 in".
const std::regex unitAfterNumber(R"(\d\s+(in|mm)\b)");

TEST_F(ReportLabelUnits, EveryLengthInTheLabelsIsInTheJointsUnits)
{
    int labelled = 0;
    for (int module = 0; module < BUILTIN_MODULE_COUNT; ++module) {
        for (const char* units : {"in", "mm"}) {
            SCOPED_TRACE(std::to_string(module) + " " + units);
            const size_t before = joints.size();
            frame_command(frameWindow, 2100 + module);
            pumpOut();
            ASSERT_GT(joints.size(), before);
            JointWindow* joint = joints[before];  // a joint's hidden children come after it
            if (units[0] == 'm') {
                ASSERT_TRUE(choose(2, 2023));
                pumpOut();
            }
            ASSERT_STREQ(joint->getS("Units"), units);
            const std::string other = units[0] == 'm' ? "in" : "mm";
            for (int c = 0; c < 7 && *joint->componentName(c); ++c) {
                PrintLayout layout(joint);
                joint->proc(joint->hwndDialog, WM_USER_GET_PRINTLABELS, static_cast<WPARAM>(c),
                            reinterpret_cast<LPARAM>(&layout));
                for (const std::string& line : layout.labels) {
                    if (line.rfind("Template Thickness: ", 0) == 0) {
                        EXPECT_EQ(line, "Template Thickness: 0 in");  // the setting's own units
                        continue;
                    }
                    for (std::sregex_iterator m(line.begin(), line.end(), unitAfterNumber), end; m != end; ++m) {
                        EXPECT_EQ((*m)[1].str(), units) << joint->moduleName() << " component " << c << ": " << line;
                        ++labelled;
                    }
                    EXPECT_EQ(line.find(" " + other + " "), std::string::npos) << line;
                }
            }
        }
    }
    EXPECT_GT(labelled, 2 * BUILTIN_MODULE_COUNT);
}

}  // namespace
