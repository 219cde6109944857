// Branch plate joints for the tests: the branch module's entry points under
// a module record of their own whose class is "branchplate" and whose
// dialog is written in memory. The program offers no such record; the
// tests append it after the built-in modules, so no menu item names it.
#pragma once

#include "branch_fixture.h"
#include "support/unregistered_modules.h"

#include <cstring>
#include <string>
#include <vector>

#include "modules/branch/branch.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

class BranchPlateTest : public BranchTest {
protected:
    void SetUp() override
    {
        BranchTest::SetUp();
        plateModule = addModule(branchplate_test_row());
    }
    JointWindow* plate()
    {
        JointWindow* j = newJoint(plateModule);
        EXPECT_NE(j, nullptr);
        return j;
    }
    static std::vector<std::string> tabTexts(JointWindow* joint)
    {
        std::vector<std::string> texts;
        if (!joint->hwndTabs)
            return texts;
        const int count = static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(joint->hwndTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.emplace_back(text);
        }
        return texts;
    }
    // The plate type chosen in its combo, and the posted re-creation run out.
    void choosePlateType(JointWindow* j, int entry)
    {
        SendMessageA(control(j, BRANCH_IDC_PLATE_TYPE), CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
        notify(j, BRANCH_IDC_PLATE_TYPE, CBN_SELCHANGE);
        tubrix_test::pump();
    }

    int plateModule = -1;
};
