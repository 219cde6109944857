/*
 * Checks that binary dialog templates and dialog resource tables are turned into the right dialog
 * description. Most tests build a template with TemplateWriter, let finish() store the item count,
 * parse the bytes and compare the fields, for both the plain and the extended layout. Refusals are
 * provoked by cutting a good template at every length and by overwriting chosen bytes in another.
 * The last test needs no bytes and converts a table directly.
 */
#include "platform/dialogs/dialog_test_writer.h"
#include "platform/dialogs/internal_dialog_template.h"
#include "platform/win_dialog.h"

#include <gtest/gtest.h>

using namespace tubrix_platform;
using dialog_test::Field;
using dialog_test::TemplateWriter;

namespace {

// A picker-like template: caption, font, a text class, ordinal classes,
// an ordinal title and creation data that needs padding.
std::vector<BYTE> pickerTemplate()
{
    TemplateWriter w;
    // A face name makes the writer add the font fields. The style has to carry DS_SETFONT to
    // match, since a parser learns from that bit whether a font follows.
    w.header(0x80E80040, 2, 2, 200, 262, "Open New Joint", "MS Sans Serif", 8);
    w.item(0x50000000, 8, 5, 150, 14, 0, Field::of("static"), Field::of("Select a joint type:"));
    w.item(0x50000000, 10, 25, 110, 12, 10, Field::of(WORD(0x80)), Field::of("Miter"));
    w.item(0x5000010E, 130, 23, 75, 75, 2000, Field::of(WORD(0x82)), Field::of(WORD(5000)));
    // The record takes 18 bytes of fixed fields, 4 of class, 2 of empty title, 2 of count and 3 of
    // data. That is 29, so 3 padding bytes follow before the next item.
    w.item(0x50210302, 40, 60, 50, 90, 1101, Field::of(WORD(0x85)), Field::none(), {7, 8, 9});
    w.item(0x50004001, 10, 83, 83, 14, 1050, Field::of(WORD(0x80)), Field::of("Close"));
    return w.finish();
}

}  // namespace

TEST(DialogTemplateParser, ReadsHeaderAndItemsOfTheWrittenLayout)
{
    std::vector<BYTE> bytes = pickerTemplate();
    auto dialog = parseDialogTemplate(bytes.data(), bytes.size());
    // An assertion rather than an expectation, because the lines below dereference the result.
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->extended);
    EXPECT_EQ(dialog->style, 0x80E80040u);
    EXPECT_EQ(dialog->title, "Open New Joint");
    EXPECT_TRUE(dialog->hasFont);
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->faceName, "MS Sans Serif");
    EXPECT_EQ(dialog->x, 2);
    EXPECT_EQ(dialog->cx, 200);
    EXPECT_EQ(dialog->cy, 262);
    EXPECT_TRUE(dialog->menu.empty());
    EXPECT_TRUE(dialog->windowClass.empty());
    ASSERT_EQ(dialog->items.size(), 5u);

    const auto& label = dialog->items[0];
    EXPECT_FALSE(label.windowClass.byOrdinal);
    EXPECT_EQ(label.windowClass.text, "static");
    EXPECT_EQ(label.title.text, "Select a joint type:");
    EXPECT_EQ(label.cx, 150);

    const auto& picture = dialog->items[2];
    EXPECT_EQ(picture.style, 0x5000010Eu);
    EXPECT_EQ(picture.id, 2000u);
    EXPECT_TRUE(picture.windowClass.byOrdinal);
    EXPECT_EQ(picture.windowClass.ordinal, 0x82);
    EXPECT_TRUE(picture.title.byOrdinal);
    EXPECT_EQ(picture.title.ordinal, 5000);

    const auto& combo = dialog->items[3];
    EXPECT_EQ(combo.windowClass.ordinal, 0x85);
    EXPECT_TRUE(combo.title.empty());
    // The stored count is 5, as it includes its own two bytes. Only the three data bytes may come
    // back.
    EXPECT_EQ(combo.creationData, (std::vector<BYTE>{7, 8, 9}));
    EXPECT_EQ(combo.y, 60);

    // The item after the padded creation data is read from its aligned start.
    const auto& close = dialog->items[4];
    // A parser that skipped the padding wrongly would read this id and style from shifted bytes.
    EXPECT_EQ(close.id, 1050u);
    EXPECT_EQ(close.style, 0x50004001u);
    EXPECT_EQ(close.title.text, "Close");
}

