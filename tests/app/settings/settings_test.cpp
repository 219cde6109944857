/*
 * Checks the settings map from its defaults to the values derived from it. settings_init fills the
 * map from the registry, so values written there count only after another call; the later tests
 * change entries in the map directly and then ask for the resolution points, plain reads or print
 * steps.
 */
#include "app/settings/settings.h"

#include "app/settings/registry_access.h"
#include "platform/testing/registry_capture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace harness = tubrix_test;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is emptied before settings_init reads it; values left there would otherwise
        // replace the defaults.
        harness::useMemoryRegistry();
        settings_init();
    }
    void TearDown() override
    {
        settings_release();
        harness::useMemoryRegistry();
    }
    void set(const char* key, const char* value) { settings.get(key)->set(value); }
};

TEST_F(Settings, EmptyRegistryGivesEveryDefault)
{
    struct Row {
        const char* key;
        const char* value;
        int control;
        int type;
        int kind;
    };
    // The rows stand in the map's order, compared byte by byte, so capitals come before small
    // letters: LPU precedes LineColorAxis because P sorts before i.
    const std::vector<Row> rows = {
        {"Annotate", "0", 1073, PV_INT, CK_CHECKBOX},
        {"DOINGPRINTNOW", "0", -1, PV_INT, CK_NONE},
        {"FullDiamTemplates", "0", 1040, PV_INT, CK_CHECKBOX},
        {"IgnorePageSize", "0", 1077, PV_INT, CK_CHECKBOX},
        {"LPU", "60", -1, PV_INT, CK_NONE},
        {"LineColorAxis", "000000", 1004, PV_TEXT, CK_EDIT},
        {"LineColorBackground", "000000", 1006, PV_TEXT, CK_EDIT},
        {"LineColorExternal", "d010f0", 1001, PV_TEXT, CK_EDIT},
        {"LineColorGuidelines", "909030", 1003, PV_TEXT, CK_EDIT},
        {"LineColorInternal", "0050e0", 1002, PV_TEXT, CK_EDIT},
        {"LineColorMeasure", "207020", 1005, PV_TEXT, CK_EDIT},
        {"LineStyleAxis", "SOLID", 1023, PV_TEXT, CK_KEYCOMBO},
        {"LineStyleExternal", "SOLID", 1020, PV_TEXT, CK_KEYCOMBO},
        {"LineStyleGuidelines", "DOTTED", 1022, PV_TEXT, CK_KEYCOMBO},
        {"LineStyleInternal", "DASHED", 1021, PV_TEXT, CK_KEYCOMBO},
        {"LineStyleMeasure", "SOLID", 1024, PV_TEXT, CK_KEYCOMBO},
        {"MeasureFrom", "none", 1059, PV_TEXT, CK_KEYCOMBO},
        {"MeasureUnits", "in", 1060, PV_TEXT, CK_KEYCOMBO},
        {"MeasureValue", "0", 1061, PV_REAL, CK_EDIT},
        {"PrintBW", "0", 1049, PV_INT, CK_CHECKBOX},
        {"Resolution", "Medium", 1043, PV_TEXT, CK_KEYCOMBO},
        {"TemplateThickness", "0", 1047, PV_REAL, CK_EDIT},
        {"TemplateThicknessUnits", "in", 1048, PV_TEXT, CK_KEYCOMBO},
    };
    // Stops the test on a differing count, since the loop below indexes rows once for each entry
    // of the map.
    ASSERT_EQ(settings.size(), rows.size());
    size_t i = 0;
    for (const auto& [key, p] : settings) {  // byte order of the keys
        const Row& row = rows[i++];
        EXPECT_STREQ(key, row.key);
        EXPECT_STREQ(p->value, row.value) << row.key;
        EXPECT_STREQ(p->original, row.value) << row.key;
        EXPECT_EQ(p->controlId, row.control) << row.key;
        EXPECT_EQ(p->type, row.type) << row.key;
        EXPECT_EQ(p->controlKind, row.kind) << row.key;
        EXPECT_EQ(p->changed, 0) << row.key;
        EXPECT_EQ(p->dirty, 1) << row.key;
        EXPECT_EQ(p->hwndDialog, nullptr);
        // A setting without a dialog control has the id -1, and only such a setting carries the
        // hidden flag.
        const bool hidden = row.control == -1;
        EXPECT_EQ(p->flags, hidden ? PF_HIDDEN : 0) << row.key;
    }
}

