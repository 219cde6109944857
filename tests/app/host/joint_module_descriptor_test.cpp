// Records of built-in modules: descriptor fields, the calling rule, and the
// dialog a module asks for.
#include "app/host/joint_module.h"
#include "app/host/module_messages.h"
#include "app/params/param_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// 70 characters are more than the name field keeps; the width test expects 59 of them to survive.
std::string longName(70, 'N');
// The cut is expected exactly after the 29th v, so a copy that kept one byte too many would show
// the X.
std::string longVersion = std::string(29, 'v') + "XYZ";
// The string is 400 bytes long, and bytes 399 and 400 are the two halves of one character. Cutting
// between them would leave the lead byte 0xC3 alone, so both have to go and 398 bytes remain.
std::string longDescription = std::string(398, 'd') + "\xC3\xA9";  // a two-byte character at the cut

// The answers point into namespace-level strings, so they stay valid after the call returns. The
// category key is not handled here and gets the null answer, which the record has to turn into an
// empty field.
const char* longInfo(int, const char* key)
{
    if (std::strcmp(key, "name") == 0)
        return longName.c_str();
    if (std::strcmp(key, "class") == 0)
        return "";
    if (std::strcmp(key, "version") == 0)
        return longVersion.c_str();
    if (std::strcmp(key, "description") == 0)
        return longDescription.c_str();
    if (std::strcmp(key, "dlgname") == 0)
        return "IDD_LONG";
    return nullptr;  // a careless module: treated as ""
}

// Counts calls across tests, so a test sets it to zero just before the call it measures.
int procCalls = 0;
// Answers the view tabs query by writing through lParam, which must therefore be the address of an
// int. The 7 is what the test expects for prompt, templates and 3D together.
INT_PTR countingProc(JointWindow*, HWND, UINT message, WPARAM, LPARAM lParam)
{
    ++procCalls;
    if (message == WM_USER_GET_VIEWTABS)
        *reinterpret_cast<int*>(lParam) = 7;
    return 0;
}
// Stores the class key as the parameter's value, which lets a test read back which key the record
// passed. The new Param is handed to the map and not deleted here.
int addOneParam(ParamMap* params, const char* classKey)
{
    Param* units = new Param;
    std::strcpy(units->name, "Units");
    std::strcpy(units->value, classKey);
    params->add(units);
    return 0;
}
// Returns 3 rather than 0, so a result that really came from this function differs from the 0 a
// caller gets when nothing could be called.
int noPoint(JointWindow*, CutPoint*, float, float, float, int, int, unsigned) { return 3; }
int noMap(JointWindow*, const CutPoint*, CutPoint*, int) { return 0; }
int genPathCount = 0;
int countGenPath(JointWindow*, int, int, int, int) { return ++genPathCount; }
int no3D(JointWindow*, CutPoint*, int, float, float, float) { return 0; }
int noMapTo3D(JointWindow*, CutPoint*, const CutPoint*, int, float, float, unsigned) { return 0; }

// Set before builtIn runs, because the record takes its dialog name from the info function during
// init.
std::string askedDlgname;
const char* askInfo(int, const char* key)
{
    if (std::strcmp(key, "dlgname") == 0)
        return askedDlgname.c_str();
    if (std::strcmp(key, "class") == 0)
        return "asker";
    return "";
}

int dlgSize = 0;
int lastNumber = 0;
// Follows a two-step rule: a null buffer only asks for the size, and a real buffer is filled. Both
// steps return dlgSize, and both record the number so a test can see that it was passed through.
int writingGetDlg(void* buffer, const char*, int, int number)
{
    lastNumber = number;
    if (!buffer)
        return dlgSize;
    // This branch ignores dlgSize and writes no terminator, so the caller must bring at least 200
    // bytes and end the text itself.
    if (askedDlgname == "STATIC_ASK")
        std::memset(buffer, 'R', 200);  // far beyond the 111 characters a name may have
    else
        std::memset(buffer, 0x5A, static_cast<std::size_t>(dlgSize));
    return dlgSize;
}

// Both the instance and the path are null while an info function is given; that combination is
// what makes the record built-in. The one entry point a test may leave out is getDlg.
JointModule builtIn(ModuleInfoFn info, ModuleGetDlgFn getDlg = nullptr)
{
    JointModule module;
    module.init(nullptr, nullptr, info, 0, countingProc, addOneParam, getDlg, noPoint, no3D, noMap,
                countGenPath, noMapTo3D);
    return module;
}

TEST(JointModuleDescriptor, FieldsAreCutToWidthAndTerminated)
{
    JointModule module = builtIn(longInfo);
    EXPECT_EQ(module.state, MODULE_BUILT_IN);
    EXPECT_EQ(std::string(module.name), std::string(59, 'N'));
    EXPECT_EQ(std::string(module.version), std::string(29, 'v'));
    EXPECT_STREQ(module.dlgname, "IDD_LONG");  // the field after version is its own
    EXPECT_EQ(std::string(module.description), std::string(398, 'd'));  // no half character
    EXPECT_STREQ(module.className, "");
    EXPECT_STREQ(module.category, "");
    EXPECT_STREQ(module.path, "");
    EXPECT_EQ(module.thumbnail, nullptr);
}

