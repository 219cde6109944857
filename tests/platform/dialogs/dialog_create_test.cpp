/*
 * Builds dialogs from registered resource tables and from binary templates in memory, then checks
 * the windows that result. A recorder serves as the dialog procedure: it logs the messages it gets
 * and lets a test answer them through a hook. The checks cover control order, position, style and
 * text, the order of creation, font and WM_INITDIALOG, the initial focus, and the ways creation
 * can fail. Dialogs handed to the fixture's keep are destroyed in TearDown, while the recorder
 * still exists. Binary templates are passed with their byte count, so that a cut one can be told
 * from a whole one.
 */
#include "platform/dialogs/dialog_test_fixture.h"
#include "platform/dialogs/dialog_test_writer.h"
#include "platform/window/internal_window.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QWidget>

using namespace dialog_test;
using tubrix_platform::DialogResource;

namespace {

// The table and most template items share these two bits. WS_CHILD goes with each control, and
// WS_VISIBLE is masked out again when styles are compared.
constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;

// Five controls whose order matters to the tests: the group box comes first but is no tab stop, so
// the edit 1047 is the one to get the focus. The dialog style has no WS_VISIBLE, so the dialog
// starts hidden. Sizes are in dialog units, not pixels.
const DialogResource& settingsLikeDialog()
{
    static const DialogResource table = {
        "Settings", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 235, 235, "MS Sans Serif", 8,
        {
            {"BUTTON", "Template Thickness:", 1070, kChildVisible | BS_GROUPBOX, 2, 1, 80, 45},
            {"EDIT", "0", 1047, kChildVisible | WS_BORDER | WS_TABSTOP, 10, 16, 35, 12},
            {"COMBOBOX", nullptr, 1048, kChildVisible | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 45, 16, 30, 40},
            {"BUTTON", "Cancel", 1050, kChildVisible | WS_TABSTOP, 141, 215, 39, 14},
            {"BUTTON", "Accept", 1044, kChildVisible | WS_TABSTOP | BS_DEFPUSHBUTTON, 188, 215, 40, 14},
        },
    };
    return table;
}

// Registers the same table under a name and under the ordinal 77, both for the null module, so
// lookups by either key can be compared.
class DialogCreate : public ::testing::Test {
protected:
    void SetUp() override
    {
        tubrix_platform::registerDialogResource(nullptr, "IDD_TEST_SETTINGS", settingsLikeDialog());
        tubrix_platform::registerDialogResource(nullptr, MAKEINTRESOURCE(77), settingsLikeDialog());
    }
    // Destroying a window can still send messages to the recorder, which is a member and so
    // outlives this method. The queue is drained afterwards so that nothing posted is left for the
    // next test.
    void TearDown() override
    {
        for (HWND w : created)
            DestroyWindow(w);
        drainQueue();
    }
    // Returns the handle unchanged, so a creation call can be wrapped where it stands. Windows are
    // destroyed in the order they were kept.
    HWND keep(HWND w)
    {
        created.push_back(w);
        return w;
    }

