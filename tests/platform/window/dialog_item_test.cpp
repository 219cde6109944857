// GetDlgItem gives the first child of an id in Z order, whatever changed
// since the last look: children made, raised, renumbered, moved to another
// parent or destroyed; a dialog of thousands of controls finds each.
#include "platform/gdi/recording_window.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace layer_test;

namespace {

class DialogItem : public ::testing::Test {
protected:
    void SetUp() override { registerRecorder(); }
};

TEST_F(DialogItem, TheFirstChildOfAnIdInZOrderThroughEveryChange)
{
    HWND top = makeTop();
    HWND other = makeTop();
    HWND a = makeChild(top, 7);
    // Two children may share an id, so 7 now names both a and b, and only Z order decides which
    // one a lookup gives.
    HWND b = makeChild(top, 7);
    HWND c = makeChild(top, 8);
    EXPECT_EQ(GetDlgItem(top, 7), a) << "the first made is on top";
    EXPECT_EQ(GetDlgItem(top, 8), c);
    EXPECT_EQ(GetDlgItem(top, 9), nullptr);

    // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored, so only the Z order changes.
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetDlgItem(top, 7), b) << "raised above a";
    // Renumbering works in both directions: 7 falls back to a, which b had hidden, and 9, which
    // found nothing before, now finds b.
    SetWindowLongPtrA(b, GWLP_ID, 9);
    EXPECT_EQ(GetDlgItem(top, 7), a);
    EXPECT_EQ(GetDlgItem(top, 9), b);

    // With b renumbered to 9, a was the last 7 under top, so moving it leaves top without one.
    SetParent(a, other);
    EXPECT_EQ(GetDlgItem(top, 7), nullptr);
    EXPECT_EQ(GetDlgItem(other, 7), a);
    HWND d = makeChild(top, 7);
    EXPECT_EQ(GetDlgItem(top, 7), d);
    HWND e = makeChild(top, 7);
    EXPECT_EQ(GetDlgItem(top, 7), d) << "a newer child goes below";
    // Destroying d must uncover e, which carried the same id all along beneath it.
    DestroyWindow(d);
    EXPECT_EQ(GetDlgItem(top, 7), e);
    DestroyWindow(e);
    EXPECT_EQ(GetDlgItem(top, 7), nullptr);
    EXPECT_EQ(GetDlgItem(top, 8), c);
}

TEST_F(DialogItem, EveryControlOfALargeDialogIsFound)
{
    HWND top = makeTop();
    const int count = 3000;
    std::vector<HWND> made;
    for (int id = 0; id < count; ++id)
        made.push_back(makeChild(top, 1000 + id, WS_CHILD));
    // Ids run from 1000 to 3999, so a control's id less 1000 is its index in made. ASSERT stops at
    // the first miss instead of reporting thousands.
    for (int id = 0; id < count; ++id)
        ASSERT_EQ(GetDlgItem(top, 1000 + id), made[static_cast<size_t>(id)]) << id;
    // Index 5 is id 1005; its neighbour 1006 must still be found afterwards.
    DestroyWindow(made[5]);
    EXPECT_EQ(GetDlgItem(top, 1005), nullptr);
    EXPECT_EQ(GetDlgItem(top, 1006), made[6]);
}

}  // namespace