TEST(DialogTemplateParser, NullClassIsOrdinalZeroAndMenuAndClassFieldsAreRead)
{
    TemplateWriter w;
    // The null title is written as an empty text, and without a face no font fields are written,
    // in line with a style that lacks DS_SETFONT. The menu goes in as an ordinal and the class as
    // a text, so both forms are read from the header.
    w.header(0x40000000, 0, 0, 10, 10, nullptr, nullptr, 0, Field::of(WORD(20)), Field::of("MyClass"));
    // The writer stores an absent class as 0xFFFF followed by 0, which is why the parser must
    // report ordinal 0 and not an empty text.
    w.item(0x50000000, 1, 2, 3, 4, 7, Field::none(), Field::none());
    std::vector<BYTE> bytes = w.finish();
    auto dialog = parseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->hasFont);
    EXPECT_EQ(dialog->title, "");
    EXPECT_TRUE(dialog->menu.byOrdinal);
    EXPECT_EQ(dialog->menu.ordinal, 20);
    EXPECT_EQ(dialog->windowClass.text, "MyClass");
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_TRUE(dialog->items[0].windowClass.byOrdinal);
    EXPECT_EQ(dialog->items[0].windowClass.ordinal, 0);
}

TEST(DialogTemplateParser, ReadsTheExtendedForms)
{
    TemplateWriter w;
    w.headerEx(0x40000040, 2, 2, 144, 352, "My Dialog", "MS Shell Dlg", 8, 700, 1, 0);
    // The id needs more than 16 bits: read as a WORD, 70000 would come back as 70000 - 65536 =
    // 4464.
    w.itemEx(0x50000100, 5, 6, 70, 12, 70000, Field::of(WORD(0x82)), Field::of("Label"));
    w.itemEx(0x50814080, 5, 20, 70, 12, 1001, Field::of(WORD(0x81)), Field::none(), {1});
    // The flag must match headerEx, because the extended header keeps its item count at offset 16
    // instead of 8.
    std::vector<BYTE> bytes = w.finish(true);
    auto dialog = parseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->extended);
    EXPECT_EQ(dialog->style, 0x40000040u);
    EXPECT_EQ(dialog->cy, 352);
    EXPECT_EQ(dialog->title, "My Dialog");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->weight, 700);
    EXPECT_TRUE(dialog->italic);
    EXPECT_EQ(dialog->faceName, "MS Shell Dlg");
    ASSERT_EQ(dialog->items.size(), 2u);
    EXPECT_EQ(dialog->items[0].id, 70000u);  // 32-bit ids
    EXPECT_EQ(dialog->items[0].title.text, "Label");
    EXPECT_EQ(dialog->items[1].style, 0x50814080u);
    EXPECT_EQ(dialog->items[1].creationData, std::vector<BYTE>{1});
}

TEST(DialogTemplateParser, TallDialogsKeepTheirHeight)
{
    // A union of 400 blocks: 75 + 100·400 dialog units, past 32767.
    TemplateWriter w;
    // Heights and positions are stored in 16 bits. Read as signed, 40075 would become 40075 -
    // 65536 = -25461, so the parser has to take them as unsigned.
    w.header(0x40000040, 2, 2, 144, 40075, "My Dialog", "MS Sans Serif", 8);
    w.item(0x50000000, 5, 40010, 40, 12, 3, Field::of(WORD(0x80)), Field::of("Add Joint"));
    std::vector<BYTE> bytes = w.finish();
    auto dialog = parseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->cy, 40075);
    EXPECT_EQ(dialog->items[0].y, 40010);
}

TEST(DialogTemplateParser, NonAsciiTitlesBecomeUtf8)
{
    TemplateWriter w;
    w.header(0, 0, 0, 10, 10, "\xE9t\xE9");  // Latin-1 widened unit by unit
    std::vector<BYTE> bytes = w.finish();
    auto dialog = parseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog);
    // The byte 0xE9 is stored as the unit 0x00E9, which UTF-8 encodes as the two bytes C3 A9.
    EXPECT_EQ(dialog->title, "\xC3\xA9t\xC3\xA9");
}

// Every cut of a complete template before its last field ends must be
// refused, and nothing past the cut may be read (the sanitizer build runs
// these on heap copies of exactly the cut length).
TEST(DialogTemplateParser, RefusesEveryTruncation)
{
    const std::vector<BYTE> whole = pickerTemplate();
    // The whole template has to parse first, so that each refusal below is due to the cut alone.
    auto complete = parseDialogTemplate(whole.data(), whole.size());
    ASSERT_TRUE(complete);
    // The "Close" item (18 + 4 + 12 + 2 = 36 bytes) needs no padding, so
    // the template ends with its last field: every shorter cut must fail.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        // A fresh vector of exactly the cut length lets a sanitizer notice a read past the end.
        // The cut of 0 is passed as a null pointer with size 0.
        std::vector<BYTE> head(whole.begin(), whole.begin() + static_cast<long>(cut));
        EXPECT_FALSE(parseDialogTemplate(head.empty() ? nullptr : head.data(), head.size())) << "cut at " << cut;
    }
}

