// Texts between the file's Windows-1252 and the store's UTF-8, and the
// control sequences of TEXT values.
#include "dxf/dxf_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DxfText, FileBytesDecodeToWhatTheWriterWouldWriteBack)
{
    EXPECT_EQ(dxf_store_text("A\xB0" "b"), "A\xC2\xB0" "b");
    EXPECT_EQ(dxf_store_text("\x80 \x9F \xFF"), "\xE2\x82\xAC \xC5\xB8 \xC3\xBF");
    // Every byte the writer can produce comes back as itself.
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x7F || (b >= 0x80 && b < 0xA0 && dxf_store_text(std::string(1, char(b))) == "?"))
            continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(dxf_file_text(dxf_store_text(byte)), byte) << "byte " << b;
    }
    // The five bytes Windows-1252 leaves unused.
    for (const char* unused : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"})
        EXPECT_EQ(dxf_store_text(unused), "?");
}

TEST(DxfText, ReadTextIsCutWithoutSplittingACharacter)
{
    // Three bytes in the file, five in the store: a cut at four keeps "a°".
    EXPECT_EQ(dxf_read_text("a\xB0\xB0", 4), "a\xC2\xB0");
    EXPECT_EQ(dxf_read_text("abc", 2), "ab");
    EXPECT_EQ(dxf_read_text("\x80", 2), ""); // the euro sign needs three bytes
}

TEST(DxfText, ControlSequencesAreReplaced)
{
    const std::pair<const char*, const char*> cases[] = {
        {"45%%d", "45\xC2\xB0"},
        {"100%%%", "100%"},
        {"ends in %%", "ends in %%"},
        {"%%c20 %%p0.1", "\xC3\x98" "20 \xC2\xB1" "0.1"},
        {"%%D%%C%%P", "\xC2\xB0\xC3\x98\xC2\xB1"},
        {"%%uunder%%U %%oover%%O", "under over"},
        {"%%x", "x"},
        {"%%%%d", "%%d"},
        {"50% off", "50% off"},
        {"%%\xC3\xA9", "\xC3\xA9"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        std::string out = "stale";
        EXPECT_EQ(dxftext_expand(text, out), static_cast<int>(std::string(expected).size())) << text;
        EXPECT_EQ(out, expected) << text;
        EXPECT_LE(out.size(), std::string(text).size());
    }
}

} // namespace
