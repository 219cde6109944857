// The end of the run: what program_release gives back once the loop is over.
#include "support/frame_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "shell/startup.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/graphics_window.h"

TEST_F(FrameTest, ReleaseDeletesTheSettingsTheModulesAndTheSharedTabFont)
{
    module.viewTabs = VT_PROMPT | VT_TEMPLATES;
    ASSERT_TRUE(start());
    ASSERT_NE(newJoint("A"), nullptr);
    const HFONT font = tabFont;
    ASSERT_NE(font, nullptr);
    ASSERT_NE(GetObjectType(font), 0u);

    DestroyWindow(frameWindow);  // the loop has ended with the frame
    tubrix_test::pump();
    ASSERT_TRUE(joints.empty());
    program_release();
    started = false;  // released here, not again at the end of the test
    EXPECT_EQ(tabFont, nullptr);
    EXPECT_EQ(GetObjectType(font), 0u);
    EXPECT_TRUE(settings.empty());
    EXPECT_EQ(moduleTable[0], nullptr);
}
