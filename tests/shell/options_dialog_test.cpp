// The Options dialog in the running program: opened by F6 and the menu,
// every user setting shown in its control, colour picking, Accept, Save as
// Default, Restore Original, the settings files, the spacing check and the
// ordinate reference texts.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "app/settings/settings.h"
#include "shell/options_dialog.h"
#include "shell/settings_file.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"
#include "views/d3d_window.h"

#include <QImage>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT SETTINGS_COMMAND = 2020;

// Setting key -> control id and kind, as the Options dialog shows them.
struct Shown {
    const char* key;
    int id;
    char kind;  // 'c' check box, 'l' list (selected text), 'e' edit
};
// Rows pair a setting with the control that stands for it. A new row also needs an entry in the
// first test's chosen map, because at() throws for a key the map lacks, and one in the factory map
// if its original value is to be checked.
const Shown shownSettings[] = {
    {"PrintBW", 1049, 'c'},
    {"IgnorePageSize", 1077, 'c'},
    {"FullDiamTemplates", 1040, 'c'},
    {"Annotate", 1073, 'c'},
    {"TemplateThickness", 1047, 'e'},
    {"TemplateThicknessUnits", 1048, 'l'},
    {"LineStyleExternal", 1020, 'l'},
    {"LineStyleInternal", 1021, 'l'},
    {"LineStyleGuidelines", 1022, 'l'},
    {"LineStyleAxis", 1023, 'l'},
    {"LineStyleMeasure", 1024, 'l'},
    {"Resolution", 1043, 'l'},
    {"LineColorExternal", 1001, 'e'},
    {"LineColorInternal", 1002, 'e'},
    {"LineColorGuidelines", 1003, 'e'},
    {"LineColorAxis", 1004, 'e'},
    {"LineColorMeasure", 1005, 'e'},
    {"LineColorBackground", 1006, 'e'},
    {"MeasureFrom", 1059, 'l'},
    {"MeasureUnits", 1060, 'l'},
    {"MeasureValue", 1061, 'e'},
};

