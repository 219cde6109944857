// The order of parameter names: byte order as strcmp gives it, whatever the
// shortcut the comparison takes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/params/param_map.h"

namespace {

TEST(ParamNameLess, OrdersNamesAsStrcmpDoes)
{
    const std::vector<const char*> names = {"",          "a",          "A",      "OD_1",         "OD_10",
                                            "OD_2",      "Wall_1",     "holevalid", "holevalidx", "EndMissesMitered",
                                            "End",       "\x80" "bc",  "\xff",   "a\x80",        "a\x7f"};
    const ParamNameLess less;
    for (const char* a : names)
        for (const char* b : names)
            EXPECT_EQ(less(a, b), std::strcmp(a, b) < 0) << '"' << a << "\" \"" << b << '"';
}

}  // namespace
