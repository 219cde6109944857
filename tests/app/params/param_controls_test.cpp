// Param::show and Param::onNotify on real controls: edits, check boxes and
// keyword combos.
#include "app/params/param.h"
#include "param_test_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Id = ParamTestDialog;

class ParamControls : public ::testing::Test {
protected:
    // Makes a Param whose original and value are the same text. Its flags are 0, so a stored
    // change is free to notify the dialog.
    Param bound(int id, const char* value, int type, int kind)
    {
        Param param("P", id, value, type, kind, 0);
        param.hwndDialog = dialog.hwnd();
        return param;
    }
    ParamTestDialog dialog;
};

TEST_F(ParamControls, ShowWritesTheTextOfTextKinds)
{
    // Kind 2 behaves as a text kind too. The field is blanked on each pass so that text left by
    // the previous kind cannot satisfy the check.
    for (int kind : {int(CK_TEXT), 2, int(CK_EDIT), int(CK_NUMBER)}) {
        dialog.setText(Id::EDIT_ID, "");
        Param param = bound(Id::EDIT_ID, "4.5", PV_REAL, kind);
        param.show();
        EXPECT_EQ(dialog.text(Id::EDIT_ID), "4.5") << "kind " << kind;
    }
    // These kinds neither write to the control nor read from it: the marker text survives show,
    // and a change notice leaves value and refresh count alone.
    for (int kind : {int(CK_NONE), 6, 9}) {
        dialog.setText(Id::EDIT_ID, "before");
        Param param = bound(Id::EDIT_ID, "4.5", PV_REAL, kind);
        param.show();
        EXPECT_EQ(dialog.text(Id::EDIT_ID), "before") << "kind " << kind;
        dialog.resetRefreshCount();
        EXPECT_EQ(param.onNotify(EN_CHANGE), 0);
        EXPECT_STREQ(param.value, "4.5");
        EXPECT_EQ(dialog.refreshCount(), 0);
    }
}

// One notification to an edit control. The typed text and the text shown afterwards are separate
// because cleaning writes its result back into the control.
struct EditCase {
    const char* label;
    int type;
    int kind;
    int code;
    const char* typed;
    const char* stored;  // null: nothing stored
    const char* shown;   // what the control shows afterwards
};

// Joins the fixture's dialog and bound() to the table of cases.
class ParamEditNotify : public ParamControls, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ParamEditNotify, ReadsCleansAndStores)
{
    const EditCase& c = GetParam();
    dialog.setText(Id::EDIT_ID, c.typed);
    // "initial" is not a number and is never typed in the table, so finding it afterwards means
    // nothing was stored.
    Param param = bound(Id::EDIT_ID, "initial", c.type, c.kind);
    dialog.resetRefreshCount();
    EXPECT_EQ(param.onNotify(c.code), 0);
    EXPECT_STREQ(param.value, c.stored ? c.stored : "initial");
    EXPECT_EQ(param.changed, c.stored ? 1 : 0);
    // Checks only whether a refresh came, not how many.
    EXPECT_EQ(dialog.refreshCount() > 0, c.stored != nullptr);
    EXPECT_EQ(dialog.text(Id::EDIT_ID), c.shown);
}

