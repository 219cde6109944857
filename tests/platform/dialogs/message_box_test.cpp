/*
 * Checks how MessageBoxA behaves when a test script answers it in place of a user. A ModalScript
 * holds a queue of expected boxes, each with a kind, an answer and a caption. A call that matches
 * the next entry returns its answer and is added to the transcript. A call that does not match
 * gets a cancelling answer and a test failure, and answers left over when the script is destroyed
 * are a failure too.
 */
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace layer_test;

namespace {

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorder();
        frame = makeTop();
    }
    HWND frame = nullptr;
};

TEST_F(MessageBoxes, AScriptedAnswerIsReturnedAndRecorded)
{
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDNO, "Warning: Settings have changed");
    int r = MessageBoxA(frame, "Settings have changed,in 'x'", "Warning: Settings have changed",
                        MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(r, IDNO);
    // An assertion rather than an expectation, because the next line indexes the first entry.
    ASSERT_EQ(script.transcript().size(), 1u);
    const auto& shown = script.transcript()[0];
    EXPECT_EQ(shown.kind, "MessageBox");
    EXPECT_EQ(shown.text, "Settings have changed,in 'x'");
    EXPECT_EQ(shown.flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(shown.owner, frame);
    EXPECT_EQ(shown.answer, IDNO);
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(MessageBoxes, AnUnscriptedBoxFailsTheTestAndIsCancelled)
{
    ::testing::TestPartResultArray failures;
    int yesNo = 0;
    int okCancel = 0;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        yesNo = MessageBoxA(nullptr, "Are you sure you want to cancel the print job?", "Abort Print Job", MB_YESNO);
        okCancel = MessageBoxA(frame, "Continue?", "Opening Project File", MB_OKCANCEL);
    }
    // The cancelling answer depends on the buttons: a yes/no box has no Cancel, so it gives IDNO,
    // while OK/Cancel gives IDCANCEL.
    EXPECT_EQ(yesNo, IDNO);
    EXPECT_EQ(okCancel, IDCANCEL);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("Abort Print Job"), std::string::npos);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("cancel the print job"), std::string::npos);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
}

TEST_F(MessageBoxes, AnswersMustComeInOrderAndAllBeUsed)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Declared after the reporter, so it is destroyed first and its complaint about the unused
        // answer still lands in `failures`.
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Error").answer("MessageBox", IDYES, "Please confirm delete");
        // The box with the other caption comes first: it is not the next scripted one.
        EXPECT_EQ(MessageBoxA(frame, "This joint is referenced", "Please confirm delete", MB_YESNO), IDNO);
        // The mismatched box did not use up the "Error" entry, so that entry still answers here
        // and the "Please confirm delete" one is left over.
        EXPECT_EQ(MessageBoxA(frame, "File open failed", "Error", MB_OK), IDOK);
    }  // one answer left unused
    ASSERT_EQ(failures.size(), 2);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("unscripted"), std::string::npos);
    EXPECT_NE(std::string(failures.GetTestPartResult(1).message()).find("never used"), std::string::npos);
}

TEST_F(MessageBoxes, ANullCaptionShowsAsError)
{
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Error");
    EXPECT_EQ(MessageBoxA(nullptr, "kxClientWindowPhantom", nullptr, MB_OK), IDOK);
}

}  // namespace
