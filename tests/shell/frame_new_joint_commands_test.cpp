// New Joint, Store as Default and Duplicate Joint on miter joints, and the
// limit on open joints, through the menus and keys of the running program.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "shell/frame_window.h"
#include "modules/pipe/miter.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Gives empty text when the file cannot be opened, so a search in it fails instead of throwing.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Enters the text as a user would: the old content is selected, so the typing replaces it, and the
// control's own notifications tell the joint. Setting a parameter directly would skip that path.
void typeInto(JointWindow* joint, int id, const char* text)
{
    HWND control = GetDlgItem(joint->hwndDialog, id);
    tubrix_test::focus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
    tubrix_test::typeText(text);
}

// What the dialog shows, which can differ from the parameter behind it; some tests check both.
std::string controlText(JointWindow* joint, int id)
{
    return tubrix_test::text(GetDlgItem(joint->hwndDialog, id));
}

// A module whose class key is a path out of the defaults folder, as a
// library could declare it.
const char* escaping_info(int, const char* key)
{
    if (std::strcmp(key, "class") == 0)
        return "../escape";
    if (std::strcmp(key, "name") == 0)
        return "Escape";
    if (std::strcmp(key, "dlgname") == 0)
        return "IDD_FRAME_TEST";
    // Keys that are not answered get an empty string and not null.
    return std::strcmp(key, "num") == 0 ? "1" : "";
}

INT_PTR escaping_proc(JointWindow*, HWND, UINT, WPARAM, LPARAM) { return 0; }

// Two parameters are enough: MainOD starts at 4, so a value of 99 would betray that the planted
// file was read.
int escaping_getgui(ParamMap* params, const char*)
{
    params->add(new Param("JointName", 1000, "Escape", PV_TEXT, CK_TEXT, 0));
    params->add(new Param("MainOD", 1001, "4", PV_REAL, CK_EDIT, PF_LENGTH));
    return 0;
}

using NewJointCommands = FrameCommandsTest;

}  // namespace

// The number is added by the program and not the user, so it must not count as a change; otherwise
// closing an untouched joint would ask whether to save it.
TEST_F(NewJointCommands, ASecondNewJointIsRenamedButNotChanged)
{
    JointWindow* first = newMiter();
    JointWindow* second = newMiter();
    ASSERT_TRUE(first && second);
    EXPECT_STREQ(second->getS("JointName"), "Miter Joint [1]");
    EXPECT_FALSE(second->isModified());
    EXPECT_EQ(title(second), "Miter Joint [1] (Miter) unsaved");
    // Closed untouched, it asks nothing.
    ASSERT_TRUE(choose(0, 2012));
    EXPECT_EQ(joints.size(), 1u);
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
}

TEST_F(NewJointCommands, StoreAsDefaultThenNewReadsTheDefaultsFileIntoAnUnsavedJoint)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    typeInto(joint, MITER_IDC_ANGLE, "135");
    typeInto(joint, MITER_IDC_NAME, "Shop elbow");
    const std::string stored = defaultsFolder() + "/miter.kxj";
    // The name was typed last and its control still has the focus, so storing has to collect that
    // text first.
    ASSERT_TRUE(choose(0, 2015));
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
    const std::string text = fileText(stored);
    EXPECT_NE(text.find("<Theta>135</Theta>"), std::string::npos);
    EXPECT_NE(text.find("<JointName>Shop elbow</JointName>"), std::string::npos);  // the typed name was taken
    // The joint itself is as unsaved as before.
    EXPECT_STREQ(joint->filePath, "");
    // Storing a default writes a copy elsewhere: the joint keeps its changes, gains no path and
    // does not enter the recent files.
    EXPECT_TRUE(joint->isModified());
    EXPECT_EQ(recent(1), "");

    JointWindow* fresh = newMiter();
    ASSERT_NE(fresh, nullptr);
    // The parameter and the dialog are checked separately, since a file could be read without the
    // controls being filled from it.
    EXPECT_STREQ(fresh->getS("Theta"), "135");
    EXPECT_EQ(controlText(fresh, MITER_IDC_ANGLE), "135");
    // The name comes from the defaults file, but the first joint is still open under it, so the
    // new one is numbered.
    EXPECT_STREQ(fresh->getS("JointName"), "Shop elbow [1]");
    EXPECT_STREQ(fresh->filePath, "");
    EXPECT_FALSE(fresh->isModified());
    EXPECT_EQ(title(fresh), "Shop elbow [1] (Miter) unsaved");
    EXPECT_EQ(recent(1), "");
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
}

