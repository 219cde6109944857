// Report > component in the running program, printed to a virtual printer
// through its scripted print dialog: the overview page at 1 : 2 x the page
// divisor with the footer in its report form, the text lines, each ordinate
// distance of a miter against the closed form of its cut in inches and in
// millimetres, a long table running on over further pages, and the
// refusals, the cancelled dialog and the cancelled job.
#include "print_job_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "shell/frame_print_commands.h"
#include "shell/frame_window.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "print/report_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using tubrix_platform::DrawOp;
using tubrix_platform::testing::letterPrinter;

// One ordinate row of the report, read back from text of the form "#n : first = distance". `first`
// is the arc around the pipe from its axis and `distance` the axial distance of the cut there,
// both in the units the report was printed in.
struct Entry {
    int number;
    float first;
    float distance;
};

class Report : public PrintJobTest {
protected:
    // The base fixture comes first, then the printer. The measure settings have to turn ordinates
    // on, since with "none" or a spacing of 0 the report has no table; here the rows run from
    // zero, one inch apart.
    void SetUp() override
    {
        PrintJobTest::SetUp();
        usePrinters({letterPrinter("Virtual Letter")});
        setSetting("MeasureFrom", "zero");
        setSetting("MeasureValue", "1");
        setSetting("MeasureUnits", "in");
    }
    // A key the settings don't know is passed over silently, so a misspelt key shows up as a wrong
    // report and not as a failure here.
    void setSetting(const char* key, const char* value)
    {
        if (Param* p = settings.get(key))
            p->set(value, 0);
    }
    // Looks the submenu up by its text, because `choose` is given its position as well as the
    // command, which is 3300 plus the component number. Returns false when the menu has no such
    // item, which the callers assert on.
    bool reportFromMenu(int component)
    {
        const auto items = tubrix_test::openMenuBarPopup(frameWindow, 1);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].text == "&Report")
                return choose(1, 3300 + static_cast<UINT>(component), static_cast<int>(i));
        return false;
    }
    // The report of component 0 printed on the virtual printer.
    void printReport()
    {
        tubrix_test::ModalScript script;
        script.answer("PrintDlg", 1, "Print");
        // A failed assertion here leaves just this helper; the calling test goes on to its own
        // document checks.
        ASSERT_TRUE(reportFromMenu(0));
    }
    // Joins the texts of the documents held by the printer scope, in printing order. A test that
    // prints more than once must clear the earlier documents or read a single page, or the reports
    // mix.
    std::vector<std::string> allTexts() const
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < printerScope->documentCount(); ++i)
            for (const auto& page : printerScope->document(i).pages)
                for (const std::string& t : textsOf(page))
                    texts.push_back(t);
        return texts;
    }
    // The ordinate entries under the heading that starts with `heading`.
    static std::vector<Entry> entriesAfter(const std::vector<std::string>& texts, const std::string& heading)
    {
        std::vector<Entry> entries;
        // Each line starting with "Cutline #" switches collecting on or off, so rows count for the
        // last heading seen. Page headers don't start that way, and a table running over several
        // pages is therefore gathered whole. Callers end the heading with a space so that "Cutline
        // #1 " can't match a "Cutline #10".
        bool in = false;
        for (const std::string& t : texts) {
            if (t.rfind("Cutline #", 0) == 0)
                in = t.rfind(heading, 0) == 0;
            Entry e{};
            // Other text under the heading is dropped because it doesn't give three values.
            if (in && std::sscanf(t.c_str(), "#%d : %f = %f", &e.number, &e.first, &e.distance) == 3)
                entries.push_back(e);
        }
        return entries;
    }
    // What has to hold after a report however it went, printed, refused or cancelled: the printing
    // flag is down, no layout or progress dialog is left, and the frame takes input again.
    void expectEnded()
    {
        EXPECT_EQ(settings_text("DOINGPRINTNOW"), std::string("0"));
        EXPECT_EQ(currentPrintLayout, nullptr);
        EXPECT_EQ(printProgressDlg, nullptr);
        EXPECT_TRUE(IsWindowEnabled(frameWindow));
    }
};

