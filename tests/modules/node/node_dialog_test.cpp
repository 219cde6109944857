// Filling the node's dialog, created headless from its own template.
#include "node_fixture.h"

#include <string>

#include "app/params/pipe_schedule.h"
#include "modules/node/node.h"
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

class NodeDialogTest : public NodeTest {
protected:
    void TearDown() override
    {
        if (dialog)
            node_dialog_close(dialog);
        NodeTest::TearDown();
    }
    // The joint's dialog for its branch count, bound and filled.
    void open()
    {
        dialog = node_dialog(joint->moduleClass(), joint->getI("JointCount") - 1);
        ASSERT_NE(dialog, nullptr);
        joint->bindParams(dialog);
        node_initgui(joint.get(), dialog);
    }
    std::string text(int id) const
    {
        char buffer[300] = {};
        GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
        return buffer;
    }
    int count(int id) const { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0)); }
    std::string entry(int id, int i) const
    {
        char buffer[300] = {};
        SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    std::string selected(int id) const
    {
        const int i = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
        return i < 0 ? "" : entry(id, i);
    }

    HWND dialog = nullptr;
};

std::string sizeText(int row)
{
    char buffer[300] = {};
    PipeSchedule().sizeText(buffer, row);
    return buffer;
}

}  // namespace

TEST_F(NodeDialogTest, InchesShowEveryValueWithTheSizeListsInTableOrder)
{
    makeJoint(1);
    set("JointCount", "3");
    set("Displacement_2", "1.5");
    set("Offset_2", "-2");
    set("Rotation_2", "30");
    set("BranchAngle_2", "60");
    set("Wall_2", ".25");
    set("MiterAngle", "140");
    set("OD_2", sizeText(12).c_str());  // as choosing a size from the list stores it
    open();

    EXPECT_EQ(SendDlgItemMessageA(dialog, 1025, EM_GETLIMITTEXT, 0, 0), 60);
    EXPECT_EQ(text(1025), "Node Joint");
    EXPECT_EQ(text(1104), "140");  // in place of the template's "180"
    for (int pipe = 0; pipe < 3; ++pipe) {
        ASSERT_EQ(count(6000 + pipe), 32) << pipe;
        // Appended, so the sorted list keeps the table's order.
        for (int row : {0, 9, 31})
            EXPECT_EQ(entry(6000 + pipe, row), sizeText(row)) << pipe;
    }
    EXPECT_EQ(text(6000), "5");
    EXPECT_EQ(text(8000), "0");
    EXPECT_EQ(text(7001), ".5");
    EXPECT_EQ(text(8001), "45");
    EXPECT_EQ(text(3002), "1.5");
    EXPECT_EQ(text(5002), "-2");
    EXPECT_EQ(text(4002), "30");
    EXPECT_EQ(text(8002), "60");
    for (int id : {14000, 14001, 14004, 14007, 14008, 14011})
        EXPECT_EQ(text(id), "in") << id;

    // "5" begins no size entry: no selection and the wall list emptied; a
    // size entry's own text selects it and fills the walls of its row.
    EXPECT_EQ(selected(6000), "");
    EXPECT_EQ(count(7000), 0);
    EXPECT_EQ(selected(6002), sizeText(12));
    EXPECT_EQ(text(6002), sizeText(12));
    EXPECT_GT(count(7002), 0);

    // The construction lists and their choices.
    EXPECT_EQ(count(1107), 2);
    EXPECT_EQ(entry(1107, 0), "On Surface");
    EXPECT_EQ(entry(1107, 1), "Aligned");
    EXPECT_EQ(count(1027), 4);
    EXPECT_EQ(entry(1027, 0), "No Cut");
    EXPECT_EQ(count(1028), 3);
    EXPECT_EQ(selected(1107), "On Surface");
    EXPECT_EQ(selected(1027), "Bevel Cut");
    EXPECT_EQ(selected(1028), "Bevel Cut");

    // Filling again (every refresh) gives the same lists, not longer ones.
    node_initgui(joint.get(), dialog);
    EXPECT_EQ(count(6001), 32);
    EXPECT_EQ(count(1027), 4);
}

TEST_F(NodeDialogTest, MillimetresEmptyTheSizeListsAndKeepTheTypedTexts)
{
    makeJoint(0);
    open();
    ASSERT_EQ(count(6001), 32);
    set("Units", "mm");
    set("OD_1", "101.6");
    set("Wall_1", "6");
    set("OD_0", sizeText(12).c_str());
    node_initgui(joint.get(), dialog);
    for (int id : {6000, 6001, 7000, 7001})
        EXPECT_EQ(count(id), 0) << id;
    EXPECT_EQ(text(6001), "101.6");
    EXPECT_EQ(text(7001), "6");
    for (int id : {14000, 14001, 14004, 14005, 14006, 14007})
        EXPECT_EQ(text(id), "mm") << id;
}

TEST_F(NodeDialogTest, AlignedEndsOfferNoUncutHoles)
{
    makeJoint(0);
    set("ThroughSurface", "aligned");
    set("SecondaryBevel", "perpcut");
    open();
    ASSERT_EQ(count(1027), 3);
    EXPECT_EQ(entry(1027, 0), "Bevel Cut");
    EXPECT_EQ(entry(1027, 1), "Perpendicular Cut");
    EXPECT_EQ(entry(1027, 2), "Hand Beveled");
    EXPECT_EQ(selected(1107), "Aligned");
    EXPECT_EQ(selected(1028), "Perpendicular Cut");
}

TEST_F(NodeDialogTest, RowButtonsGetTheirBitmapsFromThreePipesOn)
{
    resources_register_node_bitmaps();  // as the program does at start-up
    makeJoint(0);
    open();
    EXPECT_EQ(SendDlgItemMessageA(dialog, 18001, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    node_dialog_close(dialog);

    set("JointCount", "3");
    for (const char* name : {"OD_2", "Wall_2"})
        set(name, "1");
    open();
    // Every row button exists and shows a bitmap (the same one per kind).
    const LRESULT up = SendDlgItemMessageA(dialog, 18002, BM_GETIMAGE, IMAGE_BITMAP, 0);
    const LRESULT down = SendDlgItemMessageA(dialog, 19001, BM_GETIMAGE, IMAGE_BITMAP, 0);
    const LRESULT del = SendDlgItemMessageA(dialog, 2002, BM_GETIMAGE, IMAGE_BITMAP, 0);
    EXPECT_NE(up, 0);
    EXPECT_NE(down, 0);
    EXPECT_NE(del, 0);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 2001, BM_GETIMAGE, IMAGE_BITMAP, 0), del);
}
