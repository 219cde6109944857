/*
 * Checks the functions that build Windows dialog templates in memory, in the plain and the
 * extended form. Each one works in two passes: with a null base it only returns the size, and with
 * a buffer it writes the same number of bytes. A caller therefore measures, allocates and then
 * repeats the same calls. The tests compare sizes and single bytes first, then hand whole
 * templates to the platform's parser and dialog manager, and finally check that broken
 * preconditions stop the program.
 */
#include "app/host/dlgtemplate.h"

#include "platform/dialogs/internal_dialog_template.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Bytes of a filled buffer, with a canary so a write past the size shows.
struct Buffer {
    // The whole buffer starts as 0xCD, not just the 8 bytes after the size, so padding that the
    // writer skips is not mistaken for written zeros.
    explicit Buffer(int size) : bytes(static_cast<size_t>(size) + 8, 0xCD) {}
    unsigned char* data() { return bytes.data(); }
    uint16_t word(int offset) const { return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)); }
    std::vector<unsigned char> bytes;
};

// Half-open range: the byte at to is not checked.
void expectZerosFrom(const Buffer& b, int from, int to)
{
    for (int i = from; i < to; ++i)
        EXPECT_EQ(b.bytes[static_cast<size_t>(i)], 0) << "byte " << i;
}

void expectCanary(const Buffer& b, int size)
{
    for (size_t i = static_cast<size_t>(size); i < b.bytes.size(); ++i)
        EXPECT_EQ(b.bytes[i], 0xCD) << "written past the size at " << i;
}

TEST(DialogTemplateWriter, SizesOfHeadersAndItems)
{
    // 18 fixed bytes and three empty fields of 2 bytes for menu, class and title: 24, already a
    // multiple of 4.
    EXPECT_EQ(dlgtemplate_header(nullptr, nullptr, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, 0), 24);
    // 18 + 2 + 2 + 30 for the title, 2 for the point size and 28 for the font name make 82,
    // rounded up to 84. Strings count two bytes a character, with the terminator.
    EXPECT_EQ(dlgtemplate_header(nullptr, "Open New Joint", DS_SETFONT | WS_POPUP, 0, 0, 200, 100, nullptr,
                                 nullptr, "MS Sans Serif", 8),
              84);
    // 18 + 4 for the class ordinal + 12 for "Close" + 2 for the data count = 36.
    EXPECT_EQ(dlgtemplate_item(nullptr, "Close", 0, 0, 0, 40, 14, 1, MAKEINTRESOURCE(DLG_CLASS_STATIC), nullptr, 0),
              36);
    // 18 + 4 + 2 + 2 + 3 = 29, rounded to 32
    const unsigned char data[3] = {1, 2, 3};
    EXPECT_EQ(dlgtemplate_item(nullptr, nullptr, 0, 0, 0, 1, 1, 1, nullptr, data, 3), 32);
    // extended forms: 26 fixed, three empty fields, font block 6 + "MS Shell Dlg"
    EXPECT_EQ(dlgtemplate_headerex(nullptr, nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr), 32);
    // The null font still takes up space, because a default name is written: 32 + 6 + 13 * 2 = 64.
    EXPECT_EQ(dlgtemplate_headerex(nullptr, nullptr, DS_SETFONT, 0, 0, 1, 1, nullptr, nullptr, nullptr), 64);
    // The extended item has 24 fixed bytes: 24 + 4 + 12 + 2 = 42, rounded up to 44.
    EXPECT_EQ(dlgtemplate_itemex(nullptr, "Close", 0, 0, 0, 1, 1, 7, MAKEINTRESOURCE(DLG_CLASS_STATIC), nullptr,
                                 0),
              44);
}

