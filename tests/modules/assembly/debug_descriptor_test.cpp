// The automation module's descriptor, the parameters it declares and its
// dialog template, written in two passes and read back by the platform's
// bounds-checked parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/dlgtemplate.h"
#include "app/params/param_map.h"
#include "modules/assembly/debug.h"
#include "platform/dialogs/internal_dialog_template.h"

namespace {

using tubrix_platform::DialogDescription;
using tubrix_platform::DialogItemDescription;

// Builds the template for n as a caller would: a null buffer first asks for the size, then the
// second call writes into exactly that many bytes. The 0xCD fill keeps bytes the writer skips from
// passing as zeros.
DialogDescription parsed(int n)
{
    const int size = debug_getdlg(nullptr, "debug", 0, n);
    std::vector<unsigned char> bytes(static_cast<size_t>(size), 0xCD);
    EXPECT_EQ(debug_getdlg(bytes.data(), "debug", 0, n), size) << "the two passes differ";
    auto d = tubrix_platform::parseDialogTemplate(bytes.data(), bytes.size());
    EXPECT_TRUE(d.has_value());
    // EXPECT_TRUE does not stop the test, so a failed parse yields an empty description here
    // instead of dereferencing an empty optional.
    return d ? *d : DialogDescription{};
}

// The expected form of one control. The extended style and creation data have no field because
// expectItem requires them to be zero and empty for every control.
struct Item {
    const char* text;
    WORD cls;
    DWORD id;
    DWORD style;
    int x, y, cx, cy;
};

// The class is compared as an ordinal, so a control that spelled its class as a string would fail
// even if it named the same class.
void expectItem(const DialogItemDescription& got, const Item& want)
{
    SCOPED_TRACE(want.text);
    EXPECT_EQ(got.title.text, want.text);
    EXPECT_TRUE(got.windowClass.byOrdinal);
    EXPECT_EQ(got.windowClass.ordinal, want.cls);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.style, want.style);
    EXPECT_EQ(got.exStyle, 0u);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
    EXPECT_TRUE(got.creationData.empty());
}

constexpr WORD BUTTON = DLG_CLASS_BUTTON, EDIT = DLG_CLASS_EDIT, STATIC = DLG_CLASS_STATIC,
               COMBO = DLG_CLASS_COMBOBOX;

}  // namespace

// "Name" and "class " check that case and trailing blanks count. The answer to "hasscroll" is a
// single blank, which differs from the empty string given for unknown keys. Variants 3 and -1 show
// that the index is not range-checked into another answer.
TEST(DebugDescriptor, AnswersItsKeysExactlyWhateverTheVariant)
{
    const std::pair<const char*, const char*> keys[] = {
        {"num", "1"},          {"name", "Debug"},
        {"class", "debug"},    {"category", "utility"},
        {"menu", "&Debug"},    {"description", "debug module - automation"},
        {"thumb", "105"},      {"version", "1.0"},
        {"dlgname", "DYNAMIC_ASK"}, {"hasscroll", " "},
        {"Name", ""},          {"class ", ""},
        {"", ""},
    };
    for (int variant : {0, 3, -1})
        for (const auto& [key, answer] : keys)
            EXPECT_STREQ(debug_info(variant, key), answer) << key << " variant " << variant;
    EXPECT_STREQ(debug_info(0, nullptr), "");
}

