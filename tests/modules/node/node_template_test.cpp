// The node's dialog template: written in two passes, read back by the
// platform's bounds-checked parser and created headless.
#include "node_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/host/dlgtemplate.h"
#include "modules/node/node.h"
#include "platform/dialogs/internal_dialog_template.h"
#include "platform/win.h"

namespace {

using tubrix_platform::DialogDescription;
using tubrix_platform::DialogItemDescription;

// A failed parse is recorded without ending the test, and the caller gets an empty description.
// Tests that index into items therefore assert the item count first.
DialogDescription parsed(const char* classKey, int n)
{
    const std::vector<unsigned char> bytes = node_template(classKey, n);
    auto d = tubrix_platform::parseDialogTemplate(bytes.data(), bytes.size());
    EXPECT_TRUE(d.has_value());
    return d ? *d : DialogDescription{};
}

// Labels and frames share id 0, so they have to be found by title or index instead. The result
// points into d and dies with it: a temporary description may be passed when the result is merely
// compared with null in the same statement.
const DialogItemDescription* byId(const DialogDescription& d, DWORD id)
{
    for (const DialogItemDescription& item : d.items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Titles may repeat, and the first match in template order wins.
const DialogItemDescription* byTitle(const DialogDescription& d, const std::string& title)
{
    for (const DialogItemDescription& item : d.items)
        if (item.title.text == title)
            return &item;
    return nullptr;
}

// Row buttons are numbered base + i with i starting at 1, so the base itself is excluded: base
// 2000 covers 2001 to 2999.
int buttonCount(const DialogDescription& d, DWORD base)
{
    return static_cast<int>(std::count_if(d.items.begin(), d.items.end(), [base](const DialogItemDescription& i) {
        return i.id > base && i.id < base + 1000;
    }));
}

}  // namespace

TEST(NodeTemplate, OneBranchBlockOfEachVariant)
{
    const DialogDescription node = parsed("node", 1);
    EXPECT_EQ(node.title, "My Dialog");
    EXPECT_EQ(node.style, 0x40000040u);
    EXPECT_EQ(node.x, 2);
    EXPECT_EQ(node.y, 2);
    EXPECT_EQ(node.cx, 144);
    EXPECT_EQ(node.cy, 287);
    EXPECT_TRUE(node.hasFont);
    EXPECT_EQ(node.faceName, "MS Sans Serif");
    EXPECT_EQ(node.pointSize, 8);
    // Items come in runs: 2, then 9 up to the first block, 20 for the branch block and 9 for the
    // closing group. The id list and the fixed indexes below depend on this order, and the
    // assertion keeps them in range.
    ASSERT_EQ(node.items.size(), 40u);  // 2 + 9 + 20 + 9: no row buttons
    EXPECT_EQ(buttonCount(node, 2000) + buttonCount(node, 18000) + buttonCount(node, 19000), 0);

    // The tab order of the ids, 0 for every label and frame.
    const std::vector<DWORD> ids = {0,    1025,  0,    6000,  14000, 0,     7000, 14001, 0,     8000,
                                    0,    0,     6001, 14004, 0,     7001,  14005, 0,    0,     0,
                                    8001, 0,     0,    5001,  14006, 0,     3001, 14007, 0,     4001,
                                    0,    1102,  0,    0,     0,     1107,  0,    1027,  0,     1028};
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(node.items[i].id, ids[i]) << "item " << i;

    struct Item {
        DWORD id;
        int cls;  // predefined ordinal
        DWORD style;
        int x, y, cx, cy;
    };
    // The positions follow from the block's top, 112 * 1 - 52 = 60: control 6001 sits at 60 + 20 =
    // 80 and 4001 at 60 + 95 = 155. The closing group counts from 112 + 90 = 202, which puts 1102
    // at 202 - 24 = 178 and 1028 at 202 + 62 = 264.
    const Item items[] = {
        {1025, 0x81, 0x50814080, 50, 3, 85, 12},   {6000, 0x85, 0x50210302, 46, 20, 80, 35},
        {14001, 0x82, 0x50000100, 127, 37, 11, 8}, {8000, 0x81, 0x50814000, 55, 50, 30, 12},
        {6001, 0x85, 0x50210302, 46, 80, 80, 35},  {5001, 0x81, 0x50814000, 55, 125, 53, 12},
        {14007, 0x82, 0x50000100, 111, 142, 12, 8}, {4001, 0x81, 0x50814000, 55, 155, 30, 12},
        {1102, 0x80, 0x50004000, 2, 178, 83, 14},  {1107, 0x85, 0x50210003, 10, 216, 120, 55},
        {1028, 0x85, 0x50210003, 10, 264, 120, 55},
    };
    for (const Item& e : items) {
        const DialogItemDescription* item = byId(node, e.id);
        ASSERT_NE(item, nullptr) << e.id;
        EXPECT_TRUE(item->windowClass.byOrdinal) << e.id;
        EXPECT_EQ(item->windowClass.ordinal, e.cls) << e.id;
        EXPECT_EQ(item->style, e.style) << e.id;
        EXPECT_EQ(item->x, e.x) << e.id;
        EXPECT_EQ(item->y, e.y) << e.id;
        EXPECT_EQ(item->cx, e.cx) << e.id;
        EXPECT_EQ(item->cy, e.cy) << e.id;
        EXPECT_EQ(item->exStyle, 0u) << e.id;
        EXPECT_TRUE(item->creationData.empty()) << e.id;
    }
    // The block's frame and label, and the three labels named by class text.
    EXPECT_EQ(byTitle(node, "branch 1")->y, 69);
    // Index 17 is the seventh item of the branch block, which starts at index 11. The frame has id
    // 0, so it is reached by position.
    EXPECT_EQ(node.items[17].style, 0x50000012u);
    EXPECT_EQ(node.items[17].y, 67);
    for (const char* title : {"Branch ends", "Hole bevel type", "End bevel type"}) {
        const DialogItemDescription* label = byTitle(node, title);
        ASSERT_NE(label, nullptr) << title;
        EXPECT_FALSE(label->windowClass.byOrdinal) << title;
        EXPECT_EQ(label->windowClass.text, "static") << title;
    }
    // This label names its class by ordinal, unlike the three above, so the template mixes both
    // encodings and the parser has to read each.
    EXPECT_EQ(byTitle(node, "Joint Construction")->windowClass.ordinal, 0x82);

    // The miter row adds three items at indexes 11 to 13, between the header's controls and the
    // first block, and pushes everything after it down by 15: the height goes from 287 to 302 and
    // the block's top from 60 to 75.
    const DialogDescription mitered = parsed("miterednode", 1);
    EXPECT_EQ(mitered.cy, 302);
    ASSERT_EQ(mitered.items.size(), 43u);
    const DialogItemDescription* miter = byId(mitered, 1104);
    ASSERT_NE(miter, nullptr);
    EXPECT_EQ(miter->y, 65);
    EXPECT_EQ(miter->title.text, "180");
    EXPECT_EQ(mitered.items[11].title.text, "Miter Angle");
    EXPECT_EQ(byId(mitered, 6001)->y, 95);            // branch 1 at 75
    EXPECT_EQ(byId(mitered, 1102)->y, 112 + 105 - 24);  // the group's base is 105
    EXPECT_EQ(byId(mitered, 1028)->y, 112 + 105 + 62);
}

TEST(NodeTemplate, RowButtonsOfThreeBranches)
{
    const DialogDescription d = parsed("node", 3);
    EXPECT_EQ(d.cy, 112 * 3 + 175);
    // Three blocks of 20 items, three buttons numbered from 2001, two each in the 18000 and 19000
    // ranges, and the nine closing items.
    EXPECT_EQ(d.items.size(), 2u + 9 + 60 + 3 + 2 + 2 + 9);
    for (int i = 1; i <= 3; ++i) {
        // The tops of the blocks are 60, 172 and 284.
        const int y = 112 * i - 52;
        const DialogItemDescription* del = byId(d, static_cast<DWORD>(2000 + i));
        ASSERT_NE(del, nullptr) << i;
        EXPECT_EQ(del->style, 0x50000080u);
        EXPECT_EQ(del->title.text, " ");
        EXPECT_EQ(del->x, 2);
        EXPECT_EQ(del->y, y + 9);
        // The first row has no 18000 button and the last row no 19000 button; comparing presence
        // with the condition checks both directions.
        EXPECT_EQ(byId(d, static_cast<DWORD>(18000 + i)) != nullptr, i >= 2) << i;
        EXPECT_EQ(byId(d, static_cast<DWORD>(19000 + i)) != nullptr, i < 3) << i;
        EXPECT_EQ(byId(d, static_cast<DWORD>(3000 + i))->y, y + 80) << i;
        // Each branch owns four consecutive ids from 14000 + 4 * i, so branch 2 has 14008 to
        // 14011, and the last of the four is checked here.
        EXPECT_EQ(byId(d, static_cast<DWORD>(14000 + 4 * i + 3))->y, y + 82) << i;
    }
    EXPECT_EQ(byId(d, 18002)->x, 12);
    EXPECT_EQ(byId(d, 19002)->x, 20);
    // The group follows the last block.
    EXPECT_EQ(byId(d, 1107)->y, 112 * 3 + 90 + 14);
}

TEST(NodeTemplate, AddBranchUpToTheLimitOfPipes)
{
    EXPECT_NE(byId(parsed("node", 69), 1102), nullptr);
    EXPECT_EQ(byId(parsed("node", 70), 1102), nullptr);
    // The mitered node's limit is one pipe lower (its components stay within
    // the host's 69 template tabs).
    EXPECT_NE(byId(parsed("miterednode", 68), 1102), nullptr);
    EXPECT_EQ(byId(parsed("miterednode", 69), 1102), nullptr);
    const DialogDescription d = parsed("node", 70);
    // The closing group has eight items instead of nine because 1102 is left out. The controls
    // below it keep their places, as the position of 1028 shows.
    EXPECT_EQ(d.items.size(), 2u + 9 + 20 * 70 + 70 + 69 + 69 + 8);
    EXPECT_EQ(byId(d, 1028)->y, 112 * 70 + 90 + 62);
}

TEST(NodeTemplate, NoCoordinateWrapsForACountReadFromAFile)
{
    // 583 blocks are the most whose height and positions fit 16 bits.
    for (const char* key : {"node", "miterednode"}) {
        // With 583 blocks the plain node is 112 * 583 + 175 = 65471 high; one more block would
        // give 65583, past the 16-bit limit of 65535. Larger counts are cut to this maximum, so
        // 100000 yields the same template.
        const DialogDescription most = parsed(key, NODE_MAX_BLOCKS);
        const DialogDescription beyond = parsed(key, 100000);
        EXPECT_EQ(beyond.items.size(), most.items.size()) << key;
        EXPECT_EQ(beyond.cy, most.cy) << key;
        EXPECT_LE(most.cy, 65535) << key;
        int lastY = 0;
        for (const DialogItemDescription& item : most.items) {
            // The last list of the plain node starts at 65448 and is 55 high, so it ends at 65503,
            // 32 below the dialog's own height. The allowance of 60 admits that overhang and would
            // still expose a wrapped position.
            EXPECT_LT(item.y + item.cy, most.cy + 60) << key << " id " << item.id;  // list drop-downs reach below
            lastY = std::max(lastY, item.y);
        }
        EXPECT_EQ(lastY, 112 * NODE_MAX_BLOCKS + (key[0] == 'm' ? 105 : 90) + 62) << key;
        EXPECT_EQ(byId(most, static_cast<DWORD>(4000 + NODE_MAX_BLOCKS))->y,
                  112 * NODE_MAX_BLOCKS - (key[0] == 'm' ? 37 : 52) + 95);
    }
    EXPECT_EQ(parsed("node", NODE_MAX_BLOCKS).cy, 112 * 583 + 175);
    // A negative count gives no branch block.
    const DialogDescription none = parsed("node", -3);
    // The header's controls and the closing group remain, including 1102, and the height falls to
    // its fixed part.
    EXPECT_EQ(none.items.size(), 2u + 9 + 9);
    EXPECT_EQ(none.cy, 175);
}

TEST(NodeTemplate, CreatesADialogWithEveryControl)
{
    HWND dialog = node_dialog("miterednode", 3);
    ASSERT_NE(dialog, nullptr);
    for (int id : {1025, 1104, 6000, 7000, 8000, 14000, 14001, 6003, 7003, 3003, 4003, 5003, 8003, 14012, 14015,
                   2001, 2003, 18002, 19002, 1102, 1107, 1027, 1028})
        EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
    // These ids lie just outside the valid ranges for three branches: no 18000 button on the first
    // row, no 19000 button on the last, no fourth branch, and 14003 falls between the header's
    // unit labels and branch 1's, which begin at 14004.
    for (int id : {18001, 19003, 6004, 14003})
        EXPECT_EQ(GetDlgItem(dialog, id), nullptr) << id;
    char text[64] = {};
    // 14013 is 14000 + 4 * 3 + 1, the second unit label of branch 3. The zeroed buffer makes a
    // failed read compare as an empty string.
    GetDlgItemTextA(dialog, 14013, text, sizeof text);
    EXPECT_STREQ(text, "in");
    // The checks after creation do not end the test on failure, so the dialog is closed even when
    // a control is absent.
    node_dialog_close(dialog);
}
