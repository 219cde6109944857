/*
 * Calls the common file, colour, print and page setup dialogs with prepared answers in place of a
 * user and checks what comes back in the request structures. A test queues answers under a
 * function's name, the dialog call takes the next one, and the transcript keeps what would have
 * been shown. Printer tests run against two made-up printers, and the DEVMODE and DEVNAMES blocks
 * returned are unpacked for comparison. Those blocks belong to the caller, so the tests free them
 * with GlobalFree.
 */
#include "platform/win_kernel.h"
#include "platform/modal_hook.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/virtual_printer.h"
#include "platform/win_commdlg.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

using namespace tubrix_platform;

namespace {
// An answer with result 1 stands for OK. A default ModalAnswer, as the cancel cases below use it,
// stands for Cancel.
ModalAnswer accept(std::map<std::string, std::string> fields = {})
{
    ModalAnswer answer;
    answer.result = 1;
    answer.fields = std::move(fields);
    return answer;
}

// The defaults are what a test sees when a block could not be locked: empty names and zeros, which
// match none of the expected values.
struct Records {
    std::string device, port;
    short orientation = 0, copies = 0;
};

// DEVNAMES starts with offsets counted in characters from the start of the block, so in this ANSI
// form the names are found by adding them to a char pointer. The strings are copied before the
// unlock, since the pointer is not to be used after it.
Records read(HGLOBAL devMode, HGLOBAL devNames)
{
    Records r;
    if (auto* names = static_cast<const char*>(GlobalLock(devNames))) {
        DEVNAMES header;
        std::memcpy(&header, names, sizeof header);
        r.device = names + header.wDeviceOffset;
        r.port = names + header.wOutputOffset;
        GlobalUnlock(devNames);
    }
    if (auto* mode = static_cast<const DEVMODEA*>(GlobalLock(devMode))) {
        r.orientation = mode->dmOrientation;
        r.copies = mode->dmCopies;
        GlobalUnlock(devMode);
    }
    return r;
}

// "Office" comes first in the list and is the printer the tests expect as the default. "Plotter"
// differs in port and resolution, so a result shows which of the two was used.
struct PrinterDialogs : ::testing::Test {
    void SetUp() override
    {
        PrinterModel second = tubrix_platform::testing::letterPrinter("Plotter", 300, 300);
        second.port = "usb://plotter";
        scope = std::make_unique<tubrix_platform::testing::PrinterScope>(
            std::vector<PrinterModel>{tubrix_platform::testing::letterPrinter("Office"), second});
    }
    void TearDown() override { scope.reset(); }
    std::unique_ptr<tubrix_platform::testing::PrinterScope> scope;
};
}  // namespace

TEST(CommonDialogs, FileDialogsTakeTheScriptedPathAndAddTheDefaultExtension)
{
    tubrix_test::ModalScript script;
    ModalAnswer chosen;
    chosen.result = 1;
    chosen.path = "/tmp/joints/elbow";
    script.answer("GetSaveFileName", chosen);
    chosen.path = "/tmp/joints/elbow.old.kxj";
    script.answer("GetOpenFileName", chosen);

    // The old content has to be replaced by the chosen path, not kept or added to.
    char path[260] = "junk";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "Tubrix Files (*.kxj)\0*.kxj\0All Files (*.*)\0*.*\0\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrTitle = "Save this joint to a file";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING;
    ofn.lpstrDefExt = "kxj";
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_STREQ(path, "/tmp/joints/elbow.kxj");
    // The offset of the file name within the path: "/tmp/joints/" is 12 characters, so "elbow.kxj"
    // starts at index 12.
    EXPECT_EQ(ofn.nFileOffset, 12);
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_EQ(script.transcript()[0].caption, "Save this joint to a file");
    // The transcript gives the filter descriptions joined by "; ", without their patterns.
    EXPECT_EQ(script.transcript()[0].text, "Tubrix Files (*.kxj); All Files (*.*)");
    EXPECT_EQ(script.transcript()[0].flags, ofn.Flags);

    // With no title given, the caption falls back to the dialog's own, "Open".
    ofn.lpstrTitle = nullptr;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_STREQ(path, "/tmp/joints/elbow.old.kxj");  // an extension is there already
    EXPECT_EQ(script.transcript()[1].caption, "Open");
}

