/*
 * Checks that a joint's preview tabs and their view records stay matched while the module's
 * component list changes. The tests edit the module's list, call the sync, insert or delete
 * function, then compare the tab texts and the records. Record 0 belongs to the 3D tab, record 1
 * to the prompt tab, and template t has record t + 2, so an insertion or deletion has to shift the
 * later records along with the tabs. Before most changes the records are given distinct values,
 * which shows where each one went. A subclassed tab control stands in for one that refuses
 * changes.
 */
#include "preview_fixture.h"

#include "app/host/module_messages.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/graphics_window.h"

#include <map>
#include <string>
#include <vector>

namespace {

// prefix then the number, appended: GCC 12 at -O3 takes "text" + std::string
// for an overlapping copy (a false -Wrestrict).
std::string numbered(const char* prefix, int n)
{
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

using Texts = std::vector<std::string>;

// The records a new template and the 3D tab start with. They differ only in the first value, so a
// test can tell a fresh template record from the 3D one.
constexpr TabRecord TEMPLATE_DEFAULT{1000, 0, 5000, 5000};
constexpr TabRecord TAB3D_DEFAULT{500, 0, 5000, 5000};

// Gives the records 0 to 6 values of their own, to see where each one goes.
void mark_records(JointWindow* joint)
{
    // Record 3, for example, becomes {30, 3, 300, 3000}. Record 0 comes out as all zeros, the same
    // as the prompt's starting record.
    for (int r = 0; r <= 6; ++r)
        set_tab_record(joint, r, {r * 10, r, r * 100, r * 1000});
}

// The expected value for record r, by the same formula as mark_records. The two must change
// together.
TabRecord marked(int r)
{
    return {r * 10, r, r * 100, r * 1000};
}

// A tab control that refuses insertions or deletions while told to.
std::map<HWND, WNDPROC> realTabProcs;
// Both flags act on every control that make_refusing has taken over, not on one window.
bool refuseInsert = false;
bool refuseDelete = false;

LRESULT refusing_tabs(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // These are the values a real tab control returns on failure: -1 for an insertion and FALSE
    // for a deletion. Other messages go on to the control's own procedure, so it still works and
    // can be destroyed normally.
    if (message == TCM_INSERTITEMA && refuseInsert)
        return -1;
    if (message == TCM_DELETEITEM && refuseDelete)
        return FALSE;
    return CallWindowProcA(realTabProcs[hwnd], hwnd, message, wParam, lParam);
}

void make_refusing(HWND tabs)
{
    // Both flags are cleared here, so a test must set the one it wants after this call.
    refuseInsert = refuseDelete = false;
    // The former procedure is kept under the window's handle. Call this once per control: a second
    // call would store refusing_tabs as its own predecessor, and each forwarded message would call
    // itself for ever.
    realTabProcs[tabs] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(tabs, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&refusing_tabs)));
}

TEST_F(PreviewTest, NewJointShowsPromptComponentsAnd3DWithTheirRecords)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(joint->hwndTabs, nullptr);
    EXPECT_EQ(tabTexts(joint), (Texts{"prompt", "Main", "Branch", "Plate", "3D"}));
    EXPECT_EQ(tubrix_test::info(joint->hwndTabs).className, "SysTabControl32");
    EXPECT_EQ(GetParent(joint->hwndTabs), joint->hwndChild);
    ASSERT_NE(joint->hwndGraphics, nullptr);
    EXPECT_EQ(tubrix_test::info(joint->hwndGraphics).className, "kxGraphicsWindow");
    EXPECT_EQ(GetParent(joint->hwndGraphics), joint->hwndChild);

    // Three components take records 2 to 4, after the 3D tab's record 0 and the prompt's record 1.
    EXPECT_EQ(tab_record(joint, 0), TAB3D_DEFAULT);
    EXPECT_EQ(tab_record(joint, 1), (TabRecord{0, 0, 0, 0}));
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(tab_record(joint, r), TEMPLATE_DEFAULT) << r;
    EXPECT_EQ(joint->views[0].rotX, 10.0f);
    EXPECT_EQ(joint->views[0].rotY, -30.0f);
    EXPECT_EQ(joint->views[0].rotZ, 20.0f);
    EXPECT_EQ(joint->views[0].panX3, 0.0f);

    // The joint window's layout has placed the graphics window inside the tabs.
    const RECT tabs = tubrix_test::info(joint->hwndTabs).rect;
    const RECT graphics = tubrix_test::info(joint->hwndGraphics).rect;
    // The top must be strictly lower because the tab labels need room above the view. The other
    // sides may touch.
    EXPECT_GT(graphics.top, tabs.top);
    EXPECT_GE(graphics.left, tabs.left);
    EXPECT_LE(graphics.right, tabs.right);
}