// Gives a control's state in the form the settings store, so that it compares directly with a
// setting's text: a check box as "1" or "0", a list as its selected entry, anything else as its
// window text. MeasureFrom differs, since its list shows a phrase and the setting holds a keyword.
std::string controlShows(HWND dialog, const Shown& s)
{
    HWND control = GetDlgItem(dialog, s.id);
    if (s.kind == 'c')
        return SendMessageA(control, BM_GETCHECK, 0, 0) ? "1" : "0";
    if (s.kind == 'l') {
        const LRESULT index = SendMessageA(control, CB_GETCURSEL, 0, 0);
        // An empty selection gets a text of its own, so a failed comparison says that nothing was
        // selected instead of showing a blank.
        if (index == CB_ERR)
            return "<none selected>";
        // CB_GETLBTEXT is told no buffer size, so an entry has to fit in 259 characters and its
        // terminator.
        char text[260] = {};
        SendMessageA(control, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    return tubrix_test::text(control);
}

// Chooses an entry as a user would. CB_SETCURSEL sends no notification by itself, so CBN_SELCHANGE
// is sent by hand; without it the dialog would not learn of the pick, and neither the spacing
// check nor resolutionChanged would react. A missing entry fails the test and leaves this helper,
// but the caller's body goes on.
void pick(HWND dialog, int id, const char* entry)
{
    HWND list = GetDlgItem(dialog, id);
    const LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    ASSERT_NE(index, CB_ERR) << entry;
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Sends the click straight to the dialog and returns once it is handled, so modals the button
// opens must be scripted beforehand. The tests use 1044 for Accept, 1045 for Save as Default, 1046
// for Restore Original, 1050 for Cancel, 1074 to read a file and 1075 to write one.
void press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Replaces the text without moving the focus, so no EN_KILLFOCUS follows; a test that wants the
// check made on leaving the edit has to send that itself.
void setText(HWND dialog, int id, const char* text)
{
    SetDlgItemTextA(dialog, id, text);
}

// Gives each test an open joint named "probe", whose count of WM_USER_PARAMSCHANGED messages tells
// whether the dialog made the joints recompute, and one modal script that lasts for the whole
// test.
class OptionsDialog : public FrameCommandsTest {
protected:
    void SetUp() override
    {
        FrameCommandsTest::SetUp();
        probe = newJoint("probe");
        ASSERT_TRUE(probe);
        pumpOut();
    }
    // Opens the dialog through the Options menu (or F6) and runs fn on it;
    // fn ends it. The modals it opens are scripted by nested, in their order.
    void withDialog(std::function<void(HWND)> fn, std::function<void()> nested = {}, bool byKey = false)
    {
        bool ran = false;
        // Registered before the command is sent, because the dialog runs inside it. The handler
        // refers to ran and fn on this stack frame, so the dialog has to be over before withDialog
        // returns.
        script.onDialog("IDD_DLG_OPTIONS", [&](HWND dialog) {
            ran = true;
            fn(dialog);
        });
        if (nested)
            nested();
        if (byKey)
            keys({VK_F6});
        else
            ASSERT_TRUE(choose(2, SETTINGS_COMMAND));
        tubrix_test::pump();
        // Catches a command that opened nothing; fn's expectations would otherwise be skipped and
        // the test would still pass. For F6 this is the sole check, as the result of keys is not
        // looked at.
        EXPECT_TRUE(ran);
    }
    // Copies the text of every setting, including those the dialog has no control for, so
    // comparing two snapshots also reveals a change outside the table.
    std::map<std::string, std::string> values() const
    {
        std::map<std::string, std::string> all;
        for (const auto& [key, param] : settings)
            all[key] = param->value;
        return all;
    }
    // A running total, so tests compare it with an earlier reading and not with zero.
    int recomputes() const { return module.count(WM_USER_PARAMSCHANGED, "probe"); }
    // Writes the setting directly, past the dialog and its checks, which lets tests store values
    // such as "bogus" or "x".
    static void set(const char* key, const char* text) { settings.get(key)->set(text); }

    tubrix_test::ModalScript script;
    JointWindow* probe = nullptr;
};

TEST_F(OptionsDialog, F6AndTheMenuShowEveryUserSettingInItsControl)
{
    // Each value differs from the factory one, so a control that was not filled from its setting
    // shows up as a mismatch.
    const std::map<std::string, std::string> chosen = {
        {"PrintBW", "1"},           {"IgnorePageSize", "1"},       {"FullDiamTemplates", "1"},
        {"Annotate", "1"},          {"TemplateThickness", "0.25"}, {"TemplateThicknessUnits", "mm"},
        {"LineStyleExternal", "DOTTED"}, {"LineStyleInternal", "NONE"}, {"LineStyleGuidelines", "SOLID"},
        {"LineStyleAxis", "NONE"},  {"LineStyleMeasure", "DASHED"}, {"Resolution", "Best Resolution"},
        {"LineColorExternal", "112233"}, {"LineColorInternal", "445566"}, {"LineColorGuidelines", "778899"},
        {"LineColorAxis", "aabbcc"}, {"LineColorMeasure", "ddeeff"}, {"LineColorBackground", "010203"},
        {"MeasureFrom", "tipfirst"}, {"MeasureUnits", "points"},   {"MeasureValue", "12"},
    };
    for (const auto& [key, text] : chosen)
        set(key.c_str(), text.c_str());
    const auto before = values();
    for (bool byKey : {true, false}) {
        withDialog(
            [&](HWND dialog) {
                EXPECT_EQ(tubrix_test::text(dialog), "Settings");
                EXPECT_NE(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0), 0);
                for (const Shown& s : shownSettings) {
                    std::string expected = chosen.at(s.key);
                    // The setting keeps the keyword "tipfirst" while the list shows its phrase, so
                    // the expected text is swapped for this one key.
                    if (std::strcmp(s.key, "MeasureFrom") == 0)
                        expected = "tip of first end cut";
                    EXPECT_EQ(controlShows(dialog, s), expected) << s.key;
                }
                // The lists hold their entries once, however often filled.
                options_filldialog(dialog);
                // The dialog has filled its lists once already, so a second fill that appended
                // would give 22, 4 and 10 here.
                EXPECT_EQ(SendDlgItemMessageA(dialog, 1059, CB_GETCOUNT, 0, 0), 11);
                EXPECT_EQ(SendDlgItemMessageA(dialog, 1023, CB_GETCOUNT, 0, 0), 2);
                EXPECT_EQ(SendDlgItemMessageA(dialog, 1043, CB_GETCOUNT, 0, 0), 5);
                press(dialog, 1050);
            },
            {}, byKey);
        EXPECT_EQ(values(), before);
        // Nothing stays bound to the dialog.
        for (const auto& [key, param] : settings)
            EXPECT_EQ(param->hwndDialog, nullptr) << key;
    }
}

// Display text and stored keyword are translated in both directions, with "none" as the answer for
// anything unknown. The match is case-sensitive: a capital T in "Tip of first end cut" is enough
// to get "none".
TEST_F(OptionsDialog, OrdinateReferenceTextsAndKeywordsBothWays)
{
    EXPECT_STREQ(measurefrom_display("tipfirst"), "tip of first end cut");
    EXPECT_STREQ(measurefrom_keyword("tip of first end cut"), "tipfirst");
    EXPECT_STREQ(measurefrom_display("bogus"), "none");
    EXPECT_STREQ(measurefrom_keyword("Tip of first end cut"), "none");
    set("MeasureFrom", "bogus");
    withDialog([&](HWND dialog) {
        // The stored "bogus" is shown as "none"; the pick and Accept then replace it with the
        // keyword "zero", not with the phrase from the list.
        EXPECT_EQ(controlShows(dialog, {"MeasureFrom", 1059, 'l'}), "none");
        pick(dialog, 1059, "axial intersect (zero)");
        press(dialog, 1044);
    });
    EXPECT_STREQ(settings_text("MeasureFrom"), "zero");
}

TEST_F(OptionsDialog, PickedColourIsWrittenWithLeadingZerosAndItsSwatchFollows)
{
    // A COLORREF holds blue in its high byte, so this colour is 0xE05000 as a number. The text
    // needs the bytes turned round to red, green, blue and padded to six digits: "0050e0", not
    // "50e0".
    EXPECT_EQ(colorref_to_hex(RGB(0x00, 0x50, 0xe0)), "0050e0");
    EXPECT_EQ(colorref_to_hex(RGB(0x0a, 0x0b, 0x0c)), "0a0b0c");
    tubrix_platform::ModalAnswer chosen;
    chosen.result = 1;
    chosen.color = RGB(0x00, 0x50, 0xe0);
    const int before = recomputes();
    withDialog(
        [&](HWND dialog) {
        press(dialog, 1010);  // pick for External, edit 1001
        EXPECT_EQ(tubrix_test::text(GetDlgItem(dialog, 1001)), "0050e0");
        // Lets the swatch repaint before its pixels are read.
        tubrix_test::pump();
        const QImage swatch = tubrix_test::pixels(GetDlgItem(dialog, 1030));
        ASSERT_FALSE(swatch.isNull());
        // QRgb carries alpha in its top byte; the mask leaves RRGGBB, the same order as the
        // setting's text. The middle pixel keeps clear of any border.
        EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2).rgb() & 0xFFFFFF, 0x0050E0u);
        // A typed colour moves the swatch too.
        HWND background3D = GetDlgItem(dialog, 1006);
        tubrix_test::focus(background3D);
        // Selects the whole text, so the typed digits replace the old colour instead of being
        // added to it.
        SendMessageA(background3D, EM_SETSEL, 0, -1);
        tubrix_test::typeText("ff0000");
        tubrix_test::pump();
        const QImage background = tubrix_test::pixels(GetDlgItem(dialog, 1035));
        EXPECT_EQ(background.pixelColor(background.width() / 2, background.height() / 2).rgb() & 0xFFFFFF,
                  0xFF0000u);
        press(dialog, 1044);
        },
        [&] { script.answer("ChooseColor", chosen); });
    EXPECT_STREQ(settings_text("LineColorExternal"), "0050e0");
    EXPECT_STREQ(settings_text("LineColorBackground"), "ff0000");
    EXPECT_GT(recomputes(), before);
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(OptionsDialog, AcceptTakesEveryControlAndSetsTheAnnotateButton)
{
    withDialog([&](HWND dialog) {
        // CheckDlgButton sends no BN_CLICKED, so the dialog hears nothing of the change and has to
        // read the box itself when Accept is pressed.
        CheckDlgButton(dialog, 1049, BST_CHECKED);
        CheckDlgButton(dialog, 1073, BST_CHECKED);
        setText(dialog, 1047, "3.5");
        pick(dialog, 1048, "mm");
        pick(dialog, 1023, "NONE");
        setText(dialog, 1004, "abcdef");
        pick(dialog, 1060, "mm");
        setText(dialog, 1061, "7");
        press(dialog, 1044);
    });
    EXPECT_STREQ(settings_text("PrintBW"), "1");
    EXPECT_STREQ(settings_text("Annotate"), "1");
    EXPECT_STREQ(settings_text("TemplateThickness"), "3.5");
    EXPECT_STREQ(settings_text("TemplateThicknessUnits"), "mm");
    EXPECT_STREQ(settings_text("LineStyleAxis"), "NONE");
    EXPECT_STREQ(settings_text("LineColorAxis"), "abcdef");
    EXPECT_STREQ(settings_text("MeasureUnits"), "mm");
    EXPECT_STREQ(settings_text("MeasureValue"), "7");
    EXPECT_TRUE(toolbarChecked(2037));
}

// The button first takes the controls into the settings and then stores them: the registry is
// compared with the settings in memory, and the Resolution picked in the dialog has to be found in
// it.
TEST_F(OptionsDialog, SaveAsDefaultWritesEveryUserSettingToTheRegistry)
{
    withDialog([&](HWND dialog) {
        pick(dialog, 1043, "Fast");
        setText(dialog, 1002, "123456");
        press(dialog, 1045);
    });
    for (const Shown& s : shownSettings) {
        char stored[260] = {};
        reg_read("Options", s.key, "<missing>", stored, sizeof stored);
        EXPECT_STREQ(stored, settings_text(s.key)) << s.key;
    }
    char stored[260] = {};
    reg_read("Options", "Resolution", "", stored, sizeof stored);
    EXPECT_STREQ(stored, "Fast");
    // LPU is not in the table of shown settings, so it must not be written along with them; the
    // default text coming back proves that the value is absent.
    reg_read("Options", "LPU", "<missing>", stored, sizeof stored);
    EXPECT_STREQ(stored, "<missing>");
}

// Restore Original changes the controls alone. The settings keep their values until Accept, so
// Cancel still undoes it.
TEST_F(OptionsDialog, RestoreOriginalThenCancelChangesNothing)
{
    set("Resolution", "Fastest");
    set("LineColorExternal", "abcdef");
    set("PrintBW", "1");
    const auto before = values();
    withDialog([&](HWND dialog) {
        press(dialog, 1046);
        EXPECT_EQ(controlShows(dialog, {"Resolution", 1043, 'l'}), "Medium");
        EXPECT_EQ(controlShows(dialog, {"LineColorExternal", 1001, 'e'}), "d010f0");
        EXPECT_EQ(controlShows(dialog, {"PrintBW", 1049, 'c'}), "0");
        EXPECT_EQ(controlShows(dialog, {"LineStyleInternal", 1021, 'l'}), "DASHED");
        EXPECT_EQ(controlShows(dialog, {"MeasureFrom", 1059, 'l'}), "none");
        EXPECT_EQ(resolutionChanged, 0);
        press(dialog, 1050);
    });
    EXPECT_EQ(values(), before);
}

TEST_F(OptionsDialog, RestoreOriginalThenAcceptGivesTheFactorySettings)
{
    for (const Shown& s : shownSettings)
        set(s.key, s.kind == 'c' ? "1" : "x");
    withDialog([&](HWND dialog) {
        press(dialog, 1046);
        press(dialog, 1044);
    });
    const std::map<std::string, std::string> factory = {
        {"PrintBW", "0"}, {"IgnorePageSize", "0"}, {"FullDiamTemplates", "0"}, {"Annotate", "0"},
        {"TemplateThickness", "0"}, {"TemplateThicknessUnits", "in"}, {"LineStyleExternal", "SOLID"},
        {"LineStyleInternal", "DASHED"}, {"LineStyleGuidelines", "DOTTED"}, {"LineStyleAxis", "SOLID"},
        {"LineStyleMeasure", "SOLID"}, {"Resolution", "Medium"}, {"LineColorExternal", "d010f0"},
        {"LineColorInternal", "0050e0"}, {"LineColorGuidelines", "909030"}, {"LineColorAxis", "000000"},
        {"LineColorMeasure", "207020"}, {"LineColorBackground", "000000"}, {"MeasureFrom", "none"},
        {"MeasureUnits", "in"}, {"MeasureValue", "0"},
    };
    for (const auto& [key, text] : factory)
        EXPECT_EQ(settings_text(key.c_str()), text) << key;
}

TEST_F(OptionsDialog, WriteFileThenReadFileRestoresAllTwentyOne)
{
    const std::string path = folder / "written.kxs";
    withDialog([&](HWND dialog) {
        pick(dialog, 1048, "mm");
        pick(dialog, 1043, "Good Resolution");
        CheckDlgButton(dialog, 1077, BST_CHECKED);
        setText(dialog, 1005, "0a0b0c");
        press(dialog, 1075);
        // Cancel comes after the write, yet "mm" is in the settings afterwards: writing a file
        // takes the controls into the settings by itself.
        press(dialog, 1050);
    }, [&] { script.answer("GetSaveFileName", chose(path)); });
    const auto written = values();
    EXPECT_STREQ(settings_text("TemplateThicknessUnits"), "mm");

    // Puts the factory values back, and the assertion after it confirms that, so "mm" can return
    // only through the file.
    settings_init();
    ASSERT_STREQ(settings_text("TemplateThicknessUnits"), "in");
    withDialog([&](HWND dialog) {
        press(dialog, 1074);
        EXPECT_EQ(controlShows(dialog, {"TemplateThicknessUnits", 1048, 'l'}), "mm");
        EXPECT_EQ(controlShows(dialog, {"LineColorMeasure", 1005, 'e'}), "0a0b0c");
        press(dialog, 1044);
    }, [&] { script.answer("GetOpenFileName", chose(path)); });
    EXPECT_EQ(values(), written);
}

// Reading a file changes the settings at once, and Cancel does not take that back. The joints must
// therefore be recomputed even on Cancel, or they would go on showing the old values.
TEST_F(OptionsDialog, CancelAfterReadFileStillRefreshesTheJoints)
{
    const std::string path = folder / "fast.kxs";
    set("Resolution", "Fast");
    ASSERT_EQ(settings_write(path.c_str()), 0);
    set("Resolution", "Medium");
    pumpOut();
    const int before = recomputes();
    withDialog([&](HWND dialog) {
        press(dialog, 1074);
        press(dialog, 1050);
    }, [&] { script.answer("GetOpenFileName", chose(path)); });
    EXPECT_STREQ(settings_text("Resolution"), "Fast");
    EXPECT_GT(recomputes(), before);
    // A plain Cancel refreshes nothing.
    const int after = recomputes();
    withDialog([&](HWND dialog) { press(dialog, 1050); });
    EXPECT_EQ(recomputes(), after);
}

TEST_F(OptionsDialog, FailedWriteFileShowsAMessage)
{
    // The parent folder does not exist, so the file cannot be created and the write fails.
    const std::string path = folder / "no-such-folder/settings.kxs";
    withDialog([&](HWND dialog) {
        press(dialog, 1075);
        press(dialog, 1050);
    }, [&] { script.answer("GetSaveFileName", chose(path)); script.answer("MessageBox", IDOK, "Error"); });
    EXPECT_EQ(script.pending(), 0u);
    bool shown = false;
    for (const auto& record : script.transcript())
        if (record.kind == "MessageBox")
            shown = record.text == "Settings file write failed for: " + path;
    EXPECT_TRUE(shown);
}

// spacing_correction returns a replacement text, or nothing when the spacing may stand. Points run
// from 0 to 2000 and degrees from 0 to 180, and negative values become 0. Points also lose their
// fraction, though not by plain rounding or truncation: 12.7 gives 12, yet 1.5 gives 2. Degrees
// keep theirs, as in 45.5, but 0.01 drops to 0.
TEST_F(OptionsDialog, SpacingIsBoundedByItsUnit)
{
    struct Case {
        const char* spacing;
        const char* unit;
        const char* shown;
    };
    const Case cases[] = {
        {"-3", "in", "0"},       {"1.5", "points", "2"}, {"0.5", "points", "0"}, {"5000", "points", "2000"},
        {"12.7", "points", "12"}, {"0.005", "deg", "0"},  {"200", "deg", "180"},  {"0.01", "deg", "0"},
        {"45.5", "deg", "45.5"}, {"2.5", "mm", "2.5"},   {"-0.5", "deg", "0"},
    };
    for (const Case& c : cases) {
        const auto corrected = spacing_correction(c.spacing, c.unit);
        EXPECT_EQ(corrected.value_or(c.spacing), c.shown) << c.spacing << " " << c.unit;
    }
    EXPECT_FALSE(spacing_correction("2.5", "in").has_value());
    // In the dialog: leaving the edit and choosing a unit both check it.
    withDialog([&](HWND dialog) {
        setText(dialog, 1061, "5000");
        pick(dialog, 1060, "points");
        EXPECT_EQ(tubrix_test::text(GetDlgItem(dialog, 1061)), "2000");
        // Starts from the corrected 2000, not from the 5000 typed before, and cuts it to the limit
        // for degrees.
        pick(dialog, 1060, "deg");
        EXPECT_EQ(tubrix_test::text(GetDlgItem(dialog, 1061)), "180");
        setText(dialog, 1061, "-4");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1061, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1061)));
        EXPECT_EQ(tubrix_test::text(GetDlgItem(dialog, 1061)), "0");
        press(dialog, 1050);
    });
}

