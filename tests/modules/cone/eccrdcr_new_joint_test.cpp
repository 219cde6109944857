// An eccentric reducer as a user works with it, through a module record
// registered for the test: the dialog shows and takes its values, the lines
// are remade after the change timer, the joint is saved and opened again,
// its errors grey the Print, Report and Export DXF items, and its pictures
// and template tab (with its brake lines) are shown.
#include "eccrdcr_fixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "platform/window/internal_icons.h"
#include "resources/program_resources.h"
#include "support/joint_driving.h"

namespace {

// Drives the reducer through its real window: text is typed into the dialog's controls, menus are
// opened, tabs are switched, and the results are read back from the joint's parameters, its lines,
// its messages and the painted pixels. The joint comes from the base fixture, made anew for each
// test with the default values 3, 5, 0.5, 6, 4, 3 and 0 breaks. Lines and messages follow a
// changed parameter only after a pull, so the tests pull before they look at either.
class EccrdcrNewJoint : public EccrdcrTest {
protected:
    // Selecting from 0 to -1 marks the whole text, so the typed characters replace the old value
    // instead of being added to it.
    void type(int id, const std::string& text)
    {
        HWND edit = control(joint, id);
        tubrix_test::focus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        tubrix_test::typeText(text);
    }
};

// Loads the picture straight from the program's resources, as the reference that the window's icon
// and painted pixels are compared with.
QImage programResource(tubrix_platform::ResourceKind kind, int id)
{
    return tubrix_platform::resourceImage(nullptr, kind, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

TEST_F(EccrdcrNewJoint, TheDialogShowsAndTakesTheValuesAndTheTimerRemakesTheLines)
{
    const std::pair<int, const char*> shown[] = {
        {ECCRDCR_IDC_NAME, "Eccentric Reducer"}, {ECCRDCR_IDC_OD, "3"},  {ECCRDCR_IDC_OD2, "5"},
        {ECCRDCR_IDC_WALL, "0.5"},              {ECCRDCR_IDC_RUN, "6"}, {ECCRDCR_IDC_SET, "4"},
        {ECCRDCR_IDC_ROLL, "3"},                {ECCRDCR_IDC_BREAKS, "0"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(controlText(joint, id), text) << id;
    for (int id : ECCRDCR_UNIT_LABELS)
        EXPECT_EQ(controlText(joint, id), "in") << id;
    // The diameters are typed: no size list is offered.
    EXPECT_EQ(comboCount(joint, ECCRDCR_IDC_OD), 0);
    EXPECT_EQ(comboCount(joint, ECCRDCR_IDC_OD2), 0);

    type(ECCRDCR_IDC_NAME, "  Hopper 2 ");
    // Moving the focus to another control ends the edit of the name; the joint and the control
    // must then both hold it without the outer blanks, while the inner one stays.
    tubrix_test::focus(control(joint, ECCRDCR_IDC_RUN));
    EXPECT_STREQ(joint->getS("JointName"), "Hopper 2");
    EXPECT_EQ(controlText(joint, ECCRDCR_IDC_NAME), "Hopper 2");

    // Computes lines for the old values first, so that a later pull returning stale lines would
    // show: they are rolled and end at z = 6, not 8.
    ASSERT_EQ(pull(), 0);
    type(ECCRDCR_IDC_RUN, "8");
    type(ECCRDCR_IDC_BREAKS, "3");
    // The diameter is a combo box, which does not take the edit control's EM_SETSEL, so its text
    // is emptied before typing instead of being selected. The new value is expected in the joint
    // while the focus is still here.
    HWND od = control(joint, ECCRDCR_IDC_OD);
    tubrix_test::focus(od);
    SetWindowTextA(od, "");
    tubrix_test::typeText("4");
    EXPECT_STREQ(joint->getS("Run"), "8");
    EXPECT_STREQ(joint->getS("NumberOfBreaks"), "3");
    EXPECT_STREQ(joint->getS("MainOD"), "4");
    EXPECT_STREQ(joint->getS("MainThick"), "0.5");  // the wall steps found no list

    // Three breaks give N = 2, hence 4 * 2 + 3 = 11 outline points and five rulings; ruling 2 is
    // the middle one and its second end lies at the run, z = 8.
    ASSERT_EQ(pull(), 0);
    EXPECT_EQ(outline()->count(), 11);
    EXPECT_NEAR(rulingSecond()->at(2)->z, 8, 1e-5);
    // The change timer runs out 450 ms after the last typed change, and the pull just above must
    // not stop it. At 449 ms the lines are still valid, one millisecond later they are dropped,
    // and the next pull computes the same 11 points again.
    tubrix_test::advance(449);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    ASSERT_EQ(pull(), 0);
    EXPECT_EQ(outline()->count(), 11);

    // The three refusals, as the joint lists them.
    type(ECCRDCR_IDC_RUN, "0");
    type(ECCRDCR_IDC_WALL, "-3");
    EXPECT_NE(pull(), 0);
    // With Run still 0 and diameters 4 and 5 against twice the wall, 18, two rules fail at once.
    // The list is read only after this pull and must hold just these two texts in this order, so
    // messages of the pull at wall -3 may neither remain nor be doubled.
    type(ECCRDCR_IDC_WALL, "9");
    EXPECT_NE(pull(), 0);
    std::vector<std::string> texts;
    for (const Message& m : joint->messages.messages)
        texts.push_back(m.text);
    const std::vector<std::string> expected = {"Run must be positive.",
                                               "All Diameters must be larger than twice the Reducer Wall thickness"};
    EXPECT_EQ(texts, expected);
}

TEST_F(EccrdcrNewJoint, SavedParametersComeBackWhenTheFileIsOpened)
{
    set("NumberOfBreaks", "9");
    set("Roll", "-1.5");
    set("MainOD2", "6.625");
    AppTempFolder folder;
    const std::string path = folder / "reducer.kxj";
    ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
    const std::string text = fileText(path);
    for (const char* element :
         {"<joint class=\"eccrdcr\" version=\"1.0\">", "<JointName>Eccentric Reducer</JointName>", "<MainOD>3</MainOD>",
          "<MainOD2>6.625</MainOD2>", "<MainThick>0.5</MainThick>", "<Run>6</Run>", "<Set>4</Set>",
          "<Roll>-1.5</Roll>", "<NumberOfBreaks>9</NumberOfBreaks>", "<Units>in</Units>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;

    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, joint);
    // Lets the timers that opening may have started run out before the values are compared, so a
    // late change would be seen.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    for (const char* name : {"MainOD", "MainOD2", "MainThick", "Run", "Set", "Roll", "NumberOfBreaks", "Units"})
        EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;
    EXPECT_EQ(controlText(opened, ECCRDCR_IDC_ROLL), "-1.5");

    ASSERT_EQ(pull(), 0);
    // Copies the points by value, because the outline holds pointers to points that belong to the
    // first joint's lines.
    const std::vector<CutPoint> saved = [&] {
        std::vector<CutPoint> points;
        for (const CutPoint* p : outline()->points)
            points.push_back(*p);
        return points;
    }();
    ASSERT_EQ(opened->pathsFor(0, PS_DISP), 0);
    const CutPath* again = opened->paths.templatePath(PS_DISP, 0, 0, 0);
    ASSERT_EQ(again->count(), static_cast<int>(saved.size()));
    // Compared exactly, without a tolerance: the same parameter texts must lead to the same
    // floats.
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(again->points[i]->x, saved[i].x) << i;
        EXPECT_EQ(again->points[i]->y, saved[i].y) << i;
    }
}

TEST_F(EccrdcrNewJoint, PrintReportAndExportOfferTheReducerUntilItsErrorIsListed)
{
    // Lists the plain items of the menu bar's popup 1, or of one of its submenus when submenu is
    // not negative. An item reads "enabled" only if it has the expected command id and is enabled,
    // so that word checks both; anything else reads "greyed". Entries that open a further popup
    // are left out.
    auto offered = [this](int submenu, UINT command) {
        std::vector<std::string> items;
        std::vector<tubrix_test::ShownMenuItem> shown = tubrix_test::openMenuBarPopup(frameWindow, 1);
        if (submenu >= 0)
            shown = tubrix_test::openSubmenu(frameWindow, submenu);
        for (const tubrix_test::ShownMenuItem& item : shown)
            if (!item.popup)
                items.push_back(item.text + (item.id == command && item.enabled ? " enabled" : " greyed"));
        return items;
    };
    EXPECT_EQ(offered(-1, 3100), std::vector<std::string>{"reducer enabled"});
    EXPECT_EQ(offered(1, 3300), std::vector<std::string>{"reducer enabled"});
    EXPECT_EQ(offered(2, 3200), std::vector<std::string>{"reducer enabled"});
    set("Run", "-1");
    // The error is listed by this pull, not by setting the parameter, so the menus are opened
    // again only after it.
    EXPECT_NE(pull(), 0);
    EXPECT_EQ(offered(-1, 3100), std::vector<std::string>{"reducer greyed"});
    EXPECT_EQ(offered(2, 3200), std::vector<std::string>{"reducer greyed"});
}

TEST_F(EccrdcrNewJoint, TheJointShowsItsIconThumbnailAndPromptPicture)
{
    HICON icon = reinterpret_cast<HICON>(SendMessageA(joint->hwndChild, WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr);
    // Both sides are compared as RGB32, which leaves the alpha channel out of the comparison.
    EXPECT_EQ(tubrix_platform::iconImage(icon).convertToFormat(QImage::Format_RGB32),
              programResource(tubrix_platform::ResourceKind::Icon, ECCRDCR_ICON_ID));
    const JointModule* record = moduleTable[moduleIndex];
    ASSERT_NE(record->thumbnail, nullptr);
    BITMAP info{};
    GetObjectA(record->thumbnail, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, MITER_THUMBNAIL_SIZE);

    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 0, 0);
    InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
    tubrix_test::pump();
    ASSERT_EQ(joint->currentView(), VIEW_PROMPT);
    const QImage painted = tubrix_test::backing(joint->hwndGraphics);
    const QImage picture = programResource(tubrix_platform::ResourceKind::Bitmap, ECCRDCR_PICTURE_ID);
    ASSERT_FALSE(picture.isNull());
    RECT client{};
    GetClientRect(joint->hwndGraphics, &client);
    // The prompt view is expected to centre the picture in the client area, with halves rounded by
    // integer division; another rounding would shift every pixel compared below.
    const int left = (client.right - picture.width()) / 2, top = (client.bottom - picture.height()) / 2;
    int mismatched = 0, inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb shown = painted.pixel(left + x, top + y) & 0xFFFFFF;
            mismatched += shown != (picture.pixel(x, y) & 0xFFFFFF);
            // Counts dark pixels, those below 0x60 in all three channels, so that a blank picture
            // on a blank view cannot pass as a match.
            inked += qRed(shown) < 0x60 && qGreen(shown) < 0x60 && qBlue(shown) < 0x60;
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(inked, 500);
}

// The reducer's module with its print extras turned down: the same template
// without the brake lines.
INT_PTR withoutExtras(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answering 0 here reports no print flags, while every other message still reaches the
    // reducer's own procedure, so both templates are otherwise made by the same code.
    if (message == WM_USER_GET_PRINTFLAGS)
        return 0;
    return eccrdcr_proc(joint, dialog, message, wParam, lParam);
}

TEST_F(EccrdcrNewJoint, TheTemplateTabDrawsTheRulingsInTheGuidelineColour)
{
    BuiltinModuleRow row = eccrdcr_test_row();
    row.proc = withoutExtras;
    JointWindow* plain = newJoint(addModule(row));
    ASSERT_NE(plain, nullptr);
    // Pixels of the guideline colour that the joint's template tab shows
    // and the plain one's does not.
    auto guideOnlyWithExtras = [&] {
        QImage images[2];
        JointWindow* shown[2] = {joint, plain};
        for (int i = 0; i < 2; ++i) {
            // Both windows get the same size, since the two images are compared pixel by pixel and
            // must show the template at the same scale and place.
            MoveWindow(shown[i]->hwndChild, 0, 0, 900, 700, TRUE);
            SendMessageA(shown[i]->hwndTabs, TCM_SETCURFOCUS, 1, 0);
            tubrix_test::pump();
            EXPECT_GE(shown[i]->currentView(), 0);
            InvalidateRect(shown[i]->hwndGraphics, nullptr, TRUE);
            tubrix_test::pump();
            images[i] = tubrix_test::backing(shown[i]->hwndGraphics);
        }
        EXPECT_EQ(images[0].size(), images[1].size());
        int count = 0;
        for (int y = 0; y < images[0].height(); ++y)
            for (int x = 0; x < images[0].width(); ++x) {
                const QRgb a = images[0].pixel(x, y) & 0xFFFFFF, b = images[1].pixel(x, y) & 0xFFFFFF;
                // Pixels that have this colour in the plain image too are not counted, so only
                // what the extras add remains.
                count += a == 0x909030 && b != 0x909030;  // "LineColorGuidelines"
            }
        return count;
    };
    // Rolled, some thirty rulings; braked into three strips, three brake lines.
    const int rolled = guideOnlyWithExtras();
    // Both joints must change together, or their outlines would differ and the pixel comparison
    // would mean nothing.
    for (JointWindow* j : {joint, plain})
        j->paramS("NumberOfBreaks", "1", 0);
    const int braked = guideOnlyWithExtras();
    EXPECT_GT(braked, 30);
    // About thirty rulings against three brake lines is a ratio near ten; asking for more than
    // four leaves room for overlapping and differently long lines.
    EXPECT_GT(rolled, 4 * braked);
}

}  // namespace