// Cleaning keeps a number only at the end of the text: "OD 4.5" gives 4.5, while "12 mm" ends in a
// unit and gives nothing. An integer loses its fraction and turns empty text into "0". CK_EDIT
// acts on EN_CHANGE and CK_NUMBER on code 1. CK_TEXT acts on whatever code arrives and does not
// clean, so "OD 3" stays whole even for PV_REAL.
INSTANTIATE_TEST_SUITE_P(Table, ParamEditNotify, ::testing::Values(
    EditCase{"RealCleaned", PV_REAL, CK_EDIT, EN_CHANGE, "OD 4.5", "4.5", "4.5"},
    EditCase{"RealUnitDropsAll", PV_REAL, CK_EDIT, EN_CHANGE, "12 mm", "", ""},
    EditCase{"RealAlreadyClean", PV_REAL, CK_EDIT, EN_CHANGE, "1.5e-3", "1.5e-3", "1.5e-3"},
    EditCase{"IntFraction", PV_INT, CK_EDIT, EN_CHANGE, "12.7", "12", "12"},
    EditCase{"IntEmptiedShowsZero", PV_INT, CK_EDIT, EN_CHANGE, "", "0", "0"},
    EditCase{"IntKeptAsTyped", PV_INT, CK_EDIT, EN_CHANGE, "36", "36", "36"},
    EditCase{"TextUnchanged", PV_TEXT, CK_EDIT, EN_CHANGE, "Joint 1", "Joint 1", "Joint 1"},
    EditCase{"EditIgnoresOtherCodes", PV_TEXT, CK_EDIT, EN_KILLFOCUS, "Joint 1", nullptr, "Joint 1"},
    EditCase{"NumberOnCodeOne", PV_REAL, CK_NUMBER, 1, "x 2.25", "2.25", "2.25"},
    EditCase{"NumberIgnoresEnChange", PV_REAL, CK_NUMBER, EN_CHANGE, "2.25", nullptr, "2.25"},
    EditCase{"TextKindAnyCode", PV_REAL, CK_TEXT, 12345, "OD 3", "OD 3", "OD 3"},
    EditCase{"TextKindTwo", PV_TEXT, 2, EN_KILLFOCUS, "abc", "abc", "abc"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.label); });

TEST_F(ParamControls, CheckBoxShowsUncheckedOnlyForZero)
{
    // The value is compared as text with "0", not read as a number: "00" and the empty text both
    // show a tick.
    struct { const char* value; bool checked; } cases[] = {
        {"0", false}, {"1", true}, {"00", true}, {"", true}, {"no", true}};
    for (const auto& c : cases) {
        // Starts from the opposite state, so show has to move the box to pass.
        dialog.setChecked(!c.checked);
        Param param = bound(Id::CHECK_ID, c.value, PV_INT, CK_CHECKBOX);
        param.show();
        EXPECT_EQ(dialog.checked(), c.checked) << '"' << c.value << '"';
    }
}

TEST_F(ParamControls, CheckBoxReadsBackOneOrZero)
{
    Param param = bound(Id::CHECK_ID, "0", PV_INT, CK_CHECKBOX);
    // BM_SETCHECK changes the box without sending a click, so the value follows only when
    // BN_CLICKED is handed over.
    dialog.setChecked(true);
    EXPECT_EQ(param.onNotify(EN_CHANGE), 0);  // not a click
    EXPECT_STREQ(param.value, "0");
    param.onNotify(BN_CLICKED);
    EXPECT_STREQ(param.value, "1");
    dialog.setChecked(false);
    param.onNotify(BN_CLICKED);
    EXPECT_STREQ(param.value, "0");
}

// A drop-down list holding display texts while the Param stores keywords; the test dialog
// translates between the two. The list is unsorted, so the entries keep indices 0 to 3 in the
// order SetUp adds them.
class KeywordCombo : public ParamControls {
protected:
    void SetUp() override
    {
        // "Butt weld, inside" comes first, so a prefix search meets it before
        // the exact entry.
        dialog.addEntries(Id::KEY_COMBO_ID, {"Butt weld, inside", "Butt weld", "Bevel 45", "Bevel 30"});
    }
    Param keyword(const char* value, const char* original)
    {
        Param param = bound(Id::KEY_COMBO_ID, original, PV_TEXT, CK_KEYCOMBO);
        // Written straight into the field, bypassing set: the value can differ from the original
        // while changed stays 0 and no refresh is sent.
        std::strcpy(param.value, value);
        return param;
    }
};

