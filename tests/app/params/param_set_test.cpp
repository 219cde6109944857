// Param construction and Param::set: normalisation, the change flags and the
// refresh notice to the bound dialog.
#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "app/params/param_map.h"
#include "param_test_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One call of set: the Param's type, flags and starting text, the text and flags passed, then the
// stored text, the change flag and the exact number of refreshes expected.
struct SetCase {
    const char* label;
    int type;
    int paramFlags;
    const char* initial;
    const char* text;
    int setFlags;
    const char* stored;
    int changed;
    int refreshes;
};

class ParamSet : public ::testing::TestWithParam<SetCase> {
protected:
    ParamTestDialog dialog;
};

TEST_P(ParamSet, StoresFlagsAndNotifies)
{
    const SetCase& c = GetParam();
    Param param("Value", ParamTestDialog::EDIT_ID, c.initial, c.type, CK_EDIT, c.paramFlags);
    param.hwndDialog = dialog.hwnd();
    param.set(c.text, c.setFlags);
    EXPECT_STREQ(param.value, c.stored);
    EXPECT_EQ(param.changed, c.changed);
    // dirty is 1 from construction on, so this shows that set leaves it raised even when the text
    // is the same.
    EXPECT_EQ(param.dirty, 1);
    EXPECT_EQ(dialog.refreshCount(), c.refreshes);
    // The original is the starting text and does not follow the value.
    EXPECT_STREQ(param.original, c.initial);
}

// Integers are normalised when stored: the fraction is cut, leading zeros go, text without digits
// becomes "0", and 99999999999 is held at 2147483647, the largest 32-bit int. Reals are not
// cleaned here; that happens when a control is read. PARAM_SET_QUIET and PF_HIDDEN each hold back
// the refresh but still raise changed.
INSTANTIATE_TEST_SUITE_P(Table, ParamSet, ::testing::Values(
    // The equality test comes before normalising: "5.0" is a change to "5".
    SetCase{"IntFractionZero", PV_INT, 0, "5", "5.0", 0, "5", 1, 1},
    SetCase{"IntFractionCut", PV_INT, 0, "0", "12.7", 0, "12", 1, 1},
    SetCase{"IntLeadingZeros", PV_INT, 0, "0", "007", 0, "7", 1, 1},
    SetCase{"IntNoDigits", PV_INT, 0, "1", "abc", 0, "0", 1, 1},
    SetCase{"IntEmpty", PV_INT, 0, "1", "", 0, "0", 1, 1},
    SetCase{"IntHuge", PV_INT, 0, "1", "99999999999", 0, "2147483647", 1, 1},
    SetCase{"RealKeptAsTyped", PV_REAL, 0, "1", "OD 2.5", 0, "OD 2.5", 1, 1},
    SetCase{"SameText", PV_TEXT, 0, "abc", "abc", 0, "abc", 0, 0},
    SetCase{"Quiet", PV_TEXT, 0, "abc", "def", PARAM_SET_QUIET, "def", 1, 0},
    SetCase{"Hidden", PV_TEXT, PF_HIDDEN, "abc", "def", 0, "def", 1, 0},
    SetCase{"LengthFlagNotifies", PV_REAL, PF_LENGTH, "1", "2", 0, "2", 1, 1}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.label); });

TEST(ParamInit, FieldsAreCutAndFlagsStart)
{
    // The length limit falls inside the three bytes of the last character. The whole character is
    // dropped, leaving 59 bytes and no broken UTF-8 sequence.
    std::string longName = std::string(59, 'n') + "\xE2\x82\xAC";  // a three-byte character at the cut
    std::string longValue(300, 'v');
    Param param(longName.c_str(), 12, longValue.c_str(), PV_TEXT, CK_EDIT, PF_LENGTH);
    EXPECT_EQ(std::string(param.name), std::string(59, 'n'));
    EXPECT_EQ(std::string(param.value), std::string(260, 'v'));
    EXPECT_EQ(std::string(param.original), std::string(260, 'v'));
    EXPECT_EQ(param.changed, 0);
    EXPECT_EQ(param.dirty, 1);
    EXPECT_EQ(param.hwndDialog, nullptr);
    EXPECT_EQ(param.controlId, 12);
    EXPECT_EQ(param.flags, PF_LENGTH);

    // set keeps to the same 260-byte limit as construction.
    param.set(std::string(400, 'w').c_str());
    EXPECT_EQ(std::string(param.value), std::string(260, 'w'));
}

TEST(ParamInit, UnboundSetStoresAndSendsNothing)
{
    Param param("Units", -1, "in", PV_TEXT, CK_NONE, 0);
    param.set("mm");
    EXPECT_STREQ(param.value, "mm");
    EXPECT_EQ(param.changed, 1);
    EXPECT_EQ(param.equals("mm"), 1);
    // The comparison is case-sensitive, and null equals nothing.
    EXPECT_EQ(param.equals("MM"), 0);
    EXPECT_EQ(param.equals(nullptr), 0);
}

TEST(ParamInit, ToFloatReadsTheTrailingNumber)
{
    Param param("MainOD", -1, "NPS 2\" = 2.375", PV_REAL, CK_SIZECOMBO, 0);
    EXPECT_FLOAT_EQ(param.toFloat(), 2.375f);
    // Only a number at the end counts: "12 mm" ends in a unit and reads as 0, not 12.
    param.set("12 mm");
    EXPECT_FLOAT_EQ(param.toFloat(), 0.0f);
}

TEST(ParamMapOrder, IteratesInByteOrderAndOwnsItsParams)
{
    // The map takes over each new Param; nothing here deletes them.
    ParamMap params;
    for (const char* name : {"b", "Zeta", "a", "Alpha", "a_1", "a_0"})
        params.add(new Param(name, -1, "", PV_TEXT, CK_NONE, 0));
    std::string order;
    for (const auto& [name, param] : params) {
        EXPECT_EQ(name, param->name);  // the key is the record's own name
        order += std::string(name) + " ";
    }
    // Capitals sort before small letters, a name before its own extensions, and '_' before 'b', so
    // insertion order and alphabet play no part.
    EXPECT_EQ(order, "Alpha Zeta a a_0 a_1 b ");

    // A second parameter of the same name replaces the first.
    params.add(new Param("a", -1, "second", PV_TEXT, CK_NONE, 0));
    // The count stays at 6. Because a key points into its own record, the replacement has to bring
    // its key along with it.
    EXPECT_EQ(params.size(), 6u);
    EXPECT_STREQ(params.get("a")->value, "second");
    EXPECT_STREQ(params.begin()->first, "Alpha");
    EXPECT_EQ(params.get("A"), nullptr);
    EXPECT_EQ(params.get(nullptr), nullptr);
}

}  // namespace
