// The start screen: the joint types ranked by the usage counters with their
// seeds, the recent files that still exist with their pictures and labels,
// clicks that start or open, "More..." and the status texts.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/files/joint_files.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "shell/open_screen.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Entries have the form count, colon, class: "000012:miter" has its colon at 6, so the class
// starts at 7. A ranking with fewer than five entries gives a shorter list.
std::vector<std::string> firstFive(const std::vector<std::string>& ranking)
{
    std::vector<std::string> classes;
    for (std::size_t i = 0; i < 5 && i < ranking.size(); ++i)
        classes.push_back(ranking[i].substr(ranking[i].find(':') + 1));
    return classes;
}

// Gives null for an unknown class, so the tests assert the pointer before they read the module.
const JointModule* moduleOfClass(const char* className)
{
    for (int i = 0; i < moduleCount; ++i)
        if (std::strcmp(moduleTable[i]->className, className) == 0)
            return moduleTable[i];
    return nullptr;
}

class OpenScreen : public FrameCommandsTest {
protected:
    // The start screen made afresh, as when the last joint has closed.
    HWND remade()
    {
        // The old window is destroyed and its handle cleared, then a repaint of the client makes
        // the new one. Registry values meant to show on the screen must be written before this
        // call.
        if (openScreen) {
            DestroyWindow(openScreen);
            openScreen = nullptr;
        }
        InvalidateRect(clientWindow, nullptr, TRUE);
        tubrix_test::pump();
        return openScreen;
    }
    // Looks the control up through openScreen at each call, so it reads the new screen after
    // remade().
    std::string label(int id) const { return tubrix_test::text(GetDlgItem(openScreen, id)); }
    LRESULT picture(int id) const { return SendDlgItemMessageA(openScreen, id, STM_GETIMAGE, IMAGE_BITMAP, 0); }
    // A miter joint file at path, made by the program and closed again.
    void miterFile(const std::string& path)
    {
        JointWindow* miter = newMiter();
        ASSERT_TRUE(miter);
        ASSERT_EQ(write_joint_file(miter, path.c_str(), 1), 0);
        // The joint must be closed again, as the start screen gives way to an open joint. Emptying
        // the queue lets the closing finish.
        ASSERT_TRUE(joints_closeall());
        tubrix_test::pump();
    }
    std::string status() const
    {
        // SB_GETTEXTA is not told the length of the buffer, so it has to be larger than the
        // longest status text read here, a prefix and a path.
        char text[260] = {};
        SendMessageA(statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    tubrix_test::ModalScript script;
};

TEST_F(OpenScreen, RankingTakesSeedsWithoutCountersAndOrdersTiesByClassKey)
{
    EXPECT_EQ(firstFive(openscreen_ranking()),
              (std::vector<std::string>{"branch", "miter", "bevel", "node", "elbowbranch"}));
    reg_write("Recent", "class_miter", "12");
    reg_write("Recent", "class_bevel", "12");
    reg_write("Recent", "class_branch", "0");  // a stored 0 counts as none
    reg_write("Recent", "class_cross", "3");
    reg_write("Recent", "class_node", "3");
    const auto ranking = openscreen_ranking();
    // Six digits with leading zeros make the order of the texts agree with that of the numbers;
    // unpadded, "3" would rank above "12".
    EXPECT_EQ(ranking[0], "000012:miter");
    // Equal counts come in descending order of class: miter before bevel at 12, node before cross
    // at 3. Branch falls back on its seed, which its place shows to be above 3 and below 12.
    EXPECT_EQ(firstFive(ranking), (std::vector<std::string>{"miter", "bevel", "branch", "node", "cross"}));
    // Modules without a counter are ranked as well, so none is missing from the list.
    EXPECT_EQ(static_cast<int>(ranking.size()), moduleCount);
}

TEST_F(OpenScreen, TypePlacesShowTheRankedModulesAndStartThem)
{
    ASSERT_TRUE(remade());
    const char* expected[] = {"branch", "miter", "bevel", "node", "elbowbranch"};
    // Place p has its picture at id 100 + p and its label at 110 + p. With no counters stored, the
    // seeds decide the order.
    for (int p = 0; p < 5; ++p) {
        const JointModule* module = moduleOfClass(expected[p]);
        ASSERT_TRUE(module) << expected[p];
        EXPECT_EQ(label(110 + p), module->name);
        EXPECT_EQ(picture(100 + p), reinterpret_cast<LRESULT>(module->thumbnail)) << expected[p];
    }
    // The pointer over a type names it; elsewhere the text goes.
    RECT place{};
    // 101 is the second place, the miter. Its rectangle comes in screen coordinates, so the middle
    // is converted to the start screen's own before the mouse is moved there.
    GetWindowRect(GetDlgItem(openScreen, 101), &place);
    POINT inside{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ScreenToClient(openScreen, &inside);
    tubrix_test::mouseMove(openScreen, inside.x, inside.y);
    EXPECT_EQ(status(), std::string("Open default: ") + moduleOfClass("miter")->name);
    tubrix_test::mouseMove(openScreen, 2, 2);
    EXPECT_EQ(status(), "");
    // A click on the miter's picture starts a miter joint with its defaults.
    tubrix_test::click(openScreen, inside.x, inside.y);
    pumpOut();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joints[0]->moduleClass(), "miter");
    // A joint started from a type place is new and has no path, so a later save cannot go to the
    // defaults.
    EXPECT_EQ(joints[0]->filePath[0], '\0');
    EXPECT_EQ(openScreen, nullptr);  // gone once a joint is open
}

TEST_F(OpenScreen, TypePlaceStartsFromTheStoredDefaultsFile)
{
    JointWindow* miter = newMiter();
    ASSERT_TRUE(miter);
    // The new text reaches Theta through messages, so the queue is emptied before the value is
    // read.
    SetDlgItemTextA(miter->hwndDialog, 103, "45");
    pumpOut();
    ASSERT_STREQ(miter->getS("Theta"), "45");
    ASSERT_TRUE(choose(0, 2015));  // Store as Default
    // The change went to the defaults and not to a file of the joint's own, so a No is ready for
    // the save question.
    script.answer("MessageBox", IDNO, "Warning: Settings have changed");
    ASSERT_TRUE(joints_closeall());
    ASSERT_TRUE(remade());
    // The miter has been started once now, so it ranks by that count; its
    // label works as its picture does.
    int place = -1;
    // The place is searched by its label because the count from this test may have moved it.
    for (int p = 0; p < 5; ++p)
        if (label(110 + p) == "Miter")
            place = p;
    ASSERT_GE(place, 0);
    SendMessageA(openScreen, WM_COMMAND, static_cast<WPARAM>(110 + place), 0);
    pumpOut();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joints[0]->getS("Theta"), "45");
    EXPECT_EQ(joints[0]->filePath[0], '\0');
    // The defaults file is read to start the joint but must not turn up among the recent files.
    EXPECT_EQ(recent(1), "");
}

TEST_F(OpenScreen, RecentPlacesSkipMissingFilesAndOpenTheOneShown)
{
    const std::string second = folder / "second.kxj";
    const std::string third = folder / "a-name-of-25-characters.kxj";
    miterFile(second);
    miterFile(third);
    ASSERT_EQ(std::string("a-name-of-25-characters.kxj").size(), 27u);
    // FILE1 names a file that was never made, so it must take up no place.
    reg_write("Recent", "FILE1", (folder / "gone.kxj").c_str());
    reg_write("Recent", "FILE2", second.c_str());
    reg_write("Recent", "FILE3", third.c_str());
    ASSERT_TRUE(remade());
    // The index is the place on the screen, from 1, and the value the number of the FILE entry
    // shown there. As FILE1 is skipped, place 1 shows FILE2 and place 2 shows FILE3.
    EXPECT_EQ(openscreen_slots[1], 2);
    EXPECT_EQ(openscreen_slots[2], 3);
    EXPECT_EQ(label(130), "second.kxj");
    // The 27 characters are cut to the first 17 and three dots, 20 in all.
    EXPECT_EQ(label(131), "a-name-of-25-char...");
    const JointModule* miterModule = moduleOfClass("miter");
    EXPECT_EQ(picture(120), reinterpret_cast<LRESULT>(miterModule->thumbnail));
    // Place j has its label at 129 + j and its picture at 119 + j. A free place is marked by slot
    // 0.
    for (int j = 3; j <= 5; ++j) {
        EXPECT_EQ(openscreen_slots[j], 0);
        EXPECT_EQ(label(129 + j), "");
        EXPECT_NE(picture(119 + j), 0);  // the blank picture
    }
    RECT place{};
    GetWindowRect(GetDlgItem(openScreen, 120), &place);
    POINT inside{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ScreenToClient(openScreen, &inside);
    tubrix_test::mouseMove(openScreen, inside.x, inside.y);
    EXPECT_EQ(status(), "Open: " + second);
    // An empty place does nothing.
    SendMessageA(openScreen, WM_COMMAND, 124, 0);
    // 124 is the picture of place 5, whose slot is 0.
    EXPECT_TRUE(joints.empty());
    tubrix_test::click(openScreen, inside.x, inside.y);
    pumpOut();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(std::string(joints[0]->filePath), second);
}

TEST_F(OpenScreen, LabelsPicturesOfProjectsUnknownTypesAndTheFifthPlace)
{
    EXPECT_EQ(openscreen_label("/x/nineteen-chars.kx", false), "nineteen-chars.kx");
    EXPECT_EQ(openscreen_label("/x/exactly-19-char.kxj", false), "exactly-19-char.kxj");
    // Twenty characters are one too many. The 17 kept ones end with the dot of the extension, so
    // four dots stand in a row.
    EXPECT_EQ(openscreen_label("/x/exactly-20-chars.kxj", false), "exactly-20-chars....");
    // A backslash ends a folder name as a slash does.
    EXPECT_EQ(openscreen_label("C:\\joints\\a-name-of-25-characters", false), "a-name-of-25-char...");
    // The flag for a project leaves even a long name uncut.
    EXPECT_EQ(openscreen_label("/x/a-project-with-a-long-name.kxj", true), "a-project-with-a-long-name.kxj");
    // Characters, not bytes: 19 two-byte letters stay whole, and a longer
    // name keeps 17 whole characters (a 3-byte and a 4-byte one among them).
    const std::string nineteen = "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9.kxj";
    // 15 two-byte letters and ".kxj" make 19 characters but 34 bytes, so a count of bytes would
    // cut this name.
    EXPECT_EQ(openscreen_label(("/x/" + nineteen).c_str(), false), nineteen);
    EXPECT_EQ(openscreen_label("/x/\u20ac\U0001F527\u00fcberg\u00e4nge-und-mehr.kxj", false),
              "\u20ac\U0001F527\u00fcberg\u00e4nge-und-m...");

    const std::string unknown = folder / "unknown.kxj";
    std::ofstream(unknown) << "<tubrix version=\"1.0\" joints=\"1\">\n<joint class=\"nosuchclass\">\n</joint>\n</tubrix>\n";
    const std::string unreadable = folder / "unreadable.kxj";
    std::ofstream(unreadable) << "not a joint file";
    const std::string project = folder / "a-project-with-a-long-name.kxj";
    std::ofstream(project) << "<tubrix version=\"1.0\" joints=\"2\">\n<joint class=\"miter\">\n</joint>\n"
                              "<joint class=\"miter\">\n</joint>\n</tubrix>\n";
    const std::string fifth = folder / "fifth.kxj";
    miterFile(fifth);
    reg_write("Recent", "FILE1", unknown.c_str());
    reg_write("Recent", "FILE2", unreadable.c_str());
    reg_write("Recent", "FILE3", project.c_str());
    // FILE4 and FILE7 are not written and FILE5 names a missing file, so the five places take
    // FILE1, 2, 3, 6 and 8.
    reg_write("Recent", "FILE5", (folder / "gone.kxj").c_str());
    reg_write("Recent", "FILE6", unknown.c_str());
    reg_write("Recent", "FILE8", fifth.c_str());
    ASSERT_TRUE(remade());
    const LRESULT unknownPicture = picture(120);
    EXPECT_NE(unknownPicture, 0);
    // A file that is no joint file gets the same picture as one of an unknown type; the project
    // gets a different one.
    EXPECT_EQ(picture(121), unknownPicture);
    EXPECT_NE(picture(122), unknownPicture);
    EXPECT_EQ(label(132), "a-project-with-a-long-name.kxj");
    EXPECT_EQ(openscreen_slots[5], 8);
    EXPECT_EQ(label(134), "fifth.kxj");
    // The fifth label opens its file as its picture would.
    SendMessageA(openScreen, WM_COMMAND, 134, 0);
    pumpOut();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(std::string(joints[0]->filePath), fifth);
}

TEST_F(OpenScreen, RecentFileGoneSinceTheScreenWasMadeDoesNothing)
{
    const std::string path = folder / "brief.kxj";
    miterFile(path);
    reg_write("Recent", "FILE1", path.c_str());
    ASSERT_TRUE(remade());
    ASSERT_EQ(openscreen_slots[1], 1);
    // The file goes after the screen was made, so slot 1 still points to it and the click has to
    // cope with its absence.
    std::remove(path.c_str());
    SendMessageA(openScreen, WM_COMMAND, 120, 0);
    pumpOut();
    EXPECT_TRUE(joints.empty());
    // The click is dropped without a message box.
    EXPECT_EQ(script.transcript().size(), 0u);
}

TEST_F(OpenScreen, MoreOpensThePickerWhoseChoiceStarts)
{
    ASSERT_TRUE(remade());
    const JointModule* chosen = moduleOfClass("interference");
    ASSERT_TRUE(chosen);
    int index = -1;
    // The picker's buttons are numbered by position in the module table, so the module found by
    // class is turned into its index.
    for (int i = 0; i < moduleCount; ++i)
        if (moduleTable[i] == chosen)
            index = i;
    // The handler is set up before the click, because the picker is modal and may run inside it.
    script.onDialog("Open New Joint", [&](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(10 + index), 0);
    });
    tubrix_test::clickCenter(GetDlgItem(openScreen, 10));
    pumpOut();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joints[0]->moduleClass(), "interference");
}

}  // namespace

