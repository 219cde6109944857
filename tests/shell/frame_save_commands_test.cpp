// Save, Save As, Save Project, Open and Open Recent on miter joints, reached
// through the menu bar and the keyboard of the running program, and what a
// file that cannot be read or written leaves.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "shell/frame_window.h"
#include "modules/pipe/miter.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

void typeInto(JointWindow* joint, int id, const char* text)
{
    HWND control = GetDlgItem(joint->hwndDialog, id);
    tubrix_test::focus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
    tubrix_test::typeText(text);
}

using SaveCommands = FrameCommandsTest;

}  // namespace

TEST_F(SaveCommands, SaveAsksOnlyUntilTheJointHasAPathAndSaveAsAlwaysAsks)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    const std::string first = folder / "first.kxj";
    const std::string second = folder / "second.kxj";

    // The name being typed is taken when Ctrl+S hands the focus back.
    typeInto(joint, MITER_IDC_ANGLE, "135");
    typeInto(joint, MITER_IDC_NAME, "Elbow 3");
    ASSERT_STREQ(joint->getS("JointName"), "Miter Joint");
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(first), "Save this joint to a file");
        keys({VK_CONTROL, 'S'});
    }
    EXPECT_TRUE(contains(fileText(first), "<JointName>Elbow 3</JointName>"));
    EXPECT_TRUE(contains(fileText(first), "<Theta>135</Theta>"));
    EXPECT_STREQ(joint->filePath, first.c_str());
    EXPECT_FALSE(joint->isModified());
    EXPECT_EQ(title(joint), "Elbow 3 (Miter) first.kxj");
    EXPECT_EQ(recent(1), first);

    // With a path, Save writes without asking.
    typeInto(joint, MITER_IDC_ANGLE, "120");
    EXPECT_EQ(title(joint), "Elbow 3 (Miter)  * first.kxj");
    const size_t asked = tubrix_test::modalTranscript().size();
    ASSERT_TRUE(choose(0, 2001));
    EXPECT_EQ(tubrix_test::modalTranscript().size(), asked);
    EXPECT_TRUE(contains(fileText(first), "<Theta>120</Theta>"));
    EXPECT_EQ(title(joint), "Elbow 3 (Miter) first.kxj");

    // Save As asks even so, and the joint moves to the new file.
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(second), "Save this joint to a file");
        ASSERT_TRUE(choose(0, 2002));
    }
    EXPECT_STREQ(joint->filePath, second.c_str());
    EXPECT_EQ(recent(1), second);
    EXPECT_EQ(recent(2), first);

    // A cancelled Save As writes nothing.
    typeInto(joint, MITER_IDC_ANGLE, "100");
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", 0);
        ASSERT_TRUE(choose(0, 2002));
    }
    EXPECT_TRUE(contains(fileText(second), "<Theta>120</Theta>"));
    EXPECT_TRUE(joint->isModified());
}

TEST_F(SaveCommands, OpenedFilesComeBackEqualAndAnOpenFileIsOnlyBroughtToTheFront)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    joint->paramS("Theta", "135", 0);
    joint->paramS("MainOD", "10.75", 0);
    joint->paramS("PrimaryBevel", "handbevel", 0);
    const std::string path = folder / "elbow.kxj";
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(path));
        keys({VK_CONTROL, 'S'});
    }
    const std::vector<std::string> names = {"JointName", "MainOD", "MainThick", "Theta", "PrimaryBevel", "Units"};
    std::vector<std::string> saved;
    for (const std::string& name : names)
        saved.push_back(joint->getS(name.c_str()));
    ASSERT_TRUE(choose(0, 2012));  // unchanged since the save: closes without a question
    ASSERT_TRUE(joints.empty());

    {
        tubrix_test::ModalScript script;
        script.answer("GetOpenFileName", chose(path), "Open a joint from a file");
        keys({VK_CONTROL, 'O'});
    }
    ASSERT_EQ(joints.size(), 1u);
    JointWindow* opened = joints[0];
    pumpOut();
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(opened->getS(names[i].c_str()), saved[i]) << names[i];
    EXPECT_FALSE(opened->isModified());
    EXPECT_EQ(title(opened), "Miter Joint (Miter) elbow.kxj");

    // With another joint in front, opening the same file again brings the
    // joint of that file to the front and opens nothing.
    JointWindow* other = newMiter();
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(active_joint(), other);
    {
        tubrix_test::ModalScript script;
        script.answer("GetOpenFileName", chose(path));
        ASSERT_TRUE(choose(0, 2003));
    }
    EXPECT_EQ(joints.size(), 2u);
    EXPECT_EQ(active_joint(), opened);
}

