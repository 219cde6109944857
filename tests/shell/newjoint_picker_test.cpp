// The New Joint picker: its template measured and written alike, with one
// row of four items per module; choosing by name or picture starts that
// type, Escape and Close start nothing; scrolling by lines, pages and wheel.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/dlgtemplate.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "shell/newjoint_picker.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The index found here is also the offset for the picker's ids: the name button is 10 + index and
// the picture 2000 + index. It is -1 for an unknown class, so callers check it before use.
int moduleOfClass(const char* className)
{
    for (int i = 0; i < moduleCount; ++i)
        if (std::strcmp(moduleTable[i]->className, className) == 0)
            return i;
    return -1;
}

class NewJointPicker : public FrameCommandsTest {
protected:
    // Runs command (by the menu when id is 2099, else the toolbar) with fn on
    // the live picker.
    void withPicker(std::function<void(HWND)> fn, UINT command = 2099)
    {
        // Without this flag a picker that never came up would pass unnoticed, as the checks inside
        // fn would simply not run.
        bool ran = false;
        script.onDialog("Open New Joint", [&](HWND dialog) {
            ran = true;
            fn(dialog);
        });
        // Any value other than 2099 presses Ctrl+N; the value itself is not sent.
        if (command == 2099)
            ASSERT_TRUE(choose(0, 2099, 0));
        else
            keys({VK_CONTROL, 'N'});
        tubrix_test::pump();
        EXPECT_TRUE(ran);
    }
    static SCROLLINFO scrollInfo(HWND dialog)
    {
        SCROLLINFO info{};
        // GetScrollInfo needs the structure's size filled in beforehand, or it fails.
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(dialog, SB_VERT, &info);
        return info;
    }
    tubrix_test::ModalScript script;
};

TEST_F(NewJointPicker, TemplateHasFourItemsPerModuleAndTheCloseButtonBelowTheLastRow)
{
    const int saved = moduleCount;
    for (int n : {20, 1, saved}) {
        moduleCount = n;
        // With a null buffer the builder writes nothing and returns the size in bytes.
        const int measured = newjoint_buildtemplate(nullptr);
        // One word more than the template needs serves as a guard. For 100 bytes there are 103 / 4
        // + 1 = 26 words, and index 100 / 4 = 25 is the guard. This counts on a size divisible by
        // 4. DWORD elements also give the alignment a dialog template needs.
        std::vector<DWORD> buffer((measured + 3) / 4 + 1, 0xDEADBEEF);
        const int written = newjoint_buildtemplate(buffer.data());
        EXPECT_EQ(written, measured) << n;
        EXPECT_EQ(buffer[measured / 4], 0xDEADBEEFu) << "written past the measured end, " << n;
        const auto* header = reinterpret_cast<const DLGTEMPLATE*>(buffer.data());
        // Four items for each module and two besides, so 82 for 20 modules.
        EXPECT_EQ(header->cdit, 4 * n + 2);
        EXPECT_EQ(header->style, 0x80E80040u);
        EXPECT_EQ(header->cx, 200);
        // The height stays the same at any module count; rows that do not fit are reached by
        // scrolling.
        EXPECT_EQ(header->cy, 262);
        // The close button is the last item.
        const int closeSize = dlgtemplate_item(nullptr, "Close", 0x50004001, 10, 0, 83, 14, 1050, "button", nullptr, 0);
        // The last item is found by stepping back its own size from the end, so the item measured
        // above must match the one in the template in text and class.
        const auto* close = reinterpret_cast<const DLGITEMTEMPLATE*>(reinterpret_cast<const unsigned char*>(
                                                                           buffer.data()) + measured - closeSize);
        EXPECT_EQ(close->id, 1050);
        // Rows are 53 dialog units high and start at 30, so the button is at 83 for one module.
        EXPECT_EQ(close->y, 30 + 53 * n);
        if (n == 20) {
            EXPECT_EQ(close->y, 1090);
        }
    }
    // The count is global and later tests need the real one. The loop uses no ASSERT, so a failed
    // check cannot skip this line.
    moduleCount = saved;
}

