// The size and wall-thickness combos: selections, typed numbers, the wall
// list of a pipe size, and unit conversion of the shown length.
#include "app/common/frame_windows.h"
#include "app/params/param.h"
#include "app/params/pipe_schedule.h"
#include "param_test_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Id = ParamTestDialog;

// The walls of NPS 2 (row 5), in list order; "Sch. 40" is entry 3.
constexpr int NPS_2 = 5;
// Two pairs share a thickness: "Std. Weight" and "Sch. 40" are both 0.154, and "Extra Strong" and
// "Sch. 80" are both 0.218. The number alone therefore cannot tell which entry was meant; only the
// whole text can.
const char* const NPS_2_WALLS[] = {"Sch. 5 = 0.065",      "Sch. 10 = 0.109",  "Std. Weight = 0.154",
                                   "Sch. 40 = 0.154",     "Extra Strong = 0.218", "Sch. 80 = 0.218",
                                   "Sch. 120 = 0.250",    "Sch. 160 = 0.344", "XXS = 0.436"};

// The Param starts at "0.1" and is bound in the constructor body, because its own constructor
// leaves hwndDialog null. The dialog does not pass WM_COMMAND on to a Param, so each test hands
// its notification code to onNotify itself.
class SizeCombo : public ::testing::Test {
protected:
    SizeCombo() : param("MainWall", Id::SIZE_COMBO_ID, "0.1", PV_REAL, CK_SIZECOMBO, 0)
    {
        param.hwndDialog = dialog.hwnd();
    }
    std::string shown() const { return dialog.text(Id::SIZE_COMBO_ID); }
    void type(const char* text) const { dialog.setText(Id::SIZE_COMBO_ID, text); }
    // Adds the rows in table order to an unsorted combo, so a list index equals the row in the
    // size table; tests select NPS_2 or 31 on that basis.
    void fillSizes() const
    {
        PipeSchedule schedule;
        char text[260];
        for (int row = 0; row < schedule.numSizes(); ++row) {
            schedule.sizeText(text, row);
            dialog.addEntries(Id::SIZE_COMBO_ID, {text});
        }
    }

    ParamTestDialog dialog;
    Param param;
};

TEST_F(SizeCombo, SelectionStoresTheWholeEntry)
{
    fillSizes();
    dialog.select(Id::SIZE_COMBO_ID, NPS_2);
    param.onNotify(CBN_SELCHANGE);
    EXPECT_STREQ(param.value, "NPS 2\" = 2.375");
    EXPECT_FLOAT_EQ(param.toFloat(), 2.375f);
    EXPECT_EQ(dialog.refreshCount(), 1);
}

TEST_F(SizeCombo, NoSelectionStoresNothing)
{
    fillSizes();
    // Selecting -1 also blanks the edit field, so the leftover text has to be typed after it. That
    // text must not be taken for a selection.
    dialog.select(Id::SIZE_COMBO_ID, -1);
    type("leftover text");
    param.onNotify(CBN_SELCHANGE);
    EXPECT_EQ(param.takeSelection(), -1);
    EXPECT_STREQ(param.value, "0.1");
    EXPECT_EQ(param.changed, 0);
    EXPECT_EQ(dialog.refreshCount(), 0);
}

TEST_F(SizeCombo, TakeSelectionStoresAndReturnsTheIndex)
{
    fillSizes();
    dialog.select(Id::SIZE_COMBO_ID, 31);
    EXPECT_EQ(param.takeSelection(), 31);
    EXPECT_STREQ(param.value, "NPS 48\" = 48.000");
}

TEST_F(SizeCombo, TypedTextIsCleanedForReals)
{
    type("about 3.5");
    param.onNotify(CBN_EDITCHANGE);
    EXPECT_STREQ(param.value, "3.5");
    EXPECT_EQ(shown(), "3.5");

    // A second Param on the same control and of the same kind differs only in its type: PV_TEXT
    // keeps the words that PV_REAL strips.
    Param text("Label", Id::SIZE_COMBO_ID, "", PV_TEXT, CK_SIZECOMBO, 0);
    text.hwndDialog = dialog.hwnd();
    type("about 3.5");
    text.onNotify(CBN_EDITCHANGE);
    EXPECT_STREQ(text.value, "about 3.5");
    EXPECT_EQ(text.onNotify(EN_CHANGE), 0);  // not a combo code
}

// Stands in for the frame's status bar: keeps what part 0 was last given.
struct StatusRecorder {
    // Static because the window procedure has no object to reach. It outlives each recorder, hence
    // the clear in the constructor.
    static inline std::string partZero;
    static LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The low byte of wParam is the part index; the bits above it carry the drawing style and
        // are masked off. The text is copied at once, since the sender's buffer need only last for
        // the call.
        if (message == SB_SETTEXTA && (wParam & 0xFF) == 0) {
            partZero = reinterpret_cast<const char*>(lParam);
            return TRUE;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }
    StatusRecorder()
    {
        WNDCLASS windowClass = {};
        windowClass.lpfnWndProc = procedure;
        windowClass.lpszClassName = "StatusRecorder";
        RegisterClass(&windowClass);
        window = CreateWindowEx(0, "StatusRecorder", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 20, nullptr, nullptr,
                                nullptr, nullptr);
        partZero.clear();
        // Publishes the window through the frame's global handle, where the drop-down refusal is
        // expected to write its message.
        statusBar = window;
    }
    ~StatusRecorder()
    {
        // Taken back before the window goes, so the global never names a destroyed window.
        statusBar = nullptr;
        DestroyWindow(window);
    }
    HWND window = nullptr;
};

