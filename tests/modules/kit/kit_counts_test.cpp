// Counts read from a file held to what the module can show: node and
// mitered node files of too many pipes or of counts at the ends of the int
// range open at once with the count held (a count below zero to the pipes
// the file holds), the user told once, and no record of a pipe beyond the
// count left behind.
#include "support/module_fixture.h"
#include "support/joint_driving.h"

#include <fstream>
#include <string>

#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/joint/open_joints.h"
#include "modules/kit/kit_counts.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win.h"
#include "support/thread_cpu_time.h"

namespace {

using FileCounts = ModuleTest;

std::string countFile(const char* cls, const std::string& count, int records)
{
    std::string text = "<tubrix version=\"1.0\" numjoints=\"1\">\r\n<joint class=\"" + std::string(cls) +
                       "\" version=\"1.0\">\r\n  <JointCount>" + count + "</JointCount>\r\n";
    for (int i = 0; i < records; ++i)
        text += "  <OD_" + std::to_string(i) + ">3</OD_" + std::to_string(i) + ">\r\n";
    return text + "</joint>\r\n</tubrix>\r\n";
}

}  // namespace

TEST_F(FileCounts, NodeCountsBeyondThePipesAJointMayHaveAreHeldAndToldOnce)
{
    struct Case {
        const char* cls;
        std::string count;
        int records;  // pipes whose records the file holds
        int held;
        bool told;
    };
    // A count below zero is held to the pipes the joint holds records of:
    // the file's, or with none the two a new node declares.
    const Case cases[] = {
        {"node", "69", 80, 69, false},
        {"node", "70", 80, 69, true},
        {"node", "1000", 80, 69, true},
        {"node", "1000000000", 80, 69, true},
        {"node", "2147483647", 80, 69, true},
        {"node", "-2147483648", 2, 2, true},
        {"node", "-2147483648", 80, 69, true},
        {"node", "-2147483648", 0, 2, true},
        {"node", "-1", 5, 5, true},
        {"miterednode", "68", 80, 68, false},
        {"miterednode", "69", 80, 68, true},
        {"miterednode", "2147483647", 80, 68, true},
        {"miterednode", "-2147483648", 2, 2, true},
        {"miterednode", "-2147483648", 80, 68, true},
    };
    AppTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.count);
        const std::string path = folder / "count.kxj";
        std::ofstream(path, std::ios::binary) << countFile(c.cls, c.count, c.records);
        tubrix_test::ModalScript script;
        if (c.told)
            script.answer("MessageBox", IDOK, "Warning");
        const std::size_t before = script.transcript().size();
        const tubrix_test::CpuStopwatch cpu;
        JointWindow* opened = nullptr;
        ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
        tubrix_test::advance(1000);
        tubrix_test::pump();
        // A frozen open would run for minutes; a bound on CPU time, not a timing.
        EXPECT_LT(cpu.seconds(), tubrix_test::HANG_CPU_SECONDS);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getI("JointCount"), c.held);
        ASSERT_EQ(script.transcript().size(), before + (c.told ? 1u : 0u));
        if (c.told) {
            const std::string& text = script.transcript().back().text;
            EXPECT_NE(text.find(path), std::string::npos) << text;
            EXPECT_NE(text.find("asks for " + c.count + " pipes"), std::string::npos) << text;
            EXPECT_NE(text.find("opened with " + std::to_string(c.held) + " pipes"), std::string::npos) << text;
            EXPECT_TRUE(opened->isModified()) << "the joint no longer matches its file";
        }
        if (c.held > 0) {
            EXPECT_NE(opened->param(("OD_" + std::to_string(c.held - 1)).c_str()), nullptr);
            EXPECT_EQ(tabTexts(opened).size(), static_cast<std::size_t>(c.held + (c.cls[0] == 'm' ? 3 : 2)))
                << "prompt, the components, 3D";
        }
        if (c.held > 0) {
            // Saving writes every pipe the joint opened with.
            const std::string saved = opened->toXml();
            EXPECT_NE(saved.find("<JointCount>" + std::to_string(c.held) + "</JointCount>"), std::string::npos);
            EXPECT_NE(saved.find("<OD_" + std::to_string(c.held - 1) + ">"), std::string::npos);
        }
        if (c.told) {
            EXPECT_EQ(opened->param(("OD_" + std::to_string(c.held)).c_str()), nullptr)
                << "no record of a pipe beyond the count";
        }
        DestroyWindow(opened->hwndChild);
        tubrix_test::pump();
    }
}

TEST_F(FileCounts, AUnionOfNoBlocksKeepsItsBaseBlock)
{
    AppTempFolder folder;
    const std::string path = folder / "union.kxj";
    std::ofstream(path, std::ios::binary) << countFile("union", "-2147483648", 0);
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Warning");
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getI("JointCount"), 1);
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_NE(script.transcript()[0].text.find("a union holds 1 to 1000"), std::string::npos);
}
