#include "app/settings/recent_files.h"

#include "app/settings/history_turn.h"
#include "app/settings/registry_access.h"
#include "app/common/text_utils.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* SECTION = "Recent";

std::string value_name(int number)
{
    return "FILE" + std::to_string(number);
}

}  // namespace

void recent_add(const char* path)
{
    const HistoryTurn turn;
    // places[0] is the new path, places[1..8] the list as stored.
    char places[RECENT_FILE_COUNT + 1][REG_VALUE_SIZE] = {};
    for (int k = 1; k <= RECENT_FILE_COUNT; ++k)
        reg_read(SECTION, value_name(k).c_str(), "", places[k], REG_VALUE_SIZE);
    copy_field(places[0], REG_VALUE_SIZE, path ? path : "");

    // A removal pulls the later places up; the place that moves into k is
    // not looked at again.
    for (int k = 1; k <= RECENT_FILE_COUNT; ++k) {
        if (std::strcmp(places[k], places[0]) != 0 && places[k][0] != '\0')
            continue;
        for (int j = k; j < RECENT_FILE_COUNT; ++j)
            std::memcpy(places[j], places[j + 1], REG_VALUE_SIZE);
        places[RECENT_FILE_COUNT][0] = '\0';
    }

    for (int k = 0; k < RECENT_FILE_COUNT; ++k)
        reg_write(SECTION, value_name(k + 1).c_str(), places[k]);
}