TEST_F(SizeCombo, EmptyListRefusesToDropDown)
{
    StatusRecorder status;
    type("0.25");
    // Opens the list for real. The dialog ignores the CBN_DROPDOWN this causes, so the Param first
    // hears of it from the explicit call below.
    SendMessage(dialog.control(Id::SIZE_COMBO_ID), CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_EQ(SendMessage(dialog.control(Id::SIZE_COMBO_ID), CB_GETDROPPEDSTATE, 0, 0), 1);
    EXPECT_EQ(param.onNotify(CBN_DROPDOWN), 0);
    // The close is posted, so it lands after the list has finished opening.
    EXPECT_EQ(SendMessage(dialog.control(Id::SIZE_COMBO_ID), CB_GETDROPPEDSTATE, 0, 0), 1);
    // Dispatches the posted close; until then the list still reports itself open.
    dialog.pumpMessages();
    EXPECT_EQ(SendMessage(dialog.control(Id::SIZE_COMBO_ID), CB_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(StatusRecorder::partZero, "Select a standard pipe size diameter before selecting wall thickness.");
    EXPECT_STREQ(param.value, "0.1");
    EXPECT_EQ(param.changed, 0);
    EXPECT_EQ(dialog.refreshCount(), 0);

    // A list with entries opens quietly.
    StatusRecorder::partZero.clear();
    param.fillWalls(NPS_2, "in");
    // fillWalls has the typed 0.25 to store in place of "0.1", which can notify the dialog. The
    // reset leaves only refreshes caused by the drop-down itself.
    dialog.resetRefreshCount();
    param.onNotify(CBN_DROPDOWN);
    EXPECT_EQ(StatusRecorder::partZero, "");
    EXPECT_EQ(dialog.refreshCount(), 0);
}

TEST_F(SizeCombo, FillWallsInInchesListsTheSizesSchedules)
{
    type("Sch. 40 = 0.154");
    // The result is the index of the entry whose whole text equals what was typed. Matching by
    // thickness would stop at entry 2, "Std. Weight = 0.154".
    EXPECT_EQ(param.fillWalls(NPS_2, "in"), 3);
    ASSERT_EQ(dialog.entryCount(Id::SIZE_COMBO_ID), 9);
    for (int i = 0; i < 9; ++i) {
        char entry[260] = {};
        SendMessage(dialog.control(Id::SIZE_COMBO_ID), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
        EXPECT_STREQ(entry, NPS_2_WALLS[i]);
    }
    EXPECT_STREQ(param.value, "Sch. 40 = 0.154");  // an exact entry stays whole
    EXPECT_EQ(shown(), "Sch. 40 = 0.154");
}

TEST_F(SizeCombo, FillWallsWithoutAnExactEntryKeepsTheNumber)
{
    type("Sch. 40 = 0.2");  // a prefix of no entry equal to it
    // The list is filled all the same; -1 says only that no entry was selected. The field and the
    // value then fall back to the trailing number, 0.2, although no wall has that thickness.
    EXPECT_EQ(param.fillWalls(NPS_2, "in"), -1);
    EXPECT_STREQ(param.value, "0.2");
    EXPECT_EQ(shown(), "0.2");
    EXPECT_EQ(dialog.entryCount(Id::SIZE_COMBO_ID), 9);
}

TEST_F(SizeCombo, FillWallsInMillimetresLeavesAnEmptyList)
{
    // The old entry shows that the list is emptied even when the unit leaves nothing to put in it.
    dialog.addEntries(Id::SIZE_COMBO_ID, {"stale entry"});
    type("Sch. 40 = 0.154");
    EXPECT_EQ(param.fillWalls(NPS_2, "mm"), -1);
    EXPECT_EQ(dialog.entryCount(Id::SIZE_COMBO_ID), 0);
    EXPECT_STREQ(param.value, "0.154");
    EXPECT_EQ(shown(), "0.154");
    EXPECT_EQ(param.fillWalls(NPS_2, "inch"), -1);  // units compare exactly
    EXPECT_EQ(dialog.entryCount(Id::SIZE_COMBO_ID), 0);
}

TEST_F(SizeCombo, FillWallsUnboundDoesNothing)
{
    // Were the text cleaned, "x 1" would become "1"; finding it whole shows that an unbound Param
    // is left before anything is read or stored.
    Param unbound("W", Id::SIZE_COMBO_ID, "x 1", PV_REAL, CK_SIZECOMBO, 0);
    EXPECT_EQ(unbound.fillWalls(NPS_2, "in"), -1);
    EXPECT_STREQ(unbound.value, "x 1");
    EXPECT_EQ(unbound.changed, 0);
}

TEST_F(SizeCombo, SelectExactKeepsTheTypedText)
{
    param.fillWalls(NPS_2, "in");
    // "Sch. 4" begins "Sch. 40 = 0.154", so a plain prefix search would find an entry here. It
    // must count as no match, and the half-typed text must stay as it is.
    type("Sch. 4");
    EXPECT_EQ(param.selectExact(), -1);
    EXPECT_EQ(shown(), "Sch. 4");
    type("XXS = 0.436");
    EXPECT_EQ(param.selectExact(), 8);
    EXPECT_EQ(shown(), "XXS = 0.436");
}

TEST_F(SizeCombo, ClearListKeepsTheCleanedNumber)
{
    param.fillWalls(NPS_2, "in");
    // Resetting a drop-down combo blanks its edit field along with the list, so the typed number
    // has to be carried across the emptying.
    type("OD 4.5");
    param.clearList();
    EXPECT_EQ(dialog.entryCount(Id::SIZE_COMBO_ID), 0);
    EXPECT_EQ(shown(), "4.5");
    EXPECT_STREQ(param.value, "4.5");
}

TEST_F(SizeCombo, ReadAndTakeNumber)
{
    type("Sch. 80 = 0.218");
    // readNumber rewrites the field to the bare number but leaves the stored value alone;
    // takeNumber also stores it, as typed: "0.300" keeps its zeros.
    EXPECT_FLOAT_EQ(param.readNumber(), 0.218f);
    EXPECT_EQ(shown(), "0.218");
    EXPECT_STREQ(param.value, "0.1");  // reading leaves the value alone
    type("Sch. 80 = 0.300");
    param.takeNumber();
    EXPECT_STREQ(param.value, "0.300");
}

// One conversion: the text in the field, the direction, and the text and number that must come
// out. Inches are written with three decimals, millimetres with two.
struct ConversionCase {
    const char* shownBefore;
    bool toInches;
    const char* written;
    // The number as written, not the exact product: 2.375 * 25.4 is 60.325, which is written
    // "60.33" and returned as 60.33.
    float result;
};

TEST_F(SizeCombo, UnitConversionRewritesTheField)
{
    const ConversionCase cases[] = {
        {"25.4", true, "1.000", 1.0f},
        {"NPS 2\" = 60.325", true, "2.375", 2.375f},
        {"1", false, "25.40", 25.4f},
        {"2.375", false, "60.33", 60.33f},
        {"", false, "0.00", 0.0f},
    };
    for (const ConversionCase& c : cases) {
        // Refilled on every pass because a conversion empties the list; otherwise the entry count
        // of 0 would prove nothing after the first case.
        param.fillWalls(NPS_2, "in");
        type(c.shownBefore);
        float result = c.toInches ? param.toInches() : param.toMillimeters();
        EXPECT_FLOAT_EQ(result, c.result) << c.shownBefore;
        EXPECT_EQ(shown(), c.written) << c.shownBefore;
        EXPECT_STREQ(param.value, c.written) << c.shownBefore;
        EXPECT_EQ(dialog.entryCount(Id::SIZE_COMBO_ID), 0) << c.shownBefore;
    }
}

// A length with no control of its own (unbound, or bound to a dialog that
// has no control of its id) converts its stored value, not an empty text.
TEST_F(SizeCombo, UnitConversionWithoutAControlConvertsTheStoredValue)
{
    // The id belongs to a real control, but with no dialog bound it cannot be looked up, so the
    // stored 4.5 is used: 4.5 * 25.4 = 114.3.
    Param unbound("Displacement_0", Id::SIZE_COMBO_ID, "4.5", PV_REAL, CK_EDIT, PF_LENGTH);
    EXPECT_FLOAT_EQ(unbound.toMillimeters(), 114.3f);
    EXPECT_STREQ(unbound.value, "114.30");

    Param missing("Offset_0", 9999, "25.4", PV_REAL, CK_EDIT, PF_LENGTH);
    missing.hwndDialog = dialog.hwnd();
    EXPECT_FLOAT_EQ(missing.toInches(), 1.0f);
    EXPECT_STREQ(missing.value, "1.000");
    EXPECT_EQ(shown(), "");  // the dialog's other controls are left alone
}

}  // namespace

// A dialog re-made for another layout may have no control for a parameter:
// its stored length is converted, not an empty text read as 0.
TEST(ParamUnitConversion, AParameterWithoutItsControlConvertsItsStoredValue)
{
    ParamTestDialog dialog;
    Param absent("PostDiam", 4321, "1.5", PV_REAL, CK_EDIT, PF_LENGTH);
    absent.hwndDialog = dialog.hwnd();
    // The second conversion starts from what the first stored: 1.5 becomes "38.10", and 38.10 /
    // 25.4 gives "1.500" again.
    EXPECT_FLOAT_EQ(absent.toMillimeters(), 38.1f);
    EXPECT_STREQ(absent.value, "38.10");
    EXPECT_FLOAT_EQ(absent.toInches(), 1.5f);
    EXPECT_STREQ(absent.value, "1.500");
}