TEST_F(PreviewTest, ModuleWithoutViewTabsGetsNoPreview)
{
    module.viewTabs = 0;
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->hwndTabs, nullptr);
    EXPECT_EQ(joint->hwndGraphics, nullptr);
    EXPECT_EQ(joint->hwndZoom, nullptr);
    EXPECT_EQ(joint->hwndShift, nullptr);
    // A later sync must not create the control either, so it reports null again.
    EXPECT_EQ(graphicswindow_updatetabs(joint, joint->hwndChild), nullptr);
}

TEST_F(PreviewTest, SyncKeepsTabsAndRecordsAndAddsNewComponentsBefore3D)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    mark_records(joint);
    // With unchanged components the sync keeps the same control, and no record may fall back to
    // its default.
    EXPECT_EQ(graphicswindow_updatetabs(joint, joint->hwndChild), joint->hwndTabs);
    EXPECT_EQ(tabTexts(joint), (Texts{"prompt", "Main", "Branch", "Plate", "3D"}));
    for (int r = 0; r <= 6; ++r)
        EXPECT_EQ(tab_record(joint, r), marked(r)) << r;

    module.components.push_back("Cone");
    EXPECT_EQ(graphicswindow_updatetabs(joint, joint->hwndChild), joint->hwndTabs);
    EXPECT_EQ(tabTexts(joint), (Texts{"prompt", "Main", "Branch", "Plate", "Cone", "3D"}));
    // Cone is template 3, so it has record 5. That record held marked(5) until now, so the default
    // shows that the sync reset it for the new tab.
    EXPECT_EQ(tab_record(joint, 5), TEMPLATE_DEFAULT);
    for (int r = 0; r <= 4; ++r)
        EXPECT_EQ(tab_record(joint, r), marked(r)) << r;
}

TEST_F(PreviewTest, SyncStopsAtAMarkedComponentAndLeavesLaterTabs)
{
    // A name starting with a minus ends the list, so Plate gets no tab although its own name is
    // plain.
    module.components = {"Main", "-hidden", "Plate"};
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(tabTexts(joint), (Texts{"prompt", "Main", "3D"}));

    module.components = {"Main"};  // a component gone from the end: its tab stays
    // The new tab takes its text from the module's component 0, which gives a second Main tab to
    // act as the leftover.
    graphicswindow_inserttab(joint, 0);
    EXPECT_EQ(tabTexts(joint), (Texts{"prompt", "Main", "Main", "3D"}));
    // The sync finds its one name in the first Main tab and leaves the second alone, because tabs
    // past the end of the list are not removed.
    graphicswindow_updatetabs(joint, joint->hwndChild);
    EXPECT_EQ(tabTexts(joint), (Texts{"prompt", "Main", "Main", "3D"}));
}

