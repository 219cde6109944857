// The paint of a template tab: when it draws nothing, how the error panel
// takes the drawing's place, and what the frame's toolbar, status bar and
// the tab's controls show afterwards.
#include "tab_paint_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/message_list.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "views/measure_state.h"
#include "views/template_tab_paint.h"
#include "views/graphics_window.h"
#include "views/template_tab_status.h"

#include <cstring>

namespace {

using tubrix_platform::setWindowRecording;
using tubrix_platform::windowRecords;

// With DOINGPRINTNOW set, the paint must stop before it asks the module anything. Print stays
// enabled as the set-up left it, while Save 3D Image is switched off.
TEST_F(TabPaintTest, WhilePrintingNothingIsPaintedAndSave3DImageIsOff)
{
    makeJoint();
    setSetting("DOINGPRINTNOW", "1");
    measureState.lineDrawn = 1;
    setWindowRecording(true);
    paint(0);
    setWindowRecording(false);
    EXPECT_EQ(measureState.lineDrawn, 0);  // the paint wipes the line whatever it draws
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    EXPECT_TRUE(buttonEnabled(GW_CMD_PRINT));
    EXPECT_EQ(count(WM_USER_VALIDATE), 0);
    EXPECT_EQ(count(WM_USER_DECLAREPRINTPATHS), 0);
    // A window that was never drawn to may have no record list at all, so null and empty both
    // count as nothing drawn.
    const auto* drawn = windowRecords(graphics);
    EXPECT_TRUE(!drawn || drawn->empty());
    EXPECT_FALSE(visible(joint->hwndZoom));
}

// Only the component's name differs from the default joint, so the name alone must end the paint
// before validation, without leaving a message.
TEST_F(TabPaintTest, AComponentWithoutATemplateIsNotPainted)
{
    names = {"-Hidden"};
    makeJoint();
    // The view record of template 0 is views[2], so this zoom has to turn up as the trackbar's
    // position.
    joint->views[2].zoom = 640;
    paint(0);
    // The tab's controls come up before the name is looked at.
    EXPECT_TRUE(visible(joint->hwndZoom));
    EXPECT_EQ(SendMessageA(joint->hwndZoom, TBM_GETPOS, 0, 0), 640);
    EXPECT_TRUE(visible(joint->hwndZoomIn));
    EXPECT_TRUE(visible(joint->hwndZoomOut));
    EXPECT_TRUE(visible(joint->hwndShift));
    // These three were created visible, so the paint itself must have hidden them.
    EXPECT_FALSE(visible(joint->hwndExplode));
    EXPECT_FALSE(visible(joint->hwndExplodeAsm));
    EXPECT_FALSE(visible(joint->hwndExplodeExp));
    EXPECT_EQ(count(WM_USER_VALIDATE), 0);
    EXPECT_EQ(count(WM_USER_DECLAREPRINTPATHS), 0);
    EXPECT_TRUE(joint->messages.messages.empty());
}

// The ways a template is not drawn, on the active joint and on another.
struct NotDrawn {
    // Becomes the last part of the test's name, so it must be unique and contain only letters,
    // digits or underscores.
    const char* name;
    bool validationError;
    bool active;
    bool declared;        // the module was asked for the template's lines
    // Not looked at for an inactive joint, whose row leaves it empty.
    const char* status0;  // status bar part 0 of the active joint
};

class TemplateNotDrawn : public TabPaintTest, public ::testing::WithParamInterface<NotDrawn> {};

// In every row the joint's own controls stay hidden and Save 3D Image goes off. The Print button
// and the status bar are shared by the frame, so they may change only when the painted joint is
// the active one.
TEST_P(TemplateNotDrawn, PanelInsteadPrintOffPageCountCleared)
{
    const NotDrawn& r = GetParam();
    // Keyed by component 0, the one painted below; the hook adds this message when the paint asks
    // for validation.
    if (r.validationError)
        validationErrors[0] = {static_cast<int>(1 | ML_ERROR), "error: wall too thick"};
    makeJoint();
    // A newly created MDI child takes the activation, which leaves the test's joint open but no
    // longer active.
    if (!r.active) {
        MDICREATESTRUCTA mcs{"tabPaintChild", "Other", nullptr, 0, 0, 300, 200, 0, 0};
        SendMessageA(clientWindow, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs));
        ASSERT_NE(active_joint(), joint);
    }
    // Text in all three parts tells a part that was cleared from one that was left alone, as an
    // empty part would look the same either way.
    for (int part = 0; part < 3; ++part)
        SendMessageA(statusBar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>("before"));

