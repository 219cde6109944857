#include "app/settings/usage_counters.h"

#include "app/host/module_table.h"
#include "app/settings/history_turn.h"
#include "app/settings/registry_access.h"
#include "app/common/text_utils.h"

#include <string>

namespace {

constexpr const char* SECTION = "Recent";
constexpr int HALVING_LIMIT = 1000;

std::string counter_name(const char* className)
{
    return std::string("class_") + (className ? className : "");
}

void write_counter(const char* className, int count)
{
    reg_write(SECTION, counter_name(className).c_str(), std::to_string(count).c_str());
}

}  // namespace

int usage_of(const char* className)
{
    char text[REG_VALUE_SIZE];
    reg_read(SECTION, counter_name(className).c_str(), "", text, sizeof text);
    return text_to_int(text);  // saturating: a long digit string cannot overflow
}

void usage_count(const char* className)
{
    const HistoryTurn turn;
    const int old = usage_of(className);
    const int count = old < 0x7FFFFFFF ? old + 1 : old;
    write_counter(className, count);
    if (count <= HALVING_LIMIT)
        return;
    for (int i = 0; i < moduleCount; ++i) {
        if (!moduleTable[i])
            continue;
        const int value = usage_of(moduleTable[i]->className);
        if (value > 0)
            write_counter(moduleTable[i]->className, value / 2);
    }
}
