// The frame's accelerator table through TranslateAccelerator, each key with
// the Shift, Ctrl and Alt state of its own key message: the whole chord is
// queued, modifier released, before the loop takes the first message.
#include "resources/program_resources.h"

#include "platform/testing/harness.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Queued chords are pumped through TranslateAccelerator, and what reaches the window is recorded
// here. The window procedure appends command ids to this list and characters to typed, while the
// test clears both before each chord so that a result belongs to one chord only. The pump filter
// has to be set before the first pump and removed before the window and table it refers to go
// away.
std::vector<WORD> commands;
std::string typed;

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the low word is the command id; for an accelerator the high word of wParam is 1 and
    // would spoil the comparison.
    if (message == WM_COMMAND)
        commands.push_back(LOWORD(wParam));
    if (message == WM_CHAR)
        typed += static_cast<char>(wParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct Row {
    std::vector<int> chord;  // pressed in order, released in reverse
    // Ids such as 0x8016 stay positive in an int (32790), so a negative value can mean only that
    // no command is expected.
    int command;             // -1: none
};

}  // namespace

TEST(AcceleratorKeys, EachKeyMatchesWithTheModifiersOfItsOwnMessage)
{
    resources_register_accelerators();
    HACCEL table = LoadAcceleratorsA(nullptr, "MyAcclerators");
    ASSERT_NE(table, nullptr);
    WNDCLASSA cls{};
    cls.lpfnWndProc = recordingProc;
    cls.lpszClassName = "acceleratorprobe";
    ASSERT_NE(RegisterClassA(&cls), 0);
    HWND frame = CreateWindowExA(0, "acceleratorprobe", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    tubrix_test::focus(frame);
    // A nonzero result means the key became a WM_COMMAND sent straight to the frame, so it must
    // not also be translated into a character. The lambda holds frame and table by reference.
    tubrix_test::setPumpFilter([&](MSG& msg) { return TranslateAcceleratorA(frame, table, &msg) != 0; });

    const Row rows[] = {
        {{VK_F6}, 2020},
        {{VK_SHIFT, VK_F6}, 2038},
        {{VK_CONTROL, VK_F6}, -1},
        {{VK_MENU, VK_F6}, -1},
        {{VK_F5}, 0x8016},
        {{VK_SHIFT, VK_F5}, 0x8014},
        {{VK_CONTROL, 'P'}, 2008},
        {{VK_CONTROL, VK_SHIFT, 'P'}, -1},
        {{VK_CONTROL, 'S'}, 2001},
        {{VK_CONTROL, VK_MENU, 'S'}, -1},
        {{VK_CONTROL, 'N'}, 2000},
        {{VK_CONTROL, 'O'}, 2003},
        {{VK_CONTROL, '0'}, 0x8000},
        {{VK_CONTROL, '9'}, 0x8009},
        {{VK_CONTROL, 'L'}, 0x8019},
        {{VK_F1}, 2031},
        {{VK_F2}, 0x800E},
        {{VK_F12}, 0x8013},
        {{VK_SHIFT, VK_F12}, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "chord of " << r.chord.size() << " ending " << r.chord.back());
        commands.clear();
        typed.clear();
        for (int vk : r.chord)
            tubrix_test::keyDown(vk);
        for (auto it = r.chord.rbegin(); it != r.chord.rend(); ++it)
            tubrix_test::keyUp(*it);
        // The sign bit of GetAsyncKeyState means the key is down now. A result of zero or more
        // proves that a match made during the pump cannot come from the live keyboard state.
        EXPECT_GE(GetAsyncKeyState(r.chord.front()), 0) << "released before the loop runs";
        tubrix_test::pump();
        EXPECT_EQ(commands, r.command < 0 ? std::vector<WORD>{} : std::vector<WORD>{static_cast<WORD>(r.command)});
        EXPECT_EQ(typed.find_first_of("sSpP"), std::string::npos) << "no letter typed by a held Ctrl";
    }

    // Forty Ctrl+S chords queued at once: forty saves and no letter typed.
    commands.clear();
    typed.clear();
    for (int i = 0; i < 40; ++i) {
        tubrix_test::keyDown(VK_CONTROL);
        tubrix_test::keyDown('S');
        // Ctrl goes up before S, so only the S key-down message was queued with Ctrl held.
        tubrix_test::keyUp(VK_CONTROL);
        tubrix_test::keyUp('S');
    }
    tubrix_test::pump();
    EXPECT_EQ(commands, std::vector<WORD>(40, 2001));
    // This is stricter than the letter search above: not even a control character may arrive,
    // since each S key-down was taken as a command.
    EXPECT_EQ(typed, "");
    // A plain S after them types its letter.
    tubrix_test::pressKey('S');
    EXPECT_EQ(typed, "s");
    tubrix_test::setPumpFilter(nullptr);
    DestroyWindow(frame);
}