// Compares whole strings, so leading spaces count, as in "   scale= 1:6".
bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(Report, OverviewAtASixthWithTheFooterThenTheMiterLinesAndTheirOrdinates)
{
    JointWindow* joint = miterOf("6");
    ASSERT_NE(joint, nullptr);
    printReport();
    ASSERT_EQ(printerScope->documentCount(), 1u);
    const auto& doc = printerScope->document(0);
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 1u);
    const std::vector<std::string> texts = allTexts();

    // Three full-size pages across, one down: drawn at 1 : 6, so the
    // overview's inch labels stand a sixth of an inch apart.
    EXPECT_TRUE(contains(texts, "   scale= 1:6"));
    std::vector<int> inchLabels;
    // The same short texts could stand elsewhere on the page; the centred alignment narrows the
    // search to the ruler labels. Their x is in device pixels.
    for (const auto& r : doc.pages[0].records)
        if (r.op == DrawOp::Text && (r.text == "-1" || r.text == "0" || r.text == "1") && r.textAlign == TA_CENTER)
            inchLabels.push_back(r.device[0].x);
    std::sort(inchLabels.begin(), inchLabels.end());
    ASSERT_GE(inchLabels.size(), 3u);
    // At 1 : 6 an inch of the joint takes dpiX / 6 pixels, for example 50 at 300 dpi. One pixel is
    // allowed for rounding.
    EXPECT_NEAR(inchLabels[1] - inchLabels[0], pageMetrics.dpiX / 6, 1);

    // The footer in its report form: the name, the labels, no page number.
    EXPECT_TRUE(contains(texts, "Miter Joint"));
    for (const std::string& label : labels)
        EXPECT_TRUE(contains(texts, label)) << label;
    for (const std::string& t : texts)
        EXPECT_EQ(t.rfind("page ", 0), std::string::npos) << t;

    // The range follows from the cut itself: with radius 3 and an angle of 120 degrees the cut
    // reaches 3 / tan(60) = 1.73 to either side of zero, and end minus base is -3.46. Another
    // default angle or pipe size would change this line.
    for (const char* line :
         {"Units are in inches.", "First number is distance around component measured from the axis.",
          "Second number is distance from the 'measure from' line measured along component surface.",
          "Cutline #1 :  External,  End Cut, First End", "Cutline #2 :  Internal,  End Cut, First End",
          "As measured along component axis:",
          "Measure from: 0.00  Base at: 1.73  End at: -1.73  Cut Range (end-base): -3.46"})
        EXPECT_TRUE(contains(texts, line)) << line;
    EXPECT_FALSE(contains(texts, "As measured along surface of template:")) << "a pipe has no surface block";
    expectEnded();
}

