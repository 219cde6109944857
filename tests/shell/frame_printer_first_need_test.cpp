// The default printer in the running program: not asked for at start-up,
// taken by the first command or page layout that needs it, with the same
// records and page metrics start-up would have given; without any printer
// the printer dialogs still say so.
#include "frame_commands_fixture.h"

#include "app/settings/settings.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/virtual_printer.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "print/printer_records.h"

#include <memory>
#include <vector>

namespace {

class PrinterAtFirstNeed : public FrameCommandsTest {
protected:
    explicit PrinterAtFirstNeed(std::vector<tubrix_platform::PrinterModel> installed = {
                                    tubrix_platform::testing::letterPrinter("Office", 300, 300)})
        : installed_(std::move(installed))
    {
    }
    void SetUp() override
    {
        printers = std::make_unique<tubrix_platform::testing::PrinterScope>(installed_);
        FrameCommandsTest::SetUp();
    }
    void TearDown() override
    {
        FrameCommandsTest::TearDown();
        printers.reset();
    }
    static bool taken() { return devModeHandle != nullptr && devNamesHandle != nullptr; }

    std::vector<tubrix_platform::PrinterModel> installed_;
    std::unique_ptr<tubrix_platform::testing::PrinterScope> printers;
};

// The Letter sheet of the 300 dpi printer: quarter-inch strips become the margins.
void expectOfficeSheet()
{
    EXPECT_EQ(pageMetrics.dpiX, 300.0f);
    EXPECT_FLOAT_EQ(pageMetrics.paperWidth, 8.5f);
    EXPECT_FLOAT_EQ(pageMetrics.printableWidth, 8.0f);
    EXPECT_EQ(pageMetrics.margins.left, 250);
    EXPECT_EQ(pageMetrics.margins.bottom, 250);
}

TEST_F(PrinterAtFirstNeed, StartUpAsksNothingAndPageSetupTakesTheDefaultPrinter)
{
    EXPECT_FALSE(taken());
    {
        tubrix_test::ModalScript script;
        script.answer("PageSetupDlg", 0);
        ASSERT_TRUE(choose(0, 2005));
        ASSERT_EQ(script.transcript().size(), 1u);
        EXPECT_EQ(script.transcript()[0].text, "Office");  // the dialog had the printer's records
    }
    EXPECT_TRUE(taken());
    expectOfficeSheet();
}

// The template tab's page layout is a first need. Without page size the tab
// lays the template on a virtual page and puts the metrics back after: what
// it puts back is the printer's, taken before it.
TEST_F(PrinterAtFirstNeed, TheTemplateTabTakesThePrinterBeforeItLaysOutItsPages)
{
    for (const char* ignore : {"1", "0"}) {
        SCOPED_TRACE(ignore);
        settings.get("IgnorePageSize")->set(ignore, 0);
        JointWindow* joint = newMiter();
        ASSERT_NE(joint, nullptr);
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 1, 0);
        tubrix_test::pump();
        ASSERT_EQ(joint->currentView(), 0);  // the first template
        UpdateWindow(joint->hwndGraphics);
        EXPECT_TRUE(taken());
        expectOfficeSheet();
        print_deferprinter();  // as at start-up, for the second pass
    }
}

class NoPrinterAtAll : public PrinterAtFirstNeed {
protected:
    NoPrinterAtAll() : PrinterAtFirstNeed({}) {}
};

TEST_F(NoPrinterAtAll, PrinterSetupAndPageSetupStillSaySo)
{
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK).answer("MessageBox", IDOK);
    ASSERT_TRUE(choose(0, 2004));
    ASSERT_TRUE(choose(0, 2005));
    const auto& told = script.transcript();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].text, "Error in printer dialog");
    EXPECT_EQ(told[0].caption, "4104");
    EXPECT_EQ(told[1].text, "Error in page setup dialog");
    EXPECT_EQ(told[1].caption, "4104");
    EXPECT_FALSE(taken());
    EXPECT_GT(pageMetrics.tileWidthPx, 0);  // the default sheet stays
}

}  // namespace
