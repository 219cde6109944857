// Validation rules with codes of their own, and the kit's shared keyword tables.
#include <gtest/gtest.h>

#include <cstring>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"

TEST(KitValidationRules, AnswerIsTheOrOfTheFailingCodesAndQuietPostsNothing)
{
    for (WPARAM request : {WPARAM{0}, VALIDATE_QUIET}) {
        JointWindow joint;
        KitValidation rules(&joint, request);
        EXPECT_FALSE(rules.rule(false, 0xFFFF, "passes"));
        EXPECT_TRUE(rules.rule(true, 0x20002, "a"));
        EXPECT_TRUE(rules.rule(true, 1, "b"));
        rules.post(0x20000, "c");
        EXPECT_EQ(rules.result(), 0x20003);
        EXPECT_EQ(joint.messages.messages.size(), request ? 0u : 3u);
    }
}

TEST(KitKeywordTables, NoCutAndTheBranchEndsTranslateBothWays)
{
    const KeywordTable tables[] = {bevel_choice_table(7), through_surface_table(8)};
    char text[ANSWER_TEXT_SIZE] = "No Cut";
    kit_keyword_of(tables, 2, 7, text);
    EXPECT_STREQ(text, "none");
    kit_display_of(tables, 2, 7, text);
    EXPECT_STREQ(text, "No Cut");
    std::strcpy(text, "through");
    kit_display_of(tables, 2, 8, text);
    EXPECT_STREQ(text, "All the Way Through");
    std::strcpy(text, "Aligned");
    kit_keyword_of(tables, 2, 8, text);
    EXPECT_STREQ(text, "aligned");
}
