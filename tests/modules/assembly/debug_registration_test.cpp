// The automation module is part of the program but not registered: no
// module record has its class and no New Joint item offers it.
#include "support/module_fixture.h"

#include <cstring>

#include "app/common/frame_windows.h"
#include "app/host/module_table.h"
#include "platform/testing/shell_driving.h"

using DebugRegistration = ModuleTest;

TEST_F(DebugRegistration, NoMenuOrRecordOffersTheAutomationModule)
{
    for (int i = 0; i < moduleCount; ++i)
        EXPECT_STRNE(moduleTable[i]->className, "debug") << i;
    tubrix_test::openMenuBarPopup(frameWindow, 0);
    const std::vector<tubrix_test::ShownMenuItem> items = tubrix_test::openSubmenu(frameWindow, 0);
    ASSERT_FALSE(items.empty());
    for (const tubrix_test::ShownMenuItem& item : items)
        EXPECT_EQ(item.text.find("Debug"), std::string::npos) << item.text;
}
