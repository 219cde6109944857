/*
 * Joint and project files are exercised end to end: a test writes or saves bytes in a temporary
 * folder, opens them, and checks the return code, the shared list of open joints, the file on disk
 * and the first recent-files entry. The fixture appends its own module records to the module
 * table, so a class name in a file can be matched to a record and that record's parameter list.
 * Dialogs are answered by a ModalScript, whose answers have to be queued before the call that
 * raises the dialog. Because joints live in a shared list, the fixture empties it before the base
 * class tears down.
 */
#include "app/joint/joint_fixture.h"

#include "shell/child_window.h"
#include "app/common/frame_windows.h"
#include "app/common/text_utils.h"
#include "app/joint/joint_create.h"
#include "app/files/doc_text.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "shell/catalog/module_registry.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "app_temp_folder.h"
#include "disk_faults.h"
#include "platform/testing/modal_script.h"
#include "support/thread_cpu_time.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Modules of these tests: "miter" (the worked example of the format) and
// "refjoint", whose joints may refer to another joint by name through their
// "Uses" parameter.
const char* files_module_info(int variant, const char* key)
{
    // The two arrays run in parallel and are indexed directly by the variant given to add_module,
    // so a variant must be 0, 1 or 2, and a further entry has to be matched in both arrays and in
    // the "num" answer. Variants 1 and 2 share a class, so a lookup by class name has two records
    // to choose from.
    static const char* const classes[] = {"miter", "refjoint", "refjoint"};
    static const char* const versions[] = {"1.0", "2.0", "2.1"};
    if (std::strcmp(key, "num") == 0)
        return "3";
    if (std::strcmp(key, "class") == 0)
        return classes[variant];
    if (std::strcmp(key, "version") == 0)
        return versions[variant];
    if (std::strcmp(key, "name") == 0)
        return "File Test Joint";
    if (std::strcmp(key, "dlgname") == 0)
        return "IDD_TEST_JOINT";
    // An unknown key gets an empty string rather than null, so the result can be compared or
    // copied without a check.
    return "";
}

// Answers whether a joint refers to a given name. wParam carries the address of an int for the
// result and lParam the name asked about: a joint whose "Uses" is "B" stores 1 for "B" and 0 for
// "C". A joint without that parameter, such as a miter, leaves the int untouched, so the asker has
// to set it beforehand.
INT_PTR files_module_proc(JointWindow* joint, HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER_USESJOINT && joint->param("Uses"))
        *reinterpret_cast<int*>(wParam) =
            std::strcmp(joint->getS("Uses"), reinterpret_cast<const char*>(lParam)) == 0 ? 1 : 0;
    return 0;
}

// The order and default texts here are what MITER_FILE spells out, so changing either one also
// changes the bytes expected of a freshly saved miter joint.
int miter_getgui(ParamMap* params, const char*)
{
    params->add(new Param("JointName", 1000, "Miter Joint", PV_TEXT, CK_TEXT, 0));
    params->add(new Param("MainOD", 1001, "6", PV_REAL, CK_EDIT, PF_LENGTH));
    params->add(new Param("MainThick", 1002, "0.5", PV_REAL, CK_EDIT, PF_LENGTH));
    params->add(new Param("PrimaryBevel", 1003, "bevelcut", PV_TEXT, CK_KEYCOMBO, 0));
    params->add(new Param("Theta", 1004, "120", PV_REAL, CK_EDIT, 0));
    params->add(new Param("Units", 1005, "in", PV_TEXT, CK_KEYCOMBO, 0));
    // A hidden parameter belongs to the joint but is left out of its file, which is why MITER_FILE
    // ends with Units.
    params->add(new Param("V_SCROLL_POS", -1, "0", PV_INT, CK_NONE, PF_HIDDEN));
    return 0;
}

// The six parameters added here are counted by the test on overlong names, so adding one means
// raising that count.
int ref_getgui(ParamMap* params, const char*)
{
    params->add(new Param("JointName", 1000, "Ref", PV_TEXT, CK_TEXT, 0));
    params->add(new Param("Uses", 1001, "", PV_TEXT, CK_TEXT, 0));
    params->add(new Param("Count", 1002, "3", PV_INT, CK_EDIT, 0));
    params->add(new Param("Size", 1003, "1.5", PV_REAL, CK_EDIT, PF_LENGTH));
    // This first member stands for a numbered family: writing Branch_3 later creates a parameter
    // that is not listed here.
    params->add(new Param("Branch_0", 1100, "0", PV_REAL, CK_EDIT, 0));
    params->add(new Param("Hidden", -1, "default", PV_TEXT, CK_NONE, PF_HIDDEN));
    return 0;
}

// Binary mode keeps the carriage returns that the byte comparisons depend on. A file that can't be
// opened yields an empty string, not an error.
std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes can be read back by the very next call.
void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The default is empty, so an empty result means that nothing has been entered as a recent file
// yet.
std::string recent_first()
{
    char value[REG_VALUE_SIZE];
    reg_read("Recent", "FILE1", "", value, sizeof value);
    return value;
}

const std::string MITER_FILE =
    "<tubrix version=\"1.0\" numjoints=\"1\">\r\n"
    "<joint class=\"miter\" version=\"1.0\">\r\n"
    "  <JointName>Miter Joint</JointName>\r\n"
    "  <MainOD>6</MainOD>\r\n"
    "  <MainThick>0.5</MainThick>\r\n"
    "  <PrimaryBevel>bevelcut</PrimaryBevel>\r\n"
    "  <Theta>120</Theta>\r\n"
    "  <Units>in</Units>\r\n"
    "</joint>\r\n"
    "</tubrix>\r\n";

