// The union's dialog template: written in two passes, read back by the
// platform's bounds-checked parser, its blocks and the add row, and the
// block count held where the 16-bit coordinates end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/assembly/union.h"
#include "platform/dialogs/internal_dialog_template.h"

namespace {

using tubrix_platform::DialogDescription;
using tubrix_platform::DialogItemDescription;

// The first pass gets a null buffer and only measures; the second fills a buffer of exactly that
// size. The two passes must therefore agree to the byte for every n, including values of n that
// are clamped.
std::vector<unsigned char> written(int n)
{
    const int size = union_getdlg(nullptr, "union", 0, n);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    EXPECT_EQ(union_getdlg(bytes.data(), "union", 0, n), size);
    return bytes;
}

// When parsing fails the test is marked as failed and an empty description comes back, so the
// empty optional is never dereferenced.
DialogDescription parsed(int n)
{
    const std::vector<unsigned char> bytes = written(n);
    auto d = tubrix_platform::parseDialogTemplate(bytes.data(), bytes.size());
    EXPECT_TRUE(d.has_value());
    return d ? *d : DialogDescription{};
}

// Returns the first item with the id, or null. The pointer refers into d, so the caller must keep
// the description alive while using it.
const DialogItemDescription* byId(const DialogDescription& d, int id)
{
    for (const DialogItemDescription& item : d.items)
        if (static_cast<int>(item.id) == id)
            return &item;
    return nullptr;
}

}  // namespace

TEST(UnionTemplate, ItemsHeightAndAddRowByBlockCount)
{
    struct Case {
        int n;
        size_t items;
        int height;
        bool addRow;
    };
    // The expected numbers follow 6 fixed items, 15 for each added block and 2 for the add row:
    // one block gives 6 + 15 + 2 = 23 items and a height of 75 + 100 = 175. At the maximum the add
    // row's 2 items go, but the height formula stays the same.
    const Case cases[] = {
        {0, 8, 75, true},
        {1, 23, 175, true},
        {UNION_MAX_BLOCKS - 1, 6 + 15 * (UNION_MAX_BLOCKS - 1) + 2, 75 + 100 * (UNION_MAX_BLOCKS - 1), true},
        {UNION_MAX_BLOCKS, 6 + 15 * UNION_MAX_BLOCKS, 75 + 100 * UNION_MAX_BLOCKS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const DialogDescription d = parsed(c.n);
        EXPECT_EQ(d.title, "My Dialog");
        EXPECT_EQ(d.style, 0x40000040u);
        EXPECT_EQ(d.cx, 144);
        EXPECT_EQ(d.cy, c.height);
        EXPECT_EQ(d.items.size(), c.items);
        EXPECT_EQ(byId(d, UNION_IDC_ADD) != nullptr, c.addRow);
        EXPECT_EQ(byId(d, UNION_IDC_SIMPLIFY) != nullptr, c.addRow);
        if (c.addRow) {
            EXPECT_EQ(byId(d, UNION_IDC_ADD)->y, 100 * c.n + 51);
        }
        // No coordinate wrapped: the last block's rows lie below the one before.
        if (c.n >= 2) {
            // Starts at two blocks because block 0 has no rotation control to measure from.
            EXPECT_EQ(byId(d, UNION_ID_ROTATION + c.n)->y - byId(d, UNION_ID_ROTATION + c.n - 1)->y, 100);
        }
    }
}

TEST(UnionTemplate, AFileOfMoreBlocksThanFitGetsTheLargestDialog)
{
    // Whole templates are compared byte for byte, so the count must be clamped before anything is
    // written: too many blocks act as the maximum, a negative count as 0.
    EXPECT_EQ(written(999), written(UNION_MAX_BLOCKS));
    EXPECT_EQ(written(-3), written(0));
}

TEST(UnionTemplate, OneBlockLaidOutAsItsRows)
{
    const DialogDescription d = parsed(1);
    struct Row {
        int id;
        int y;
        const char* text;
    };
    // A control's id is its base id plus the block number, so the + 1 entries belong to the added
    // block. Labels and units sit 2 below the top of their edit field, as with 97 and 95.
    const Row rows[] = {
        {UNION_IDC_NAME, 3, ""},          {UNION_ID_JOINT, 18, ""},           {UNION_ID_COMPONENT, 33, ""},
        {UNION_ID_CLOSE + 1, 54, " "},    {UNION_ID_JOINT + 1, 65, ""},       {UNION_ID_COMPONENT + 1, 80, ""},
        {UNION_ID_ORIENTATION_LABEL + 1, 97, "Orientation"}, {UNION_ID_REVERSE + 1, 95, "reverse"},
        {UNION_ID_DISPLACED_LABEL + 1, 112, "Displaced"},     {UNION_ID_DISPLACEMENT + 1, 110, ""},
        {UNION_ID_DISPLACEMENT_UNITS + 1, 112, "in"},         {UNION_ID_ROTATION_LABEL + 1, 127, "Rotation"},
        {UNION_ID_ROTATION + 1, 125, "0"}, {UNION_ID_ROTATION_UNITS + 1, 127, "deg"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const DialogItemDescription* item = byId(d, r.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->y, r.y);
        EXPECT_EQ(item->title.text, r.text);
    }
    EXPECT_EQ(byId(d, UNION_ID_CLOSE + 1)->style, 0x50000080u);
    EXPECT_EQ(byId(d, UNION_ID_REVERSE + 1)->style, 0x50000103u);
    // Block 0 has no placement controls.
    for (int id : {UNION_ID_CLOSE, UNION_ID_DISPLACEMENT, UNION_ID_ROTATION, UNION_ID_REVERSE})
        EXPECT_EQ(byId(d, id), nullptr) << id;
    // The frame is found by its title. It runs from 52 to 52 + 95 = 147, around the rows from 54
    // to 127 and above the add row, which starts at 100 + 51 = 151.
    const auto frame = std::find_if(d.items.begin(), d.items.end(),
                                    [](const DialogItemDescription& i) { return i.title.text == "Another Joint"; });
    ASSERT_NE(frame, d.items.end());
    EXPECT_EQ(frame->y, 52);
    EXPECT_EQ(frame->cy, 95);
}
