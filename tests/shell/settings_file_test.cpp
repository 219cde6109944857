// Settings files: what is written (order, line ends, header, hidden settings
// left out) and what a file may change when it is read back.
#include "shell/settings_file.h"

#include "app/files/app_temp_folder.h"
#include "app/settings/settings.h"
#include "shell/startup.h"
#include "platform/testing/registry_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Each test starts from a fresh memory registry and newly initialised settings, then writes or
// reads a file in a temporary folder and checks both the return code and the resulting values. The
// fixture's helpers work on the program-wide settings object, so a value set through one of them
// is what settings_write puts out and what settings_read may replace. Tests that read more than
// once call settings_init between readings, because otherwise a value from one file would still be
// there for the next check.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        tubrix_test::useMemoryRegistry();
        settings_init();
        // The root line expected by the first test carries this same text in its settings
        // attribute.
        std::strcpy(productCode, "TUBRIX");  // as start-up fills it
    }
    void TearDown() override
    {
        settings_release();
        tubrix_test::useMemoryRegistry();
    }
    // Binary mode keeps the line ends exactly as the test spells them. The unnamed stream closes
    // at the end of its statement, so the text is on disk before the path is returned.
    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Reads in binary so that a comparison sees each \r\n as written. A file that cannot be opened
    // gives an empty string.
    static std::string slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Returning a std::string gives the test its own copy, which a later settings_init cannot
    // change.
    static std::string value(const char* key) { return settings_text(key); }
    // The key must exist: get returns null for an unknown one, as the NoSuchSetting check below
    // shows.
    static void set(const char* key, const char* text) { settings.get(key)->set(text); }

    AppTempFolder folder;
};

// The 21 keys in the order in which the first test expects them in the file. The round trip uses
// the positions, with index 20 being TemplateThicknessUnits, so a new key means changing its loop
// bounds too.
const char* const userKeys[] = {
    "Annotate",          "FullDiamTemplates",   "IgnorePageSize",      "LineColorAxis",
    "LineColorBackground", "LineColorExternal", "LineColorGuidelines", "LineColorInternal",
    "LineColorMeasure",  "LineStyleAxis",       "LineStyleExternal",   "LineStyleGuidelines",
    "LineStyleInternal", "LineStyleMeasure",    "MeasureFrom",         "MeasureUnits",
    "MeasureValue",      "PrintBW",             "Resolution",          "TemplateThickness",
    "TemplateThicknessUnits",
};

TEST_F(SettingsFile, DefaultsAreWrittenLineByLineInKeyOrderWithoutHiddenSettings)
{
    const std::string path = folder / "defaults.kxs";
    ASSERT_EQ(settings_write(path.c_str()), 0);
    // The whole file is compared as one string, so an extra key such as LPU, a changed order or a
    // bare \n fails the test just as a wrong value does.
    const std::string expected =
        "<tubrix version=\"1.0\" settings=\"TUBRIX\">\r\n"
        "<settings>\r\n"
        "  <Annotate>0</Annotate>\r\n"
        "  <FullDiamTemplates>0</FullDiamTemplates>\r\n"
        "  <IgnorePageSize>0</IgnorePageSize>\r\n"
        "  <LineColorAxis>000000</LineColorAxis>\r\n"
        "  <LineColorBackground>000000</LineColorBackground>\r\n"
        "  <LineColorExternal>d010f0</LineColorExternal>\r\n"
        "  <LineColorGuidelines>909030</LineColorGuidelines>\r\n"
        "  <LineColorInternal>0050e0</LineColorInternal>\r\n"
        "  <LineColorMeasure>207020</LineColorMeasure>\r\n"
        "  <LineStyleAxis>SOLID</LineStyleAxis>\r\n"
        "  <LineStyleExternal>SOLID</LineStyleExternal>\r\n"
        "  <LineStyleGuidelines>DOTTED</LineStyleGuidelines>\r\n"
        "  <LineStyleInternal>DASHED</LineStyleInternal>\r\n"
        "  <LineStyleMeasure>SOLID</LineStyleMeasure>\r\n"
        "  <MeasureFrom>none</MeasureFrom>\r\n"
        "  <MeasureUnits>in</MeasureUnits>\r\n"
        "  <MeasureValue>0</MeasureValue>\r\n"
        "  <PrintBW>0</PrintBW>\r\n"
        "  <Resolution>Medium</Resolution>\r\n"
        "  <TemplateThickness>0</TemplateThickness>\r\n"
        "  <TemplateThicknessUnits>in</TemplateThicknessUnits>\r\n"
        "</settings>\r\n"
        "</tubrix>\r\n";
    EXPECT_EQ(slurp(path), expected);
}

