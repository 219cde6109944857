/*
 * Registers a small two-colour icon as a resource and follows it through loading, scaling,
 * destruction and display on a top-level window. The fixture puts the table in place before each
 * test and withdraws it afterwards, so both tests can load id 77. Results are checked by turning
 * handles or the widget's icon back into images and reading pixels.
 */
#include "platform/window/internal_icons.h"
#include "platform/resource_bitmap.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <QIcon>

using namespace tubrix_platform;

namespace {
// A 4 x 2 icon: left half red, right half blue.
const std::uint32_t iconPixels[] = {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF,
                                    0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF};

struct IconTest : ::testing::Test {
    // Registration receives this member's address, so TearDown replaces the entry with null before
    // the fixture is gone.
    BitmapResource table;
    void SetUp() override
    {
        table.width = 4;
        table.height = 2;
        table.pixels = iconPixels;
        registerResource(nullptr, ResourceKind::Icon, ResourceId::of(MAKEINTRESOURCE(77)), &table);
    }
    void TearDown() override { registerResource(nullptr, ResourceKind::Icon, ResourceId::of(MAKEINTRESOURCE(77)), nullptr); }
};
}  // namespace

TEST_F(IconTest, LoadsFromTheIconTablesScaledOnRequest)
{
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCE(77));
    ASSERT_NE(icon, nullptr);
    QImage image = iconImage(icon);
    EXPECT_EQ(image.size(), QSize(4, 2));
    // The mask drops the alpha byte, leaving only the colour to compare.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(3, 1) & 0xFFFFFF, 0x0000FFu);

    void* scaled = LoadImageA(nullptr, MAKEINTRESOURCE(77), IMAGE_ICON, 16, 16, 0);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(iconImage(static_cast<HICON>(scaled)).size(), QSize(16, 16));

    // An icon is not a bitmap, and a missing id is nothing.
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCE(77)), nullptr);
    // Id 78 was not registered, and both loaders answer with null rather than a substitute icon.
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCE(78)), nullptr);
    EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCE(78), IMAGE_ICON, 16, 16, 0), nullptr);

    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));  // a stale handle is refused
    EXPECT_TRUE(iconImage(icon).isNull());
    DestroyIcon(static_cast<HICON>(scaled));
}

TEST_F(IconTest, ATopLevelWindowShowsItsClassIconUntilWmSetIconReplacesIt)
{
    HICON classIcon = LoadIconA(nullptr, MAKEINTRESOURCE(77));
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hIcon = classIcon;
    wc.lpszClassName = "iconWindow";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND frame = CreateWindowExA(0, "iconWindow", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    // The icon is read from the widget anew on each call, so the same lambda shows the state
    // before and after WM_SETICON.
    auto shownIcon = [&] { return findWindow(frame)->widget->windowIcon().pixmap(4, 2).toImage(); };
    EXPECT_EQ(shownIcon().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);

    QImage green(4, 2, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    HICON small = createIconFromImage(green);
    // WM_SETICON returns the icon set before by message. The class icon does not count as one,
    // hence 0.
    EXPECT_EQ(SendMessageA(frame, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(shownIcon().pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(SendMessageA(frame, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));

    // The window goes first, then its class, and only then the icons that both were using.
    DestroyWindow(frame);
    UnregisterClassA("iconWindow", nullptr);
    DestroyIcon(small);
    DestroyIcon(classIcon);
}
