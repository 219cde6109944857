/*
 * Exercises the global module table, moduleTable with its moduleCount, through registration of the
 * built-in joints and of external test libraries. The tests either register everything or start
 * from a small table made by fill, then load a library by file name and look at the return value,
 * the count and the slots. The entry after the last record must stay null throughout. Since the
 * table is shared, the fixture releases it after each test.
 */
#include "shell/catalog/module_registry.h"

#include "app/common/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// prefix then the number, appended: GCC 12 at -O3 takes "text" + std::string
// for an overlapping copy (a false -Wrestrict).
std::string numbered(const char* prefix, int n)
{
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

// Gives each test a table of its own making. The records fill allocates are handed over to the
// global table, and modules_release empties it again, both before a refill and at the end of a
// test.
class ModuleRegistry : public ::testing::Test {
protected:
    void TearDown() override { modules_release(); }

    // A table of plain records with these classes.
    void fill(const std::vector<std::string>& classes)
    {
        modules_release();
        for (const std::string& c : classes) {
            auto* record = new JointModule;
            copy_field(record->className, sizeof record->className, c.c_str());
            record->state = MODULE_BUILT_IN;
            moduleTable[moduleCount++] = record;
        }
        // The null entry ends the table for code that walks it without the count, so a table of n
        // records needs n + 1 slots.
        moduleTable[moduleCount] = nullptr;
    }
};

TEST_F(ModuleRegistry, BuiltInsInNewJointOrderThenTheLibraries)
{
    struct Row {
        const char* className;
        const char* name;
        const char* menu;
    };
    // The order follows the shown names and not the class names: endcap comes before elbowbranch
    // because it is shown as Dead End Cap. Elbow Side Branch before Elbow Inside Branch is the one
    // pair out of alphabetical order. The ampersand marks the menu's access key.
    const Row rows[] = {
        {"bevel", "Bevel", "&Bevel"},
        {"branch", "Branch", "&Branch"},
        {"conebevel", "Cone Bevel", "&Cone Bevel"},
        {"conebranch", "Cone Branch", "&Cone Branch"},
        {"conemiter", "Cone Miter", "&Cone Miter"},
        {"cross", "Cross", "&Cross"},
        {"endcap", "Dead End Cap", "&Dead End Cap"},
        {"elbowbranch", "Elbow Branch", "&Elbow Branch"},
        {"elbowsidebranch", "Elbow Side Branch", "Elbow &Side Branch"},
        {"elbowinsidebranch", "Elbow Inside Branch", "Elbow &Inside Branch"},
        {"interference", "Interference", "&Interference"},
        {"miter", "Miter", "&Miter"},
        {"miterednode", "Mitered Node", "&Mitered Node"},
        {"node", "Node", "&Node"},
        {"repad", "Reinforcing Pad", "&Reinforcing Pad"},
        {"offset", "Rolling Offset", "&Rolling Offset"},
        {"helix", "Segmented Helix", "Segmented &Helix"},
        {"segturn", "Segmented Turn", "&Segmented Turn"},
        {"union", "Union", "&Union"},
        {"wye", "Wye", "&Wye"},
    };
    modules_register();
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(moduleTable[i], nullptr);
        EXPECT_STREQ(moduleTable[i]->className, rows[i].className) << i;
        EXPECT_STREQ(moduleTable[i]->name, rows[i].name) << i;
        EXPECT_STREQ(moduleTable[i]->menu, rows[i].menu) << i;
        EXPECT_EQ(moduleTable[i]->state, MODULE_BUILT_IN);
    }
    // Slots 12 and 18 are miterednode and union in the list above; a built-in inserted ahead of
    // them shifts these numbers.
    EXPECT_STREQ(moduleTable[12]->dlgname, "DYNAMIC_ASK");
    EXPECT_STREQ(moduleTable[18]->dlgname, "DYNAMIC_ASK");

    // The test libraries in name order: full appends its two variants, the
    // later ones of the same classes take their slots, the num libraries add
    // nothing; the last one that registered wins.
    ASSERT_EQ(moduleCount, 22);
    EXPECT_EQ(moduleTable[22], nullptr);
    EXPECT_STREQ(moduleTable[20]->className, "testjoint");
    EXPECT_STREQ(moduleTable[21]->className, "testjointb");
    EXPECT_STREQ(moduleTable[20]->path, "modules/mod_test_partial.so");
    EXPECT_EQ(moduleTable[20]->state, MODULE_NOT_LOADED);
    EXPECT_NE(moduleTable[20]->thumbnail, nullptr);  // read while the library was loaded
    // The lookup returns the table's own record, not an equal one, hence the pointer comparison.
    EXPECT_EQ(module_by_class("wye"), moduleTable[19]);
    EXPECT_EQ(module_by_class("nosuch"), nullptr);
}