TEST_F(SettingsFile, WrittenFileReadBackRestoresEveryUserSetting)
{
    // Distinct values for all 21, then the factory values back before reading.
    std::vector<std::string> chosen;
    // Gives v0 to v20, so that a value read back under a neighbouring key would show.
    for (int i = 0; i < 21; ++i) {
        chosen.emplace_back(1, 'v');  // appended: "v" + std::string trips GCC 12's -Wrestrict at -O3
        chosen.back() += std::to_string(i);
        set(userKeys[i], chosen.back().c_str());
    }
    set("TemplateThicknessUnits", "mm");
    chosen[20] = "mm";
    // What the settings hold after conversion becomes the expected value, in place of the text
    // that was passed in.
    for (int i = 0; i < 21; ++i)
        chosen[i] = value(userKeys[i]);  // PV_INT and PV_REAL keep their own forms
    const std::string path = folder / "mine.kxs";
    ASSERT_EQ(settings_write(path.c_str()), 0);

    // Without the return to factory values, a reader that did nothing would still pass the
    // comparison. The next check proves the reset took place: the units are "in" again, not "mm".
    settings_init();
    ASSERT_EQ(value("TemplateThicknessUnits"), "in");
    ASSERT_EQ(settings_read(path.c_str()), 0);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(value(userKeys[i]), chosen[i]) << userKeys[i];
}

// The root name must match in full and in case: "Tubrix" and "tubrixx" are both refused with 2. A
// refused file leaves Resolution at its default, Medium.
TEST_F(SettingsFile, RootNameDecidesWhetherTheFileIsRead)
{
    struct Case {
        const char* root;
        int result;
        const char* resolution;
    };
    const Case cases[] = {
        {"tubrix", 0, "Fast"},
        {"korvadex", 0, "Fast"},
        {"Tubrix", 2, "Medium"},
        {"tubrixx", 2, "Medium"},
        {"settings", 2, "Medium"},
    };
    for (const Case& c : cases) {
        // Resets Resolution to Medium for each case. Otherwise the Fast taken from "korvadex"
        // would still stand when "Tubrix" is refused.
        settings_init();
        const std::string path = write("root.kxs", std::string("<") + c.root +
                                                       " version=\"1.0\">\n<settings>\n  <Resolution>Fast</Resolution>\n"
                                                       "</settings>\n</" + c.root + ">\n");
        EXPECT_EQ(settings_read(path.c_str()), c.result) << c.root;
        EXPECT_EQ(value("Resolution"), c.resolution) << c.root;
    }
    settings_init();
    // A file that is not there gives 1, which keeps it apart from the 2 of a file with the wrong
    // root.
    EXPECT_EQ(settings_read((folder / "missing.kxs").c_str()), 1);
    EXPECT_EQ(value("Resolution"), "Medium");
}

TEST_F(SettingsFile, OnlyTheFirstThreeRootChildrenAreLookedAt)
{
    // The unknown element uses up one of the three places. The first two settings blocks are
    // therefore children two and three and both apply, while the third block is child four and
    // IgnorePageSize keeps its 0.
    const std::string path = write("four.kxs",
                                   "<tubrix version=\"1.0\" settings=\"TUBRIX\">\n"
                                   "<other></other>\n"
                                   "<settings>\n  <PrintBW>1</PrintBW>\n</settings>\n"
                                   "<settings>\n  <Annotate>1</Annotate>\n</settings>\n"
                                   "<settings>\n  <IgnorePageSize>1</IgnorePageSize>\n</settings>\n"
                                   "</tubrix>\n");
    ASSERT_EQ(settings_read(path.c_str()), 0);
    EXPECT_EQ(value("PrintBW"), "1");
    EXPECT_EQ(value("Annotate"), "1");
    EXPECT_EQ(value("IgnorePageSize"), "0");
}

TEST_F(SettingsFile, HiddenPointDensityIsTakenButUnknownKeysAndPrintStateAreNot)
{
    const std::string path = write("hidden.kxs",
                                   "<tubrix version=\"1.0\">\r\n<settings>\r\n"
                                   "  <LPU>120</LPU>\r\n"
                                   "  <NoSuchSetting>5</NoSuchSetting>\r\n"
                                   "  <DOINGPRINTNOW>1</DOINGPRINTNOW>\r\n"
                                   "  <LineColorExternal>FF00aa</LineColorExternal>\r\n"
                                   "</settings>\r\n</tubrix>\r\n");
    // Taken before reading, so that the later comparison shows the unknown key added no entry.
    const size_t before = settings.size();
    ASSERT_EQ(settings_read(path.c_str()), 0);
    EXPECT_EQ(value("LPU"), "120");
    EXPECT_EQ(value("DOINGPRINTNOW"), "0");
    // The colour keeps the mixed case of the file; it is not brought to the lower case of the
    // defaults.
    EXPECT_EQ(value("LineColorExternal"), "FF00aa");
    EXPECT_EQ(settings.size(), before);
    EXPECT_EQ(settings.get("NoSuchSetting"), nullptr);
}

TEST_F(SettingsFile, WriteThatCannotBeMadeReportsOne)
{
    EXPECT_EQ(settings_write((folder / "no-such-folder/new.kxs").c_str()), 1);
    // A folder in the way is not replaced by the file.
    const std::string sub = folder / "taken.kxs";
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    // A file inside makes the folder non-empty, and reading it back afterwards shows that the
    // failed write left the contents alone.
    write("taken.kxs/inside", "kept");
    EXPECT_EQ(settings_write(sub.c_str()), 1);
    EXPECT_EQ(slurp(sub + "/inside"), "kept");
}

}  // namespace