// While the Options dialog is up, the frame, the start screen on it and every
// other window of the program take no click: a type place starts nothing.
TEST_F(OpenScreen, AModalDialogBlocksTheStartScreenAndEveryOtherWindow)
{
    ASSERT_TRUE(remade());
    RECT place{};
    GetWindowRect(GetDlgItem(openScreen, 101), &place);
    POINT inside{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ScreenToClient(openScreen, &inside);
    bool ran = false;
    script.onDialog("IDD_DLG_OPTIONS", [&](HWND dialog) {
        ran = true;
        // The dialog must be the one enabled window at the top level. The start screen is a child
        // of the frame's client, so a disabled frame keeps clicks from it too.
        for (HWND top : tubrix_test::topLevels())
            EXPECT_EQ(IsWindowEnabled(top) != FALSE, top == dialog) << tubrix_test::info(top).className;
        // Aims at the middle of the miter's picture, a spot where a click starts a joint when no
        // dialog is up.
        tubrix_test::click(openScreen, inside.x, inside.y);
        tubrix_test::pump();
        EXPECT_TRUE(joints.empty());
        // The handler has to end the dialog itself, or its modal loop would go on.
        EndDialog(dialog, IDCANCEL);
    });
    keys({VK_F6});
    pumpOut();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(joints.empty());
    // The frame must take input again after the dialog has closed.
    EXPECT_TRUE(IsWindowEnabled(frameWindow));
}
