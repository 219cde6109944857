#include "platform/win_menu.h"
#include "platform/resource_registry.h"

#include <gtest/gtest.h>

#include <string>

using namespace tubrix_platform;

namespace {
// A small menu in the program's shape: File with New Joint and Open Recent
// submenus, Print with its part items and two submenus.
const MenuResource sampleMenu = {
    {"&File", 0, MF_POPUP,
     {{"&New Joint", 0, MF_POPUP, {{"&Select a Joint...\tCtrl+n", 2099, 0, {}}, {nullptr, 0, 0, {}}}},
      {"&Open Joint/Project\tCtrl+o", 2003, 0, {}},
      {"Open &Recent", 0, MF_POPUP, {{"x", 2041, 0, {}}}},
      {"&Save Joint\tCtrl+s", 2001, 0, {}}}},
    {"&Print", 0, MF_POPUP,
     {{"main", 3100, 0, {}},
      {"branch", 3101, 0, {}},
      {"&Report", 0, MF_POPUP, {{"Nothing", 3300, 0, {}}}},
      {"&Export DXF", 0, MF_POPUP, {{"Nothing", 3200, 0, {}}}}}},
};

std::string text(HMENU menu, UINT item, UINT flags, int capacity = 260)
{
    char buffer[260] = "unchanged";
    GetMenuStringA(menu, item, buffer, capacity, flags);
    return buffer;
}

class MenuModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerResource(nullptr, ResourceKind::Menu, ResourceId::of(MAKEINTRESOURCE(20)), &sampleMenu);
        bar = LoadMenuA(nullptr, MAKEINTRESOURCE(20));
        ASSERT_NE(bar, nullptr);
        file = GetSubMenu(bar, 0);
        print = GetSubMenu(bar, 1);
    }
    void TearDown() override { DestroyMenu(bar); }
    HMENU bar = nullptr, file = nullptr, print = nullptr;
};
}  // namespace

TEST_F(MenuModel, LoadedMenuKeepsPositionsTextsAndIds)
{
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(text(bar, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(text(bar, 1, MF_BYPOSITION, 20), "&Print");
    EXPECT_EQ(text(bar, 0, MF_BYPOSITION, 4), "&Fi");  // cut to the capacity, terminated
    EXPECT_EQ(GetMenuStringA(bar, 0, nullptr, 0, MF_BYPOSITION), 5);
    HMENU newJoint = GetSubMenu(file, 0);
    EXPECT_EQ(GetMenuItemCount(newJoint), 2);
    EXPECT_EQ(GetMenuState(newJoint, 1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(file, 1), 2003u);
    EXPECT_EQ(GetMenuItemID(file, 0), 0xFFFFFFFFu);  // a popup has no id
    EXPECT_EQ(GetSubMenu(file, 1), nullptr);
    EXPECT_EQ(text(file, 2001, MF_BYCOMMAND), "&Save Joint\tCtrl+s");
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(21)), nullptr);
}

TEST_F(MenuModel, ItemsAreChangedByCommandAlsoInsidePopups)
{
    // New Joint items appended one per module.
    HMENU newJoint = GetSubMenu(file, 0);
    EXPECT_TRUE(AppendMenuA(newJoint, MF_STRING, 2100, "&Bevel"));
    EXPECT_EQ(GetMenuItemID(newJoint, 2), 2100u);

    // Enable/check by command from the bar reach an item two levels down and
    // report the previous state.
    EXPECT_EQ(EnableMenuItem(bar, 2100, MF_BYCOMMAND | MF_GRAYED), 0u);
    EXPECT_EQ(EnableMenuItem(bar, 2100, MF_BYCOMMAND | MF_ENABLED), static_cast<DWORD>(MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(file, 2003, MF_BYCOMMAND | MF_CHECKED), 0u);
    EXPECT_EQ(GetMenuState(file, 2003, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(file, 2003, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(file, 9999, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFu);

    // Open Recent rebuilt: delete by command, insert at the top by position.
    HMENU recent = GetSubMenu(file, 2);
    EXPECT_TRUE(DeleteMenu(recent, 2041, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(recent, 2041, MF_BYCOMMAND));
    EXPECT_TRUE(InsertMenuA(recent, 0, MF_BYPOSITION | MF_STRING, 2042, "b.kxj"));
    EXPECT_TRUE(InsertMenuA(recent, 0, MF_BYPOSITION | MF_STRING, 2041, "a.kxj"));
    EXPECT_EQ(text(recent, 0, MF_BYPOSITION), "a.kxj");
    EXPECT_EQ(text(recent, 1, MF_BYPOSITION), "b.kxj");
    // A position past the end appends.
    EXPECT_TRUE(InsertMenuA(recent, 0xFFFFFFFFu, MF_BYPOSITION | MF_STRING, 2043, "c.kxj"));
    EXPECT_EQ(GetMenuItemID(recent, 2), 2043u);
}

TEST_F(MenuModel, DeletingAPopupItemDestroysThePopupRemovingKeepsIt)
{
    // The Print walk: part items go by position, the submenus stay and are emptied.
    EXPECT_TRUE(DeleteMenu(print, 0, MF_BYPOSITION));
    EXPECT_TRUE(DeleteMenu(print, 0, MF_BYPOSITION));
    EXPECT_EQ(text(print, 0, MF_BYPOSITION), "&Report");
    HMENU report = GetSubMenu(print, 0);
    EXPECT_TRUE(DeleteMenu(report, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(report), 0);
    // Insert "before its last two items".
    EXPECT_TRUE(InsertMenuA(print, GetMenuItemCount(print) - 2, MF_BYPOSITION, 3100, "main"));
    EXPECT_EQ(GetMenuItemID(print, 0), 3100u);

    HMENU dxf = GetSubMenu(print, 2);
    EXPECT_TRUE(RemoveMenu(print, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(dxf), 1);  // still a menu of its own
    EXPECT_TRUE(DeleteMenu(print, 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(report), -1);  // destroyed with its item
    EXPECT_EQ(EnableMenuItem(report, 0, MF_BYPOSITION | MF_GRAYED), 0xFFFFFFFFu);
    EXPECT_TRUE(DestroyMenu(dxf));
    EXPECT_FALSE(DestroyMenu(dxf));
}

TEST_F(MenuModel, APopupBelongsToOneMenuOnly)
{
    HMENU popup = CreatePopupMenu();
    EXPECT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Window"));
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "again"));
    EXPECT_FALSE(AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "itself"));
    EXPECT_FALSE(AppendMenuA(bar, MF_POPUP, 12345, "not a menu"));
    // Destroying a held popup takes it out of its menu.
    EXPECT_TRUE(DestroyMenu(popup));
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemCount(nullptr), -1);
    EXPECT_FALSE(AppendMenuA(nullptr, MF_STRING, 1, "x"));
}

TEST(Accelerators, TablesComeFromResources)
{
    static const AcceleratorResource table = {
        {FVIRTKEY | FCONTROL, 'N', 2000},
        {FVIRTKEY | FSHIFT, 0x74, 0x8014},
    };
    registerResource(nullptr, ResourceKind::Accelerators, ResourceId::of("MyAcclerators"), &table);
    HACCEL accelerators = LoadAcceleratorsA(nullptr, "MyAcclerators");
    EXPECT_NE(accelerators, nullptr);
    EXPECT_EQ(LoadAcceleratorsA(nullptr, "MyAccelerators"), nullptr);  // the name as spelt, not corrected
    EXPECT_TRUE(DestroyAcceleratorTable(accelerators));
    EXPECT_FALSE(DestroyAcceleratorTable(accelerators));
}
