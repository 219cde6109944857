/*
 * Runs the file choosers without showing a dialog. A test queues answers in a ModalScript, calls a
 * chooser, then checks the returned path and the transcript of what would have been shown. The
 * answers must be queued before the call, and a dialog followed by a message needs one answer for
 * each. The cases cover titles, filters, default extensions, cancelling and a path that does not
 * fit.
 */
#include "app/files/file_dialogs.h"

#include "app/files/file_paths.h"
#include "platform/testing/modal_script.h"

#include <gtest/gtest.h>

#include <string>

using tubrix_platform::ModalAnswer;

namespace {

// Builds the answer of a user who picked path and confirmed; the nonzero result stands for OK.
ModalAnswer chose(const std::string& path)
{
    ModalAnswer answer;
    answer.result = 1;
    answer.path = path;
    return answer;
}

}  // namespace

TEST(FileDialogs, EachDialogWithItsTitleFilterAndDefaultExtension)
{
    struct Case {
        const char* kind;
        // The choosers in the table share this signature, so one loop can drive them.
        // choose_jointfile_save also takes a title and has its own test.
        int (*choose)(HWND, const char*, char*);
        const char* caption;
        const char* filters;
        const char* chosenAs;
    };
    const Case cases[] = {
        {"GetSaveFileName", choose_dxffile, "Save As", "DXF Files (*.dxf); All Files (*.*)", "/tmp/t.dxf"},
        {"GetSaveFileName", choose_csvfile, "Save As",
         "Spreadsheet Files (*.csv); Text Files (*.txt); All Files (*.*)", "/tmp/t.csv"},
        {"GetSaveFileName", choose_imagefile, "Save image to file",
         "jpg image (.jpg); png image (.png); bmp image (.bmp)", "/tmp/t.jpg"},
        {"GetSaveFileName", choose_settingsfile_save, "Save Settings to file",
         "Settings Files (*.kxs); All Files (*.*)", "/tmp/t.kxs"},
        {"GetOpenFileName", choose_settingsfile_open, "Open a Settings file",
         "Settings Files (*.kxs); All Files (*.*)", "/tmp/t.kxs"},
        {"GetOpenFileName", choose_jointfile_open, "Open a joint from a file",
         "Tubrix Files (*.kxj); All Files (*.*)", "/tmp/t.kxj"},
        {"GetOpenFileName", choose_schedulefile, "Open a Pipe Size Schedule file",
         "Tubrix Schedules Files (*.kxp); All Files (*.*)", "/tmp/t.kxp"},
    };
    for (const auto& c : cases) {
        tubrix_test::ModalScript script;
        // The answer has no extension, so the one in chosenAs, such as .dxf for "/tmp/t", must be
        // added by the chooser or its dialog.
        script.answer(c.kind, chose("/tmp/t"));
        char result[PATH_BUFFER_SIZE] = "old";
        EXPECT_NE(c.choose(nullptr, "", result), 0) << c.caption;
        EXPECT_STREQ(result, c.chosenAs);
        ASSERT_EQ(script.transcript().size(), 1u);
        const auto& shown = script.transcript()[0];
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.text, c.filters);
        const UINT common = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING;
        // Only the save dialogs ask before overwriting; the other flags are the same for both
        // kinds.
        EXPECT_EQ(shown.flags, std::string(c.kind) == "GetSaveFileName" ? common | OFN_OVERWRITEPROMPT : common);
        // Each round expects exactly one recorded dialog, so the record is emptied before the
        // next.
        tubrix_test::modalTranscript().clear();
    }
}

TEST(FileDialogs, JointSaveTakesTheCallersTitleAndAddsKxj)
{
    tubrix_test::ModalScript script;
    // The last argument is the same text as the title passed to the chooser below.
    script.answer("GetSaveFileName", chose("/tmp/joints/elbow"), "Save this project to a file");
    char result[PATH_BUFFER_SIZE];
    ASSERT_NE(choose_jointfile_save(nullptr, "", result, "Save this project to a file"), 0);
    EXPECT_STREQ(result, "/tmp/joints/elbow.kxj");
}

TEST(FileDialogs, CancelLeavesAnEmptyResult)
{
    tubrix_test::ModalScript script;
    script.answer("GetOpenFileName", 0);
    // Starts with text in it to show that cancelling clears the buffer and does not leave an
    // earlier path behind.
    char result[PATH_BUFFER_SIZE] = "previous";
    EXPECT_EQ(choose_jointfile_open(nullptr, "", result), 0);
    EXPECT_STREQ(result, "");
    EXPECT_EQ(script.transcript().size(), 1u);  // nothing more was shown
}

TEST(FileDialogs, APathTooLongForTheBufferIsRefusedWithAMessage)
{
    tubrix_test::ModalScript script;
    // The path has 5 + 300 + 4 = 309 characters, more than the buffer holds.
    script.answer("GetSaveFileName", chose("/tmp/" + std::string(300, 'x') + ".kxj"));
    script.answer("MessageBox", IDOK, "Error");
    char result[PATH_BUFFER_SIZE];
    // A refused path returns 0 with an empty result, just as a cancel does, so a caller needs no
    // separate case for it.
    EXPECT_EQ(choose_jointfile_save(nullptr, "", result, "Save this joint to a file"), 0);
    EXPECT_STREQ(result, "");
    // The save dialog comes first and the message second.
    ASSERT_EQ(script.transcript().size(), 2u);
    EXPECT_NE(script.transcript()[1].text.find("too long"), std::string::npos);
}
