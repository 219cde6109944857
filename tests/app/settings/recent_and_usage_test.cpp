/*
 * Checks the list of recent files and the counters of started joint classes, which share the
 * registry section "Recent": the paths in FILE1 to FILE8, the counts as decimal text in class_
 * values. RecentFiles supplies the empty registry and the list helpers, and UsageCounters adds a
 * module table of three classes, since the halving of counts goes by that table. The last test
 * moves both onto a file shared by two processes.
 */
#include "app/settings/recent_files.h"
#include "app/settings/usage_counters.h"

#include "shell/catalog/module_registry.h"
#include "app/settings/registry_access.h"
#include "app/common/text_utils.h"
#include "platform/testing/registry_capture.h"

#include "app/files/app_temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace harness = tubrix_test;

namespace {

using List = std::vector<std::string>;

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override { harness::useMemoryRegistry(); }
    void TearDown() override { harness::useMemoryRegistry(); }

    void store(const List& places)
    {
        for (size_t k = 0; k < places.size(); ++k)
            reg_write("Recent", ("FILE" + std::to_string(k + 1)).c_str(), places[k].c_str());
    }
    // FILE1..FILE8 with trailing empty places dropped.
    List stored()
    {
        List places;
        for (int k = 1; k <= 8; ++k) {
            char text[REG_VALUE_SIZE];
            // The fallback "?" keeps a place that was never written apart from one stored empty;
            // only the latter can be dropped below.
            reg_read("Recent", ("FILE" + std::to_string(k)).c_str(), "?", text, sizeof text);
            places.push_back(text);
        }
        while (!places.empty() && places.back().empty())
            places.pop_back();
        return places;
    }
};

TEST_F(RecentFiles, PathMovesToTheFront)
{
    recent_add("A");
    EXPECT_EQ(stored(), List{"A"});
    EXPECT_EQ(*harness::registryValue(HKEY_CURRENT_USER, "Software\\Tubrix\\Recent", "FILE8"), std::string(1, '\0'));

    struct Case {
        List before;
        const char* added;
        List after;
    };
    // Paths shift down until the added path's old place or the first empty one is taken up. Adding
    // X to A, empty, empty, B moves A into place 2 and stops there, so the second gap and B stay.
    // With eight full places the last path falls out; paths differing only in case are separate.
    const Case cases[] = {
        {{"A", "B", "C"}, "B", {"B", "A", "C"}},
        {{"A", "B", "C"}, "C", {"C", "A", "B"}},
        {{"A", "B", "C"}, "D", {"D", "A", "B", "C"}},
        {{"A", "B", "C", "D", "E", "F", "G", "H"}, "I", {"I", "A", "B", "C", "D", "E", "F", "G"}},
        {{"/x/a.kxj"}, "/x/A.kxj", {"/x/A.kxj", "/x/a.kxj"}},
        {{"A", "", "", "B"}, "X", {"X", "A", "", "B"}},
    };
    for (const Case& c : cases) {
        harness::useMemoryRegistry();
        store(c.before);
        recent_add(c.added);
        EXPECT_EQ(stored(), c.after) << "adding " << c.added;
    }
}

TEST_F(RecentFiles, LongPathIsCut)
{
    recent_add(std::string(300, 'p').c_str());
    EXPECT_EQ(stored(), List{std::string(259, 'p')});
}

class UsageCounters : public RecentFiles {
protected:
    void SetUp() override
    {
        RecentFiles::SetUp();
        // Clears the table first so that it holds exactly these three classes; a class outside it
        // is not halved.
        modules_release();
        for (const char* c : {"miter", "wye", "bevel"}) {
            auto* record = new JointModule;
            copy_field(record->className, sizeof record->className, c);
            record->state = MODULE_BUILT_IN;
            moduleTable[moduleCount++] = record;
        }
    }
    void TearDown() override
    {
        modules_release();
        RecentFiles::TearDown();
    }
    std::string counter(const char* name)
    {
        char text[REG_VALUE_SIZE];
        reg_read("Recent", name, "missing", text, sizeof text);
        return text;
    }
};