TEST(DialogTemplateWriter, VariableFields)
{
    unsigned char* none = nullptr;
    // The last argument decides what null means: false gives a single zero word, true gives an
    // ordinal, which takes two words. It makes no difference to a real string such as "abc", 4 * 2
    // = 8 bytes.
    EXPECT_EQ(dlgtemplate_sz(&none, nullptr, false), 2);
    EXPECT_EQ(dlgtemplate_sz(&none, nullptr, true), 4);
    EXPECT_EQ(dlgtemplate_sz(&none, MAKEINTRESOURCE(5000), false), 4);
    EXPECT_EQ(dlgtemplate_sz(&none, "abc", true), 8);
    // Measuring must leave the pointer null, or the next field would be written to a bad address
    // instead of measured.
    EXPECT_EQ(none, nullptr);

    unsigned char out[16] = {};
    unsigned char* at = out;
    EXPECT_EQ(dlgtemplate_sz(&at, MAKEINTRESOURCE(5000), false), 4);
    EXPECT_EQ(at, out + 4);
    EXPECT_EQ(out[0] | (out[1] << 8), 0xFFFF);
    EXPECT_EQ(out[2] | (out[3] << 8), 5000);
    // a character above 127 is one UTF-16 unit in both passes
    unsigned char* measure = nullptr;
    // The two UTF-8 bytes C3 A9 are the one character U+00E9, so the size is one unit and a
    // terminator, 4 bytes. Counting input bytes would give 6 here and disagree with the writing
    // pass.
    EXPECT_EQ(dlgtemplate_sz(&measure, "\xC3\xA9", false), 4);
    at = out;
    EXPECT_EQ(dlgtemplate_sz(&at, "\xC3\xA9", false), 4);
    EXPECT_EQ(out[0] | (out[1] << 8), 0xE9);
}

TEST(DialogTemplateWriter, WritingGivesTheMeasuredSizeAndZeroPadding)
{
    const int size = dlgtemplate_header(nullptr, "ab", DS_SETFONT, 1, 2, 3, 4, nullptr, nullptr, "F", 9);
    Buffer h(size);
    ASSERT_EQ(dlgtemplate_header(h.data(), "ab", DS_SETFONT, 1, 2, 3, 4, nullptr, nullptr, "F", 9), size);
    // 18 + 2 + 2 + 6 + 2 + 4 = 34 -> 36: two zero bytes of padding
    EXPECT_EQ(size, 36);
    expectZerosFrom(h, 34, 36);
    expectCanary(h, size);
    // 18 fixed bytes, 2 for the menu, 2 for the class and 6 for "ab" put the point size at 28.
    EXPECT_EQ(h.word(28), 9);  // point size after the title

    const unsigned char data[3] = {7, 8, 9};
    // 18 + 4 + 4 + 2 + 3 = 31, rounded up to 32, so a single byte of padding is left to check.
    const int itemSize = dlgtemplate_item(nullptr, MAKEINTRESOURCE(5000), 0, 0, 0, 1, 1, 3, nullptr, data, 3);
    Buffer item(itemSize);
    ASSERT_EQ(dlgtemplate_item(item.data(), MAKEINTRESOURCE(5000), 0, 0, 0, 1, 1, 3, nullptr, data, 3), itemSize);
    EXPECT_EQ(item.word(18), 0xFFFF);  // null class: ordinal 0
    EXPECT_EQ(item.word(20), 0);
    EXPECT_EQ(item.word(22), 0xFFFF);  // ordinal title
    EXPECT_EQ(item.word(24), 5000);
    EXPECT_EQ(item.word(26), 5);       // the count counts itself
    EXPECT_EQ(item.bytes[28], 7);
    EXPECT_EQ(item.bytes[30], 9);
    expectZerosFrom(item, 31, itemSize);
    expectCanary(item, itemSize);

    LOGFONTA font{};
    font.lfHeight = 10;
    font.lfWeight = 700;
    font.lfItalic = 1;
    // All 32 bytes are filled, so a writer that trusts the terminator would read on past the
    // array. The 31 characters kept and a terminator give the 64 bytes in the sum below.
    std::memset(font.lfFaceName, 'x', sizeof font.lfFaceName);  // unterminated: cut to 31
    const int exSize = dlgtemplate_headerex(nullptr, "t", DS_SETFONT, 0, 0, 1, 1, nullptr, nullptr, &font);
    Buffer ex(exSize);
    ASSERT_EQ(dlgtemplate_headerex(ex.data(), "t", DS_SETFONT, 0, 0, 1, 1, nullptr, nullptr, &font), exSize);
    EXPECT_EQ(exSize, 26 + 2 + 2 + 4 + 6 + 64 + 0);  // 104, already aligned
    expectCanary(ex, exSize);
}