TEST(CommonDialogs, FileDialogRefusesAPathLongerThanTheBuffer)
{
    tubrix_test::ModalScript script;
    ModalAnswer chosen;
    chosen.result = 1;
    chosen.path = "/a/rather/long/path.dxf";
    script.answer("GetSaveFileName", chosen);
    // The chosen path needs 23 characters and a terminator, 24 bytes against the 8 here. The call
    // must fail whole, leaving the buffer empty instead of holding a cut path.
    char path[8] = "";
    OPENFILENAMEA ofn{};
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    EXPECT_STREQ(path, "");
}

TEST(CommonDialogs, UnscriptedDialogFailsTheTestAndIsCancelled)
{
    char path[260] = "";
    OPENFILENAMEA ofn{};
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrTitle = "Open a Settings file";
    BOOL chosen = TRUE;
    // No ModalScript is in scope, so the dialog call itself raises a test failure. The macro
    // catches that failure and passes if its message contains the given text.
    EXPECT_NONFATAL_FAILURE(chosen = GetOpenFileNameA(&ofn), "unscripted modal GetOpenFileName: caption \"Open a Settings file\"");
    EXPECT_FALSE(chosen);
    EXPECT_EQ(CommDlgExtendedError(), 0u);  // like a cancel by the user

    CHOOSECOLORA cc{};
    EXPECT_NONFATAL_FAILURE(chosen = ChooseColorA(&cc), "unscripted modal ChooseColor");
    EXPECT_FALSE(chosen);
    PRINTDLGA pd{};
    EXPECT_NONFATAL_FAILURE(chosen = PrintDlgA(&pd), "unscripted modal PrintDlg");
    EXPECT_FALSE(chosen);
    EXPECT_EQ(pd.hDevMode, nullptr);
    // Unscripted calls are entered in the transcript too, marked as not scripted.
    ASSERT_EQ(tubrix_test::modalTranscript().size(), 3u);
    EXPECT_FALSE(tubrix_test::modalTranscript()[0].scripted);
}

TEST(CommonDialogs, ColourDialogReturnsTheColourAndKeepsCustomColours)
{
    tubrix_test::ModalScript script;
    ModalAnswer picked;
    picked.result = 1;
    picked.color = RGB(0, 0x50, 0xE0);
    // The field name carries the index into the caller's array of 16 colours, so "custom3" changes
    // custom[3] and leaves custom[0] alone.
    picked.fields["custom3"] = "0x123456";
    script.answer("ChooseColor", picked);
    ModalAnswer cancel;
    script.answer("ChooseColor", cancel);

    COLORREF custom[16] = {};
    custom[0] = RGB(1, 2, 3);
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.rgbResult = RGB(0xD0, 0x10, 0xF0);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    ASSERT_TRUE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(0, 0x50, 0xE0));
    EXPECT_EQ(custom[3], 0x123456u);
    EXPECT_EQ(custom[0], RGB(1, 2, 3));
    // A COLORREF holds blue in the high byte, so RGB(0xD0, 0x10, 0xF0) is the number 0xF010D0 and
    // is written in that order.
    EXPECT_EQ(script.transcript()[0].text, "F010D0");  // the initial colour

    cc.rgbResult = RGB(9, 9, 9);
    // The second queued answer is the cancel, which must leave the caller's colour as it was.
    EXPECT_FALSE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(9, 9, 9));
}