    Recorder recorder;
    std::vector<HWND> created;
};

// A null text means the text is not compared; an empty string means it must be empty.
struct ExpectedControl {
    int id;
    const char* className;
    DWORD style;
    const char* text;
    // Each edge is converted by itself, x by 6/4 and y by 13/8, with halves rounded up. For
    // Cancel, x 141 gives 211.5, so 212, and the right edge 141 + 39 = 180 gives 270. Converting
    // the width apart would give 59 and an edge of 271.
    RECT pixels;  // in the dialog's client area, with base units 6 x 13
};

// Walks the dialog's children as siblings side by side with the expected list, so a missing, extra
// or misplaced control shows up. The ASSERT for a missing control leaves this helper but not the
// test that called it.
void expectControls(HWND dialog, const std::vector<ExpectedControl>& expected)
{
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const ExpectedControl& e : expected) {
        SCOPED_TRACE(e.id);
        ASSERT_NE(child, nullptr) << "fewer controls than the template";
        EXPECT_EQ(GetDlgCtrlID(child), e.id) << "template order";
        EXPECT_EQ(GetDlgItem(dialog, e.id), child);
        EXPECT_STRCASEEQ(classOf(child).c_str(), e.className);
        // WS_VISIBLE is taken out of both sides, so this compares the remaining style bits and
        // says nothing about visibility.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & ~WS_VISIBLE, e.style & ~WS_VISIBLE);
        if (e.text) {
            EXPECT_EQ(textOf(child), e.text);
        }
        RECT r = rectInParent(child);
        EXPECT_EQ(r.left, e.pixels.left);
        EXPECT_EQ(r.top, e.pixels.top);
        EXPECT_EQ(r.right, e.pixels.right);
        if (std::string(e.className) != "ComboBox") {
            EXPECT_EQ(r.bottom, e.pixels.bottom);
        } else {  // a combo box keeps the height of its edit; the rest is its list
            EXPECT_LT(r.bottom - r.top, 30);
            EXPECT_GT(r.bottom - r.top, 10);
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more controls than the template";
}

}  // namespace

TEST_F(DialogCreate, FromResourceTableMakesTheControlsInTemplateOrder)
{
    // At WM_INITDIALOG every control already exists.
    int controlsAtInit = -1;
    // Returning false leaves the message to its normal handling. The hook stays set while TearDown
    // destroys the dialog, after the local it refers to has gone, so it may touch that local only
    // at WM_INITDIALOG.
    recorder.answer = [&](HWND dialog, UINT message, WPARAM, LPARAM, INT_PTR&) {
        if (message == WM_INITDIALOG)
            controlsAtInit = GetDlgItem(dialog, 1044) && GetDlgItem(dialog, 1070) ? 1 : 0;
        return false;
    };
    // The name is in lower case although it was registered in capitals: resource names are matched
    // without regard to case. The value 1234 must come back as the lParam of WM_INITDIALOG.
    HWND dialog = keep(CreateDialogParamA(nullptr, "idd_test_settings", nullptr, &Recorder::proc, 1234));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controlsAtInit, 1);
    expectControls(dialog, {
                               {1070, "Button", kChildVisible | BS_GROUPBOX, "Template Thickness:", {3, 2, 123, 75}},
                               {1047, "Edit", kChildVisible | WS_BORDER | WS_TABSTOP, "0", {15, 26, 68, 46}},
                               {1048, "ComboBox", kChildVisible | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, nullptr,
                                {68, 26, 113, 91}},
                               {1050, "Button", kChildVisible | WS_TABSTOP, "Cancel", {212, 349, 270, 372}},
                               {1044, "Button", kChildVisible | WS_TABSTOP | BS_DEFPUSHBUTTON, "Accept",
                                {282, 349, 342, 372}},
                           });
    EXPECT_EQ(textOf(dialog), "Settings");
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 353);   // 235·6/4 rounded
    EXPECT_EQ(client.bottom, 382);  // 235·13/8 rounded

    // WM_INITDIALOG once, with the creation value; TRUE put the focus on the
    // first tab stop. Without WS_VISIBLE the dialog stays hidden.
    int inits = 0;
    // This count has to be taken before the second dialog below is made, since that one adds its
    // own WM_INITDIALOG, with lParam 0, to the same recorder.
    for (const Seen& s : recorder.seen) {
        if (s.message == WM_INITDIALOG) {
            ++inits;
            EXPECT_EQ(s.lParam, 1234);
            // wParam names the control about to get the focus. The group box 1070 is passed over
            // because it lacks WS_TABSTOP.
            EXPECT_EQ(reinterpret_cast<HWND>(s.wParam), GetDlgItem(dialog, 1047));
        }
    }
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1047));
    EXPECT_FALSE(IsWindowVisible(dialog));

    // The ordinal finds the same table.
    HWND byOrdinal = keep(CreateDialogParamA(nullptr, MAKEINTRESOURCE(77), nullptr, &Recorder::proc, 0));
    ASSERT_NE(byOrdinal, nullptr);
    EXPECT_NE(GetDlgItem(byOrdinal, 1048), nullptr);
}