// A library's class that is already in the table replaces the record in place, and only classes
// that were appended count in the return value.
TEST_F(ModuleRegistry, VariantOfAKnownClassTakesItsSlot)
{
    fill({"miter", "testjoint", "wye"});
    // The library offers testjoint and testjointb. The first takes slot 1, the second is appended
    // as slot 3, so the call returns 1 and the count goes from 3 to 4.
    EXPECT_EQ(modules_loadexternal("mod_test_full.so"), 1);
    ASSERT_EQ(moduleCount, 4);
    EXPECT_STREQ(moduleTable[1]->className, "testjoint");
    EXPECT_STREQ(moduleTable[1]->path, "modules/mod_test_full.so");
    EXPECT_STREQ(moduleTable[3]->className, "testjointb");
    EXPECT_EQ(moduleTable[4], nullptr);

    // With both classes known nothing is appended and the result is 0. The names below still prove
    // the replacement, because fill sets only the class and the state.
    fill({"testjointb", "testjoint"});
    EXPECT_EQ(modules_loadexternal("mod_test_full.so"), 0);
    EXPECT_EQ(moduleCount, 2);
    EXPECT_STREQ(moduleTable[0]->name, "Test Joint B");
    EXPECT_STREQ(moduleTable[1]->name, "Test Joint");
}

// The table holds 49 records at most, plus the closing null. Starting from 48, a library with two
// classes gets its first one in and loses the second, so it returns 1; after that a further
// library adds nothing.
TEST_F(ModuleRegistry, FullTableTakesOnlyWhatFits)
{
    std::vector<std::string> classes;
    for (int i = 0; i < 48; ++i)
        classes.push_back(numbered("c", i));
    fill(classes);
    EXPECT_EQ(modules_loadexternal("mod_test_full.so"), 1);
    EXPECT_EQ(moduleCount, 49);
    EXPECT_STREQ(moduleTable[48]->className, "testjoint");
    EXPECT_EQ(moduleTable[49], nullptr);
    EXPECT_EQ(modules_loadexternal("mod_test_nodlg.so"), 0);
    EXPECT_EQ(moduleCount, 49);
}

TEST_F(ModuleRegistry, NamesAndCountsThatRegisterNothing)
{
    fill({"bevel"});
    // The file that loads as mod_test_full.so in the other tests is refused here with another
    // suffix, a version after the suffix, or any folder in front, even its own. The rest are an
    // empty base name, libraries whose reported number is unusable, and a file that does not
    // exist.
    for (const char* name : {"mod_test_full.SO", "mod_test_full.so.1", ".so", "../modules/mod_test_full.so",
                             "modules/mod_test_full.so", "mod_test_num_zero.so", "mod_test_num_negative.so",
                             "mod_test_num_word.so", "mod_missing.so"})
        EXPECT_EQ(modules_loadexternal(name), 0) << name;
    EXPECT_EQ(moduleCount, 1);
    EXPECT_EQ(moduleTable[1], nullptr);
}

}  // namespace
