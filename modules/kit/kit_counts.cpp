// Holding a count read from a file to what the module can show.
#include "modules/kit/kit_counts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "platform/win.h"

namespace {

// The index of name in the family prefix, or -1 when name is not one of its
// members ("Joint_" does not take "Joint_JN_3").
long long memberIndex(const char* name, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (std::strncmp(name, prefix, n) != 0 || !name[n])
        return -1;
    long long index = 0;
    for (const char* c = name + n; *c; ++c) {
        if (*c < '0' || *c > '9' || index > 1000000000)
            return -1;
        index = index * 10 + (*c - '0');
    }
    return index;
}

void dropMembersFrom(JointWindow* joint, const KitCountLimit& limit, int first)
{
    std::vector<std::string> gone;
    for (const auto& [key, param] : joint->paramMap) {
        (void)key;
        for (int f = 0; f < limit.familyCount; ++f)
            if (memberIndex(param->name, limit.families[f]) >= first) {
                gone.push_back(param->name);
                break;
            }
    }
    for (const std::string& name : gone) {
        auto found = joint->paramMap.find(name.c_str());
        Param* p = found->second;
        joint->paramMap.erase(found);  // the key points into the record: erased first
        delete p;
    }
    if (!gone.empty())
        param_revision_next();
}

// One past the highest index of any family's record: the entries the joint
// holds records of.
int recordedEntries(JointWindow* joint, const KitCountLimit& limit)
{
    long long highest = -1;
    for (const auto& [key, param] : joint->paramMap) {
        (void)key;
        for (int f = 0; f < limit.familyCount; ++f)
            highest = std::max(highest, memberIndex(param->name, limit.families[f]));
    }
    return static_cast<int>(std::min<long long>(highest + 1, limit.highest));
}

void tell(JointWindow* joint, const KitCountLimit& limit, int asked, int held)
{
    std::string text = joint->filePath[0] ? std::string("The file ") + joint->filePath + " asks for "
                                          : std::string("The joint asks for ");
    text += std::to_string(asked) + " " + limit.entries + " in the joint \"" + joint->getS("JointName") +
            "\", but " + limit.holder + " holds " + std::to_string(limit.lowest) + " to " +
            std::to_string(limit.highest) + ".\nIt is opened with " + std::to_string(held) + " " + limit.entries +
            "; saving it keeps only those.";
    MessageBoxA(frameWindow, text.c_str(), "Warning", MB_OK | MB_ICONWARNING);
}

}  // namespace

bool kit_hold_count(JointWindow* joint, const KitCountLimit& limit)
{
    if (!joint || !joint->param(limit.name))
        return false;
    const int asked = joint->getI(limit.name);
    if (asked >= limit.lowest && asked <= limit.highest)
        return false;
    int held = asked < limit.lowest ? limit.lowest : limit.highest;
    if (asked < limit.lowest && limit.belowToRecords)
        held = std::max(limit.lowest, recordedEntries(joint, limit));
    joint->paramI(limit.name, held, PARAM_SET_QUIET);
    dropMembersFrom(joint, limit, held);
    tell(joint, limit, asked, held);
    return true;
}
