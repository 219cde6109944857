#include "platform/controls/combo_list_model.h"

#include <gtest/gtest.h>

using namespace tubrix_platform;

namespace {
ComboListModel listOf(std::initializer_list<const char*> entries, bool sorted = false)
{
    ComboListModel model(sorted);
    for (const char* e : entries)
        model.insert(-1, e);
    return model;
}
}  // namespace

TEST(ComboListModel, PrefixSearchIgnoresCaseStartsAfterStartAndWraps)
{
    ComboListModel model = listOf({"SOLID", "dashed", "DOTTED", "solid thin", "none"});
    struct Case {
        int start;
        const char* text;
        int expected;
    } cases[] = {
        {-1, "so", 0},          // from the top
        {0, "so", 3},           // after the start entry
        {3, "SO", 0},           // wraps past the end
        {-1, "d", 1},
        {1, "D", 2},
        {-1, "Dotted", 2},      // the whole entry is a prefix of itself
        {2, "dotted", 2},       // the only match: found again after a full turn
        {-1, "x", -1},          // no match
        {-1, "solid thick", -1},
        {-1, "", 0},            // the empty text begins every entry
        {99, "n", 4},           // a start past the end searches from the top
    };
    for (const auto& c : cases)
        EXPECT_EQ(model.findPrefix(c.start, c.text), c.expected) << c.start << " '" << c.text << "'";
    EXPECT_EQ(ComboListModel().findPrefix(-1, ""), -1);
}

TEST(ComboListModel, ExactSearchIgnoresCase)
{
    ComboListModel model = listOf({"in", "mm", "points", "deg", "IN"});
    EXPECT_EQ(model.findExact(-1, "In"), 0);
    EXPECT_EQ(model.findExact(0, "in"), 4);
    EXPECT_EQ(model.findExact(-1, "point"), -1);
}

TEST(ComboListModel, InsertAtEndKeepsInsertionOrderEvenWhenSorted)
{
    ComboListModel model = listOf({"Sch 80", "Sch 10", "STD", "Sch 40"}, /*sorted*/ true);
    EXPECT_EQ(model.entries(), (std::vector<std::string>{"Sch 80", "Sch 10", "STD", "Sch 40"}));
    // Adding sorts, case-insensitively, after equal entries.
    ComboListModel sorted(true);
    for (const char* e : {"b", "C", "a", "B"})
        sorted.add(e);
    EXPECT_EQ(sorted.entries(), (std::vector<std::string>{"a", "b", "B", "C"}));
    ComboListModel unsorted(false);
    for (const char* e : {"b", "a"})
        unsorted.add(e);
    EXPECT_EQ(unsorted.entries(), (std::vector<std::string>{"b", "a"}));
}

TEST(ComboListModel, SelectionFollowsInsertAndRemove)
{
    ComboListModel model = listOf({"a", "b", "c"});
    EXPECT_EQ(model.select(1), 1);
    model.insert(0, "z");
    EXPECT_EQ(model.selection(), 2);  // "b" stays selected
    EXPECT_EQ(model.insert(9, "past"), -1);
    EXPECT_EQ(model.remove(0), 3);
    EXPECT_EQ(model.selection(), 1);
    EXPECT_EQ(model.remove(1), 2);
    EXPECT_EQ(model.selection(), -1);  // the selected entry went
    EXPECT_EQ(model.remove(5), -1);
    EXPECT_EQ(model.select(7), -1);
    model.select(0);
    model.clear();
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.selection(), -1);
}
