// The cone reducer's descriptor and parameter declaration, read through its
// entry points without a joint.
#include <gtest/gtest.h>

#include <string>

#include "app/params/param.h"
#include "app/params/param_map.h"
#include "modules/cone/conereducer.h"
#include "conereducer_fixture.h"

TEST(ConereducerDescriptor, AnswersItsKeysExactly)
{
    // Keys are matched by exact case, so "Num" is as unknown as "unknown" and gets an empty text.
    // "thumb" is empty too, so an empty answer alone does not tell whether a key is known.
    const struct {
        const char* key;
        const char* answer;
    } cases[] = {
        {"num", "1"},
        {"Num", ""},
        {"name", "Cone Reducer"},
        {"class", "conereducer"},
        {"category", "joint"},
        {"menu", "&Cone Reducer"},
        {"description", "eccentric or concentric reducer assembly"},
        {"thumb", ""},
        {"version", "1.0"},
        {"dlgname", "IDD_DLG_CONEREDUCER"},
        {"hasscroll", " "},
        {"unknown", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(conereducer_info(0, c.key)), c.answer) << c.key;
}

using ConereducerDefaults = ConereducerTest;

TEST_F(ConereducerDefaults, ANewReducerHasTheDeclaredParametersAndSavesOnlyTheShownOnes)
{
    EXPECT_STREQ(joint->moduleClass(), "conereducer");
    // A null value means the value is not compared. Only the two hidden rows use it, as their
    // numbers are worked out from the geometry; they also have control 0, having no place in the
    // dialog.
    struct Case {
        const char* name;
        int controlId;
        const char* value;
        int type;
        bool hidden;
    } cases[] = {
        {"JointName", 100, "Echo", PV_TEXT, false},  {"Pipe1OD", 101, "2", PV_REAL, false},
        {"Pipe1Thick", 102, "0.1", PV_REAL, false},  {"ConeThick", 103, "0.2", PV_REAL, false},
        {"Run", 104, "2", PV_REAL, false},           {"Pipe2OD", 105, "4", PV_REAL, false},
        {"Pipe2Thick", 106, "0.1", PV_REAL, false},  {"Set", 108, "0", PV_REAL, false},
        {"Roll", 107, "0", PV_REAL, false},          {"Units", 109, "in", PV_TEXT, false},
        {"PrimaryBevel", 1027, "bevelcut", PV_TEXT, false}, {"E0Z", 800, "0", PV_REAL, false},
        {"E0T", 801, "0", PV_REAL, false},           {"E1Z", 900, "0", PV_REAL, false},
        {"E1T", 901, "0", PV_REAL, false},           {"rotJN_SECangR", 0, nullptr, PV_REAL, true},
        {"Thetar", 0, nullptr, PV_REAL, true},
    };
    const std::string xml = joint->toXml();
    for (const Case& c : cases) {
        const Param* p = joint->param(c.name);
        // This has to be an ASSERT, since the checks below read through p.
        ASSERT_NE(p, nullptr) << c.name;
        if (c.value) {
            EXPECT_STREQ(p->value, c.value) << c.name;
        }
        EXPECT_EQ(p->type, c.type) << c.name;
        EXPECT_EQ(p->controlId, c.controlId) << c.name;
        EXPECT_EQ((p->flags & PF_HIDDEN) != 0, c.hidden) << c.name;
        // The name is searched as a whole opening tag, so a longer name that merely begins with it
        // does not count. Shown parameters must be in the saved text and hidden ones must not.
        EXPECT_EQ(xml.find(std::string("<") + c.name + ">") != std::string::npos, !c.hidden) << c.name;
    }
    // The loop only finds parameters that are missing; the count finds extra ones. A newly
    // declared parameter therefore needs its own row in the table.
    EXPECT_EQ(joint->paramMap.size(), std::size(cases));
}