TEST_F(NewJointPicker, NameButtonOrPictureStartsThatTypeAndEscapeOrCloseNothing)
{
    const int miter = moduleOfClass("miter");
    const int interference = moduleOfClass("interference");
    ASSERT_GE(miter, 0);
    ASSERT_GE(interference, 0);
    withPicker([&](HWND dialog) {
        EXPECT_EQ(tubrix_test::text(dialog), "Open New Joint");
        EXPECT_NE(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_EQ(tubrix_test::text(GetDlgItem(dialog, 10 + miter)), moduleTable[miter]->name);
        // A picture without a bitmap is not shown over the next row.
        EXPECT_EQ(static_cast<int>(tubrix_test::children(dialog).size()), 4 * moduleCount + 2);
        // A hidden picture still exists as a child window, so the count above holds for modules
        // without a thumbnail too.
        for (int i = 0; i < moduleCount; ++i)
            EXPECT_EQ(IsWindowVisible(GetDlgItem(dialog, 2000 + i)) != 0, moduleTable[i]->thumbnail != nullptr) << i;
        EXPECT_EQ(SendDlgItemMessageA(dialog, 2000 + miter, STM_GETIMAGE, IMAGE_BITMAP, 0),
                  reinterpret_cast<LRESULT>(moduleTable[miter]->thumbnail));
        // A real click on the name button must both choose the type and end the dialog, since
        // withPicker returns after that.
        tubrix_test::clickCenter(GetDlgItem(dialog, 10 + miter));
    });
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joints.back()->moduleClass(), "miter");

    // Ctrl+N opens it too; a picture chooses as its button does.
    withPicker([&](HWND dialog) {
        // Sends the message that a clicked static control would send to its parent.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(2000 + interference, STN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, 2000 + interference)));
    }, 2000);
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_STREQ(joints.back()->moduleClass(), "interference");

    // Escape reaches a dialog as IDCANCEL.
    withPicker([&](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    withPicker([&](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1050, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1050)));
    });
    withPicker([&](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); });
    // Still the two joints from before, so none of the three ways out has started one.
    EXPECT_EQ(joints.size(), 2u);
}

TEST_F(NewJointPicker, EscapeEndsWithANegativeResult)
{
    tubrix_platform::ModalAnswer answer;
    answer.onDialog = [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); };
    script.answer("DialogBox", answer, "Open New Joint");
    // Called directly, because the result cannot be seen through the menu.
    EXPECT_EQ(newjoint_choose(), -8);
    EXPECT_TRUE(joints.empty());
}

TEST_F(NewJointPicker, ScrollsSevenLinesPerRow)
{
    withPicker([&](HWND dialog) {
        SCROLLINFO info = scrollInfo(dialog);
        ASSERT_GT(info.nPage, 0u);
        EXPECT_EQ(info.nMin, 0);
        // Each row counts as seven lines. With 20 modules and a page of 10 lines the last position
        // is 140 - 1 - 10 = 129.
        EXPECT_EQ(info.nMax, 7 * moduleCount - 1 - static_cast<int>(info.nPage));
        EXPECT_EQ(info.nPos, 0);
        HWND first = GetDlgItem(dialog, 10);
        RECT before{};
        GetWindowRect(first, &before);

        SendMessageA(dialog, WM_VSCROLL, SB_LINEDOWN, 0);
        EXPECT_EQ(scrollInfo(dialog).nPos, 1);
        RECT after{};
        GetWindowRect(first, &after);
        EXPECT_LT(after.top, before.top);  // the rows moved up
        // A wheel notch is 120 and a negative turn scrolls down, so -240 moves two lines, from 1
        // to 3. The cast to WORD keeps the sign bits in the upper half of wParam.
        SendMessageA(dialog, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
        EXPECT_EQ(scrollInfo(dialog).nPos, 3);
        SendMessageA(dialog, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
        EXPECT_EQ(scrollInfo(dialog).nPos, 2);
        SendMessageA(dialog, WM_VSCROLL, SB_PAGEDOWN, 0);
        EXPECT_EQ(scrollInfo(dialog).nPos, 2 + static_cast<int>(info.nPage));
        SendMessageA(dialog, WM_VSCROLL, SB_TOP, 0);
        EXPECT_EQ(scrollInfo(dialog).nPos, 0);
        // At the top a further line up must stay at 0 and not go negative.
        SendMessageA(dialog, WM_VSCROLL, SB_LINEUP, 0);
        EXPECT_EQ(scrollInfo(dialog).nPos, 0);
        // The first button must be back at exactly its old height, so no error may build up over
        // the scroll steps.
        GetWindowRect(first, &after);
        EXPECT_EQ(after.top, before.top);
        // Ends the modal dialog, without which withPicker would not return.
        SendMessageA(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(joints.empty());
}

}  // namespace