TEST_F(NewJointCommands, ADefaultsFileThatCannotBeReadMakesNoJoint)
{
    std::filesystem::create_directories(defaultsFolder());
    const std::string stored = defaultsFolder() + "/miter.kxj";
    std::ofstream(stored) << "<broken";
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Error");
    // Uses choose and not newMiter: the command itself runs, and the lack of a joint is what is
    // being tested.
    ASSERT_TRUE(choose(0, NEW_MITER, 0));
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_EQ(script.transcript()[0].text,
              "The file " + stored + " could not be opened: it is not a joint or project file of this program.");
    EXPECT_EQ(script.transcript()[0].flags, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_TRUE(joints.empty());
}

TEST_F(NewJointCommands, WithoutAUsableDefaultsFolderNewStartsAFreshJointAndStoreAsDefaultSaysWhy)
{
    // A defaults folder longer than 195 characters leaves no room for the
    // file name; one that cannot be made (its parent is a file) is no folder.
    const std::string deep = folder / std::string(150, 'd') + "/" + std::string(30, 'e');
    const std::string blocked = folder / "plain-file";
    std::ofstream(blocked) << "x";
    struct Case {
        std::string dataHome;
        const char* reason;
    } cases[] = {
        {deep, "longer than 195 characters"},
        {blocked + "/data", "cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Takes the place of the fixture's data folder for this round.
        AppScopedEnv home("XDG_DATA_HOME", c.dataHome.c_str());
        // A stored joint there would not be read.
        const std::string stored = c.dataHome + "/Quandrel/TBX/1.0/defaults/miter.kxj";
        std::error_code ignored;
        // Works for the long path only. Below a plain file neither the folder nor the stored joint
        // can be made, and both failures are passed over, as that case needs no file.
        std::filesystem::create_directories(c.dataHome + "/Quandrel/TBX/1.0/defaults", ignored);
        std::ofstream(stored) << "<tubrix><joint class=\"miter\"><Theta>99</Theta></joint></tubrix>";

        JointWindow* joint = newMiter();
        ASSERT_NE(joint, nullptr);
        // The miter's own angle; 99 would mean that the stored joint was read after all.
        EXPECT_STREQ(joint->getS("Theta"), "120");
        EXPECT_TRUE(tubrix_test::modalTranscript().empty());

        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Error");
        ASSERT_TRUE(choose(0, 2015));
        ASSERT_EQ(script.transcript().size(), 1u);
        EXPECT_NE(script.transcript()[0].text.find(c.reason), std::string::npos) << script.transcript()[0].text;
        // Emptied because the next round begins by expecting that no box was shown.
        tubrix_test::modalTranscript().clear();
        ASSERT_TRUE(choose(0, 2012));
    }
}

TEST_F(NewJointCommands, AClassKeyThatIsNoPlainNameNeverReachesOutOfTheDefaultsFolder)
{
    auto* record = new JointModule;
    record->init(nullptr, nullptr, escaping_info, 0, escaping_proc, escaping_getgui, nullptr, nullptr, nullptr,
                 nullptr, nullptr, nullptr);
    const int index = moduleCount;
    // The index is taken before the count goes up, so it is the new module's place, and 2100 plus
    // that index is its New Joint command.
    moduleTable[moduleCount++] = record;
    // Where "../escape.kxj" beside the defaults folder would lead.
    const std::string outside = folder / "data/Quandrel/TBX/1.0/escape.kxj";
    std::filesystem::create_directories(defaultsFolder());
    // Planted so that both directions are visible: reading it would give a MainOD of 99, and
    // writing over it would lose that value.
    std::ofstream(outside) << "<tubrix><joint class=\"../escape\"><MainOD>99</MainOD></joint></tubrix>";

    frame_command(frameWindow, 2100 + index);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joints[0]->getS("MainOD"), "4");  // the module's own default
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());

    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Error");
    ASSERT_TRUE(choose(0, 2015));
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_EQ(script.transcript()[0].text,
              "The default joint could not be stored: the joint type's class \"../escape\" is not a plain file "
              "name.");
    EXPECT_NE(fileText(outside).find("<MainOD>99</MainOD>"), std::string::npos);
    // Nothing may be stored under some altered name inside the folder either.
    EXPECT_TRUE(std::filesystem::is_empty(defaultsFolder()));
}