TEST(DialogTemplateParser, AcceptsAnUnpaddedEnd)
{
    // A last item whose padding is missing: the padding is never read.
    TemplateWriter w;
    w.header(0, 0, 0, 10, 10, nullptr);
    w.item(0x50000000, 0, 0, 5, 5, 1, Field::of(WORD(0x82)), Field::of("ab"));  // 30 bytes + 2 padding
    std::vector<BYTE> bytes = w.finish();
    // Leaves 24 header bytes and 30 item bytes, 54 in all, which is not a multiple of 4. The
    // parser must not insist on alignment after the last item.
    bytes.resize(bytes.size() - 2);
    auto dialog = parseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->items.at(0).title.text, "ab");
}

// One way to spoil a good template: value replaces the bytes from offset on. The name is more than
// a label, as the loop searches it to decide which cases also shorten the buffer, so renaming a
// case can change what it tests.
struct MalformedCase {
    const char* name;
    std::size_t offset;  // byte to overwrite
    std::vector<BYTE> value;
};

TEST(DialogTemplateParser, RefusesMalformedFields)
{
    // Header of 24 bytes with no font; one item at 24 with class "static".
    TemplateWriter w;
    w.header(0, 0, 0, 10, 10, nullptr);
    w.item(0x50000000, 0, 0, 5, 5, 1, Field::of("ab"), Field::of("c"));
    const std::vector<BYTE> good = w.finish();
    ASSERT_TRUE(parseDialogTemplate(good.data(), good.size()));
    const std::size_t itemStart = 24, classAt = itemStart + 18;
    // The class starts at 24 + 18 = 42 and the count at 42 + 6 + 4 = 52. After the count come 2
    // padding bytes, so the template is 56 bytes long.
    const std::size_t countAt = classAt + 6 + 4;  // after "ab\0" and "c\0"

    // The item count sits at offset 8. A second item would have to start at 56, where the buffer
    // ends. A creation-data count includes its own two bytes, so 1 is too small to be valid, and
    // 0x40 asks for 62 bytes where only 2 remain.
    const MalformedCase cases[] = {
        {"item count larger than the items present", 8, {2, 0}},
        {"huge item count", 8, {0xFF, 0xFF}},
        {"class text without terminator", classAt + 4, {'x', 0}},
        {"creation-data count of 1", countAt, {1, 0}},
        {"creation data past the end", countAt, {0x40, 0}},
        {"version 1 signature with a short EX header", 0, {1, 0, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        // Each case spoils its own copy, so the changes do not add up.
        std::vector<BYTE> bytes = good;
        std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<long>(c.offset));
        if (std::string(c.name).find("without terminator") != std::string::npos)
            bytes.resize(countAt);  // the text runs into the end of the buffer
        // The words 1 and 0xFFFF mark the extended form, whose fixed fields take 26 bytes, so 20
        // bytes cannot hold them.
        if (std::string(c.name).find("short EX") != std::string::npos)
            bytes.resize(20);
        EXPECT_FALSE(parseDialogTemplate(bytes.data(), bytes.size())) << c.name;
    }
    // A null pointer must be refused even when the length claims there is data.
    EXPECT_FALSE(parseDialogTemplate(nullptr, 100));
}

TEST(DialogResourceTable, BecomesTheSameDescription)
{
    // Strings and MAKEINTRESOURCE values share the same pointer fields. The conversion has to tell
    // them apart, giving a text for the first two rows' classes and an ordinal for the third row's
    // class and title. The null title in the second row becomes an empty one.
    static const DialogResource table = {
        "Settings", 0x80C80040 /* popup, caption, system menu, DS_SETFONT */, 0, 0, 235, 235, "MS Sans Serif", 8,
        {
            {"BUTTON", "Template Thickness:", 65535, 0x50000007, 2, 1, 80, 45},
            {"EDIT", nullptr, 1047, 0x50810080, 10, 16, 35, 12},
            {MAKEINTRESOURCE(0x82), MAKEINTRESOURCE(1000), 1000, 0x5000000E, 5, 5, 20, 20},
        },
    };
    DialogDescription dialog = describeDialogResource(table);
    EXPECT_EQ(dialog.title, "Settings");
    EXPECT_TRUE(dialog.hasFont);
    EXPECT_EQ(dialog.faceName, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.cx, 235);
    ASSERT_EQ(dialog.items.size(), 3u);
    EXPECT_EQ(dialog.items[0].windowClass.text, "BUTTON");
    EXPECT_EQ(dialog.items[0].title.text, "Template Thickness:");
    // The largest 16-bit id has to stay 65535 and not turn into -1.
    EXPECT_EQ(dialog.items[0].id, 65535u);
    EXPECT_TRUE(dialog.items[1].title.empty());
    EXPECT_EQ(dialog.items[1].style, 0x50810080u);
    EXPECT_TRUE(dialog.items[2].windowClass.byOrdinal);
    EXPECT_EQ(dialog.items[2].windowClass.ordinal, 0x82);
    EXPECT_TRUE(dialog.items[2].title.byOrdinal);
    EXPECT_EQ(dialog.items[2].title.ordinal, 1000);
}