TEST_F(UsageCounters, FirstStartCountsOne)
{
    usage_count("miter");
    EXPECT_EQ(counter("class_miter"), "1");
    usage_count("miter");
    EXPECT_EQ(usage_of("miter"), 2);
    EXPECT_EQ(counter("class_wye"), "missing");
}

TEST_F(UsageCounters, PassingAThousandHalvesTheTableClasses)
{
    // 1000 becomes 1001, past the limit, and each class of the table is halved rounding down: 1001
    // to 500, 7 to 3, 1 to 0. class_other is not in the table and keeps its 9.
    reg_write("Recent", "class_miter", "1000");
    reg_write("Recent", "class_wye", "7");
    reg_write("Recent", "class_bevel", "1");
    reg_write("Recent", "class_other", "9");
    usage_count("miter");
    EXPECT_EQ(counter("class_miter"), "500");
    EXPECT_EQ(counter("class_wye"), "3");
    EXPECT_EQ(counter("class_bevel"), "0");
    EXPECT_EQ(counter("class_other"), "9");
}

// A project opening many joints counts their starts in a batch: nothing is
// written while it lives, and when the last one ends the counters are what
// the starts one by one would have made, a halving on the way included.
TEST_F(UsageCounters, StartsCountedInABatchAreWrittenWhenItEndsAsOneByOne)
{
    reg_write("Recent", "class_miter", "998");
    reg_write("Recent", "class_wye", "7");
    {
        const UsageCountBatch batch;
        {
            // Its end must write nothing while the outer batch lives, so 998 still stands in the
            // registry below.
            const UsageCountBatch inner;
            usage_count("miter");
        }
        usage_count("wye");
        usage_count("miter");
        usage_count("miter");  // 1001: every counter halved
        // Counted after the halving, so it ends as 1; halving only at the end would give 0. wye
        // stood at 8 by then and ends as 4.
        usage_count("bevel");
        EXPECT_EQ(counter("class_miter"), "998");
        EXPECT_EQ(counter("class_bevel"), "missing");
    }
    EXPECT_EQ(counter("class_miter"), "500");
    EXPECT_EQ(counter("class_wye"), "4");
    EXPECT_EQ(counter("class_bevel"), "1");
}

TEST_F(UsageCounters, OverlongCounterSaturatesInsteadOfOverflowing)
{
    reg_write("Recent", "class_wye", "99999999999999999999");
    usage_count("wye");
    // The text reads as 0x7FFFFFFF, the added start does not push it past that, and being over a
    // thousand it is halved to 1073741823.
    EXPECT_EQ(usage_of("wye"), 0x7FFFFFFF / 2);
}

// Two instances of the program started at once, each opening its own file
// and starting a joint of its own class, on one settings store.
TEST_F(UsageCounters, TwoInstancesStartedTogetherKeepBothRecentFilesAndCounts)
{
    AppTempFolder temp;
    const std::string path = temp / "registry";
    for (int round = 0; round < 5; ++round) {
        std::remove(path.c_str());
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (const char* cls : {"miter", "wye"}) {
            const pid_t child = ::fork();
            // The child leaves through _exit, so neither the fixture's destructors nor the test
            // runner go on in it.
            if (child == 0) {
                ::close(go[1]);
                harness::useRegistryFile(path);
                char start = 0;
                // Reading gives 0 only once every write end is closed. The child has closed its
                // copy and the parent closes its own after both forks, so the two start together;
                // without its own close the child would wait for itself.
                if (::read(go[0], &start, 1) != 0)
                    ::_exit(3);
                recent_add((std::string("/home/fitter/") + cls + ".kxj").c_str());
                usage_count(cls);
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        harness::useRegistryFile(path);
        List recent = stored();
        // Either process may have added its path last, so the order is not fixed.
        std::sort(recent.begin(), recent.end());
        EXPECT_EQ(recent, (List{"/home/fitter/miter.kxj", "/home/fitter/wye.kxj"})) << "round " << round;
        EXPECT_EQ(counter("class_miter"), "1") << "round " << round;
        EXPECT_EQ(counter("class_wye"), "1") << "round " << round;
    }
}

}  // namespace