// Components renamed or removed behind the tabs' back: the tabs end up
// reading the names in order, and each record stays with its template.
TEST_F(PreviewTest, SyncReplacesLeftoverTabs)
{
    struct Case {
        const char* what;
        std::vector<std::string> components;
        Texts tabs;
        std::vector<TabRecord> records;  // records 2 and up
    };
    // When Branch goes, Plate moves from template 2 to template 1 and brings its record 4 into
    // record 3. A renamed component counts as new and gets the default. In the last case two new
    // names replace two tabs, and the old Plate tab stays because the list ends before it.
    const Case cases[] = {
        {"middle one removed", {"Main", "Plate"}, {"prompt", "Main", "Plate", "3D"}, {marked(2), marked(4)}},
        {"first one removed", {"Branch", "Plate"}, {"prompt", "Branch", "Plate", "3D"}, {marked(3), marked(4)}},
        {"one renamed", {"Main", "Side", "Plate"}, {"prompt", "Main", "Side", "Plate", "3D"},
         {marked(2), TEMPLATE_DEFAULT, marked(4)}},
        {"all new", {"X", "Y"}, {"prompt", "X", "Y", "Plate", "3D"}, {TEMPLATE_DEFAULT, TEMPLATE_DEFAULT}},
    };
    for (const Case& c : cases) {
        module.components = {"Main", "Branch", "Plate"};
        // Each case opens its own joint, since the one before has already had its tabs and records
        // changed.
        JointWindow* joint = openJoint(c.what);
        ASSERT_NE(joint, nullptr) << c.what;
        mark_records(joint);
        module.components = c.components;
        EXPECT_EQ(graphicswindow_updatetabs(joint, joint->hwndChild), joint->hwndTabs) << c.what;
        EXPECT_EQ(tabTexts(joint), c.tabs) << c.what;
        for (size_t i = 0; i < c.records.size(); ++i)
            EXPECT_EQ(tab_record(joint, static_cast<int>(i) + 2), c.records[i]) << c.what << " record " << i + 2;
        EXPECT_EQ(tab_record(joint, 0), marked(0)) << c.what;
        EXPECT_EQ(tab_record(joint, 1), marked(1)) << c.what;
    }
}

TEST_F(PreviewTest, InsertingATabMovesTheLaterRecordsUp)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    mark_records(joint);
    module.components = {"Main", "New", "Branch", "Plate"};
    // The module lists the new name before the call, since the tab reads its text from there. New
    // is template 1, so record 3 gets the default and the old records 3 and 4 move to 4 and 5.
    EXPECT_EQ(graphicswindow_inserttab(joint, 1), 0);
    EXPECT_EQ(tabTexts(joint), (Texts{"prompt", "Main", "New", "Branch", "Plate", "3D"}));
    EXPECT_EQ(tab_record(joint, 0), marked(0));
    EXPECT_EQ(tab_record(joint, 1), marked(1));
    EXPECT_EQ(tab_record(joint, 2), marked(2));
    EXPECT_EQ(tab_record(joint, 3), TEMPLATE_DEFAULT);
    EXPECT_EQ(tab_record(joint, 4), marked(3));
    EXPECT_EQ(tab_record(joint, 5), marked(4));
    // Rotation and 3D pan are not the tab operations' business.
    EXPECT_EQ(joint->views[0].rotY, -30.0f);
}

TEST_F(PreviewTest, DeletingATabMovesTheLaterRecordsDownAndRenamesTabs)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    mark_records(joint);
    module.components = {"Branch 2", "Plate 2"};  // the module has already dropped its first
    // Template 0 goes, so records 3 and 4 move down to 2 and 3. The tabs that remain also read
    // their names again, which is why they show the new texts.
    EXPECT_EQ(graphicswindow_deletetab(joint, 0), 0);
    EXPECT_EQ(tabTexts(joint), (Texts{"prompt", "Branch 2", "Plate 2", "3D"}));
    EXPECT_EQ(tab_record(joint, 0), marked(0));
    EXPECT_EQ(tab_record(joint, 1), marked(1));
    EXPECT_EQ(tab_record(joint, 2), marked(3));
    EXPECT_EQ(tab_record(joint, 3), marked(4));
}