TEST_F(DialogCreate, MissingResourceGivesNull)
{
    EXPECT_EQ(CreateDialogParamA(nullptr, "IDD_DLG_CONEINTERFERENCE", nullptr, &Recorder::proc, 0), nullptr);
    // The name exists, but under the null module; another module handle must not find it.
    EXPECT_EQ(CreateDialogParamA(reinterpret_cast<HINSTANCE>(0x77), "IDD_TEST_SETTINGS", nullptr, &Recorder::proc, 0),
              nullptr);
    // The modal call reports failure as -1, not as null or 0, which a dialog could also return
    // through EndDialog.
    EXPECT_EQ(DialogBoxParamA(nullptr, "IDD_DLG_CONEINTERFERENCE", nullptr, &Recorder::proc, 0), -1);
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(DialogCreate, InitDialogReturningZeroSetsNoFocus)
{
    recorder.initResult = FALSE;
    // Clears the focus first, so that focus left from elsewhere cannot be mistaken for focus set
    // by the dialog.
    SetFocus(nullptr);
    HWND dialog = keep(CreateDialogParamA(nullptr, "IDD_TEST_SETTINGS", nullptr, &Recorder::proc, 0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(DialogCreate, FromInMemoryTemplate)
{
    TemplateWriter w;
    w.header(WS_CHILD | WS_VISIBLE | DS_SETFONT, 2, 2, 144, 100, "My Dialog", "MS Sans Serif", 8);
    // A class can be given as a WORD or as a string. The expected list below shows the pairs: 0x80
    // is a button, 0x81 an edit, 0x82 a static and 0x85 a combo box.
    w.item(kChildVisible | SS_NOTIFY, 5, 6, 40, 10, 1100, Field::of(WORD(0x82)), Field::of("Name"));
    w.item(0x50814080, 50, 5, 60, 12, 1001, Field::of(WORD(0x81)), Field::of("joint 1"));
    // A control with no title must come out with empty text, which the expected list checks with
    // "" instead of null.
    w.item(0x50210302, 50, 20, 60, 90, 1002, Field::of(WORD(0x85)), Field::none());
    // Class names in a template are matched without regard to case, so "button" makes a Button.
    w.item(0x50004000, 5, 40, 30, 14, 1003, Field::of("button"), Field::of("Add"));
    // This item also carries three bytes of creation data, which the reader has to step over
    // without taking them for anything else.
    w.item(kChildVisible, 5, 60, 20, 8, 1004, Field::of("static"), Field::of("x"), {1, 2, 3});
    std::vector<BYTE> bytes = w.finish();

    HWND parent = keep(CreateWindowExA(0, "STATIC", "", WS_POPUP, 100, 100, 400, 400, nullptr, nullptr, nullptr,
                                       nullptr));
    HWND dialog = keep(CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), parent,
                                                  &Recorder::proc, 0, bytes.size()));
    ASSERT_NE(dialog, nullptr);
    expectControls(dialog, {
                               {1100, "Static", kChildVisible | SS_NOTIFY, "Name", {8, 10, 68, 26}},
                               {1001, "Edit", 0x50814080, "joint 1", {75, 8, 165, 28}},
                               {1002, "ComboBox", 0x50210302, "", {75, 33, 165, 179}},
                               {1003, "Button", 0x50004000, "Add", {8, 65, 53, 88}},
                               {1004, "Static", kChildVisible, "x", {8, 98, 38, 111}},
                           });
    // A child dialog sits at its template position in its parent and shows
    // itself when its style says so; its title stays its window text.
    EXPECT_EQ(textOf(dialog), "My Dialog");
    EXPECT_EQ(GetParent(dialog), parent);
    RECT r = rectInParent(dialog);
    // The position converts like a control's: 2 x 6/4 is 3, and 2 x 13/8 is 3.25, rounded to 3.
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 3);
    // The parent was made without WS_VISIBLE, and a child of a hidden window does not count as
    // visible. The style bit on the next line is what shows that the dialog itself was set to
    // show.
    EXPECT_TRUE(IsWindowVisible(dialog) || !IsWindowVisible(parent));
    EXPECT_TRUE(GetWindowLongA(dialog, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(DialogCreate, TruncatedOrMalformedTemplatesAreRefused)
{
    TemplateWriter w;
    w.header(WS_POPUP | WS_CAPTION | DS_SETFONT, 2, 2, 200, 262, "Open New Joint", "MS Sans Serif", 8);
    w.item(kChildVisible, 8, 5, 150, 14, 0, Field::of("static"), Field::of("Select a joint type:"));
    w.item(0x50004001, 10, 30, 83, 14, 1050, Field::of(WORD(0x80)), Field::of("Close"));
    const std::vector<BYTE> whole = w.finish();
    // The first item starts here: 18 fixed bytes, 2 each for menu and class, 30 for the title, 2
    // for the point size and 28 for the face name make 82, padded to a multiple of four.
    const std::size_t header = 84;  // the picker's header
    // The cuts fall on and beside the boundaries: 17 is one byte short of the fixed part and 18 is
    // just that part, 82 lacks only the padding, 84 has the whole header but no items, and 94 ends
    // inside the first item. The last two cut into the end of the template.
    const std::size_t cuts[] = {0, 4, 17, 18, 40, header - 2, header, header + 10, whole.size() - 20, whole.size() - 1};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        // A vector of its own holds just the bytes before the cut, so the remainder of the
        // template does not follow it in memory. A cut of 0 is passed as a null pointer.
        std::vector<BYTE> head(whole.begin(), whole.begin() + static_cast<long>(cut));
        const auto* tmpl = reinterpret_cast<LPCDLGTEMPLATEA>(head.empty() ? nullptr : head.data());
        EXPECT_EQ(CreateDialogIndirectParamA(nullptr, tmpl, nullptr, &Recorder::proc, 0, head.size()), nullptr);
        EXPECT_EQ(DialogBoxIndirectParamA(nullptr, tmpl, nullptr, &Recorder::proc, 0, head.size()), -1);
    }
    EXPECT_TRUE(recorder.seen.empty()) << "no dialog procedure runs for a refused template";
    // The whole template is fine.
    HWND dialog = keep(CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(whole.data()), nullptr,
                                                  &Recorder::proc, 0, whole.size()));
    EXPECT_NE(dialog, nullptr);
}

TEST_F(DialogCreate, ControlThatCannotBeMadeFailsTheDialog)
{
    TemplateWriter w;
    w.header(WS_POPUP, 0, 0, 50, 50, "x");
    // One control of an unregistered class is enough: the whole dialog is refused, not made
    // without that control.
    w.item(kChildVisible, 0, 0, 10, 10, 5, Field::of("NoSuchClass"), Field::none());
    std::vector<BYTE> bytes = w.finish();
    EXPECT_EQ(CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), nullptr,
                                         &Recorder::proc, 0, bytes.size()),
              nullptr);
}

