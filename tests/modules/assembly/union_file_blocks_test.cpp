// A union file of more blocks than the dialog shows (block numbers up to
// 999): opened with every block, nobody told, the union unchanged; its
// blocks past the dialog's gathered and reported like the others, and
// saved back as they came. A count beyond what a union holds is held and
// told.
#include "union_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "modules/assembly/union.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "print/print_layout.h"

namespace {

using UnionFileBlocks = UnionTest;

// The values of block n as the file gives them: every block lays M's pipe
// somewhere else, so none is a duplicate of another.
std::string displacementOf(int n) { return std::to_string(n % 50) + ".25"; }
std::string rotationOf(int n) { return std::to_string(n % 360); }

std::string element(const std::string& name, const std::string& value)
{
    return "  <" + name + ">" + value + "</" + name + ">\r\n";
}

// A project: the miter M, then a union of count blocks of M's pipe, with
// records for the first `records` of them.
std::string project(int count, int records)
{
    std::string text = "<tubrix version=\"1.0\" numjoints=\"2\">\r\n<joint class=\"miter\" version=\"1.0\">\r\n" +
                       element("JointName", "M") + "</joint>\r\n<joint class=\"union\" version=\"1.0\">\r\n" +
                       element("JointName", "U") + element("JointCount", std::to_string(count));
    for (int n = 0; n < records; ++n) {
        const std::string i = std::to_string(n);
        text += element("Joint_" + i, "M") + element("Joint_JN_" + i, "pipe") +
                element("Displacement_" + i, n ? displacementOf(n) : "0") +
                element("Rotation_" + i, n ? rotationOf(n) : "0") + element("Orientation_" + i, n % 2 ? "1" : "0");
    }
    return text + "</joint>\r\n</tubrix>\r\n";
}

JointWindow* openProject(const std::string& path)
{
    JointWindow* opened = nullptr;
    EXPECT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    return union_find("U");
}

}  // namespace

TEST_F(UnionFileBlocks, BlocksPastTheDialogStayAreGatheredAndAreSavedAsTheyCame)
{
    const int count = UNION_MAX_FILE_BLOCKS + 1;
    AppTempFolder folder;
    const std::string path = folder / "many.kxj";
    std::ofstream(path, std::ios::binary) << project(count, count);
    tubrix_test::ModalScript script;  // nothing to tell: any box fails the test
    JointWindow* u = openProject(path);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(script.transcript().empty());
    EXPECT_EQ(u->getI("JointCount"), count);
    EXPECT_FALSE(u->isModified()) << "the union no longer matches its file";
    // The dialog shows its blocks; the last ones have no controls.
    EXPECT_NE(control(u, UNION_ID_JOINT + UNION_MAX_BLOCKS), nullptr);
    EXPECT_EQ(control(u, UNION_ID_JOINT + UNION_MAX_BLOCKS + 1), nullptr);

    // Valid, and every block laid: block 999 as well as block 1.
    EXPECT_EQ(u->validate(0) & ML_ERROR_ALL, 0);
    ASSERT_EQ(u->pathsFor(0, PS_DISP), 0);
    u->proc(u->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    auto laidAt = [&](int n) {
        const float shift = std::stof(displacementOf(n));
        for (TemplateView* v : u->paths.viewGroup(0))
            if (v->axialShift == shift && v->flip == (n % 2))
                return true;
        return false;
    };
    EXPECT_TRUE(laidAt(1));
    EXPECT_TRUE(laidAt(UNION_MAX_FILE_BLOCKS));
    PrintLayout layout(u);
    u->proc(u->hwndDialog, WM_USER_GET_PRINTLABELS, 0, reinterpret_cast<LPARAM>(&layout));
    const std::string last = " ---Joint #" + std::to_string(UNION_MAX_FILE_BLOCKS) + "---";
    EXPECT_NE(std::find(layout.labels.begin(), layout.labels.end(), last), layout.labels.end());

    // Saved, every block comes back as the file had it.
    const std::string saved = folder / "saved.kxj";
    ASSERT_EQ(write_joint_file(u, saved.c_str(), 0), 0);
    std::ifstream in(saved, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int n : {1, UNION_MAX_BLOCKS, UNION_MAX_BLOCKS + 1, UNION_MAX_FILE_BLOCKS}) {
        SCOPED_TRACE(n);
        const std::string i = std::to_string(n);
        for (const std::string& record :
             {element("Joint_" + i, "M"), element("Joint_JN_" + i, "pipe"), element("Displacement_" + i, displacementOf(n)),
              element("Rotation_" + i, rotationOf(n)), element("Orientation_" + i, n % 2 ? "1" : "0")})
            EXPECT_NE(text.find(record), std::string::npos) << record;
    }
    EXPECT_NE(text.find(element("JointCount", std::to_string(count))), std::string::npos);
}

TEST_F(UnionFileBlocks, ACountBeyondWhatAUnionHoldsIsHeldAndTold)
{
    AppTempFolder folder;
    const std::string path = folder / "too-many.kxj";
    std::ofstream(path, std::ios::binary) << project(99999, 3);
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Warning");
    JointWindow* u = openProject(path);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->getI("JointCount"), UNION_MAX_FILE_BLOCKS + 1);
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_NE(script.transcript()[0].text.find("a union holds 1 to 1000"), std::string::npos);
    EXPECT_STREQ(u->getS("Joint_2"), "M") << "the blocks the file gives are kept";
    EXPECT_TRUE(u->isModified());
}