TEST_F(Report, OrdinateDistancesFollowTheMitersClosedFormInInchesAndMillimetres)
{
    for (const char* units : {"in", "mm"}) {
        SCOPED_TRACE(units);
        // `allTexts` reads whatever documents are there, so the inch report must go before the
        // millimetre one is read.
        tubrix_platform::capturedDocuments().clear();
        JointWindow* joint = miterOf("6");
        ASSERT_NE(joint, nullptr);
        const bool mm = units[0] == 'm';
        if (mm) {
            // Switches the open joint to millimetres. The radius is read after this, so it is in
            // the same unit as the printed rows.
            ASSERT_TRUE(choose(2, 2023));
            pumpOut();
        }
        ASSERT_STREQ(joint->getS("Units"), units);
        printReport();
        const std::vector<std::string> texts = allTexts();
        EXPECT_TRUE(contains(texts, mm ? "Units are in millimeters." : "Units are in inches."));
        // The cut of a miter of angle theta on a pipe of radius R, at arc s
        // from the axis: axial R cos(s / R) cot(theta / 2) from zero.
        const double R = joint->odOf(0) / 2;
        const double theta = joint->getF("Theta") * M_PI / 180;
        const std::vector<Entry> entries = entriesAfter(texts, "Cutline #1 ");
        // The spacing of one inch is 25.4 in a millimetre report. Either way a pipe of radius 3
        // inches needs at least 18 rows, from 2 * pi * 3 = 18.85 cut down to a whole number.
        const double step = mm ? 25.4 : 1.0;
        ASSERT_GE(entries.size(), static_cast<std::size_t>(2 * M_PI * R / step));
        for (const Entry& e : entries) {
            // For radius 3 and 120 degrees this gives 1.73 at arc 0 and -1.73 half way round, at
            // arc 9.42. The tolerance covers the rounding of the printed numbers, `first`
            // included, and is wider in millimetres because the values are larger.
            const double want = R * std::cos(e.first / R) / std::tan(theta / 2);
            EXPECT_NEAR(e.distance, want, mm ? 0.1 : 0.01) << "#" << e.number << " at " << e.first;
        }
        // Numbered around the pipe one spacing apart.
        for (std::size_t i = 1; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].number, entries[i - 1].number + 1);
        // Closes the child window so that the next pass starts with a joint of its own; `joint` is
        // not used after this.
        SendMessageA(clientWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(joint->hwndChild), 0);
        tubrix_test::pump();
        expectEnded();
    }
}

TEST_F(Report, ALongTableRunsOnOverPagesHeadedByTheJointsName)
{
    // A quarter-inch spacing on a 24 inch pipe gives about 302 rows for a cutline, enough for the
    // two tables to need further pages.
    setSetting("MeasureValue", "0.25");
    JointWindow* joint = miterOf("24");
    ASSERT_NE(joint, nullptr);
    printReport();
    ASSERT_EQ(printerScope->documentCount(), 1u);
    const auto& doc = printerScope->document(0);
    ASSERT_GE(doc.pages.size(), 3u);
    // Starts at the second page, since the first holds the overview and has no such header. Index
    // 1 is therefore headed "(Page 2)".
    for (std::size_t p = 1; p < doc.pages.size(); ++p) {
        SCOPED_TRACE(p);
        std::vector<std::pair<int, std::string>> lines;
        for (const auto& r : doc.pages[p].records)
            if (r.op == DrawOp::Text)
                lines.push_back({r.device[0].y, r.text});
        // The records are in drawing order, so the header is expected first and the first table
        // line after it.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].second, std::string(joint->getS("JointName")) + " (Page " + std::to_string(p + 1) + ")");
        const int lineHeight = static_cast<int>(0.18f * pageMetrics.dpiY);
        EXPECT_EQ(lines[1].first - lines[0].first, 2 * lineHeight) << "one empty line under the header";
    }
    // Every ordinate of both lines is there, once.
    const std::vector<std::string> texts = allTexts();
    const std::vector<Entry> outside = entriesAfter(texts, "Cutline #1 ");
    const std::vector<Entry> inside = entriesAfter(texts, "Cutline #2 ");
    // pi * 24 / 0.25 is about 301.6. The internal line is held to the same count as the external
    // one, and two rows are allowed for where the table starts and stops.
    const double turns = M_PI * 24 / 0.25;
    EXPECT_NEAR(static_cast<double>(outside.size()), turns, 2);
    EXPECT_NEAR(static_cast<double>(inside.size()), turns, 2);
    expectEnded();
}