namespace {
// Kept outside the fixture because probeProc is a plain function with no object to write to. The
// test clears it before use.
std::vector<std::string> creationOrder;
// Notes the two messages under the control's id, which is already set when WM_CREATE arrives, and
// passes them on to the default handling.
LRESULT probeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        creationOrder.push_back("create " + std::to_string(GetDlgCtrlID(hwnd)));
    if (message == WM_SETFONT)
        creationOrder.push_back("font " + std::to_string(GetDlgCtrlID(hwnd)));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
}  // namespace

TEST_F(DialogCreate, EachControlIsSentTheFontBeforeTheDialogIsInitialised)
{
    WNDCLASSA probe{};
    probe.lpfnWndProc = &probeProc;
    probe.lpszClassName = "TestProbe";
    ASSERT_NE(RegisterClassA(&probe), 0);
    creationOrder.clear();
    recorder.answer = [](HWND, UINT message, WPARAM, LPARAM, INT_PTR&) {
        if (message == WM_INITDIALOG)
            creationOrder.push_back("init");
        return false;
    };
    TemplateWriter w;
    w.header(WS_POPUP | DS_SETFONT, 0, 0, 100, 50, "Probe", "MS Sans Serif", 8);
    w.item(kChildVisible, 0, 0, 10, 10, 1, Field::of("TestProbe"), Field::none());
    w.item(kChildVisible, 0, 20, 10, 10, 2, Field::of("TestProbe"), Field::none());
    std::vector<BYTE> bytes = w.finish();
    keep(CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), nullptr,
                                    &Recorder::proc, 0, bytes.size()));
    // Each control gets its font straight after its own creation, not in a second pass over all
    // controls, and WM_INITDIALOG comes after the last of them.
    EXPECT_EQ(creationOrder, (std::vector<std::string>{"create 1", "font 1", "create 2", "font 2", "init"}));
}

// The dialog's widget, whose font Qt hands to whatever draws with no font of
// its own, holds the face the controls are sent, not the template's name
// (a face not installed, which Qt would look for among the system's).
TEST_F(DialogCreate, TheDialogWidgetHoldsTheFaceItsControlsAreSent)
{
    HWND dialog = keep(CreateDialogParamA(nullptr, "IDD_TEST_SETTINGS", nullptr, &Recorder::proc, 0));
    ASSERT_NE(dialog, nullptr);
    auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    QFont sent;
    // The resolver is a replaceable function that turns a font handle into a QFont. It is checked
    // for being set before it is called.
    ASSERT_TRUE(tubrix_platform::fontResolver());
    ASSERT_TRUE(tubrix_platform::fontResolver()(font, sent));
    const QFont held = tubrix_platform::findWindow(dialog)->widget->font();
    EXPECT_NE(held.family(), "MS Sans Serif");
    EXPECT_EQ(held.family(), sent.family());
    EXPECT_EQ(held.pixelSize(), sent.pixelSize());
    EXPECT_EQ(held.weight(), sent.weight());
}