// Extends the joint fixture with the real child window procedure, three module records and a
// temporary folder, so that opening, closing and saving run through the same paths as in the
// application.
class JointFilesTest : public JointTest {
protected:
    // These indices hold only while the base SetUp leaves three records in the table, because
    // add_module appends at moduleCount.
    static constexpr int MITER_MODULE = 3;
    static constexpr int REF_MODULE = 4;
    static constexpr int REF_MODULE_AGAIN = 5;  // a second record of class "refjoint"

    void SetUp() override
    {
        JointTest::SetUp();
        // The real child window, so that closing a joint asks and destroys it.
        UnregisterClassA("kxChildWindow", nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = childwindow_proc;
        wc.lpszClassName = "kxChildWindow";
        // Registering a name that is already taken fails, so any earlier class of this name has to
        // be removed first.
        ASSERT_NE(RegisterClassA(&wc), 0);
        // The order of these calls gives the records the indices 3, 4 and 5 named by the constants
        // above.
        add_module(0, miter_getgui);
        add_module(1, ref_getgui);
        add_module(2, ref_getgui);
    }
    void TearDown() override
    {
        // Joints go first, while the modules and windows that their closing may need are still in
        // place.
        closeAll();
        JointTest::TearDown();
    }
    // Every open joint gone, without questions.
    void closeAll()
    {
        // Works from the back and reads the list afresh on each pass, because destroying a window
        // can itself remove an entry. DestroyWindow sends no WM_CLOSE, and that is the message
        // which leads to the question about unsaved changes.
        while (!joints.empty()) {
            JointWindow* last = joints.back();
            // Only a joint that has no host and still has a live window is freed through that
            // window. Popping or deleting it here as well would free it twice.
            if (!last->hostJoint && IsWindow(last->hwndChild)) {
                DestroyWindow(last->hwndChild);  // the child window takes the joint with it
                continue;
            }
            // A hosted or windowless joint is freed by hand. It leaves the list before its window
            // and object are destroyed, so code walking the list meanwhile doesn't meet it.
            joints.pop_back();
            if (IsWindow(last->hwndChild))
                DestroyWindow(last->hwndChild);
            delete last;
        }
    }
    // Appends a record to the shared table. The variant decides which class and version the record
    // reports, and getgui supplies the parameters of its joints.
    void add_module(int variant, ModuleGetGuiFn getgui)
    {
        auto* record = new JointModule;
        record->init(nullptr, nullptr, files_module_info, variant, files_module_proc, getgui, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
        moduleTable[moduleCount++] = record;
    }
    // An open joint of the module, as New makes it.
    JointWindow* make(int module, const char* name = nullptr)
    {
        // The joint enters the open list and gets its name before it is started, and the modified
        // flag is cleared last. A test therefore sees the flag set only by changes it makes
        // itself.
        JointWindow* joint = joint_create(module);
        EXPECT_NE(joint, nullptr);
        joints.push_back(joint);
        if (name)
            joint->setName(name, 1);
        joint_start(joint);
        joint->clearModified();
        return joint;
    }
    // Gives the names in list order, so comparing the result checks the order of the open joints
    // as well as which ones are there.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (JointWindow* joint : joints)
            out.push_back(joint->getS("JointName"));
        return out;
    }
    AppTempFolder temp;
};

}  // namespace

// Saving with a last argument of 0 ties the joint to the file: the path is stored in the joint and
// becomes the first recent file. The test with the argument 1 shows the opposite.
TEST_F(JointFilesTest, JointFileOfTheWorkedExampleByteForByte)
{
    JointWindow* joint = make(MITER_MODULE);
    const std::string path = temp / "miter.kxj";
    ASSERT_EQ(save_joint(joint, path.c_str(), 0), 0);
    EXPECT_EQ(read_bytes(path), MITER_FILE);
    EXPECT_STREQ(joint->filePath, path.c_str());
    EXPECT_EQ(recent_first(), path);
}

// Values come back unchanged, including markup characters, quotes and the blanks around " 2.75 ".
// The joint is saved by module 4 but opened by module 5, since the file names the class and not
// the record.
TEST_F(JointFilesTest, RoundTripOverEveryValueType)
{
    JointWindow* joint = make(REF_MODULE, "Header");
    joint->paramS("Uses", "Other <joint> & \"quoted\"", 0);
    joint->paramS("Count", "17", 0);
    joint->paramS("Size", " 2.75 ", 0);
    joint->paramS("Branch_3", "4.5", 0);  // a numbered family member made on first write
    // This change is not written, so the reopened joint has the default from ref_getgui again.
    joint->paramS("Hidden", "changed", 0);
    const std::string path = temp / "ref.kxj";
    ASSERT_EQ(save_joint(joint, path.c_str(), 0), 0);
    EXPECT_EQ(read_bytes(path).find("Hidden"), std::string::npos);
    EXPECT_FALSE(joint->isModified());
    // The save cleared the modified flag, and destroying the window frees the joint and takes it
    // off the list. The pointer is dead from here on, and the joint found after the open can only
    // come from the file.
    DestroyWindow(joint->hwndChild);
    ASSERT_TRUE(joints.empty());

    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_OPENED);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(opened, joints[0]);
    EXPECT_STREQ(opened->getS("JointName"), "Header");
    EXPECT_STREQ(opened->getS("Uses"), "Other <joint> & \"quoted\"");
    EXPECT_STREQ(opened->getS("Count"), "17");
    EXPECT_STREQ(opened->getS("Size"), " 2.75 ");
    EXPECT_STREQ(opened->getS("Branch_3"), "4.5");
    EXPECT_STREQ(opened->getS("Hidden"), "default");
    EXPECT_STREQ(opened->filePath, path.c_str());
    EXPECT_FALSE(opened->isModified());
    // The last record of the class wins.
    EXPECT_EQ(opened->moduleIndex, REF_MODULE_AGAIN);
}

