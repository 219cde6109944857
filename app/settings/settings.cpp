/*
 * Fills the settings map from a table of rows, taking each text from the registry or else from the
 * row, and answers lookups by key. Lookups made before settings_init or after settings_release
 * find no key and work with an empty text. print_steps and settings_resolution turn texts into
 * point counts and fall back to a fixed count when a text gives no usable one.
 */
#include "app/settings/settings.h"

#include "app/settings/registry_access.h"
#include "app/common/text_utils.h"
#include "geometry/units.h"

#include <cmath>
#include <cstring>

ParamMap settings;

namespace {

struct SettingRow {
    const char* key;
    const char* defaultText;
    int controlId;
    int type;
    int controlKind;
    int flags;
};

const SettingRow settingRows[] = {
    {"PrintBW", "0", 1049, PV_INT, CK_CHECKBOX, 0},
    {"IgnorePageSize", "0", 1077, PV_INT, CK_CHECKBOX, 0},
    {"FullDiamTemplates", "0", 1040, PV_INT, CK_CHECKBOX, 0},
    {"TemplateThickness", "0", 1047, PV_REAL, CK_EDIT, 0},
    {"TemplateThicknessUnits", "in", 1048, PV_TEXT, CK_KEYCOMBO, 0},
    {"LineStyleExternal", "SOLID", 1020, PV_TEXT, CK_KEYCOMBO, 0},
    {"LineStyleInternal", "DASHED", 1021, PV_TEXT, CK_KEYCOMBO, 0},
    {"LineStyleGuidelines", "DOTTED", 1022, PV_TEXT, CK_KEYCOMBO, 0},
    {"LineStyleMeasure", "SOLID", 1024, PV_TEXT, CK_KEYCOMBO, 0},
    {"LineStyleAxis", "SOLID", 1023, PV_TEXT, CK_KEYCOMBO, 0},
    {"Resolution", "Medium", 1043, PV_TEXT, CK_KEYCOMBO, 0},
    {"LineColorExternal", "d010f0", 1001, PV_TEXT, CK_EDIT, 0},
    {"LineColorInternal", "0050e0", 1002, PV_TEXT, CK_EDIT, 0},
    {"LineColorGuidelines", "909030", 1003, PV_TEXT, CK_EDIT, 0},
    {"LineColorMeasure", "207020", 1005, PV_TEXT, CK_EDIT, 0},
    {"LineColorAxis", "000000", 1004, PV_TEXT, CK_EDIT, 0},
    {"LineColorBackground", "000000", 1006, PV_TEXT, CK_EDIT, 0},
    {"MeasureFrom", "none", 1059, PV_TEXT, CK_KEYCOMBO, 0},
    {"MeasureUnits", "in", 1060, PV_TEXT, CK_KEYCOMBO, 0},
    {"MeasureValue", "0", 1061, PV_REAL, CK_EDIT, 0},
    {"Annotate", "0", 1073, PV_INT, CK_CHECKBOX, 0},
    {"LPU", "60", -1, PV_INT, CK_NONE, PF_HIDDEN},
};

// The pointer leads into the Param, not to a copy, so it must not be kept past a clear of the map.
const char* value_of(const char* key)
{
    const Param* p = settings.get(key);
    return p ? p->value : "";
}

}  // namespace

void settings_init()
{
    settings.clear();
    for (const SettingRow& row : settingRows) {
        char text[REG_VALUE_SIZE];
        reg_read("Options", row.key, row.defaultText, text, sizeof text);
        settings.add(new Param(row.key, row.controlId, text, row.type, row.controlKind, row.flags));
    }
    // Not read from the registry, so a run never starts with printing marked as under way; the DXF
    // export sets it to 1 and back.
    settings.add(new Param("DOINGPRINTNOW", -1, "0", PV_INT, CK_NONE, PF_HIDDEN));
}

void settings_release()
{
    settings.clear();
}

const char* settings_text(const char* key)
{
    return value_of(key);
}

int settings_int(const char* key)
{
    return parse_int(value_of(key));
}

int settings_resolution()
{
    struct Level {
        const char* text;
        int points;
    };
    static const Level levels[] = {
        {"Fastest", 25}, {"Fast", 50}, {"Medium", 90}, {"Good Resolution", 120}, {"Best Resolution", 150},
    };
    // Case counts: "fast" matches no level and gives 90, not 50.
    const char* value = value_of("Resolution");
    for (const Level& level : levels)
        if (std::strcmp(value, level.text) == 0)
            return level.points;
    return 90;
}

int print_steps(float length, const char* units)
{
    const float inches = length * units_factor(units ? units : "", "in");
    // Divided as a float, so LPU 50 gives 16.67 per inch and not 16. LPU 60 gives 20: 5 inches
    // make 100 points, half an inch makes 10 and is raised to 20.
    float perInch = static_cast<float>(parse_int(value_of("LPU"))) / 3.0f;
    // 3.1623 is the square root of 10, so the density has no jump at ten inches. With LPU 60, 40
    // inches get about 10 per inch, some 400 points in place of 800.
    if (inches > 10.0f)
        perInch = static_cast<float>(3.1623 * perInch / std::sqrt(inches));
    const float n = inches * perInch;
    // Compared as a float first: NaN and huge products never reach the cast.
    if (!(n >= 20.0f))
        return 20;
    if (n >= static_cast<float>(PRINT_STEPS_MAX))
        return PRINT_STEPS_MAX;
    return static_cast<int>(n);
}