TEST_F(NewJointCommands, DuplicateGivesTheNextNameEqualParametersAndNoChange)
{
    JointWindow* source = newMiter();
    ASSERT_NE(source, nullptr);
    typeInto(source, MITER_IDC_ANGLE, "135");
    typeInto(source, MITER_IDC_NAME, "Elbow");
    // Changed without typing, so the copy has to take the parameters themselves and not what the
    // dialog shows.
    source->paramS("MainOD", "10.75", 0);

    keys({VK_CONTROL, 'D'});
    ASSERT_EQ(joints.size(), 2u);
    JointWindow* copy = joints[1];
    // The copy's first recompute has to be over before the checks, so that a change it made would
    // be seen by isModified.
    pumpOut();
    EXPECT_EQ(active_joint(), copy);
    EXPECT_STREQ(copy->getS("JointName"), "Elbow [1]");
    EXPECT_FALSE(copy->isModified());
    EXPECT_EQ(title(copy), "Elbow [1] (Miter) unsaved");
    // Equal counts, and each of the source's names found in the copy, mean that neither joint has
    // a parameter the other lacks.
    ASSERT_EQ(copy->paramMap.size(), source->paramMap.size());
    for (const auto& [name, p] : source->paramMap) {
        if (std::strcmp(name, "JointName") == 0)
            continue;
        const Param* q = copy->param(name);
        ASSERT_NE(q, nullptr) << name;
        EXPECT_STREQ(q->value, p->value) << name;
        EXPECT_EQ(q->controlId, p->controlId) << name;
        EXPECT_EQ(q->type, p->type) << name;
        EXPECT_EQ(q->flags, p->flags) << name;
        // A parameter still tied to the source's dialog would put the copy's values into the wrong
        // window.
        EXPECT_EQ(q->hwndDialog, copy->hwndDialog) << name;
    }
    // The copy's dialog shows its own values.
    EXPECT_EQ(controlText(copy, MITER_IDC_NAME), "Elbow [1]");
    EXPECT_EQ(controlText(copy, MITER_IDC_ANGLE), "135");
    EXPECT_EQ(controlText(source, MITER_IDC_NAME), "Elbow");

    // The copy is now active, so "Elbow [1]" is duplicated: its number goes up to 2 and no second
    // number is added.
    keys({VK_CONTROL, 'D'});
    ASSERT_EQ(joints.size(), 3u);
    EXPECT_STREQ(joints[2]->getS("JointName"), "Elbow [2]");
    EXPECT_FALSE(joints[2]->isModified());
    EXPECT_TRUE(tubrix_test::modalTranscript().empty());
}

TEST_F(NewJointCommands, SeventyOpenJointsRefuseEveryNewOneButStillSave)
{
    // Filled up through the real command to one below the limit, so that 69 joints are shown to be
    // allowed.
    while (joints.size() < 69)
        frame_command(frameWindow, 2100 + testModuleIndex());
    joints.push_back(new JointWindow(testModuleIndex(), joints[0]));  // a hidden joint counts
    tubrix_test::pump();
    ASSERT_EQ(joints.size(), 70u);
    // The file is never made: the limit has to be checked before the path is.
    reg_write("Recent", "FILE1", (folder / "any.kxj").c_str());
    {
        tubrix_test::ModalScript script;
        // One answer for each of the four ways to get a joint: New, Open, a recent file and
        // Duplicate.
        for (int i = 0; i < 4; ++i)
            script.answer("MessageBox", IDOK, "error");
        ASSERT_TRUE(choose(0, NEW_MITER, 0));
        keys({VK_CONTROL, 'O'});
        frame_command(frameWindow, 2041);
        keys({VK_CONTROL, 'D'});
        ASSERT_EQ(script.transcript().size(), 4u);
        for (const auto& shown : script.transcript()) {
            EXPECT_EQ(shown.text, "Too many joints open");
            EXPECT_EQ(shown.flags, static_cast<UINT>(MB_ICONINFORMATION));
            EXPECT_EQ(shown.owner, frameWindow);
        }
    }
    EXPECT_EQ(joints.size(), 70u);

    const std::string path = folder / "still.kxj";
    tubrix_test::ModalScript script;
    script.answer("GetSaveFileName", chose(path));
    // Saving makes no joint, so a full list must not keep the user from saving work.
    keys({VK_CONTROL, 'S'});
    EXPECT_TRUE(std::filesystem::exists(path));
}
