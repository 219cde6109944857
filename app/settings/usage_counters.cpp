/*
 * Keeps a start counter for each class in the registry and halves the module table's counters when
 * one passes the limit. usage_count changes the registry at once or, while a UsageCountBatch
 * lives, only notes the class; the last batch to end replays the notes through Counters. Both ways
 * keep one HistoryTurn from the first read to the last write.
 */
#include "app/settings/usage_counters.h"

#include "app/host/module_table.h"
#include "app/settings/history_turn.h"
#include "app/settings/registry_access.h"
#include "app/common/text_utils.h"

#include <map>
#include <set>
#include <string>
#include <vector>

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

// The counters as the starts change them: read once, written once.
class Counters {
public:
    // Reads the registry only when a class is first asked for; later calls see the changes made in
    // memory. std::map keeps its elements in place, so the reference outlasts later insertions.
    int& of(const std::string& className)
    {
        auto it = values_.find(className);
        if (it == values_.end())
            it = values_.emplace(className, usage_of(className.c_str())).first;
        return it->second;
    }
    void count(const std::string& className)
    {
        int& value = of(className);
        if (value < 0x7FFFFFFF)
            ++value;
        changed_.insert(className);
        if (value <= HALVING_LIMIT)
            return;
        // A listed class at 1001 drops to 500 here, while 7 becomes 3 and 1 becomes 0.
        for (int i = 0; i < moduleCount; ++i) {
            if (!moduleTable[i])
                continue;
            int& other = of(moduleTable[i]->className);
            if (other > 0) {
                other /= 2;
                changed_.insert(moduleTable[i]->className);
            }
        }
    }
    void write() const
    {
        // count fetches a value before it marks the class as changed, so at finds each one.
        for (const std::string& className : changed_)
            write_counter(className.c_str(), values_.at(className));
    }

private:
    std::map<std::string, int> values_;
    std::set<std::string> changed_;
};

int batchDepth = 0;
std::vector<std::string> batchedStarts;  // in the order they were counted

}  // namespace

UsageCountBatch::UsageCountBatch() { ++batchDepth; }

UsageCountBatch::~UsageCountBatch()
{
    if (--batchDepth > 0 || batchedStarts.empty())
        return;
    // Taken out first, so the shared list is empty for the next batch.
    const std::vector<std::string> starts = std::move(batchedStarts);
    batchedStarts.clear();
    const HistoryTurn turn;
    Counters counters;
    for (const std::string& className : starts)
        counters.count(className);
    counters.write();
}

int usage_of(const char* className)
{
    char text[REG_VALUE_SIZE];
    reg_read(SECTION, counter_name(className).c_str(), "", text, sizeof text);
    return text_to_int(text);  // saturating: a long digit string cannot overflow
}

void usage_count(const char* className)
{
    // Nothing is stored yet, so usage_of gives the old count until the last batch ends.
    if (batchDepth > 0) {
        batchedStarts.emplace_back(className ? className : "");
        return;
    }
    const HistoryTurn turn;
    const int old = usage_of(className);
    const int count = old < 0x7FFFFFFF ? old + 1 : old;
    // Written before the halving, which reads the registry again and must find the new count: 1001
    // is stored, then 500.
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