// The name has 68 characters and begins like a Branch member, so it would be a candidate for
// creation on first write. Neither the full name nor its first 60 characters may turn up as a
// parameter, and reading goes on to Count afterwards.
TEST_F(JointFilesTest, ParameterNamesTooLongForTheirFieldAreNotStored)
{
    const std::string longName = "Branch_1" + std::string(60, 'x');
    const std::string path = temp / "long.kxj";
    write_bytes(path, "<tubrix><joint class=\"refjoint\"><" + longName + ">7</" + longName + "><Count>5</Count>"
                      "</joint></tubrix>");
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_OPENED);
    EXPECT_EQ(opened->param(longName.c_str()), nullptr);
    EXPECT_EQ(opened->param(longName.substr(0, 60).c_str()), nullptr);
    EXPECT_STREQ(opened->getS("Count"), "5");
    EXPECT_EQ(opened->paramMap.size(), 6u);
}

// Each variant holds the same elements with different white space between them, and each must give
// the same values.
TEST_F(JointFilesTest, LineEndsAndLayoutDoNotMatter)
{
    std::string lf = MITER_FILE;
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.replace(at, 2, 1, '\n');  // a char, not "\n": GCC 12 at -O3 warns falsely (-Wrestrict) on that
    std::string oneLine = lf;
    // Line breaks are removed together with their indentation first. The loop after this one takes
    // those that stand before unindented tags, which leaves the whole file on one line.
    for (std::size_t at; (at = oneLine.find("\n  ")) != std::string::npos;)
        oneLine.replace(at, 3, "");
    for (std::size_t at; (at = oneLine.find('\n')) != std::string::npos;)
        oneLine.erase(at, 1);
    std::string reindented = lf;
    // Two spaces become two tabs and a space, and the step of 6 carries the search past the five
    // characters just written.
    for (std::size_t at = 0; (at = reindented.find("\n  <", at)) != std::string::npos; at += 6)
        reindented.replace(at, 4, "\n\t\t <");
    // The last variant shows that line breaks may come before the root tag, whereas the next test
    // shows a leading space being refused.
    const std::string variants[] = {MITER_FILE, lf, oneLine, reindented, "\r\n\n\n" + MITER_FILE};
    for (const auto& bytes : variants) {
        const std::string path = temp / "variant.kxj";
        write_bytes(path, bytes);
        JointWindow* opened = nullptr;
        ASSERT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_OPENED) << bytes;
        ASSERT_NE(opened, nullptr);
        EXPECT_STREQ(opened->getS("PrimaryBevel"), "bevelcut");
        EXPECT_STREQ(opened->getS("Units"), "in");
        EXPECT_STREQ(opened->getS("Theta"), "120");
        DestroyWindow(opened->hwndChild);
    }
}

// The root tag has to open the file and match in case, so a leading space, an XML declaration or a
// byte order mark makes it foreign. Only then is the class looked at, with separate codes for a
// missing class, an unknown one and a joint that can't make its dialog.
TEST_F(JointFilesTest, WhatIsNotAProductFile)
{
    struct Case {
        std::string bytes;
        int code;
    };
    // Class names are case-sensitive too, so "Miter" is unknown. The string that starts with a
    // zero byte is built with an explicit length, since it would otherwise end at that byte and be
    // empty.
    const Case cases[] = {
        {" " + MITER_FILE, DOCFILE_NOT_PRODUCT},
        {"<?xml version=\"1.0\"?>" + MITER_FILE, DOCFILE_NOT_PRODUCT},
        {"\xEF\xBB\xBF" + MITER_FILE, DOCFILE_NOT_PRODUCT},
        {"", DOCFILE_NOT_PRODUCT},
        {"<Tubrix><joint class=\"miter\"></joint></Tubrix>", DOCFILE_NOT_PRODUCT},
        {std::string("\0\x01\x02<tubrix>", 10), DOCFILE_NOT_PRODUCT},
        {"<tubrix><joint version=\"1\"><Units>mm</Units></joint></tubrix>", DOCFILE_NO_CLASS},
        {"<tubrix><joint class=\"Miter\"></joint></tubrix>", DOCFILE_UNKNOWN_CLASS},
        {"<tubrix><joint class=\"" + std::string(61, 'm') + "\"></joint></tubrix>", DOCFILE_UNKNOWN_CLASS},
        {"<tubrix><joint class=\"testbroken\"></joint></tubrix>", DOCFILE_NO_DIALOG},
    };
    for (const auto& c : cases) {
        const std::string path = temp / "bad.kxj";
        write_bytes(path, c.bytes);
        tubrix_test::ModalScript script;
        if (c.code == DOCFILE_NO_DIALOG)
            script.answer("MessageBox", IDOK, "failed");  // the joint's own report
        // The pointer starts out non-null, so the check below proves that a failed open sets it to
        // null and doesn't merely leave it alone.
        JointWindow* opened = reinterpret_cast<JointWindow*>(1);
        EXPECT_EQ(open_docfile(path.c_str(), &opened, 0), c.code) << c.bytes;
        EXPECT_EQ(opened, nullptr);
        EXPECT_TRUE(joints.empty());
        EXPECT_EQ(recent_first(), "");
    }
    EXPECT_EQ(open_docfile((temp / "missing.kxj").c_str(), nullptr, 0), DOCFILE_NOT_OPENED);
    // A path longer than a joint's path field is refused, not kept cut.
    const std::string folder = temp / std::string(120, 'f');
    std::filesystem::create_directory(folder);
    const std::string longPath = folder + "/" + std::string(150, 'n') + ".kxj";
    write_bytes(longPath, MITER_FILE);
    EXPECT_EQ(open_docfile(longPath.c_str(), nullptr, 0), DOCFILE_NOT_OPENED);
    EXPECT_TRUE(joints.empty());
    EXPECT_EQ(open_docfile(temp.path().c_str(), nullptr, 0), DOCFILE_NOT_OPENED);
}