TEST_F(PrinterDialogs, DefaultPrinterWithoutShowingAnything)
{
    tubrix_test::ModalScript script;
    PAGESETUPDLGA psd{};
    psd.lStructSize = sizeof psd;
    psd.Flags = PSD_RETURNDEFAULT | PSD_MARGINS;
    // PSD_RETURNDEFAULT is 1024 and PSD_MARGINS is 2.
    ASSERT_EQ(psd.Flags, 1026u);
    ASSERT_TRUE(PageSetupDlgA(&psd));
    EXPECT_TRUE(script.transcript().empty());  // nothing was shown
    Records r = read(psd.hDevMode, psd.hDevNames);
    EXPECT_EQ(r.device, "Office");
    EXPECT_EQ(r.orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(psd.ptPaperSize.x, 8500);  // thousandths of an inch

    // Asking again with records in hand is refused.
    EXPECT_FALSE(PageSetupDlgA(&psd));
    // A request for the default needs both handles null on entry. The first call filled them, so
    // they are freed only after this check.
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
    GlobalFree(psd.hDevMode);
    GlobalFree(psd.hDevNames);

    // An empty printer list laid over the fixture's. Being a local, it ends before TearDown drops
    // the outer scope, so the two are undone in reverse order.
    tubrix_platform::testing::PrinterScope none({});
    PRINTDLGA pd{};
    pd.Flags = PD_RETURNDEFAULT;
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
}

TEST_F(PrinterDialogs, PrintDialogTakesPrinterCopiesAndOrientationAndReturnsADc)
{
    tubrix_test::ModalScript script;
    script.answer("PrintDlg", accept({{"printer", "Plotter"}, {"copies", "3"}, {"orientation", "landscape"}}));
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_DISABLEPRINTTOFILE |
               PD_HIDEPRINTTOFILE;
    ASSERT_EQ(pd.Flags, 0x1C010Cu);
    pd.nFromPage = pd.nToPage = 1;
    ASSERT_TRUE(PrintDlgA(&pd));
    EXPECT_EQ(script.transcript()[0].text, "Office");  // the current printer when it opened
    Records r = read(pd.hDevMode, pd.hDevNames);
    EXPECT_EQ(r.device, "Plotter");
    EXPECT_EQ(r.port, "usb://plotter");
    EXPECT_EQ(r.orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(r.copies, 3);
    EXPECT_EQ(pd.nCopies, 1);  // the copies live in the DEVMODE
    ASSERT_NE(pd.hDC, nullptr);
    // 300 dots per inch is the Plotter's resolution, so the context was made for the printer
    // picked in the dialog. Letter on its side is 11 inches wide, and 11 x 300 gives the 3300
    // below.
    EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, PHYSICALWIDTH), 3300);  // landscape Letter
    DeleteDC(pd.hDC);

    // Cancelling keeps the caller's records; a scripted failure reports its code.
    HGLOBAL mode = pd.hDevMode, names = pd.hDevNames;
    // A default answer is a cancel: the call returns FALSE with error 0, and the handles must
    // still be the ones saved above.
    script.answer("PrintDlg", ModalAnswer{});
    pd.Flags = 0x40044;  // printer setup
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(pd.hDevMode, mode);
    EXPECT_EQ(read(pd.hDevMode, pd.hDevNames).device, "Plotter");
    // An "error" field overrides the accepting result: the call fails and its number becomes the
    // extended error.
    script.answer("PrintDlg", accept({{"error", "4107"}}));
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(CommDlgExtendedError(), 4107u);
    script.answer("PrintDlg", accept({{"printer", "Nowhere"}}));
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_PRINTERNOTFOUND));
    EXPECT_EQ(script.transcript()[1].caption, "Print Setup");
    GlobalFree(mode);
    GlobalFree(names);
}

TEST_F(PrinterDialogs, PageSetupReturnsMarginsAndKeepsThePrinterWhenDisabled)
{
    tubrix_test::ModalScript script;
    // Orientation is given here as the DMORIENT number, 2 for landscape, where the print dialog
    // test above uses the word.
    script.answer("PageSetupDlg", accept({{"printer", "Plotter"},
                                       {"orientation", "2"},
                                       {"marginLeft", "500"},
                                       {"marginTop", "750"},
                                       {"marginRight", "500"},
                                       {"marginBottom", "1000"}}));
    PAGESETUPDLGA psd{};
    psd.lStructSize = sizeof psd;
    psd.Flags = PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES | PSD_DISABLEPRINTER;
    ASSERT_EQ(psd.Flags, 38u);
    psd.rtMargin = RECT{250, 250, 250, 250};
    ASSERT_TRUE(PageSetupDlgA(&psd));
    EXPECT_EQ(psd.rtMargin.left, 500);
    EXPECT_EQ(psd.rtMargin.top, 750);
    EXPECT_EQ(psd.rtMargin.bottom, 1000);
    Records r = read(psd.hDevMode, psd.hDevNames);
    // The answer names the Plotter, but PSD_DISABLEPRINTER makes the dialog ignore that while
    // still taking the orientation and margins.
    EXPECT_EQ(r.device, "Office");  // the printer cannot be changed here
    EXPECT_EQ(r.orientation, DMORIENT_LANDSCAPE);
    // Landscape swaps the sides of Letter paper, so the width is 11 inches in thousandths.
    EXPECT_EQ(psd.ptPaperSize.x, 11000);
    GlobalFree(psd.hDevMode);
    GlobalFree(psd.hDevNames);
}