TEST_F(Report, RefusalsAndACancelledDialogPrintNothing)
{
    // The print dialog cancelled.
    JointWindow* miter = miterOf("6");
    ASSERT_NE(miter, nullptr);
    {
        tubrix_test::ModalScript script;
        // An answer of 0 is the dialog being cancelled, where 1 is the user confirming it.
        script.answer("PrintDlg", 0, "Print");
        ASSERT_TRUE(reportFromMenu(0));
    }
    EXPECT_EQ(printerScope->documentCount(), 0u);
    expectEnded();

    // The test module: component 2 has no template, component 0 no lines.
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    module.noTemplate = {2};
    // The two texts differ just in a capital and a full stop, so caption and owner are compared as
    // well: one box belongs to the joint's window, the other has no owner.
    struct Case {
        int component;
        const char* text;
        const char* caption;
        HWND owner;
    } cases[] = {{2, "Nothing to Print", "Nothing to Print", joint->hwndChild},
                 {0, "Nothing to print.", "Printing aborted.", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, c.caption);
        // Sent straight to the frame, so the case doesn't depend on what the menu offers for that
        // component.
        frame_command(frameWindow, 3300 + c.component);
        tubrix_test::pump();
        // `back()` needs at least one entry. It is used because the transcript can also hold
        // dialogs from earlier steps of the test.
        ASSERT_FALSE(script.transcript().empty());
        EXPECT_EQ(script.transcript().back().text, c.text);
        EXPECT_EQ(script.transcript().back().owner, c.owner);
        EXPECT_EQ(printerScope->documentCount(), 0u);
        expectEnded();
    }
}

TEST_F(Report, AnErrorListedWhileReportingSaysPrintAborted)
{
    JointWindow* joint = miterOf("6");
    ASSERT_NE(joint, nullptr);
    // Has to be set before the report starts, as the fixture's hook is what puts the error in the
    // list while the job is running.
    duringJob = [joint] { joint->addMessage(static_cast<int>(ML_ERROR) | 1, "error: the printer ran dry"); };
    {
        tubrix_test::ModalScript script;
        script.answer("PrintDlg", 1, "Print");
        // The box is matched by its caption, which is this one even though a listed error stopped
        // the job. The reason shows in the text checked below.
        script.answer("MessageBox", IDOK, "Too Many Pages");
        ASSERT_TRUE(reportFromMenu(0));
        EXPECT_EQ(script.transcript().back().text, PRINT_ABORTED);
        EXPECT_EQ(script.transcript().back().owner, joint->hwndChild);
    }
    expectEnded();
}

TEST_F(Report, ACancelledReportStopsItsTextAndLeavesNoDocument)
{
    JointWindow* joint = miterOf("6");
    ASSERT_NE(joint, nullptr);
    bool sawFrameDisabled = false;
    duringJob = [&] {
        // The hook can run before the progress dialog exists, and there is nothing to cancel then.
        if (!printProgressDlg)
            return;
        // Read before the cancel is sent, while the job still holds the frame. The flag stays
        // false if the hook never meets the dialog, so the check after printing also proves that
        // the cancel was sent.
        sawFrameDisabled = !IsWindowEnabled(frameWindow);
        SendMessageA(printProgressDlg, WM_COMMAND, IDC_PRINT_CANCEL, 0);
    };
    printReport();
    EXPECT_TRUE(sawFrameDisabled);
    // The virtual printer keeps a record of an aborted job, so the count is 1 and the two flags
    // tell how the job finished.
    ASSERT_EQ(printerScope->documentCount(), 1u);
    EXPECT_TRUE(printerScope->document(0).aborted);
    EXPECT_FALSE(printerScope->document(0).ended);
    EXPECT_FALSE(contains(allTexts(), "Units are in inches.")) << "no text after the cancel";
    expectEnded();
}

TEST_F(Report, WithoutMeasuredLinesTheReportIsTheOverviewAlone)
{
    // Lines drawn in no style get no ordinates.
    setSetting("LineStyleExternal", "NONE");
    setSetting("LineStyleInternal", "NONE");
    JointWindow* joint = miterOf("6");
    ASSERT_NE(joint, nullptr);
    printReport();
    ASSERT_EQ(printerScope->documentCount(), 1u);
    const auto& doc = printerScope->document(0);
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pages.size(), 1u);
    const std::vector<std::string> texts = allTexts();
    EXPECT_TRUE(contains(texts, "   scale= 1:6"));
    EXPECT_FALSE(contains(texts, "Units are in inches."));
    // Ordinates were asked for: no word about turning them on.
    EXPECT_FALSE(contains(texts, REPORT_ORDINATES_OFF));
    expectEnded();
}

