// The module kit's parameter record: read once, kept on the joint, and read
// again after every kind of parameter change, and only then.
#include "modules/kit/module_kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/joint/joint_window.h"
#include "app/params/param.h"

namespace {

// Counts how often kit_record calls its reader. The readers raise the shared counter and build a
// Record, one of them from the joint's Size and Units; the fixture's record() asks for it through
// kit_record. A kept record shows itself by an unchanged address and count, a fresh one by a count
// one higher. SetUp has to zero the counter before each test, since it outlives the fixture.
struct Record {
    float size;
    std::string units;
};

int reads = 0;

Record readRecord(JointWindow* joint)
{
    ++reads;
    return {joint->getF("Size"), joint->getS("Units")};
}

// Ignores the joint and answers values the fixture's parameters never hold, so a record taken from
// the wrong reader is noticed.
Record readOther(JointWindow*)
{
    ++reads;
    return {-1.0f, "other"};
}

class KitRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        reads = 0;
        joint.paramMap.add(new Param("Size", -1, "1.5", PV_REAL, CK_NONE, PF_LENGTH));
        joint.paramMap.add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, 0));
    }
    // Returns the reference unchanged, which lets the tests compare addresses as well as contents.
    const Record& record() { return kit_record(&joint, readRecord); }

    JointWindow joint;
};

TEST_F(KitRecord, IsReadOnceWhileNoParameterChanges)
{
    const Record* first = &record();
    EXPECT_EQ(first->size, 1.5f);
    EXPECT_EQ(first->units, "in");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(&record(), first);
    joint.param("Size")->set("1.5");  // the stored text again: no change
    joint.getF("Size");               // reading changes nothing
    EXPECT_EQ(&record(), first);
    EXPECT_EQ(reads, 1);
}

TEST_F(KitRecord, IsReadAgainAfterEachKindOfChange)
{
    // Fills the record first, so that each later read is owed to the change just made.
    record();
    // The changes run in order on one joint and build on each other: after paramS sets "mm", the
    // later rows expect "mm" until the map is cleared.
    const struct {
        const char* how;
        std::function<void(JointWindow&)> change;
        float size;
        const char* units;
    } changes[] = {
        {"Param::set", [](JointWindow& j) { j.param("Size")->set("2.5"); }, 2.5f, "in"},
        {"a quiet set, as a file is read", [](JointWindow& j) { j.param("Size")->set("3", PARAM_SET_QUIET); }, 3.0f,
         "in"},
        {"paramS", [](JointWindow& j) { j.paramS("Units", "mm", 0); }, 3.0f, "mm"},
        {"paramF", [](JointWindow& j) { j.paramF("Size", 4.25f, 0); }, 4.25f, "mm"},
        {"paramI", [](JointWindow& j) { j.paramI("Size", 7, 0); }, 7.0f, "mm"},
        {"a parameter declared again",
         [](JointWindow& j) { j.paramMap.add(new Param("Size", -1, "9", PV_REAL, CK_NONE, PF_LENGTH)); }, 9.0f, "mm"},
        // Gone from the map, the names are asked of the module: none here.
        {"the parameters dropped", [](JointWindow& j) { j.paramMap.clear(); }, 0.0f, ""},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.how);
        const int before = reads;
        c.change(joint);
        const Record& r = record();
        EXPECT_EQ(reads, before + 1);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.units, c.units);
        // A second request right after the change must find the record kept: one change costs one
        // read.
        record();
        EXPECT_EQ(reads, before + 1);
    }
}

TEST_F(KitRecord, AnotherReaderOrJointKeepsItsOwn)
{
    EXPECT_EQ(record().size, 1.5f);
    EXPECT_EQ(kit_record(&joint, readOther).units, "other");
    EXPECT_EQ(record().size, 1.5f);
    // Three requests, three reads: asking with another reader displaced the first record on this
    // joint, so going back to readRecord had to read again.
    EXPECT_EQ(reads, 3);

    JointWindow second;
    second.paramMap.add(new Param("Size", -1, "8", PV_REAL, CK_NONE, PF_LENGTH));
    EXPECT_EQ(kit_record(&second, readRecord).size, 8.0f);
    EXPECT_EQ(record().size, 1.5f);
}

}  // namespace