TEST_F(SaveCommands, OpenRecentOpensTheFileOfItsNumber)
{
    std::vector<std::string> paths;
    for (const char* name : {"one", "two"}) {
        JointWindow* joint = newMiter();
        ASSERT_NE(joint, nullptr);
        typeInto(joint, MITER_IDC_NAME, name);
        paths.push_back(folder / (std::string(name) + ".kxj"));
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(paths.back()));
        ASSERT_TRUE(choose(0, 2001));
    }
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(choose(0, 2012));
    ASSERT_TRUE(joints.empty());
    ASSERT_EQ(recent(1), paths[1]);
    ASSERT_EQ(recent(2), paths[0]);

    // Open Recent 2 is FILE2, the first file saved.
    ASSERT_TRUE(choose(0, 2042, 2));
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joints[0]->getS("JointName"), "one");
    EXPECT_STREQ(joints[0]->filePath, paths[0].c_str());
    EXPECT_EQ(active_joint(), joints[0]);
    EXPECT_EQ(recent(1), paths[0]);

    // Asked again it is only brought to the front.
    ASSERT_TRUE(choose(0, 2042, 2));  // FILE2 is now "two"
    ASSERT_EQ(joints.size(), 2u);
    ASSERT_TRUE(choose(0, 2042, 2));  // and now "one" again, which is open
    EXPECT_EQ(joints.size(), 2u);
    EXPECT_EQ(active_joint(), joints[0]);
}

TEST_F(SaveCommands, AFileThatCannotBeReadOpensNothing)
{
    const std::string notProduct = folder / "notes.kxj";
    std::ofstream(notProduct) << "shopping list\n";
    // What is wrong is said with the file's name; a file that is not there
    // (and a folder, which the file dialog does not hand on) gets the
    // command's own words, naming the file as the dialog gave it (a folder
    // gets the extension).
    const std::pair<std::string, std::string> cases[] = {
        {notProduct,
         "The file " + notProduct + " could not be opened: it is not a joint or project file of this program."},
        {folder / "missing.kxj", "File open failed for: " + (folder / "missing.kxj")},
        {folder.path(), "File open failed for: " + folder.path()},
    };
    for (const auto& [path, told] : cases) {
        tubrix_test::ModalScript script;
        script.answer("GetOpenFileName", chose(path)).answer("MessageBox", IDOK, "Error");
        ASSERT_TRUE(choose(0, 2003));
        ASSERT_EQ(script.transcript().size(), 2u) << path;
        EXPECT_EQ(script.transcript()[1].text.rfind(told, 0), 0u) << script.transcript()[1].text;
        EXPECT_EQ(script.transcript()[1].flags, static_cast<UINT>(MB_ICONINFORMATION));
        EXPECT_TRUE(joints.empty());
        tubrix_test::modalTranscript().clear();
    }
    // A recent entry whose file has gone.
    reg_write("Recent", "FILE1", (folder / "gone.kxj").c_str());
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Error");
    frame_command(frameWindow, 2041);
    EXPECT_TRUE(joints.empty());
    EXPECT_EQ(script.transcript().back().text, "File open failed for: " + (folder / "gone.kxj"));
}

namespace {

// A folder that takes no new file while it lives: write-protected, and,
// since a privileged run writes there anyway, with no room for a byte.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::string& path) : path_(path)
    {
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~UnwritableFolder()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_DFL);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::string path_;
    rlimit old_{};
};

}  // namespace