// Tries each proper prefix of a good file. None may open a joint, change the file or enter it
// among the recent files, and each must leave a problem text behind.
TEST_F(JointFilesTest, AFileCutShortAnywhereOpensNothingAndStaysAsItWas)
{
    const std::string path = temp / "cut.kxj";
    // The measure ends with the root's end tag, because a file that lacks only its last line break
    // is still complete.
    const std::size_t whole = MITER_FILE.rfind("</tubrix>") + std::string("</tubrix>").size();
    for (std::size_t length = 1; length < whole; ++length) {
        const std::string bytes = MITER_FILE.substr(0, length);
        write_bytes(path, bytes);
        JointWindow* opened = nullptr;
        const int code = open_docfile(path.c_str(), &opened, 0);
        // Which code applies depends on where the cut falls: too little of the root tag makes the
        // file foreign, while a cut after 20 characters already counts as damage, as the next test
        // shows.
        EXPECT_TRUE(code == DOCFILE_DAMAGED || code == DOCFILE_NOT_PRODUCT) << code << " for " << bytes;
        EXPECT_FALSE(docfile_problem().text.empty()) << bytes;
        EXPECT_TRUE(joints.empty()) << bytes;
        EXPECT_EQ(read_bytes(path), bytes);
        closeAll();
    }
    EXPECT_EQ(recent_first(), "");
}

TEST_F(JointFilesTest, DamageIsToldWithItsLine)
{
    // Changes the first occurrence in a copy of the text. The searched text must be present,
    // because replace throws when find returns npos.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string twoJoints = "<tubrix version=\"1.0\" numjoints=\"2\">\r\n<joint class=\"miter\">\r\n"
                                  "  <Theta>90</Theta>\r\n</joint>\r\n<joint class=\"miter\">\r\n"
                                  "  <Theta>45</Theta>\r\n</joint>\r\n</tubrix>\r\n";
    struct Case {
        std::string bytes;
        std::string told;
    };
    // End tags must match by name, so </MainOE> doesn't close <MainOD>. A zero byte inside a value
    // hides the end tag behind it, which gives the same message.
    const Case cases[] = {
        {MITER_FILE.substr(0, MITER_FILE.find("0.5</MainThick>") + 2), "line 5 (<MainThick> has no end tag)"},
        {MITER_FILE.substr(0, MITER_FILE.find("</joint>")), "line 2 (<joint> has no end tag)"},
        {MITER_FILE.substr(0, MITER_FILE.find("</tubrix>")), "line 9 (the file ends before </tubrix>)"},
        {MITER_FILE.substr(0, 20), "line 1 (the file ends inside its first tag)"},
        {replaced(MITER_FILE, "</MainOD>", "</MainOE>"), "line 4 (<MainOD> has no end tag)"},
        {replaced(MITER_FILE, "  <Theta>", "  Theta>"), "line 7 (text stands where an element should begin)"},
        {replaced(MITER_FILE, "</joint>", "</jo1nt>"), "line 9 (text stands where an element should begin)"},
        {replaced(MITER_FILE, "<MainOD>6", std::string("<MainOD>6\0", 10)), "line 4 (<MainOD> has no end tag)"},
        // A project cut between its joints opens none of them.
        {twoJoints.substr(0, twoJoints.find("<joint class", twoJoints.find("</joint>"))),
         "line 4 (the file ends before </tubrix>)"},
        {replaced(twoJoints, "<joint class=\"miter\">\r\n  <Theta>45", "<joint class=\"miter\">\r\n  <Theta 45"),
         "line 6 (<Theta> has no end tag)"},
    };
    for (const Case& c : cases) {
        const std::string path = temp / "damaged.kxj";
        write_bytes(path, c.bytes);
        JointWindow* opened = nullptr;
        EXPECT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_DAMAGED) << c.bytes;
        EXPECT_EQ(docfile_problem().text, "it is damaged at " + c.told) << c.bytes;
        EXPECT_TRUE(joints.empty());
        closeAll();
    }
    // Blank text between the elements is layout, not damage.
    write_bytes(temp / "spaced.kxj", replaced(MITER_FILE, "</joint>\r\n", "</joint> \t \r\n\r\n"));
    EXPECT_EQ(open_docfile((temp / "spaced.kxj").c_str(), nullptr, 0), DOCFILE_OPENED);
}