// The path is passed but must not be kept: without an info function init fills in nothing, and the
// state shows it.
TEST(JointModuleDescriptor, WithoutInfoTheRecordStaysEmpty)
{
    JointModule module;
    module.init(nullptr, "modules/mod_x.so", nullptr, 0, countingProc, addOneParam, nullptr, noPoint, no3D,
                noMap, countGenPath, noMapTo3D);
    EXPECT_EQ(module.state, MODULE_EMPTY);
    EXPECT_STREQ(module.path, "");
    EXPECT_EQ(module.instance, nullptr);
}

// For a built-in record a null result from load does not mean failure. The entry points given to
// init remain usable before and after load and unload.
TEST(JointModuleDescriptor, BuiltInIsCalledDirectlyAndNeverLoaded)
{
    JointModule module = builtIn(longInfo);
    EXPECT_EQ(module.load(), nullptr);
    EXPECT_EQ(module.state, MODULE_BUILT_IN);

    int tabs = 0;
    procCalls = 0;
    module.proc(nullptr, nullptr, WM_USER_GET_VIEWTABS, 0, reinterpret_cast<LPARAM>(&tabs));
    EXPECT_EQ(procCalls, 1);
    EXPECT_EQ(tabs, VT_PROMPT | VT_TEMPLATES | VT_3D);
    EXPECT_EQ(module.doPoint(nullptr, nullptr, 1, 1, 0, 0, 0, 0), 3);
    genPathCount = 0;
    EXPECT_EQ(module.genPath(nullptr, 5, 0, 1, 0), 1);

    ParamMap params;
    EXPECT_EQ(module.getGui(&params), 0);
    ASSERT_NE(params.get("Units"), nullptr);
    EXPECT_STREQ(params.get("Units")->value, "");  // the (empty) class key was passed
    EXPECT_EQ(module.unload(), 0);
    EXPECT_EQ(module.state, MODULE_BUILT_IN);  // unload only concerns libraries
}

TEST(JointModuleDialog, ResourceNameIsTheDlgnameItself)
{
    askedDlgname = "IDD_MITER";
    JointModule module = builtIn(askInfo, writingGetDlg);
    lastNumber = 0;
    ModuleDialogSource source = module.dialogSource(1);
    EXPECT_EQ(source.kind, ModuleDialogSource::RESOURCE);
    EXPECT_EQ(source.resourceName, "IDD_MITER");
    // A call to writingGetDlg would have changed this 0 to 1, the number given to dialogSource.
    EXPECT_EQ(lastNumber, 0);  // GetDlg is not asked
}

TEST(JointModuleDialog, StaticAskNameIsCutAt111Characters)
{
    askedDlgname = "STATIC_ASK";
    JointModule module = builtIn(askInfo, writingGetDlg);
    ModuleDialogSource source = module.dialogSource(3);
    EXPECT_EQ(lastNumber, 3);
    EXPECT_EQ(source.kind, ModuleDialogSource::RESOURCE);
    // Of the 200 bytes written without a terminator, the first 111 become the name.
    EXPECT_EQ(source.resourceName, std::string(111, 'R'));
}

TEST(JointModuleDialog, DynamicAskTemplateOfTheModulesSize)
{
    askedDlgname = "DYNAMIC_ASK";
    JointModule module = builtIn(askInfo, writingGetDlg);
    dlgSize = 24;
    ModuleDialogSource source = module.dialogSource(1);
    ASSERT_EQ(source.kind, ModuleDialogSource::TEMPLATE);
    ASSERT_EQ(source.size, 24);
    // The first and the last of the 24 bytes are checked, to show that the whole template was
    // filled.
    EXPECT_EQ(source.bytes[0], 0x5A);
    EXPECT_EQ(source.bytes[23], 0x5A);

    // The same record is used again with a new size, since the size is asked for on each call.
    // Zero and negative sizes both count as no dialog.
    for (int size : {0, -8}) {
        dlgSize = size;
        EXPECT_EQ(module.dialogSource(1).kind, ModuleDialogSource::NONE) << size;
    }
}

TEST(JointModuleDialog, AskingWithoutGetDlgGivesNoDialog)
{
    for (const char* keyword : {"DYNAMIC_ASK", "STATIC_ASK"}) {
        askedDlgname = keyword;
        JointModule module = builtIn(askInfo, nullptr);
        EXPECT_EQ(module.dialogSource(1).kind, ModuleDialogSource::NONE) << keyword;
    }
    // In lower case the text is no keyword but an ordinary resource name, and that needs no
    // GetDlg.
    askedDlgname = "dynamic_ask";  // keywords are case-sensitive
    JointModule module = builtIn(askInfo, nullptr);
    EXPECT_EQ(module.dialogSource(1).kind, ModuleDialogSource::RESOURCE);
}

}  // namespace
