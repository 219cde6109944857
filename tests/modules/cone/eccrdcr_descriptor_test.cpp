// The eccentric reducer's descriptor and parameters, and that nothing of the
// program offers it: no module row, no New Joint item, and a file of its
// class opens only where a test has registered the module.
#include "eccrdcr_fixture.h"

#include <cstring>
#include <iterator>
#include <fstream>
#include <string>

#include "shell/catalog/builtin_modules.h"
#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "platform/testing/shell_driving.h"

namespace {

// An unknown key or variant is answered with an empty string, not a null pointer, which
// EXPECT_STREQ would tell apart. Keys are case sensitive, so "Name" finds nothing although "name"
// does. The count "num" is answered for variant 1 too, though that variant has no name.
TEST(EccrdcrDescriptor, AnswersItsKeysForTheOneVariant)
{
    struct Case {
        int variant;
        const char* key;
        const char* answer;
    } cases[] = {
        {0, "num", "1"},
        {0, "name", "Eccentric Reducer"},
        {0, "class", "eccrdcr"},
        {0, "category", "sheet"},
        {0, "menu", "&Eccentric Reducer"},
        {0, "description", "a templage for an eccentric reducer"},
        {0, "version", "1.0"},
        {0, "thumb", "167"},
        {0, "dlgname", "IDD_DLG_ECCRDCR"},
        {0, "hasscroll", ""},
        {0, "Name", ""},
        {1, "num", "1"},
        {1, "name", ""},
        {7, "class", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(eccrdcr_info(c.variant, c.key), c.answer) << c.variant << " " << c.key;
    // The host keeps the answer: it outlives further calls.
    const char* thumb = eccrdcr_info(0, "thumb");
    for (const char* key : {"name", "menu", "num", "thumb"})
        eccrdcr_info(0, key);
    EXPECT_STREQ(thumb, "167");
    EXPECT_EQ(eccrdcr_getdlg(nullptr, "eccrdcr", 0, 1), 1);
}

using EccrdcrDefaults = EccrdcrTest;

TEST_F(EccrdcrDefaults, ANewReducerStartsFromTheDefaultsAndSavesItsClass)
{
    EXPECT_STREQ(joint->moduleClass(), "eccrdcr");
    struct Case {
        const char *name, *value;
        int type;
    } cases[] = {
        {"JointName", "Eccentric Reducer", PV_TEXT}, {"MainOD", "3", PV_REAL},  {"MainOD2", "5", PV_REAL},
        {"MainThick", "0.5", PV_REAL},              {"Run", "6", PV_REAL},     {"Set", "4", PV_REAL},
        {"Roll", "3", PV_REAL},                     {"NumberOfBreaks", "0", PV_INT}, {"Units", "in", PV_TEXT},
    };
    for (const Case& c : cases) {
        const Param* p = joint->param(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_STREQ(p->value, c.value) << c.name;
        EXPECT_EQ(p->type, c.type) << c.name;
        EXPECT_EQ(p->flags & PF_HIDDEN, 0) << c.name;
    }
    // Nine parameters and no more: the computed MainID and zero must not be stored, or they would
    // be saved with the joint.
    EXPECT_EQ(joint->paramMap.size(), std::size(cases));
    EXPECT_NE(joint->toXml().find("<joint class=\"eccrdcr\" version=\"1.0\">"), std::string::npos);
}

using EccrdcrRegistration = ModuleTest;

// This test runs on the plain ModuleTest fixture, since the module must be absent from the table
// for the file below to be refused.
TEST_F(EccrdcrRegistration, NoRowMenuOrFileOffersTheModule)
{
    const BuiltinModuleRow* rows = builtin_module_rows();
    // Rows are compared by the address of their info function, so a row would be found whatever
    // name it carried.
    for (int i = 0; i < BUILTIN_MODULE_COUNT; ++i)
        EXPECT_NE(rows[i].info, &eccrdcr_info) << i;
    for (int i = 0; i < moduleCount; ++i)
        EXPECT_STRNE(moduleTable[i]->className, "eccrdcr") << i;
    tubrix_test::openMenuBarPopup(frameWindow, 0);
    const std::vector<tubrix_test::ShownMenuItem> items = tubrix_test::openSubmenu(frameWindow, 0);
    // An empty submenu would let the loop below pass without checking anything.
    ASSERT_FALSE(items.empty());
    for (const tubrix_test::ShownMenuItem& item : items)
        EXPECT_EQ(item.text.find("Eccentric"), std::string::npos) << item.text;

    AppTempFolder folder;
    const std::string path = folder / "reducer.kxj";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the file is opened. The document is well formed and holds one joint, which
    // leaves the class as the reason for the refusal.
    std::ofstream(path) << "<tubrix version=\"1.0\" numjoints=\"1\">\n<joint class=\"eccrdcr\" version=\"1.0\">"
                           "<Run>7</Run></joint>\n</tubrix>\n";
    JointWindow* opened = nullptr;
    EXPECT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_UNKNOWN_CLASS);
    // A refused file must leave neither a window in the caller's pointer nor a half-made joint in
    // the list.
    EXPECT_EQ(opened, nullptr);
    EXPECT_TRUE(joints.empty());
}

}  // namespace