TEST_F(DialogCreate, PictureTitledByOrdinalLoadsThatBitmapResource)
{
    std::vector<std::uintptr_t> requested;
    // The loader is shared by the whole program, and the replacement refers to a local of this
    // test. It is put back right after the dialog is made, ahead of the ASSERT that could leave
    // the test early.
    auto saved = tubrix_platform::bitmapLoader();
    tubrix_platform::bitmapLoader() = [&](HINSTANCE, LPCSTR name) -> HBITMAP {
        // An ordinal is recorded as its number and a name as 0, so a request by name would fail
        // the comparison with 5000.
        requested.push_back(IS_INTRESOURCE(name) ? reinterpret_cast<std::uintptr_t>(name) : 0);
        return nullptr;
    };
    TemplateWriter w;
    w.header(WS_POPUP, 0, 0, 100, 100, "Pictures");
    w.item(kChildVisible | SS_BITMAP | SS_NOTIFY, 5, 5, 75, 75, 2000, Field::of(WORD(0x82)), Field::of(WORD(5000)));
    std::vector<BYTE> bytes = w.finish();
    HWND dialog = keep(CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), nullptr,
                                                  &Recorder::proc, 0, bytes.size()));
    tubrix_platform::bitmapLoader() = saved;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(requested, std::vector<std::uintptr_t>{5000});
    // The title ordinal picks the picture and must not turn up as the control's text. The loader
    // returned no bitmap, and the dialog was still made.
    EXPECT_EQ(textOf(GetDlgItem(dialog, 2000)), "");
}

TEST_F(DialogCreate, ProcedureHearsNothingOfTheWindowsOwnCreation)
{
    // A procedure that claims every message must not refuse the window.
    recorder.answer = [](HWND, UINT, WPARAM, LPARAM, INT_PTR& result) {
        result = TRUE;
        return true;
    };
    HWND dialog = keep(CreateDialogParamA(nullptr, "IDD_TEST_SETTINGS", nullptr, &Recorder::proc, 0));
    ASSERT_NE(dialog, nullptr);
    // The loop would also pass on an empty record, so this makes sure the procedure was reached at
    // all.
    bool sawInit = false;
    for (const Seen& s : recorder.seen) {
        EXPECT_NE(s.message, WM_NCCREATE);
        EXPECT_NE(s.message, WM_CREATE);
        sawInit = sawInit || s.message == WM_INITDIALOG;
    }
    EXPECT_TRUE(sawInit);
}

TEST_F(DialogCreate, DialogDestroyedByItsInitDialogGivesNull)
{
    recorder.answer = [](HWND dialog, UINT message, WPARAM, LPARAM, INT_PTR& result) {
        if (message != WM_INITDIALOG)
            return false;
        // The window is gone before the creation call has finished, so that call must notice and
        // return null instead of a dead handle.
        DestroyWindow(dialog);
        result = TRUE;
        return true;
    };
    EXPECT_EQ(CreateDialogParamA(nullptr, "IDD_TEST_SETTINGS", nullptr, &Recorder::proc, 0), nullptr);
    ASSERT_FALSE(recorder.seen.empty());
    // The creation call gives no handle back, so the one to test is taken from the first recorded
    // message.
    EXPECT_FALSE(IsWindow(recorder.seen.front().dialog));
}

TEST_F(DialogCreate, ControlsAreSentTheTemplateFont)
{
    HWND dialog = keep(CreateDialogParamA(nullptr, "IDD_TEST_SETTINGS", nullptr, &Recorder::proc, 0));
    ASSERT_NE(dialog, nullptr);
    auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    // One font is shared: each of these controls must report the very handle the dialog holds, not
    // an equal copy.
    for (int id : {1070, 1047, 1048, 1044})
        EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, id, WM_GETFONT, 0, 0)), font) << id;
    LOGFONTA described{};
    ASSERT_GT(GetObjectA(font, sizeof described, &described), 0);
    // The font handle still describes the template's face, even though the test above expects the
    // widget to hold another family.
    EXPECT_STREQ(described.lfFaceName, "MS Sans Serif");
    // A negative height means character height in pixels: 8 x 96 / 72 is 10.67, rounded to 11.
    EXPECT_EQ(described.lfHeight, -11);  // 8 points at 96 dpi

    // Without DS_SETFONT there is no dialog font.
    TemplateWriter w;
    // The header is written without a face or size to match the missing DS_SETFONT, and WM_GETFONT
    // then answers 0.
    w.header(WS_POPUP, 0, 0, 50, 50, "plain");
    w.item(kChildVisible, 0, 0, 10, 10, 5, Field::of(WORD(0x81)), Field::none());
    std::vector<BYTE> bytes = w.finish();
    HWND plain = keep(CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), nullptr,
                                                 &Recorder::proc, 0, bytes.size()));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(SendMessageA(plain, WM_GETFONT, 0, 0), 0);
}
