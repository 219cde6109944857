/*
 * Checks what the frame's menus show when they are opened, and which dropped files it opens. The
 * menus are read as shown, so each change to the joint, the registry or the disk is followed by
 * opening the popup again. The helpers reduce a shown menu to its plain commands, and submenus are
 * checked apart by their position. The drop test replaces the file opener with one that only
 * records the paths.
 */
#include "support/frame_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "shell/startup.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"

#include <cstdio>
#include <string>

using tubrix_test::ShownMenuItem;

namespace {

struct Item {
    std::string text;
    UINT id;
    bool enabled;
};

// Entries that open a submenu are left out, so an expected list names commands only. Their places
// still count in the shown menu, which is why the tests index that directly.
std::vector<Item> items(const std::vector<ShownMenuItem>& shown)
{
    std::vector<Item> out;
    for (const ShownMenuItem& s : shown)
        if (!s.popup)
            out.push_back({s.text, s.id, s.enabled});
    return out;
}

void expectItems(const std::vector<ShownMenuItem>& shown, const std::vector<Item>& want)
{
    const auto got = items(shown);
    // Stops before the loop could index past a shorter list. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << i;
        EXPECT_EQ(got[i].id, want[i].id) << i;
        EXPECT_EQ(got[i].enabled, want[i].enabled) << i;
    }
}

}  // namespace

TEST_F(FrameTest, PrintMenusHoldNothingPrintableWithoutAJoint)
{
    ASSERT_TRUE(start());
    for (int round = 0; round < 2; ++round) {  // opening again changes nothing
        auto print = tubrix_test::openMenuBarPopup(frameWindow, 1);
        expectItems(print, {{"(Nothing Printable)", 3100, false}});
        // The placeholder and the two submenus, which therefore sit at positions 1 and 2.
        ASSERT_EQ(print.size(), 3u);
        EXPECT_EQ(print[1].text, "&Report");
        EXPECT_EQ(print[2].text, "&Export DXF");
        expectItems(tubrix_test::openSubmenu(frameWindow, 1), {{"(Nothing Printable)", 3300, false}});
        tubrix_test::openMenuBarPopup(frameWindow, 1);
        expectItems(tubrix_test::openSubmenu(frameWindow, 2), {{"(Nothing Printable)", 3200, false}});
    }
}

TEST_F(FrameTest, PrintMenusListTheComponentsGreyedByErrorOrNoTemplate)
{
    ASSERT_TRUE(start());
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    // Components are counted from 0, so this is the Plate.
    module.noTemplate = {2};
    joint->addMessage(0x0002, "branch too large");  // an error of component 1

    auto print = tubrix_test::openMenuBarPopup(frameWindow, 1);
    // The id is the menu's base plus the component's index: 3100 + 1 is the Branch, greyed by its
    // error, and 3100 + 2 the Plate, greyed for want of a template.
    expectItems(print, {{"Main", 3100, true}, {"Branch", 3101, false}, {"Plate", 3102, false}});
    EXPECT_EQ(print[3].text, "&Report");
    // Three components instead of one placeholder push the Report submenu from position 1 to 3,
    // and Export DXF to 4.
    expectItems(tubrix_test::openSubmenu(frameWindow, 3),
                {{"Main", 3300, true}, {"Branch", 3301, false}, {"Plate", 3302, false}});
    tubrix_test::openMenuBarPopup(frameWindow, 1);
    expectItems(tubrix_test::openSubmenu(frameWindow, 4),
                {{"Main", 3200, true}, {"Branch", 3201, false}, {"Plate", 3202, false}});

    // A component marker ends the list.
    module.components = {"Main", "-hidden", "Plate"};
    // The Plate is gone too, although its own name has no marker: the list stops at the marker
    // instead of skipping one entry.
    expectItems(tubrix_test::openMenuBarPopup(frameWindow, 1), {{"Main", 3100, true}});

    // The Options menu follows the joint's units.
    auto options = tubrix_test::openMenuBarPopup(frameWindow, 2);
    EXPECT_TRUE(options[2].enabled && options[2].checked);
    EXPECT_FALSE(options[3].checked);
    joint->paramS("Units", "mm", 1);
    options = tubrix_test::openMenuBarPopup(frameWindow, 2);
    EXPECT_FALSE(options[2].checked);
    EXPECT_TRUE(options[3].checked);
}

TEST_F(FrameTest, OpenRecentListsOnlyFilesThatStillExist)
{
    ASSERT_TRUE(start());
    const std::string first = ::testing::TempDir() + "recent_first.kxj";
    // A name with a backslash is labelled by what follows its last one.
    const std::string second = ::testing::TempDir() + "jobs\\recent_second.kxj";
    // Empty files will do, since the menu asks only whether they exist.
    for (const std::string& path : {first, second}) {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    reg_write("Recent", "FILE1", first.c_str());
    // A gap in the middle shows that ids belong to registry slots and not to menu rows: FILE3 is
    // shown second but keeps 2043, so choosing it opens the right file.
    reg_write("Recent", "FILE2", "/no/such/folder/gone.kxj");
    reg_write("Recent", "FILE3", second.c_str());
    tubrix_test::openMenuBarPopup(frameWindow, 0);
    auto recent = tubrix_test::openSubmenu(frameWindow, 2);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].text, first);
    EXPECT_EQ(recent[0].id, 2041u);
    EXPECT_EQ(recent[1].text, "recent_second.kxj");
    EXPECT_EQ(recent[1].id, 2043u);

    // The registry still names this file; the next opening of the menu has to look at the disk
    // again.
    std::remove(second.c_str());
    tubrix_test::openMenuBarPopup(frameWindow, 0);
    recent = tubrix_test::openSubmenu(frameWindow, 2);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].id, 2041u);
    std::remove(first.c_str());
}

TEST_F(FrameTest, DroppedFilesAreOpenedInOrderUntilTheFirstFailure)
{
    // Static, because the opener below is a lambda without captures and can reach no locals. They
    // outlive the test, so they are cleared for a repeated run.
    static std::vector<std::string> opened;
    static std::string failing;
    opened.clear();
    failing.clear();
    docfileOpener = [](const char* path, JointWindow** joint, JointWindow*, int) {
        *joint = nullptr;
        // Recorded before the result is decided, so the failing path is in the list as well.
        opened.push_back(path);
        return std::string(path) == failing ? 1 : 0;
    };
    ASSERT_TRUE(start());
    auto files = [](int n) {
        std::vector<std::string> paths;
        for (int i = 0; i < n; ++i) {
            paths.push_back(::testing::TempDir() + "drop_" + std::to_string(i) + ".kxj");
            std::FILE* f = std::fopen(paths.back().c_str(), "w");
            if (f)
                std::fclose(f);
        }
        return paths;
    };
    const auto many = files(70);
    tubrix_test::dropFiles(frameWindow, many);
    tubrix_test::pump();
    // One file too many refuses the whole drop instead of opening the first 69.
    EXPECT_TRUE(opened.empty());  // 70 opens none

    const std::vector<std::string> sixtyNine(many.begin(), many.begin() + 69);
    tubrix_test::dropFiles(frameWindow, sixtyNine);
    tubrix_test::pump();
    EXPECT_EQ(opened, sixtyNine);

    opened.clear();
    failing = many[1];
    tubrix_test::dropFiles(frameWindow, {many[0], many[1], many[2]});
    tubrix_test::pump();
    // The second file was tried and failed, and the third was never tried.
    EXPECT_EQ(opened, (std::vector<std::string>{many[0], many[1]}));
    for (const std::string& path : many)
        std::remove(path.c_str());
}
