// Validation rules with codes of their own, and the kit's shared keyword tables.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/params/param.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"

// The codes overlap on purpose: 0x20002, 1 and 0x20000 give 0x20003 when ORed, but would give
// 0x40003 if added. The passing rule's 0xFFFF must leave no bit behind. A quiet request changes
// only the messages, none instead of three, and not the result.
TEST(KitValidationRules, AnswerIsTheOrOfTheFailingCodesAndQuietPostsNothing)
{
    for (WPARAM request : {WPARAM{0}, VALIDATE_QUIET}) {
        // A new joint for each request keeps the first pass's messages out of the second's count.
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
    // The ids 7 and 8 only have to match those in the calls below, which pick the table by id.
    const KeywordTable tables[] = {bevel_choice_table(7), through_surface_table(8)};
    // Each call rewrites the text in place, so the second starts from the "none" the first left
    // and must come back to "No Cut". The buffer has the full answer size because the calls are
    // given no length.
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

namespace {

enum class Bound { Diameter, Wall, WallAgainstDiameter, TemplateAgainstDiameter, Length, PositiveLength, Finite };

void check(Bound bound, KitValidation& v, JointWindow* joint, float x)
{
    switch (bound) {
    case Bound::Diameter:
        return kit_check_diameter_bound(v, joint, x, "Pipe");
    case Bound::Wall:
        return kit_check_wall_bound(v, joint, x, "Pipe");
    case Bound::WallAgainstDiameter:
        // Here x is the diameter and the wall stays at 0.5, whereas for Bound::Wall x is the wall
        // itself.
        return kit_check_wall_against_diameter(v, x, 0.5f, "Pipe");
    case Bound::TemplateAgainstDiameter:
        return kit_check_template_thickness(v, joint, x, "Pipe");
    case Bound::Length:
        return kit_check_reasonable_length(v, joint, x, "t");
    case Bound::PositiveLength:
        return kit_check_positive_length(v, joint, x, "t");
    case Bound::Finite:
        return kit_check_finite(v, x, "t");
    }
}

}  // namespace

// The bounds refuse what is no number at all: a comparison with NaN is
// false, so each bound is written as what must hold.
TEST(KitValidationRules, BoundsRefuseWhatIsNoNumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite rows pin the edges. An offset may be negative, so -999999 passes, while 1e6 is
    // already refused. A positive length of exactly 0.001 passes and 0.0009 does not. The finite
    // check sets no size limit, so 1e30 passes.
    const struct {
        const char* what;
        Bound bound;
        float value;
        bool refused;
    } cases[] = {
        {"diameter NaN", Bound::Diameter, nan, true},
        {"diameter inf", Bound::Diameter, inf, true},
        {"diameter 6", Bound::Diameter, 6, false},
        {"wall NaN", Bound::Wall, nan, true},
        {"wall against NaN diameter", Bound::WallAgainstDiameter, nan, true},
        {"template against NaN diameter", Bound::TemplateAgainstDiameter, nan, true},
        {"offset -inf", Bound::Length, -inf, true},
        {"offset -999999", Bound::Length, -999999, false},
        {"offset 1e6", Bound::Length, 1e6f, true},
        {"length a thousandth", Bound::PositiveLength, 0.001f, false},
        {"length below a thousandth", Bound::PositiveLength, 0.0009f, true},
        {"angle NaN", Bound::Finite, nan, true},
        {"angle 1e30", Bound::Finite, 1e30f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JointWindow joint;
        // No module declares parameters for this bare joint, so Units is added by hand.
        joint.paramMap.add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, 0));
        KitValidation v(&joint, VALIDATE_QUIET);
        check(c.bound, v, &joint, c.value);
        // A refusal must give exactly ML_ERROR_ALL, not just some nonzero code.
        EXPECT_EQ(v.result(), c.refused ? ML_ERROR_ALL : 0);
    }
}