TEST_F(Report, WithOrdinatesOffTheReportSaysSoAndWhereToTurnThemOn)
{
    // The settings as they come ("none", spacing 0), and each alone.
    const std::vector<std::pair<const char*, const char*>> offs = {
        {"none", "0"}, {"none", "1"}, {"zero", "0"}};
    for (const auto& [from, spacing] : offs) {
        SCOPED_TRACE(std::string(from) + " " + spacing);
        setSetting("MeasureFrom", from);
        setSetting("MeasureValue", spacing);
        JointWindow* joint = miterOf("6");
        ASSERT_NE(joint, nullptr);
        // Documents of earlier passes stay in the scope, so the new one is found at the old count.
        // Its page is read directly for the same reason: `allTexts` would count the notice of
        // earlier passes too.
        const std::size_t before = printerScope->documentCount();
        printReport();
        ASSERT_EQ(printerScope->documentCount(), before + 1);
        const auto& doc = printerScope->document(before);
        ASSERT_EQ(doc.pages.size(), 1u);
        const std::vector<std::string> texts = textsOf(doc.pages[0]);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(REPORT_ORDINATES_OFF)), 1);
        EXPECT_FALSE(contains(texts, "Units are in inches."));
        expectEnded();
    }
}

// The module's own procedure while `busyReportPrinter` stands in for it. A plain function pointer
// can't carry state, hence the two globals.
ModuleProcFn reportInnerProc = nullptr;
bool otherDocumentStarted = false;

// The printer takes another document once the report has its context, so
// the report's own cannot start.
INT_PTR busyReportPrinter(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // This message serves as the moment when the layout already has its device context but the
    // report has not started its document. The flag keeps later messages from starting a second
    // one.
    if (message == WM_USER_GET_PRINTFLAGS && !otherDocumentStarted && currentPrintLayout && currentPrintLayout->hdc) {
        DOCINFOA other{};
        other.cbSize = sizeof other;
        other.lpszDocName = "other";
        // A device context takes one document at a time, so the report's own start on it fails
        // while this one is open.
        StartDocA(currentPrintLayout->hdc, &other);
        otherDocumentStarted = true;
    }
    // Messages are passed on in either case, so the module still answers as usual and the busy
    // printer is the one difference.
    return reportInnerProc(joint, dialog, message, wParam, lParam);
}

TEST_F(Report, AReportThatCannotStartSaysSoAndPrintsNothing)
{
    JointWindow* joint = miterOf("6");
    ASSERT_NE(joint, nullptr);
    // The original must be stored before the replacement goes in, because the replacement forwards
    // to it from its first message on.
    reportInnerProc = watched->Proc;
    watched->Proc = busyReportPrinter;
    otherDocumentStarted = false;
    {
        tubrix_test::ModalScript script;
        script.answer("PrintDlg", 1, "Print");
        script.answer("MessageBox", IDOK, "Error");
        ASSERT_TRUE(reportFromMenu(0));
        EXPECT_EQ(script.transcript().back().text, "Error starting print job");
    }
    watched->Proc = reportInnerProc;
    // Shows that the wrapper really got its moment; without it the error box could have had
    // another cause.
    EXPECT_TRUE(otherDocumentStarted);
    ASSERT_EQ(printerScope->documentCount(), 1u) << "the other document only";
    EXPECT_EQ(printerScope->document(0).name, "other");
    // The document was started but no page was begun in it, so a page here would mean the report
    // had drawn into the other document.
    EXPECT_TRUE(printerScope->document(0).pages.empty());
    expectEnded();
}

}  // namespace
