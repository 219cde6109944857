/*
 * Checks save_windowbitmap against a window whose six pixels are known, by reading the saved file
 * back byte by byte. The fixture paints the window before each test. Message boxes get their
 * answers from a ModalScript, which is filled before the save that opens them; its transcript then
 * shows what the user was asked. The saves checked here return 0 whether or not a file was
 * written, so the boxes and the files carry the evidence.
 */
#include "app/files/window_bitmap.h"

#include "app/files/bmp_file.h"
#include "app_temp_folder.h"
#include "platform/testing/modal_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, so a missing image shows up as a wrong size
// and not as an exception.
std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Little-endian, built from the highest byte down: 4E 00 00 00 gives 78. The unsigned cast keeps a
// byte such as 0x80 from being sign-extended over the higher bytes. The range is not checked, so
// at + 3 must lie inside the string.
std::uint32_t u32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::uint16_t u16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

struct WindowBitmapTest : ::testing::Test {
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "bitmapSource";
        ASSERT_NE(RegisterClassA(&wc), 0);
        // WS_POPUP has no frame, so the client area is the full 3 by 2 pixels.
        window = CreateWindowExA(0, "bitmapSource", "", WS_POPUP | WS_VISIBLE, 0, 0, 3, 2, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(IsWindow(window));
        // Top row red, green, blue; bottom row white, black, grey.
        HDC dc = GetDC(window);
        const COLORREF colours[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                        {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128)}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                SetPixel(dc, x, y, colours[y][x]);
        ReleaseDC(window, dc);
    }
    void TearDown() override { DestroyWindow(window); }
    HWND window = nullptr;
    AppTempFolder temp;
};

}  // namespace

TEST_F(WindowBitmapTest, ClientAreaOfThreeByTwoGivesTheSeventyEightByteFile)
{
    const std::string path = temp / "view.bmp";
    EXPECT_EQ(save_windowbitmap(window, path.c_str()), 0);
    const std::string b = read_bytes(path);
    // 54 bytes of headers and two rows of three 4-byte pixels: 54 + 2 * 12 = 78. An assert,
    // because the reads below would run past a shorter string.
    ASSERT_EQ(b.size(), 78u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(u32(b, 2), 78u);
    EXPECT_EQ(u32(b, 6), 0u);  // both reserved words
    EXPECT_EQ(u32(b, 10), 54u);
    EXPECT_EQ(u32(b, 14), 40u);
    EXPECT_EQ(u32(b, 18), 3u);
    EXPECT_EQ(u32(b, 22), 2u);
    EXPECT_EQ(u16(b, 26), 1u);
    EXPECT_EQ(u16(b, 28), 32u);
    // Six 4-byte fields, at offsets 30 to 50.
    for (std::size_t at = 30; at < 54; at += 4)
        EXPECT_EQ(u32(b, at), 0u) << "offset " << at;
    // The bottom row first: white, black, grey as blue, green, red, unused.
    EXPECT_EQ(b.substr(54, 12), std::string("\xff\xff\xff\0\0\0\0\0\x80\x80\x80\0", 12));
    // The top row starts at 54 + 12 = 66. The length is passed because the literal's zero bytes
    // would otherwise end it.
    EXPECT_EQ(b.substr(66, 12), std::string("\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12));
}

TEST_F(WindowBitmapTest, AnotherExtensionIsWrittenAsBmpName)
{
    EXPECT_EQ(bitmap_file_name("/tmp/a.jpg"), "/tmp/a.bmp");
    EXPECT_EQ(bitmap_file_name("/tmp/a.PNG"), "/tmp/a.bmp");
    EXPECT_EQ(bitmap_file_name("/tmp/a.BMP"), "/tmp/a.BMP");
    EXPECT_EQ(bitmap_file_name("/tmp/v1.0/a"), "/tmp/v1.0/a.bmp");
    // 257 characters and ".bmp" would make 261; a name that long gives an empty result.
    EXPECT_EQ(bitmap_file_name(("/" + std::string(256, 'a')).c_str()), "");

    const std::string chosen = temp / "view.png";
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Save image to file");  // where the image went
    save_windowbitmap(window, chosen.c_str());
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(read_bytes(temp / "view.bmp").size(), 78u);
}

TEST_F(WindowBitmapTest, AFileThatCannotBeWrittenIsReported)
{
    const std::string existing = temp / "old.bmp";
    std::ofstream(existing) << "old image";
    std::filesystem::create_directory(temp / "folder.bmp");

    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Failed");
    EXPECT_EQ(save_windowbitmap(window, (temp / "no/such/folder/x.bmp").c_str()), 0);
    script.answer("MessageBox", IDOK, "Failed");
    EXPECT_EQ(save_windowbitmap(window, (temp / "folder.bmp").c_str()), 0);
    // One box for the missing folder and one for the path that is itself a folder.
    ASSERT_EQ(script.transcript().size(), 2u);
    EXPECT_EQ(script.transcript()[0].owner, window);
    EXPECT_EQ(read_bytes(existing), "old image");
}

TEST_F(WindowBitmapTest, TheBmpBesideAnotherNameIsReplacedOnlyWhenTheUserAgrees)
{
    const std::string chosen = temp / "view.jpg";
    const std::string written = temp / "view.bmp";
    std::ofstream(written) << "the fitter's own picture";

    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDNO, "Save image to file");
    EXPECT_EQ(save_windowbitmap(window, chosen.c_str()), 0);
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_NE(script.transcript()[0].text.find(written + " already exists"), std::string::npos);
    EXPECT_EQ(script.transcript()[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    EXPECT_EQ(read_bytes(written), "the fitter's own picture");
    EXPECT_FALSE(std::filesystem::exists(chosen));

    script.answer("MessageBox", IDYES, "Save image to file");
    script.answer("MessageBox", IDOK, "Save image to file");
    EXPECT_EQ(save_windowbitmap(window, chosen.c_str()), 0);
    // One box from the refused save, then the question and the notice from the agreed one.
    ASSERT_EQ(script.transcript().size(), 3u);
    EXPECT_EQ(script.transcript()[2].text, "The image was saved as a BMP file:\n" + written);
    EXPECT_EQ(read_bytes(written).substr(0, 2), "BM");

    // Saved under the name chosen, nothing more is asked or said.
    EXPECT_EQ(save_windowbitmap(window, written.c_str()), 0);
    EXPECT_EQ(script.transcript().size(), 3u);
}

TEST(BmpFile, HeaderOfAnEmptyImage)
{
    // With no pixels the null pointer is acceptable, and the size field counts the headers alone.
    const std::string b = bmp_file_bytes(0, 0, nullptr);
    ASSERT_EQ(b.size(), BMP_HEADERS_SIZE);
    EXPECT_EQ(u32(b, 2), 54u);
}
