// Menus on a window: the menu bar Qt shows, WM_INITMENUPOPUP upkeep before a
// popup shows, WM_COMMAND on choice, accelerators and the system menu.
#include "platform/win.h"
#include "platform/resource_registry.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tubrix_platform::ResourceId;
using tubrix_platform::ResourceKind;

namespace {
// Tests a window's menus end to end: a registered menu resource is loaded, attached to a frame and
// driven through simulated openings, choices and key presses. The fixture builds the frame anew
// for each test, and its window procedure both records selected messages and edits the popup about
// to show. Tests trigger something, then compare the record with what the helpers report as shown.
// The record and the joint flag are globals because a window procedure is a plain function, so
// SetUp resets both. Item positions in the resource matter, since popups are found by index.
const MenuResource frameMenu = {
    {"&File", 0, MF_POPUP,
     {{"&New Joint", 0, MF_POPUP, {{"&Select a Joint...\tCtrl+n", 2099, 0, {}}}},
      {"&Open Joint/Project\tCtrl+o", 2003, 0, {}},
      {"Open &Recent", 0, MF_POPUP, {{"x", 2041, 0, {}}}},
      {"&Save Joint\tCtrl+s", 2001, 0, {}}}},
    {"&Options", 0, MF_POPUP, {{"&inches\tCtrl+i", 2022, 0, {}}, {"&mm\tCtrl+m", 2023, 0, {}}}},
};

const AcceleratorResource frameAccelerators = {
    {FVIRTKEY | FCONTROL, 'S', 2001},
    {FVIRTKEY | FCONTROL, '0', 0x8000},
    {FVIRTKEY | FSHIFT, VK_F5, 0x8014},
    {FVIRTKEY, VK_F6, 2020},
};

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;
bool jointOpen = false;

// The upkeep of the program's frame, in small: File greys Save without a
// joint and lists a recent file at the top of Open Recent; Options checks mm.
LRESULT frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before any handling, so a WM_CLOSE is still counted although the default procedure
    // below then destroys the window.
    if (message == WM_INITMENUPOPUP || message == WM_COMMAND || message == WM_CLOSE)
        seen.push_back({message, wParam, lParam});
    if (message == WM_INITMENUPOPUP) {
        HMENU popup = reinterpret_cast<HMENU>(wParam);
        HMENU bar = GetMenu(hwnd);
        if (popup == GetSubMenu(bar, 0))
            EnableMenuItem(popup, 2001, MF_BYCOMMAND | (jointOpen ? MF_ENABLED : MF_GRAYED));
        if (popup == GetSubMenu(GetSubMenu(bar, 0), 2)) {
            // Deleting first keeps repeated openings from piling up entries: the first opening
            // replaces the placeholder "x", later ones replace "first.kxj", and the popup holds
            // one item each time.
            DeleteMenu(popup, 2041, MF_BYCOMMAND);
            InsertMenuA(popup, 0, MF_BYPOSITION | MF_STRING, 2041, "first.kxj");
        }
        if (popup == GetSubMenu(bar, 1)) {
            CheckMenuItem(popup, 2023, MF_BYCOMMAND | MF_CHECKED);
            CheckMenuItem(popup, 2022, MF_BYCOMMAND | MF_UNCHECKED);
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class MenuFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        seen.clear();
        jointOpen = false;
        // Both resources must be registered before a load by the same id or name can find them;
        // the menu is loaded before the window because it is passed to its creation.
        registerResource(nullptr, ResourceKind::Menu, ResourceId::of(MAKEINTRESOURCE(20)), &frameMenu);
        registerResource(nullptr, ResourceKind::Accelerators, ResourceId::of("MyAcclerators"), &frameAccelerators);
        WNDCLASSA wc{};
        wc.lpfnWndProc = frameProc;
        wc.lpszClassName = "menuframe";
        ASSERT_NE(RegisterClassA(&wc), 0);
        menu = LoadMenuA(nullptr, MAKEINTRESOURCE(20));
        frame = CreateWindowExA(0, "menuframe", "Tubrix", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, menu,
                                nullptr, nullptr);
        ASSERT_NE(frame, nullptr);
        ShowWindow(frame, SW_SHOW);
        // Drops whatever creating and showing the frame recorded, so counts in the tests start
        // from zero.
        seen.clear();
    }
    // The menu is attached to the frame, so destroying the frame destroys it too and it needs no
    // call of its own.
    void TearDown() override { DestroyWindow(frame); }

    // Returns copies in order of arrival, so a result taken earlier stays valid when the record
    // grows or is cleared.
    std::vector<Seen> seenOf(UINT message) const
    {
        std::vector<Seen> matching;
        for (const Seen& s : seen)
            if (s.message == message)
                matching.push_back(s);
        return matching;
    }

    HMENU menu = nullptr;
    HWND frame = nullptr;
};
}  // namespace