// The whole-template recipe: measure every piece, then write each at the sum
// of the sizes before it.
std::vector<unsigned char> pickerLikeTemplate()
{
    // One lambda serves both passes, so the two cannot drift apart. The test on base is needed
    // because null plus an offset is no longer null, and the writer would take it for a buffer.
    auto pieces = [](unsigned char* base) {
        int at = dlgtemplate_header(base, "Open New Joint", DS_SETFONT | WS_POPUP | WS_CAPTION, 10, 20, 200, 120,
                                    nullptr, nullptr, "MS Sans Serif", 8);
        at += dlgtemplate_item(base ? base + at : nullptr, "Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 150, 100,
                               40, 14, IDCANCEL, MAKEINTRESOURCE(DLG_CLASS_BUTTON), nullptr, 0);
        at += dlgtemplate_item(base ? base + at : nullptr, "Miter", WS_CHILD | WS_VISIBLE, 5, 5, 60, 10, 2111,
                               "static", nullptr, 0);
        at += dlgtemplate_item(base ? base + at : nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 20, 60, 12,
                               1001, MAKEINTRESOURCE(DLG_CLASS_EDIT), nullptr, 0);
        return at;
    };
    std::vector<unsigned char> bytes(static_cast<size_t>(pieces(nullptr)));
    EXPECT_EQ(pieces(bytes.data()), static_cast<int>(bytes.size()));
    // The header function takes no item count, so the caller fills it in: it follows the 4-byte
    // style and 4-byte extended style, at offset 8. It has to equal the number of items written
    // above.
    bytes[8] = 3;  // item count
    return bytes;
}

TEST(DialogTemplateWriter, ParserReadsBackTheSameDialog)
{
    std::vector<unsigned char> bytes = pickerLikeTemplate();
    auto parsed = tubrix_platform::parseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_FALSE(parsed->extended);
    EXPECT_EQ(parsed->title, "Open New Joint");
    EXPECT_TRUE(parsed->hasFont);
    EXPECT_EQ(parsed->pointSize, 8);
    EXPECT_EQ(parsed->faceName, "MS Sans Serif");
    EXPECT_EQ(parsed->cx, 200);
    ASSERT_EQ(parsed->items.size(), 3u);
    EXPECT_EQ(parsed->items[0].id, static_cast<DWORD>(IDCANCEL));
    EXPECT_TRUE(parsed->items[0].windowClass.byOrdinal);
    EXPECT_EQ(parsed->items[0].windowClass.ordinal, DLG_CLASS_BUTTON);
    EXPECT_EQ(parsed->items[0].title.text, "Close");
    EXPECT_EQ(parsed->items[0].x, 150);
    EXPECT_EQ(parsed->items[1].windowClass.text, "static");
    EXPECT_EQ(parsed->items[1].id, 2111u);
    EXPECT_EQ(parsed->items[2].windowClass.ordinal, DLG_CLASS_EDIT);
    // The null title was written as an empty field and must not come back as an ordinal.
    EXPECT_TRUE(parsed->items[2].title.empty());
}

