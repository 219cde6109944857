// A cone reducer as a user works with it, through a module record
// registered for the test: the dialog shows and takes its values, the lines
// are remade after the change timer, and the joint is saved and opened
// again with the same parameters and templates.
#include "conereducer_fixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"

namespace {

class ConereducerNewJoint : public ConereducerTest {
protected:
    void type(int id, const std::string& text)
    {
        HWND edit = control(joint, id);
        tubrix_test::focus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        tubrix_test::typeText(text);
    }
};

TEST_F(ConereducerNewJoint, TheDialogShowsAndTakesTheValuesAndTheTimerRemakesTheLines)
{
    const std::pair<int, const char*> shown[] = {
        {CONEREDUCER_IDC_NAME, "Echo"},  {CONEREDUCER_IDC_PIPE1OD, "2"}, {CONEREDUCER_IDC_CONETHICK, "0.2"},
        {CONEREDUCER_IDC_RUN, "2"},      {CONEREDUCER_IDC_SET, "0"},     {CONEREDUCER_IDC_PIPE2OD, "4"},
        {CONEREDUCER_IDC_BEVEL, "Bevel Cut"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(controlText(joint, id), text) << id;
    for (int id : CONEREDUCER_UNIT_LABELS)
        EXPECT_EQ(controlText(joint, id), "in") << id;
    EXPECT_GT(comboCount(joint, CONEREDUCER_IDC_PIPE1OD), 20);

    type(CONEREDUCER_IDC_SET, "0.5");
    EXPECT_STREQ(joint->getS("Set"), "0.5");
    type(CONEREDUCER_IDC_RUN, "3");
    EXPECT_STREQ(joint->getS("Run"), "3");
    ASSERT_EQ(declare(PS_DISP), 0);
    EXPECT_GT(cut(0, 0, 0)->count(), 8);
    tubrix_test::advance(449);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_PRINTPATHS, 0));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_PRINTPATHS, 0));
    ASSERT_EQ(declare(PS_DISP), 0);
    EXPECT_GT(cut(0, 0, 0)->count(), 8);
    // The lines follow the new run: pipe 2's plane lies about z = 3.
    EXPECT_NEAR(planes().at(2)->z, 3.0, 0.5);
    // Editing made no further children.
    EXPECT_EQ(children().size(), 2u);
}

TEST_F(ConereducerNewJoint, SavedParametersAndTemplatesComeBackWhenTheFileIsOpened)
{
    set("Set", "0.75");
    set("Roll", "-0.5");
    set("PrimaryBevel", "handbevel");
    ASSERT_EQ(declare(PS_PRINT), 0);
    std::vector<CutPoint> saved;
    for (const CutPoint* p : flat(1, 0, 2, PS_PRINT)->points)
        saved.push_back(*p);
    ASSERT_GT(saved.size(), 8u);

    AppTempFolder folder;
    const std::string path = folder / "reducer.kxj";
    ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, joint);
    for (const char* name : {"Set", "Roll", "Run", "Pipe1OD", "Pipe2OD", "PrimaryBevel", "ConeThick"})
        EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;
    int hosted = 0;
    for (JointWindow* j : joints)
        hosted += j && j->hostJoint == opened;
    EXPECT_EQ(hosted, 2);

    opened->pathsFor(0, PS_PRINT);
    opened->proc(opened->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);
    const CutPath* again = opened->paths.templatePath(PS_PRINT, 1, 0, 2);
    ASSERT_EQ(again->count(), static_cast<int>(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_NEAR(again->points[i]->x, saved[i].x, 1e-5) << i;
        EXPECT_NEAR(again->points[i]->y, saved[i].y, 1e-5) << i;
    }
}

// Pipe 2 has a template like pipe 1: its child is asked for the component
// that plays its part there.
TEST_F(ConereducerNewJoint, PrintReportAndExportOfferAllThreeComponentsUntilAnErrorIsListed)
{
    auto offered = [this](int submenu, UINT command) {
        std::vector<std::string> items;
        std::vector<tubrix_test::ShownMenuItem> shown = tubrix_test::openMenuBarPopup(frameWindow, 1);
        if (submenu >= 0)
            shown = tubrix_test::openSubmenu(frameWindow, submenu);
        for (const tubrix_test::ShownMenuItem& item : shown)
            if (!item.popup)
                items.push_back(item.text + (item.id >= command && item.id < command + 3 && item.enabled ? " enabled"
                                                                                                          : " greyed"));
        return items;
    };
    // The Report and Export DXF submenus follow the three print items.
    const std::vector<std::string> all{"Pipe 1 enabled", "Cone enabled", "Pipe 2 enabled"};
    EXPECT_EQ(offered(-1, 3100), all);
    EXPECT_EQ(offered(3, 3300), all);
    EXPECT_EQ(offered(4, 3200), all);
    set("Run", "0");
    EXPECT_NE(pull(), 0);
    const std::vector<std::string> none{"Pipe 1 greyed", "Cone greyed", "Pipe 2 greyed"};
    EXPECT_EQ(offered(-1, 3100), none);
    EXPECT_EQ(offered(4, 3200), none);
}

// Export DXF of pipe 2 writes its template with the reducer's two label lines.
TEST_F(ConereducerNewJoint, ExportDxfWritesPipeTwosTemplateWithItsLabels)
{
    set("Set", "0.5");
    AppTempFolder folder;
    const std::string file = folder / "pipe2.dxf";
    {
        tubrix_test::ModalScript script;
        tubrix_platform::ModalAnswer answer;
        answer.result = 1;
        answer.path = file;
        script.answer("GetSaveFileName", answer);
        tubrix_test::openMenuBarPopup(frameWindow, 1);
        tubrix_test::openSubmenu(frameWindow, 4);
        ASSERT_TRUE(tubrix_test::chooseShownItem(frameWindow, 3202));
        tubrix_test::pump();
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    for (const char* expected : {"Joint Type: Cone Reducer", "Component: Pipe 2"})
        EXPECT_NE(text.str().find(expected), std::string::npos) << expected;
}

}  // namespace