TEST_F(MenuFrame, TheBarShowsTheMenuAndTakesItsRoomFromTheClientArea)
{
    EXPECT_EQ(GetMenu(frame), menu);
    EXPECT_EQ(tubrix_test::menuBarTitles(frame), (std::vector<std::string>{"&File", "&Options"}));

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "plainframe";
    RegisterClassA(&wc);
    // Same style and size as the frame but no menu, so the difference in client height is the bar
    // alone.
    HWND plain = CreateWindowExA(0, "plainframe", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                                 nullptr, nullptr);
    RECT withMenu{}, without{};
    GetClientRect(frame, &withMenu);
    GetClientRect(plain, &without);
    EXPECT_EQ(without.bottom - withMenu.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_TRUE(tubrix_test::menuBarTitles(plain).empty());

    // A title changed by the program shows after DrawMenuBar.
    InsertMenuA(menu, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Print");
    // The menu already holds three items here, but the bar still shows the old two until
    // DrawMenuBar.
    EXPECT_EQ(tubrix_test::menuBarTitles(frame).size(), 2u);
    EXPECT_TRUE(DrawMenuBar(frame));
    EXPECT_EQ(tubrix_test::menuBarTitles(frame), (std::vector<std::string>{"&File", "&Print", "&Options"}));
    DestroyWindow(plain);
}

TEST_F(MenuFrame, UpkeepOnInitMenuPopupChangesItemsBeforeTheyShow)
{
    std::vector<tubrix_test::ShownMenuItem> file = tubrix_test::openMenuBarPopup(frame, 0);
    auto inits = seenOf(WM_INITMENUPOPUP);
    // Opening File announces File only; its two submenus stay silent until they are opened
    // themselves.
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[0].wParam), GetSubMenu(menu, 0));
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(inits[0].lParam)), 0);
    ASSERT_EQ(file.size(), 4u);
    EXPECT_TRUE(file[0].popup);
    EXPECT_EQ(file[3].text, "&Save Joint\tCtrl+s");
    EXPECT_EQ(file[3].id, 2001u);
    EXPECT_FALSE(file[3].enabled);  // greyed by the upkeep before it showed
    EXPECT_TRUE(file[1].enabled);

    // A greyed item cannot be chosen; an enabled one posts WM_COMMAND.
    EXPECT_FALSE(tubrix_test::chooseShownItem(frame, 2001));
    EXPECT_TRUE(tubrix_test::chooseShownItem(frame, 2003));
    EXPECT_TRUE(seenOf(WM_COMMAND).empty());  // posted, not sent
    tubrix_test::pump();
    auto commands = seenOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 2003u);  // HIWORD 0: a menu
    EXPECT_EQ(commands[0].lParam, 0);

    // The next opening runs the upkeep again and shows its new result.
    jointOpen = true;
    file = tubrix_test::openMenuBarPopup(frame, 0);
    EXPECT_TRUE(file[3].enabled);

    // Submenus get their own WM_INITMENUPOPUP, with their position.
    seen.clear();
    std::vector<tubrix_test::ShownMenuItem> recent = tubrix_test::openSubmenu(frame, 2);
    inits = seenOf(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(inits[0].lParam)), 2);
    // One item, not two: the upkeep deleted the placeholder with id 2041 before inserting the file
    // name under the same id.
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].text, "first.kxj");

    std::vector<tubrix_test::ShownMenuItem> options = tubrix_test::openMenuBarPopup(frame, 1);
    ASSERT_EQ(options.size(), 2u);
    EXPECT_FALSE(options[0].checked);
    EXPECT_TRUE(options[1].checked);
}