TEST_F(Settings, RegistryValuesBecomeValueAndOriginal)
{
    reg_write("Options", "Resolution", "Fast");
    reg_write("Options", "LPU", "90");
    reg_write("Options", "DOINGPRINTNOW", "1");
    // Loads again over the filled map; entries are not doubled, so the count stays 23.
    settings_init();
    EXPECT_STREQ(settings.get("Resolution")->value, "Fast");
    EXPECT_STREQ(settings.get("Resolution")->original, "Fast");
    EXPECT_STREQ(settings.get("LPU")->value, "90");
    EXPECT_STREQ(settings.get("DOINGPRINTNOW")->value, "0");  // never read
    EXPECT_EQ(settings.get("NoSuchSetting"), nullptr);
    EXPECT_EQ(settings.size(), 23u);
}

TEST_F(Settings, ResolutionMatchesExactText)
{
    // The last four texts miss by case, an extra word, being empty or a trailing blank, and fall
    // to 90, the same points as Medium.
    const std::pair<const char*, int> cases[] = {
        {"Fastest", 25}, {"Fast", 50}, {"Medium", 90}, {"Good Resolution", 120}, {"Best Resolution", 150},
        {"fast", 90},    {"Way Fast", 90}, {"", 90},   {"Best Resolution ", 90},
    };
    for (const auto& [text, points] : cases) {
        set("Resolution", text);
        EXPECT_EQ(settings_resolution(), points) << text;
    }
}

TEST_F(Settings, TextAndIntegerReadsOfAKeyTheMapDoesNotHold)
{
    set("IgnorePageSize", "1");
    EXPECT_EQ(settings_int("IgnorePageSize"), 1);
    EXPECT_STREQ(settings_text("IgnorePageSize"), "1");
    // The map's get returns null for this key; the two readers turn that into 0 and an empty text.
    EXPECT_EQ(settings_int("NoSuchSetting"), 0);
    EXPECT_STREQ(settings_text("NoSuchSetting"), "");
}

TEST_F(Settings, PrintStepsFollowTheDensity)
{
    struct Case {
        const char* lpu;
        float length;
        const char* units;
        int steps;
    };
    // At LPU 60 a length of 10 inches takes 200 steps, and beyond it the count grows with the
    // square root: 100 inches give 200 * sqrt(10) = 632.4, cut to 632. 1000 mm are 39.37 inches
    // and give 396.8, cut to 396. Half the density halves the count. Very short lengths and a
    // density that is zero, negative or no number end at the least count, 20.
    const Case cases[] = {
        {"60", 10.0f, "in", 200},   {"60", 40.0f, "in", 400},   {"60", 100.0f, "in", 632},
        {"60", 0.5f, "in", 20},     {"60", 1.0f, "in", 20},     {"60", 254.0f, "mm", 200},
        {"60", 1000.0f, "mm", 396}, {"30", 40.0f, "in", 200},   {"0", 100.0f, "in", 20},
        {"-60", 100.0f, "in", 20},  {"lots", 100.0f, "in", 20},
    };
    for (const Case& c : cases) {
        set("LPU", c.lpu);
        EXPECT_EQ(print_steps(c.length, c.units), c.steps) << c.lpu << " " << c.length << c.units;
    }
}

TEST_F(Settings, OutsideDensityCannotMakeHugeLines)
{
    set("LPU", "2000000000");
    EXPECT_EQ(print_steps(100.0f, "in"), PRINT_STEPS_MAX);
    set("LPU", "60");
    EXPECT_EQ(print_steps(1e30f, "in"), PRINT_STEPS_MAX);
    // NaN fails every ordered comparison, so a plain upper limit would let it through; it ends at
    // the minimum.
    EXPECT_EQ(print_steps(std::nanf(""), "in"), 20);
}

}  // namespace