// Text that doesn't fit is cut, and a single warning for the whole file lists each such parameter
// with its full length. The joints count as changed because saving them would replace the longer
// text in the file.
TEST_F(JointFilesTest, ValuesLongerThanAParameterHoldsAreToldOnceAndLeaveTheJointChanged)
{
    const std::string longName(5000, 'n');
    const std::string path = temp / "long.kxj";
    write_bytes(path, "<tubrix><joint class=\"miter\"><JointName>" + longName + "</JointName></joint>"
                      "<joint class=\"miter\"><Theta>" + std::string(300, '1') + "</Theta></joint></tubrix>");
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Warning");
    // The count taken before the open lets the check demand exactly one box. No project question
    // comes up, although the file holds two joints, because none is open yet.
    const std::size_t shown = script.transcript().size();
    ASSERT_EQ(open_docfile(path.c_str(), nullptr, 0), DOCFILE_OPENED);
    ASSERT_EQ(script.transcript().size(), shown + 1);
    const std::string& text = script.transcript().back().text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("JointName (5000 characters)"), std::string::npos) << text;
    EXPECT_NE(text.find("Theta (300 characters)"), std::string::npos) << text;
    ASSERT_EQ(joints.size(), 2u);
    const std::string name = joints[0]->getS("JointName");
    EXPECT_LE(name.size(), static_cast<std::size_t>(PARAM_VALUE_SIZE - 1));
    // What was kept must be the beginning of the original name, with no other text in it.
    EXPECT_EQ(longName.compare(0, name.size(), name), 0);
    EXPECT_TRUE(joints[0]->isModified()) << "closing asks before the file loses the rest";
    EXPECT_TRUE(joints[1]->isModified());
}

TEST_F(JointFilesTest, OldRootNameAndAnEmptyRoot)
{
    const std::string path = temp / "old.kxj";
    // A root of this second name is read just like the usual one.
    write_bytes(path, "<korvadex version=\"1.0\" numjoints=\"1\">\n<joint class=\"miter\">\n"
                      "  <Theta>90</Theta>\n</joint>\n</korvadex>\n");
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_OPENED);
    EXPECT_STREQ(opened->getS("Theta"), "90");

    // No children: nothing new, the last open joint handed back, and the
    // file is a recent one.
    const std::string empty = temp / "empty.kxj";
    write_bytes(empty, "<tubrix version=\"1.0\" numjoints=\"0\">\r\n</tubrix>\r\n");
    JointWindow* handed = nullptr;
    ASSERT_EQ(open_docfile(empty.c_str(), &handed, 0), DOCFILE_OPENED);
    EXPECT_EQ(handed, opened);
    EXPECT_EQ(joints.size(), 1u);
    EXPECT_EQ(recent_first(), empty);

    // The defaults file is kept out of the recent files.
    ASSERT_EQ(open_docfile(path.c_str(), &handed, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    // An ordinary open would have put path first again. With the flag, the empty project keeps
    // that place.
    EXPECT_EQ(recent_first(), empty);
}

// Joints are opened in file order until one fails. A stays open, B is not reached although its
// class is known, and the caller gets null together with the error code even though a joint was
// added.
TEST_F(JointFilesTest, ProjectStopsAtAnUnknownClass)
{
    const std::string path = temp / "project.kxj";
    write_bytes(path, "<tubrix version=\"1.0\" numjoints=\"3\">\n"
                      "<joint class=\"miter\"><JointName>A</JointName></joint>\n"
                      "<joint class=\"cone\"><JointName>C</JointName></joint>\n"
                      "<joint class=\"refjoint\"><JointName>B</JointName></joint>\n</tubrix>\n");
    JointWindow* opened = nullptr;
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Error");  // which joint stopped the open
    EXPECT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_UNKNOWN_CLASS);
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(names(), std::vector<std::string>{"A"});
    EXPECT_EQ(recent_first(), "");
}

TEST_F(JointFilesTest, ProjectThatStopsPartWayIsNeverOverwrittenWithAPartOfIt)
{
    // Names count from 0 and joints from 1, so with a limit of 70 the first joint too many is
    // number 71, called M70.
    std::string tooMany = "<tubrix>";
    for (int i = 0; i < JOINT_OPEN_LIMIT + 2; ++i)
        tooMany += "<joint class=\"miter\"><JointName>M" + std::to_string(i) + "</JointName></joint>";
    tooMany += "</tubrix>";
    struct Case {
        std::string bytes;
        int code;
        // The number of joints before the failing one, which stay open.
        std::size_t opened;
        std::string told;  // what the message says of the joint that failed
    };
    // Only joint elements are numbered in the message: in the second case the failing joint is the
    // fourth child of the root but is told as joint 3, because <notes> doesn't count.
    const Case cases[] = {
        {"<tubrix><joint class=\"miter\"><JointName>A</JointName></joint>"
         "<joint class=\"cone\"><JointName>C</JointName></joint><joint class=\"miter\"></joint></tubrix>",
         DOCFILE_UNKNOWN_CLASS, 1, "joint 2 (\"C\") is of the class \"cone\""},
        {"<tubrix><notes>x</notes><joint class=\"miter\"></joint><joint class=\"refjoint\"></joint>"
         "<joint><JointName>N</JointName></joint></tubrix>",
         DOCFILE_NO_CLASS, 2, "joint 3 (\"N\") has no class"},
        {tooMany, DOCFILE_NOT_OPENED, JOINT_OPEN_LIMIT, "joint 71 (\"M70\") would be more than the 70 joints"},
    };
    for (const Case& c : cases) {
        const std::string path = temp / "project.kxj";
        write_bytes(path, c.bytes);
        {
            tubrix_test::ModalScript script;
            script.answer("MessageBox", IDOK, "Error");
            const std::size_t shown = script.transcript().size();
            EXPECT_EQ(open_docfile(path.c_str(), nullptr, 0), c.code);
            ASSERT_EQ(script.transcript().size(), shown + 1);
            const std::string& text = script.transcript().back().text;
            EXPECT_NE(text.find(path), std::string::npos) << text;
            EXPECT_NE(text.find(c.told), std::string::npos) << text;
        }
        ASSERT_EQ(joints.size(), c.opened);
        // With the project's path in it, a joint saved on closing would write itself alone over
        // the whole project. An empty path makes it ask for a file instead.
        for (JointWindow* joint : joints)
            EXPECT_STREQ(joint->filePath, "");
        EXPECT_EQ(recent_first(), "");

        // Changed and closed with Yes: the joint asks for a file of its own
        // and the project stays as it was.
        JointWindow* first = joints.front();
        first->paramS("JointName", "Changed", 0);
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDYES, "Warning: Settings have changed");
        // The result 0 cancels the file dialog, so nothing is saved and the joint is left for
        // closeAll.
        script.answer("GetSaveFileName", 0, "Save this joint to a file");
        SendMessageA(first->hwndChild, WM_CLOSE, 0, 0);
        EXPECT_EQ(read_bytes(path), c.bytes);
        closeAll();
    }
}