TEST(DialogTemplateWriter, ParserReadsBackTheExtendedForm)
{
    auto pieces = [](unsigned char* base) {
        int at = dlgtemplate_headerex(base, "Ex", DS_SETFONT, 0, 0, 100, 50, nullptr, nullptr, nullptr);
        const unsigned char data[3] = {1, 2, 3};
        // The id 70000 does not fit in 16 bits, where it would come back as 4464, so this shows
        // that the extended form keeps all 32.
        at += dlgtemplate_itemex(base ? base + at : nullptr, MAKEINTRESOURCE(5000), WS_CHILD, 1, 2, 3, 4, 70000,
                                 MAKEINTRESOURCE(DLG_CLASS_STATIC), data, 3);
        return at;
    };
    std::vector<unsigned char> bytes(static_cast<size_t>(pieces(nullptr)));
    ASSERT_EQ(pieces(bytes.data()), static_cast<int>(bytes.size()));
    // Here the count comes after 16 bytes: version, signature, help id, extended style and style.
    bytes[16] = 1;  // item count of DLGTEMPLATEEX
    auto parsed = tubrix_platform::parseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->extended);
    // These three values are the defaults used when DS_SETFONT is set but no LOGFONT is given.
    EXPECT_EQ(parsed->faceName, "MS Shell Dlg");
    EXPECT_EQ(parsed->pointSize, 8);
    EXPECT_EQ(parsed->weight, 400);
    ASSERT_EQ(parsed->items.size(), 1u);
    EXPECT_EQ(parsed->items[0].id, 70000u);
    EXPECT_TRUE(parsed->items[0].title.byOrdinal);
    EXPECT_EQ(parsed->items[0].title.ordinal, 5000);
    // The stored count includes its own two bytes; the parser must return the three data bytes
    // without it.
    EXPECT_EQ(parsed->items[0].creationData, (std::vector<BYTE>{1, 2, 3}));
}

TEST(DialogTemplateWriter, DialogManagerMakesTheControls)
{
    // A combo box: the one predefined control every build of the layer has.
    auto pieces = [](unsigned char* base) {
        int at = dlgtemplate_header(base, "Pick", DS_SETFONT | WS_POPUP, 0, 0, 120, 60, nullptr, nullptr,
                                    "MS Sans Serif", 8);
        at += dlgtemplate_item(base ? base + at : nullptr, nullptr, 0x50210302, 5, 5, 60, 40, 1002,
                               MAKEINTRESOURCE(DLG_CLASS_COMBOBOX), nullptr, 0);
        return at;
    };
    std::vector<unsigned char> bytes(static_cast<size_t>(pieces(nullptr)));
    pieces(bytes.data());
    bytes[8] = 1;
    // FALSE leaves each message to the dialog manager's default handling.
    DLGPROC quiet = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    // The modeless call returns at once, so the test can look at the dialog without running a
    // message loop.
    HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), nullptr,
                                             quiet, 0, bytes.size());
    ASSERT_NE(dialog, nullptr);
    char text[32] = {};
    GetWindowTextA(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Pick");
    HWND combo = GetDlgItem(dialog, 1002);
    ASSERT_NE(combo, nullptr);
    // Only the low 16 bits are compared, as these belong to the control class; window creation may
    // alter the general styles in the upper half.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(combo, GWL_STYLE)) & 0xFFFF, 0x0302u);
    DestroyWindow(dialog);
}

using DialogTemplateWriterDeathTest = ::testing::Test;

TEST(DialogTemplateWriterDeathTest, BrokenPreconditionsStopWithTheirText)
{
    // The threadsafe style runs each death test in a freshly started process, which does not
    // depend on threads or windows left by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(dlgtemplate_header(nullptr, nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, "Font", 8),
                 "!font == !\\(style & DS_SETFONT\\)");
    // This call breaks the font rule as well, since DS_SHELLFONT includes DS_SETFONT and no font
    // is given. The expected text appears only if the DS_SHELLFONT check comes first.
    EXPECT_DEATH(dlgtemplate_header(nullptr, nullptr, DS_SHELLFONT, 0, 0, 1, 1, nullptr, nullptr, nullptr, 8),
                 "\\(style & DS_SHELLFONT\\) != DS_SHELLFONT");
    const unsigned char data[1] = {0};
    EXPECT_DEATH(dlgtemplate_item(nullptr, nullptr, 0, 0, 0, 1, 1, 1, nullptr, data, 0),
                 "!createData == !createDataSize");
    // The stored 16-bit count is the data size plus 2, so 0xFFFD is the largest size that fits and
    // 0xFFFE would wrap to 0. The array holds one byte, so the check must come before any of the
    // data is read.
    EXPECT_DEATH(dlgtemplate_itemex(nullptr, nullptr, 0, 0, 0, 1, 1, 1, nullptr, data, 0xFFFE),
                 "createDataSize <= 0xFFFFu - sizeof\\(uint16_t\\)");
}

}  // namespace