TEST_F(KeywordCombo, ShowSelectsTheExactEntryPastPrefixMatches)
{
    // "butt" is displayed as "Butt weld", which is also how entry 0 begins. The search has to go
    // on to entry 1, which equals it.
    Param param = keyword("butt", "bev45");
    param.show();
    EXPECT_EQ(dialog.selection(Id::KEY_COMBO_ID), 1);
    param = keyword("buttin", "bev45");
    param.show();
    EXPECT_EQ(dialog.selection(Id::KEY_COMBO_ID), 0);
    EXPECT_STREQ(param.value, "buttin");
}

TEST_F(KeywordCombo, ShowFallsBackToTheOriginalEntry)
{
    // "Bevel" begins two entries and equals none: the search ends after
    // comparing each once and shows the original's entry instead.
    Param param = keyword("bev", "bev30");
    param.show();
    EXPECT_EQ(dialog.selection(Id::KEY_COMBO_ID), 3);
    EXPECT_STREQ(param.value, "bev");

    // An empty display text searches nothing.
    param = keyword("", "bev45");
    param.show();
    EXPECT_EQ(dialog.selection(Id::KEY_COMBO_ID), 2);
    EXPECT_STREQ(param.value, "");

    // The original's display text is itself matched by prefix.
    param = keyword("unknown", "butt");
    param.show();
    EXPECT_EQ(dialog.selection(Id::KEY_COMBO_ID), 0);
    EXPECT_EQ(dialog.refreshCount(), 0);
}

// An empty original names no entry of its own, yet the list's search
// takes the empty text as the beginning of every entry: the first is shown,
// whatever was shown before, and the value is left as it was.
TEST_F(KeywordCombo, ShowWithAnEmptyOriginalShowsTheFirstEntry)
{
    for (const char* value : {"", "Miter"}) {
        // Moved away from entry 0 first, so that a result of 0 can only come from show.
        dialog.select(Id::KEY_COMBO_ID, 2);
        Param param = keyword(value, "");
        param.show();
        EXPECT_EQ(dialog.selection(Id::KEY_COMBO_ID), 0) << value;
        EXPECT_STREQ(param.value, value);
        EXPECT_EQ(param.changed, 0);
    }
    // A list with no entries has nothing to show.
    SendMessageA(dialog.control(Id::KEY_COMBO_ID), CB_RESETCONTENT, 0, 0);
    Param param = keyword("", "");
    param.show();
    EXPECT_EQ(dialog.selection(Id::KEY_COMBO_ID), CB_ERR);
}

TEST_F(KeywordCombo, ShowKeepsTheSelectionWhenNothingMatches)
{
    dialog.select(Id::KEY_COMBO_ID, 2);
    // Neither word is in the dialog's keyword table, so both are searched for untranslated and
    // both fail; the selection then stays where it was.
    Param param = keyword("Miter", "Square");
    param.show();
    EXPECT_EQ(dialog.selection(Id::KEY_COMBO_ID), 2);
}

TEST_F(KeywordCombo, SelectionStoresTheKeyword)
{
    Param param = keyword("butt", "butt");
    dialog.select(Id::KEY_COMBO_ID, 3);
    // A drop-down list has no text to edit, and this code is ignored even though the selection
    // already differs from the value.
    EXPECT_EQ(param.onNotify(CBN_EDITCHANGE), 0);
    EXPECT_STREQ(param.value, "butt");
    param.onNotify(CBN_SELCHANGE);
    // The selected text "Bevel 30" goes through the dialog's translation, and the keyword is what
    // gets stored.
    EXPECT_STREQ(param.value, "bev30");
    EXPECT_EQ(dialog.refreshCount(), 1);
}

TEST_F(KeywordCombo, NoSelectionStoresNothing)
{
    Param param = keyword("butt", "butt");
    dialog.select(Id::KEY_COMBO_ID, -1);
    param.onNotify(CBN_SELCHANGE);
    EXPECT_STREQ(param.value, "butt");
    EXPECT_EQ(param.changed, 0);
    EXPECT_EQ(dialog.refreshCount(), 0);
}

}  // namespace