TEST_F(SaveCommands, AFailedSaveKeepsTheOldFileTheChangesAndTheTitle)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    const std::string jobs = folder / "jobs";
    std::filesystem::create_directory(jobs);
    const std::string path = jobs + "/elbow.kxj";
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(path));
        keys({VK_CONTROL, 'S'});
    }
    const std::string before = fileText(path);
    ASSERT_TRUE(contains(before, "<Theta>120</Theta>"));
    typeInto(joint, MITER_IDC_ANGLE, "135");
    const std::string changedTitle = title(joint);
    ASSERT_EQ(changedTitle, "Miter Joint (Miter)  * elbow.kxj");

    UnwritableFolder locked(jobs);
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Failed");
        keys({VK_CONTROL, 'S'});
        ASSERT_EQ(script.transcript().size(), 2u);  // the first save's dialog, then this box
        EXPECT_NE(script.transcript()[1].text.find(path), std::string::npos);
    }
    EXPECT_EQ(fileText(path), before);
    EXPECT_TRUE(joint->isModified());
    EXPECT_EQ(title(joint), changedTitle);
    EXPECT_EQ(recent(1), path);
    EXPECT_EQ(recent(2), "");

    // Save As into that folder fails the same way; the joint keeps its file.
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(jobs + "/other.kxj")).answer("MessageBox", IDOK, "Failed");
        ASSERT_TRUE(choose(0, 2002));
    }
    EXPECT_STREQ(joint->filePath, path.c_str());
    EXPECT_FALSE(std::filesystem::exists(jobs + "/other.kxj"));
    EXPECT_EQ(recent(2), "");

    // So does Save Project, which then leaves every joint its file.
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(jobs + "/project.kxj"), "Save this project to a file")
            .answer("MessageBox", IDOK, "Failed");
        ASSERT_TRUE(choose(0, 2009));
    }
    EXPECT_STREQ(joint->filePath, path.c_str());
    EXPECT_EQ(title(joint), changedTitle);
    EXPECT_TRUE(joint->isModified());
}

TEST_F(SaveCommands, SaveProjectWritesTheJointsInDependencyOrderAndTheProjectReopensWhole)
{
    JointWindow* a = newJoint("A");
    JointWindow* b = newJoint("B");
    JointWindow* miter = newMiter();
    ASSERT_TRUE(a && b && miter);
    module.uses["A"] = {"B"};  // A refers to B, so B must come first
    a->paramS("MainOD", "8.625", 0);
    miter->paramS("Theta", "135", 0);
    std::strcpy(a->filePath, (folder / "a.kxj").c_str());
    const std::string project = folder / "project.kxj";
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(project), "Save this project to a file");
        ASSERT_TRUE(choose(0, 2009));
    }
    EXPECT_EQ(joints, (std::vector<JointWindow*>{b, a, miter}));
    const std::string text = fileText(project);
    EXPECT_TRUE(contains(text, "numjoints=\"3\""));
    EXPECT_LT(text.find("<JointName>B</JointName>"), text.find("<JointName>A</JointName>"));
    for (JointWindow* joint : joints) {
        EXPECT_STREQ(joint->filePath, "") << joint->getS("JointName");
        EXPECT_FALSE(joint->isModified());
        EXPECT_NE(title(joint).find(") unsaved"), std::string::npos) << title(joint);
    }
    EXPECT_EQ(recent(1), project);

    // Opened again (after the question that closes the open joints) the
    // project gives the same joints in the same order.
    {
        tubrix_test::ModalScript script;
        script.answer("GetOpenFileName", chose(project)).answer("MessageBox", IDOK, "Opening Project File");
        keys({VK_CONTROL, 'O'});
    }
    pumpOut();
    ASSERT_EQ(joints.size(), 3u);
    EXPECT_STREQ(joints[0]->getS("JointName"), "B");
    EXPECT_STREQ(joints[1]->getS("JointName"), "A");
    EXPECT_STREQ(joints[1]->getS("MainOD"), "8.625");
    EXPECT_STREQ(joints[2]->moduleClass(), "miter");
    EXPECT_STREQ(joints[2]->getS("Theta"), "135");
    for (JointWindow* joint : joints)
        EXPECT_STREQ(joint->filePath, "");

    // Without an active joint there is nothing to ask for.
    module.uses.clear();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(choose(0, 2012));
    ASSERT_TRUE(joints.empty());
    const size_t asked = tubrix_test::modalTranscript().size();
    frame_command(frameWindow, 2009);  // the menu item is greyed then
    EXPECT_EQ(tubrix_test::modalTranscript().size(), asked);
}
