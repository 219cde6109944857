// A union of many blocks when a joint it names recomputes: its dialog is
// filled again in place (not made anew, which costs as much as opening the
// union, at every recompute of any joint), and its controls are sent
// nothing that did not change, so no block's controls are repainted. The
// counts do not grow with the blocks; made anew or filled whole, they would
// grow with every block.
#include "union_fixture.h"

#include <map>
#include <string>

#include "modules/assembly/union.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

namespace {

using UnionDialogRefill = UnionTest;

// Messages that change what a control shows, counted by control.
std::map<HWND, WNDPROC>& originals()
{
    static std::map<HWND, WNDPROC> procs;
    return procs;
}
int changes = 0;

LRESULT counting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
    case WM_ENABLE:
    case CB_RESETCONTENT:
    case CB_INSERTSTRING:
    case CB_ADDSTRING:
    case CB_SETCURSEL:
    case CB_SELECTSTRING:
    case BM_SETCHECK:
    case BM_SETIMAGE:
        ++changes;
        break;
    default:
        break;
    }
    return CallWindowProc(originals()[hwnd], hwnd, message, wParam, lParam);
}

void countChangesOf(HWND dialog)
{
    originals().clear();
    for (HWND control : tubrix_test::children(dialog))
        originals()[control] =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(counting)));
}

}  // namespace

TEST_F(UnionDialogRefill, ANamedJointsRecomputeFillsTheDialogInPlaceSendingNothingUnchanged)
{
    JointWindow* a = newBranch();
    JointWindow* b = newBranch();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->setName("A", 0);
    b->setName("B", 0);
    JointWindow* u = newUnion();
    ASSERT_NE(u, nullptr);
    for (int blocks : {5, 40}) {
        SCOPED_TRACE(blocks);
        setCount(u, blocks);
        setBlock(u, 0, "A", "header");
        for (int n = 1; n < blocks; ++n)
            setBlock(u, n, "B", "header", std::to_string(n).c_str(), "0", n % 2 ? "1" : "0");
        click(u, UNION_IDC_ADD);  // re-made for the count, as after an open
        click(u, UNION_ID_CLOSE + blocks);
        tubrix_test::advance(1000);
        tubrix_test::pump();
        ASSERT_EQ(u->getI("JointCount"), blocks);
        ASSERT_NE(control(u, UNION_ID_JOINT + blocks - 1), nullptr);
        HWND dialog = u->hwndDialog;
        countChangesOf(dialog);
        changes = 0;

        b->paramS("BranchOD", blocks == 5 ? "2.5" : "3", 0);
        tubrix_test::advance(1000);
        tubrix_test::pump();
        tubrix_test::advance(1000);
        tubrix_test::pump();
        EXPECT_EQ(u->hwndDialog, dialog) << "the dialog was made anew";
        EXPECT_EQ(changes, 0) << "controls were sent what they showed already";
        EXPECT_EQ(controlText(u, UNION_ID_JOINT + blocks - 1), "B");
        EXPECT_EQ(controlText(u, UNION_ID_DISPLACEMENT + blocks - 1), std::to_string(blocks - 1));
        for (auto& [control, proc] : originals())
            if (IsWindow(control))
                SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    }
}