// Opening a project closes what is open, so the user is asked first. Cancel has to leave things
// exactly as they were.
TEST_F(JointFilesTest, ProjectQuestionAndItsAnswers)
{
    JointWindow* open = make(MITER_MODULE, "Open");
    const std::string path = temp / "two.kxj";
    // Two root children of which one is a joint make a project.
    write_bytes(path, "<tubrix><notes>x</notes><joint class=\"refjoint\"><JointName>New</JointName></joint></tubrix>");

    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDCANCEL, "Opening Project File");
        JointWindow* opened = nullptr;
        EXPECT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_NOT_OPENED);
        ASSERT_EQ(script.transcript().size(), 1u);
        EXPECT_EQ(script.transcript()[0].text,
                  "All open windows will be close in order to open this project file. Continue?");
        EXPECT_EQ(script.transcript()[0].flags, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(script.transcript()[0].owner, frameWindow);
        // Comparing pointers shows that the joint was never closed, not that an equal one was
        // opened in its place.
        EXPECT_EQ(joints, std::vector<JointWindow*>{open});
    }
    {
        tubrix_test::ModalScript script;
        // Only this question needs an answer: the open joint is unmodified, so closing it asks
        // nothing. After this open its pointer is no longer valid.
        script.answer("MessageBox", IDOK, "Opening Project File");
        JointWindow* opened = nullptr;
        ASSERT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_OPENED);
        EXPECT_EQ(names(), std::vector<std::string>{"New"});
        EXPECT_STREQ(opened->filePath, "");  // a project's joints have no file of their own
    }
    // A file that is not a product file asks nothing.
    write_bytes(path, "<other><a/><b/></other>");
    // A joint is open and the root has two children, yet no question comes up, because the root
    // name is checked first.
    EXPECT_EQ(open_docfile(path.c_str(), nullptr, 0), DOCFILE_NOT_PRODUCT);
}

// Sorting puts a joint behind the one it refers to. With A using B and B using C, the list A, B, C
// becomes C, B, A, and the file keeps that order for the next open.
TEST_F(JointFilesTest, ProjectReopensWithEachJointAfterWhatItRefersTo)
{
    JointWindow* a = make(REF_MODULE, "A");
    JointWindow* b = make(REF_MODULE, "B");
    make(MITER_MODULE, "C");
    a->paramS("Uses", "B", 0);  // A refers to B, B to C
    b->paramS("Uses", "C", 0);
    // It is added to the list by hand as a fourth entry, while the count in the file's root tag
    // stays at 3.
    auto* phantom = new JointWindow(MITER_MODULE, a);  // hosted: never written
    joints.push_back(phantom);

    joints_sortbydependency();
    const std::string path = temp / "chain.kxj";
    ASSERT_EQ(save_project(path.c_str()), 0);
    const std::string bytes = read_bytes(path);
    EXPECT_EQ(bytes.rfind("<tubrix version=\"1.0\" numjoints=\"3\">\r\n", 0), 0u);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
    // Saving a project clears the modified flag. If it stayed set, the reopen below would also ask
    // about unsaved changes, for which the script holds no answer.
    EXPECT_FALSE(a->isModified());
    EXPECT_EQ(recent_first(), path);

    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Opening Project File");
        // No joint is used by one closed before it, so closing asks nothing more.
        ASSERT_EQ(open_docfile(path.c_str(), nullptr, 0), DOCFILE_OPENED);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"C", "B", "A"}));
    for (JointWindow* joint : joints)
        EXPECT_STREQ(joint->filePath, "");
}

// How fast it opens is a figure of tests/benchmarks/file_read_benchmark.cpp;
// here a reader that turned quadratic again would run for minutes.
TEST_F(JointFilesTest, AJointFileNearTheSizeCapOpensWithEveryParameter)
{
    // Two million parameter elements in 16 MB, every one handed to the joint.
    std::string bytes = "<tubrix version=\"1.0\" numjoints=\"1\">\r\n<joint class=\"miter\" version=\"1.0\">\r\n";
    int made = 0;
    // Each element adds 8 characters, so the loop ends at most 57 below the cap. The closing text
    // takes another 40, which leaves the file at least 17 below it.
    while (bytes.size() < DOC_TEXT_MAX - 64) {
        bytes += "<A>" + std::to_string(made % 10) + "</A>";
        ++made;
    }
    bytes += "<Theta>77</Theta>\r\n</joint>\r\n</tubrix>\r\n";
    // Guards the test itself: with a smaller cap the file would hold too few elements to show slow
    // reading.
    ASSERT_GT(made, 2000000);
    const std::string path = temp / "big.kxj";
    write_bytes(path, bytes);

    // CPU time is measured instead of elapsed time, so other work on the machine doesn't count
    // against the limit.
    const tubrix_test::CpuStopwatch cpu;
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, 0), DOCFILE_OPENED);
    EXPECT_LT(cpu.seconds(), tubrix_test::HANG_CPU_SECONDS);
    // Theta is the last element, so its value shows that reading went through all the elements
    // before it.
    EXPECT_STREQ(opened->getS("Theta"), "77");
}

