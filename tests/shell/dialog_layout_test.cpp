// Every dialog the program can show passes the layout check (the dialogs
// of dialog_walk.h).
#include "dialog_walk.h"
#include "support/dialog_layout_check.h"

#include "platform/testing/harness.h"

#include <gtest/gtest.h>

using DialogLayout = DialogWalk;

TEST_F(DialogLayout, EveryDialogTheProgramCanShowKeepsItsControlsWholeAndInside)
{
    const std::size_t resources = walkEveryDialog([](HWND dialog, const std::string& name) {
        ASSERT_NE(dialog, nullptr) << name;
        tubrix_test::pump();
        saveDialogPicture(dialog, name);
        for (const std::string& fault : dialogLayoutFaults(dialog))
            ADD_FAILURE() << name << ": " << fault;
    });
    EXPECT_GE(resources, 20u);
}