TEST_F(PreviewTest, TabCallsOutsideTheTemplatesChangeNothing)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    mark_records(joint);
    const Texts before = tabTexts(joint);
    // t = 3 would be the "3D" tab and t = 4 past the last tab.
    for (int t : {-1, 3, 4, 5, 100})
        EXPECT_EQ(graphicswindow_deletetab(joint, t), 0) << t;
    module.components = {"Main", "Branch", "Plate", ""};
    EXPECT_EQ(graphicswindow_inserttab(joint, 3), 0);  // no name
    EXPECT_EQ(graphicswindow_inserttab(joint, -1), 0);
    EXPECT_EQ(tabTexts(joint), before);
    for (int r = 0; r <= 6; ++r)
        EXPECT_EQ(tab_record(joint, r), marked(r)) << r;
    ASSERT_NE(joint->hwndTabs, nullptr);
}

TEST_F(PreviewTest, TemplateTabsStopAtTheLastRecord)
{
    std::vector<std::string> names;
    for (int i = 0; i < 75; ++i)
        names.push_back(numbered("C", i));
    module.components = names;
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    Texts tabs = tabTexts(joint);
    // Records run up to 70 and templates start at record 2, which leaves room for 69 of the 75
    // names. Prompt and 3D make up the other two tabs.
    ASSERT_EQ(tabs.size(), 69u + 2u);
    EXPECT_EQ(tabs[69], "C68");
    EXPECT_EQ(tabs.back(), "3D");

    // Record 70 belongs to C68, the last template. A value of its own shows whether a refused
    // insertion shifted or reset it.
    set_tab_record(joint, 70, {7, 7, 7, 7});
    EXPECT_EQ(graphicswindow_inserttab(joint, 69), 1);
    // An insertion in the middle is refused as well, since it would push the last template's
    // record past 70.
    EXPECT_EQ(graphicswindow_inserttab(joint, 10), 1);
    EXPECT_EQ(tabTexts(joint), tabs);
    EXPECT_EQ(tab_record(joint, 70), (TabRecord{7, 7, 7, 7}));
    EXPECT_NE(joint->hwndTabs, nullptr);  // a refusal of our own keeps the control

    // Once one went, there is room again.
    module.components.erase(module.components.begin());
    // The name is taken from the module first, because the deletion reads the remaining names
    // again. C0 then goes back the same way, first into the module and then as a tab.
    EXPECT_EQ(graphicswindow_deletetab(joint, 0), 0);
    module.components.insert(module.components.begin(), "C0");
    EXPECT_EQ(graphicswindow_inserttab(joint, 0), 0);
    EXPECT_EQ(tabTexts(joint), tabs);
}

TEST_F(PreviewTest, RefusedTabChangesDropTheTabControl)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    HWND tabs = joint->hwndTabs;
    make_refusing(tabs);
    refuseDelete = true;
    // After a failed change the tabs and records might no longer match, so the control is
    // destroyed and the joint is left without a current view.
    EXPECT_EQ(graphicswindow_deletetab(joint, 1), 1);
    EXPECT_FALSE(IsWindow(tabs));
    EXPECT_EQ(joint->hwndTabs, nullptr);
    EXPECT_EQ(joint->currentView(), VIEW_NONE);
    EXPECT_EQ(graphicswindow_deletetab(joint, 0), 0);  // nothing left to act on

    // The start-up's second synchronisation with a refusing control.
    JointWindow* other = openJoint("B");
    ASSERT_NE(other, nullptr);
    tabs = other->hwndTabs;
    make_refusing(tabs);
    refuseInsert = true;
    // The extra component gives the sync something to insert. Without it the control would have
    // nothing to refuse.
    module.components.push_back("Cone");
    EXPECT_EQ(graphicswindow_updatetabs(other, other->hwndChild), nullptr);
    EXPECT_FALSE(IsWindow(tabs));
    EXPECT_EQ(other->hwndTabs, nullptr);

    // Insertions are still being refused, but this joint's control has not been taken over yet, so
    // it opens with its full set of tabs.
    JointWindow* third = openJoint("C");
    ASSERT_NE(third, nullptr);
    tabs = third->hwndTabs;
    make_refusing(tabs);
    refuseInsert = true;
    EXPECT_EQ(graphicswindow_inserttab(third, 0), 1);
    EXPECT_FALSE(IsWindow(tabs));
    EXPECT_EQ(third->hwndTabs, nullptr);
    refuseInsert = false;
}

}  // namespace