// The size check together with a lookup of each distinct name rules out both missing and extra
// records. An id of -1 goes with CK_NONE here, but not the reverse: RangeText_0 and Units have no
// control kind and still carry an id.
TEST(DebugDescriptor, DeclaresItsElevenRecords)
{
    struct Want {
        const char* name;
        int id;
        const char* value;
        int type, flags, kind;
    };
    const Want want[] = {
        {"JointName", 1025, "Debug Window", PV_TEXT, 0, CK_EDIT},
        {"Joint_0", 6000, "", PV_TEXT, 0, CK_KEYCOMBO},
        {"RangeText_0", 13000, "1", PV_TEXT, 0, CK_NONE},
        {"RangeStart_0", 3000, "1", PV_REAL, PF_LENGTH, CK_EDIT},
        {"RangeEnd_0", 4000, "1", PV_REAL, PF_LENGTH, CK_EDIT},
        {"RangePos_0", 14000, "1", PV_REAL, PF_HIDDEN, CK_EDIT},
        {"JointCount", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
        {"Step", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
        {"StepMax", 1102, "10", PV_INT, 0, CK_EDIT},
        {"WhichParamActive", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
        {"Units", 1024, "in", PV_TEXT, 0, CK_NONE},
    };
    ParamMap map;
    EXPECT_EQ(debug_getgui(&map, "debug"), 0);
    ASSERT_EQ(map.size(), std::size(want));
    for (const Want& w : want) {
        SCOPED_TRACE(w.name);
        const Param* p = map.get(w.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->controlId, w.id);
        EXPECT_STREQ(p->value, w.value);
        // A fresh record starts with value and original equal and changed at 0, yet with dirty
        // already at 1.
        EXPECT_STREQ(p->original, w.value);
        EXPECT_EQ(p->type, w.type);
        EXPECT_EQ(p->flags, w.flags);
        EXPECT_EQ(p->controlKind, w.kind);
        EXPECT_EQ(p->changed, 0);
        EXPECT_EQ(p->dirty, 1);
    }
}

// The argument is the last row index, not the row count: parsed(2) has rows 0 to 2, so 9 fixed
// items plus 3 rows of 4 make 21. The height is 75 + 100 * 2 = 275.
TEST(DebugTemplate, FixedItemsThenOneRowPerParameter)
{
    const DialogDescription d = parsed(2);
    EXPECT_EQ(d.title, "My Dialog");
    EXPECT_EQ(d.style, 0x40000040u);
    EXPECT_EQ(d.x, 2);
    EXPECT_EQ(d.y, 2);
    EXPECT_EQ(d.cx, 144);
    EXPECT_EQ(d.cy, 275);
    EXPECT_TRUE(d.menu.empty());
    EXPECT_TRUE(d.windowClass.empty());
    EXPECT_TRUE(d.hasFont);
    EXPECT_EQ(d.faceName, "MS Sans Serif");
    EXPECT_EQ(d.pointSize, 8);
    ASSERT_EQ(d.items.size(), 21u);

    // The order matters as well as the content, since items are compared by index and the
    // parameter rows are expected straight after these nine.
    const Item fixed[] = {
        {"Joint Name", STATIC, 0, 0x50000100, 4, 7, 40, 12},
        {"", EDIT, 1025, 0x50814080, 50, 3, 85, 12},
        {"Base Joint", STATIC, 0, 0x50000100, 4, 22, 40, 12},
        {"", COMBO, 6000, 0x50210303, 50, 18, 83, 55},
        {"10", EDIT, 1102, 0x50814000, 140, 18, 25, 12},
        // The run buttons in two rows of 9, clear of each other and of the step count.
        {"matrix", BUTTON, 1107, 0x50814000, 140, 0, 25, 9},
        {"X", BUTTON, 1106, 0x50814000, 140, 9, 25, 9},
        {"move", BUTTON, 1103, 0x50814000, 165, 0, 25, 9},
        {"Rst", BUTTON, 1251, 0x50814000, 165, 9, 25, 9},
    };
    for (size_t i = 0; i < std::size(fixed); ++i)
        expectItem(d.items[i], fixed[i]);
    for (int row = 0; row <= 2; ++row) {
        SCOPED_TRACE(row);
        // Rows are 15 apart, at 37, 52 and 67, with the edits and the button 2 higher than their
        // label. Each id is a base plus the row, which is how a control is tied to its row.
        const int y = 37 + 15 * row;
        const DWORD r = static_cast<DWORD>(row);
        const Item items[] = {
            {"Displaced", STATIC, 13000 + r, 0x50000100, 4, y, 40, 12},
            {"", EDIT, 3000 + r, 0x50814000, 50, y - 2, 45, 12},
            {"", EDIT, 4000 + r, 0x50814000, 100, y - 2, 45, 12},
            {"go", BUTTON, 5000 + r, 0x50814000, 150, y - 2, 15, 12},
        };
        // Row 2 with k = 3 gives index 9 + 8 + 3 = 20, the last of the 21 items checked above.
        for (size_t k = 0; k < std::size(items); ++k)
            expectItem(d.items[9 + 4 * static_cast<size_t>(row) + k], items[k]);
    }
}

// Heights below 0 or past the signed 16-bit field are held to its range, and
// rows stop where the control ids would run into each other.
TEST(DebugTemplate, HeightAndRowsStayWithinTheirFields)
{
    struct Case {
        int n;
        size_t items;
        int height;
    };
    // The height is 75 + 100 * n held to 0..32767: -1 would give -25 and becomes 0, 326 gives
    // 32675, and 327 would give 32775 and becomes 32767. Rows stop at 1000 because row 1000 would
    // get edit id 3000 + 1000 = 4000, already used by the second edit of row 0. For the values in
    // the millions and billions, 100 * n can leave the 32-bit range, so the limit has to hold
    // there too.
    const Case cases[] = {
        {-1, 9, 0},           {-5000000, 9, 0},         {0, 13, 75},
        {326, 9 + 4 * 327, 32675}, {327, 9 + 4 * 328, 32767}, {999, 9 + 4 * 1000, 32767},
        {1000, 9 + 4 * 1000, 32767}, {2000000000, 9 + 4 * 1000, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const DialogDescription d = parsed(c.n);
        EXPECT_EQ(d.items.size(), c.items);
        EXPECT_EQ(d.cy, c.height);
        if (!d.items.empty()) {
            // Without rows the last item is the "Rst" button, 1251. Otherwise it is the "go"
            // button of the last row: 13 items give 5000, and 4009 items give 5000 + 3996 / 4 =
            // 5999, just below the combo box's 6000.
            EXPECT_EQ(d.items.back().id, c.items == 9 ? 1251u : 5000u + (c.items - 13) / 4);
        }
    }
}