    EXPECT_EQ(paint(0), 0);
    EXPECT_EQ(count(WM_USER_VALIDATE), 1);
    // A validation error ends the paint before the module is asked for lines; without one it is
    // asked once, even for an inactive joint.
    EXPECT_EQ(count(WM_USER_DECLAREPRINTPATHS), r.declared ? 1 : 0);
    EXPECT_FALSE(visible(joint->hwndZoom));
    EXPECT_FALSE(visible(joint->hwndZoomIn));
    EXPECT_FALSE(visible(joint->hwndZoomOut));
    EXPECT_FALSE(visible(joint->hwndShift));
    EXPECT_FALSE(buttonEnabled(GW_CMD_SAVE3DIMAGE));
    if (r.active) {
        EXPECT_FALSE(buttonEnabled(GW_CMD_PRINT));
        EXPECT_EQ(statusText(0), r.status0);
        EXPECT_EQ(statusText(1), "");
        EXPECT_EQ(statusText(2), "");
    } else {
        EXPECT_TRUE(buttonEnabled(GW_CMD_PRINT));
        EXPECT_EQ(statusText(0), "before");
        EXPECT_EQ(statusText(2), "before");
    }
    // The message goes to the painted joint's own list, so it is expected for the inactive joint
    // as well, although the status bar does not show it.
    if (r.declared) {
        // An error of the component as a whole, without the error bit.
        ASSERT_FALSE(joint->messages.messages.empty());
        EXPECT_EQ(joint->messages.messages.back().text, "Nothing to draw");
        EXPECT_EQ(joint->messages.messages.back().code, 1);
    }
}

// The three rows cover an error found by validation, a template without lines, and the same on an
// inactive joint. The last argument names each case after its row.
INSTANTIATE_TEST_SUITE_P(
    Paths, TemplateNotDrawn,
    ::testing::Values(NotDrawn{"validation", true, true, false, "Invalid Setting: error: wall too thick"},
                      NotDrawn{"nothing", false, true, true, "Invalid Setting: Nothing to draw"},
                      NotDrawn{"nothingOnAnother", false, false, true, ""}),
    [](const ::testing::TestParamInfo<NotDrawn>& info) { return std::string(info.param.name); });

// 0x08 is set in each case and "1" adds 0x10, giving 0x18. A value that is not a number counts as
// "0", and having it follow "1" shows that the added bit goes away again.
TEST_F(TabPaintTest, LayoutFlagsFollowFullDiamTemplates)
{
    for (const auto& [value, flags] : {std::pair{"0", 0x08}, std::pair{"1", 0x18}, std::pair{"junk", 0x08}}) {
        setSetting("FullDiamTemplates", value);
        EXPECT_EQ(graphicswindow_templateflags(), flags) << value;
    }
}

// Needs no window, as the page status is worked out from the two arguments alone. Counts from 1 to
// 10000 can be printed, and 10001 is the first refused for size. A count of 0 gives no text even
// without a page size, so the count is decisive there, and only a count of 1 takes the singular
// "page".
TEST(TemplateTabStatus, PageRemarkAndPrinting)
{
    struct Row {
        long long pages;
        bool noPageSize;
        bool printable;
        const char* text;
    } rows[] = {
        {1, false, true, " 1 page"},        {6, false, true, " 6 pages"},       {6, true, true, "No Page Size"},
        {1, true, true, "No Page Size"},    {10000, false, true, " 10000 pages"}, {10001, false, false, ""},
        {0, false, false, ""},              {0, true, false, ""},               {-4, false, false, ""},
    };
    for (const Row& r : rows) {
        const PageStatus s = graphicswindow_pagestatus(r.pages, r.noPageSize);
        EXPECT_EQ(s.printable, r.printable) << r.pages;
        EXPECT_EQ(s.text, r.text) << r.pages;
    }
}

}  // namespace