TEST_F(OptionsDialog, AcceptRebuildsTheViews3DOnlyAfterAResolutionPick)
{
    JointWindow* miter = newMiter();
    ASSERT_TRUE(miter);
    SendMessageA(miter->hwndTabs, TCM_SETCURFOCUS, 2, 0);
    tubrix_test::pump();
    // The view paints a little after its tab is chosen, so the clock is moved on and the messages
    // are pumped again before view3d is expected.
    tubrix_test::advance(100);
    tubrix_test::pump();
    ASSERT_TRUE(miter->view3d);

    // A resolution from a file or from Restore Original is no pick.
    const std::string path = folder / "best.kxs";
    set("Resolution", "Best Resolution");
    ASSERT_EQ(settings_write(path.c_str()), 0);
    set("Resolution", "Medium");
    // Baseline for counting 3D devices: a rebuilt view adds one attempt.
    const std::size_t made = device3d->attempts().size();
    // The resolution goes from Medium to Best Resolution and back to Medium without a
    // CBN_SELCHANGE, so resolutionChanged stays clear and Accept keeps the existing view.
    withDialog([&](HWND dialog) {
        press(dialog, 1074);
        press(dialog, 1046);
        press(dialog, 1044);
    }, [&] { script.answer("GetOpenFileName", chose(path)); });
    tubrix_test::advance(100);
    tubrix_test::pump();
    EXPECT_EQ(device3d->attempts().size(), made);
    EXPECT_STREQ(settings_text("Resolution"), "Medium");

    // A pick in the list drops every 3D view; the showing tab makes a new
    // one, at the new resolution, as it paints again.
    withDialog([&](HWND dialog) {
        pick(dialog, 1043, "Fastest");
        EXPECT_EQ(resolutionChanged, 1);
        press(dialog, 1044);
    });
    tubrix_test::advance(100);
    tubrix_test::pump();
    // One more and not two: the miter is the joint whose 3D tab is showing, and the probe was not
    // switched to its own.
    EXPECT_EQ(device3d->attempts().size(), made + 1);
    EXPECT_NE(miter->view3d, nullptr);
    EXPECT_STREQ(settings_text("Resolution"), "Fastest");
}

}  // namespace