// A single joint yields its class name, several yield the word "project", and a root without
// joints yields a count of 0. The caller supplies the buffer for the name.
TEST_F(JointFilesTest, ProbeTellsJointsProjectsAndFailures)
{
    char cls[260];
    int count = -1;
    const std::string joint = temp / "j.kxj";
    write_bytes(joint, MITER_FILE);
    std::strcpy(cls, "before");
    EXPECT_EQ(probe_docfile(joint.c_str(), cls, &count), PROBE_READ);
    EXPECT_STREQ(cls, "miter");
    EXPECT_EQ(count, 1);

    const std::string project = temp / "p.kxj";
    write_bytes(project, "<tubrix><joint class=\"miter\"></joint><joint class=\"refjoint\"></joint></tubrix>");
    EXPECT_EQ(probe_docfile(project.c_str(), cls, &count), PROBE_READ);
    EXPECT_STREQ(cls, "project");
    EXPECT_EQ(count, 2);

    write_bytes(project, "<tubrix></tubrix>");
    // With no joint there is no class to report, and the buffer keeps its earlier text. A caller
    // has to look at the count before it uses the name.
    std::strcpy(cls, "kept");
    EXPECT_EQ(probe_docfile(project.c_str(), cls, &count), PROBE_READ);
    EXPECT_STREQ(cls, "kept");
    EXPECT_EQ(count, 0);

    write_bytes(project, "<tubrix><joint></joint></tubrix>");
    EXPECT_EQ(probe_docfile(project.c_str(), cls, &count), PROBE_NO_CLASS);
    write_bytes(project, "<settings></settings>");
    EXPECT_EQ(probe_docfile(project.c_str(), cls, &count), PROBE_NOT_PRODUCT);
    EXPECT_EQ(probe_docfile((temp / "none").c_str(), cls, &count), PROBE_CANNOT_OPEN);
}

TEST_F(JointFilesTest, OpeningStopsAtTheJointLimit)
{
    // A project larger than the limit is read only as far as the limit.
    std::string project = "<tubrix>";
    // Makes two joints more than may be open, so the open has to stop before the end of the file.
    for (int i = 0; i < JOINT_OPEN_LIMIT + 2; ++i)
        project += "<joint class=\"miter\"></joint>";
    project += "</tubrix>";
    const std::string path = temp / "many.kxj";
    write_bytes(path, project);
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Error");  // which joint stopped the open
        EXPECT_EQ(open_docfile(path.c_str(), nullptr, 0), DOCFILE_NOT_OPENED);
    }
    // The joints opened before the stop remain, although the call reports failure.
    EXPECT_EQ(joints.size(), static_cast<std::size_t>(JOINT_OPEN_LIMIT));
    EXPECT_EQ(recent_first(), "");

    // At the limit (hidden joints count) a joint file is not read at all.
    write_bytes(path, MITER_FILE);
    // The same bytes open normally when there is room, so the refusal comes from the limit.
    EXPECT_EQ(open_docfile(path.c_str(), nullptr, 0), DOCFILE_NOT_OPENED);
    EXPECT_EQ(joints.size(), static_cast<std::size_t>(JOINT_OPEN_LIMIT));
}

// A last argument of 1 writes the current values without tying the joint to the file. It still
// counts as changed, so closing it would go on asking for a file of its own.
TEST_F(JointFilesTest, DefaultJointLeavesPathFlagsAndRecentFilesAlone)
{
    JointWindow* joint = make(MITER_MODULE);
    joint->paramS("Theta", "45", 0);
    const std::string path = temp / "miter.kxj";
    ASSERT_EQ(save_joint(joint, path.c_str(), 1), 0);
    EXPECT_STREQ(joint->filePath, "");
    EXPECT_TRUE(joint->isModified());
    EXPECT_EQ(recent_first(), "");
    EXPECT_NE(read_bytes(path).find("  <Theta>45</Theta>\r\n"), std::string::npos);
}

TEST_F(JointFilesTest, FailedSavesKeepTheOldFileAndSaySo)
{
    JointWindow* joint = make(MITER_MODULE);
    joint->paramS("Theta", "45", 0);
    const std::string path = temp / "kept.kxj";
    write_bytes(path, "the fitter's earlier work");

    // A write that fails part way: the file size limit cuts it off.
    std::signal(SIGXFSZ, SIG_IGN);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the save can report.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without special rights. The first
    // two lines of a miter file take 75 bytes, so 64 cuts the output inside the second one.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    // Both results are kept until the limit is restored, because it applies to the whole process
    // and would also hit a test report being written to a file.
    int written = 0;
    int project = 0;
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Failed");
        script.answer("MessageBox", IDOK, "Failed");
        written = save_joint(joint, path.c_str(), 0);
        project = save_project(path.c_str());
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(written, 1);
    EXPECT_EQ(project, 1);
    // The earlier content survives although a write had begun, so the new text can't have gone
    // straight into this file.
    EXPECT_EQ(read_bytes(path), "the fitter's earlier work");
    EXPECT_TRUE(joint->isModified());
    EXPECT_STREQ(joint->filePath, "");
    EXPECT_EQ(recent_first(), "");
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        (void)entry;
        ++files;
    }
    // The one entry is the file written at the start of the test.
    EXPECT_EQ(files, 1);

    // A folder that does not exist, and a write-protected file.
    tubrix_test::ModalScript script;
    const std::string locked = temp / "locked.kxj";
    write_bytes(locked, "protected");
    // The folder stays writable, so replacing the file by renaming another over it would succeed.
    // The save has to respect the protection of the file itself.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    script.answer("MessageBox", IDOK, "Failed");
    EXPECT_EQ(save_joint(joint, locked.c_str(), 0), 1);
    EXPECT_EQ(read_bytes(locked), "protected");
    script.answer("MessageBox", IDOK, "Failed");
    EXPECT_EQ(save_joint(joint, (temp / "no/such/x.kxj").c_str(), 0), 1);
    EXPECT_NE(script.transcript().back().text.find("no/such/x.kxj"), std::string::npos);
}