TEST_F(MenuFrame, AcceleratorsArriveAsCommandsWithHighWordOne)
{
    HACCEL accelerators = LoadAcceleratorsA(nullptr, "MyAcclerators");
    ASSERT_NE(accelerators, nullptr);
    struct Case {
        std::vector<int> held;
        int key;
        int translated;
        WPARAM command;
    };
    const Case cases[] = {
        {{VK_CONTROL}, 'S', 1, MAKEWPARAM(2001, 1)},
        {{VK_CONTROL}, '0', 1, MAKEWPARAM(0x8000, 1)},  // above 0x17FFF: accelerator-only
        {{VK_SHIFT}, VK_F5, 1, MAKEWPARAM(0x8014, 1)},
        {{}, VK_F6, 1, MAKEWPARAM(2020, 1)},
        {{}, 'S', 0, 0},                 // without Ctrl
        {{VK_CONTROL, VK_SHIFT}, 'S', 0, 0},  // modifiers must match exactly
        {{VK_SHIFT}, VK_F6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        seen.clear();
        // Key state outlasts a single case, so each held key is released again after the
        // translation. A Ctrl left down would make the later case of a bare 'S' translate to 2001.
        for (int key : c.held)
            tubrix_test::setKeyState(key, true);
        // The key may be meant for any window: accelerators act for the frame.
        MSG msg{nullptr, WM_KEYDOWN, static_cast<WPARAM>(c.key), 0, 0, {}, 0, 0};
        EXPECT_EQ(TranslateAcceleratorA(frame, accelerators, &msg), c.translated);
        for (int key : c.held)
            tubrix_test::setKeyState(key, false);
        auto commands = seenOf(WM_COMMAND);
        // Counted without pumping: a translated key sends its command straight to the window
        // procedure, unlike a choice from a menu, which is posted.
        ASSERT_EQ(commands.size(), c.translated ? 1u : 0u);
        if (c.translated) {
            EXPECT_EQ(commands[0].wParam, c.command);
            EXPECT_EQ(HIWORD(commands[0].wParam), 1);
        }
    }
    // Ctrl+S matches the table, but only the key going down triggers a command; translating the
    // release as well would run it twice per stroke.
    MSG up{nullptr, WM_KEYUP, 'S', 0, 0, {}, 0, 0};
    tubrix_test::setKeyState(VK_CONTROL, true);
    EXPECT_EQ(TranslateAcceleratorA(frame, accelerators, &up), 0);
    tubrix_test::setKeyState(VK_CONTROL, false);
    DestroyAcceleratorTable(accelerators);
}

TEST_F(MenuFrame, AGreyedCloseInTheSystemMenuKeepsTheWindowOpen)
{
    HMENU system = GetSystemMenu(frame, FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetSystemMenu(frame, FALSE), system);
    // The return value is the previous state, and 0 means the item was enabled until now.
    EXPECT_EQ(EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), 0u);
    // The frame procedure passes WM_SYSCOMMAND to the default procedure, which turns SC_CLOSE into
    // WM_CLOSE only while the item is enabled.
    SendMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(seenOf(WM_CLOSE).empty());
    EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    SendMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(seenOf(WM_CLOSE).size(), 1u);
    EXPECT_EQ(GetSystemMenu(nullptr, FALSE), nullptr);
}