// The message of a failed save names the file and the system's reason, for
// a joint and for a project alike.
TEST_F(JointFilesTest, AFailedSaveSaysWhy)
{
    JointWindow* joint = make(MITER_MODULE);
    joint->paramS("Theta", "45", 0);
    const std::string kept = temp / "kept.kxj";
    write_bytes(kept, "the fitter's earlier work");
    const std::string locked = temp / "locked.kxj";
    write_bytes(locked, "protected");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    // The first three cases inject a disk fault, while the last two meet real errors of the file
    // system and need none.
    struct Case {
        std::string path;
        int fault;  // a DiskFault kind, or -1
        const char* reason;
    } cases[] = {
        {kept, DiskFault::FULL, "No space left on device"},
        {temp / "new.kxj", DiskFault::FULL, "No space left on device"},
        {kept, DiskFault::READ_ONLY, "Read-only file system"},
        {locked, -1, "Permission denied"},
        {temp / "no/such/x.kxj", -1, "No such file or directory"},
    };
    for (const Case& c : cases) {
        // Each case runs once as a joint and once as a project, which makes ten failed saves, all
        // expected to give the same wording.
        for (const bool project : {false, true}) {
            SCOPED_TRACE(c.path + (project ? " as a project" : ""));
            tubrix_test::ModalScript script;
            script.answer("MessageBox", IDOK, "Failed");
            int result = 0;
            {
                // The fault lives only for this block, so it is gone before the results are
                // checked and files are read again.
                std::unique_ptr<DiskFault> fault;
                if (c.fault >= 0)
                    fault = std::make_unique<DiskFault>(temp.path(), static_cast<DiskFault::Kind>(c.fault));
                result = project ? save_project(c.path.c_str()) : save_joint(joint, c.path.c_str(), 0);
            }
            EXPECT_EQ(result, 1);
            ASSERT_FALSE(script.transcript().empty());
            EXPECT_EQ(script.transcript().back().text, "The file could not be saved:\n" + c.path + " (" + c.reason +
                                                            ").\nA file that was there before is unchanged.");
        }
    }
    EXPECT_EQ(read_bytes(kept), "the fitter's earlier work");
    EXPECT_EQ(read_bytes(locked), "protected");
    // A failed save under a new name must not leave an empty or partial file there.
    EXPECT_FALSE(std::filesystem::exists(temp / "new.kxj"));
    EXPECT_TRUE(joint->isModified());
    EXPECT_STREQ(joint->filePath, "");
}

TEST_F(JointFilesTest, ClosingWithSaveKeepsTheJointWhenTheSaveFails)
{
    JointWindow* joint = make(MITER_MODULE, "Work");
    // The path is set directly, so closing saves to it without a file dialog, and the save fails
    // because the folder doesn't exist.
    copy_field(joint->filePath, sizeof joint->filePath, (temp / "gone/work.kxj").c_str());
    joint->paramS("Theta", "33", 0);
    tubrix_test::ModalScript script;
    // The answers are queued in the order the boxes appear: first the question, then the report of
    // the failed save.
    script.answer("MessageBox", IDYES, "Warning: Settings have changed");
    script.answer("MessageBox", IDOK, "Failed");
    SendMessageA(joint->hwndChild, WM_CLOSE, 0, 0);
    // Had the joint closed anyway, the unsaved angle would be lost. It stays open and can be
    // closed again below.
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_STREQ(joints[0]->getS("Theta"), "33");

    // Saved to its file, it closes.
    std::filesystem::create_directory(temp / "gone");
    // The path is unchanged, and only the missing folder has been supplied. A single answer is
    // enough now, because a successful save reports nothing.
    script.answer("MessageBox", IDYES, "Warning: Settings have changed");
    SendMessageA(joint->hwndChild, WM_CLOSE, 0, 0);
    EXPECT_TRUE(joints.empty());
    EXPECT_NE(read_bytes(temp / "gone/work.kxj").find("<Theta>33</Theta>"), std::string::npos);
}

// A joint that has no path yet leads from the question to the file dialog. Cancelling that dialog
// also cancels the closing.
TEST_F(JointFilesTest, ClosingAnUnsavedJointAsksForAFile)
{
    JointWindow* joint = make(MITER_MODULE, "Fresh");
    joint->paramS("Theta", "12", 0);
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDYES, "Warning: Settings have changed");
    script.answer("GetSaveFileName", 0, "Save this joint to a file");
    SendMessageA(joint->hwndChild, WM_CLOSE, 0, 0);
    ASSERT_EQ(joints.size(), 1u);  // cancelled: stays open

    tubrix_platform::ModalAnswer chosen;
    chosen.result = 1;
    // The name is chosen without an extension, and the file is then found as fresh.kxj.
    chosen.path = temp / "fresh";
    script.answer("MessageBox", IDYES, "Warning: Settings have changed");
    script.answer("GetSaveFileName", chosen, "Save this joint to a file");
    SendMessageA(joint->hwndChild, WM_CLOSE, 0, 0);
    EXPECT_TRUE(joints.empty());
    EXPECT_NE(read_bytes(temp / "fresh.kxj").find("<Theta>12</Theta>"), std::string::npos);
}
