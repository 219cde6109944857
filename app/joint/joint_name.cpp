// The joint's name (unique among the open joints) and its window title.
#include "app/joint/joint_window.h"

#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/common/text_utils.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t NAME_MAX = 259;  // a name longer than this is cut, suffix included
constexpr int SUFFIX_CHANGES_MAX = 999;
constexpr std::size_t FILE_PART_MAX = 50;
constexpr std::size_t FILE_PART_KEPT = 40;

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trimmed(const char* name)
{
    char copy[NAME_MAX + 1];
    copy_field(copy, sizeof copy, name);
    std::string text = copy;
    while (!text.empty() && is_blank(text.back()))
        text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && is_blank(text[first]))
        ++first;
    return text.substr(first);
}

// base + suffix, the base shortened (never inside a UTF-8 sequence) so that
// the whole fits the stored field: the name checked is the name stored.
std::string fitted(const std::string& base, const std::string& suffix)
{
    if (base.size() + suffix.size() <= NAME_MAX)
        return base + suffix;
    std::size_t keep = NAME_MAX > suffix.size() ? NAME_MAX - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
        --keep;
    return base.substr(0, keep) + suffix;
}

// The next candidate after a taken name.
std::string next_candidate(const std::string& name, int& changes)
{
    if (name.empty() || name.back() != ']' || changes > SUFFIX_CHANGES_MAX)
        return fitted(name, " [1]");
    ++changes;
    const std::size_t open = name.rfind('[');
    if (open == std::string::npos || name.size() - open > 9)
        return fitted(name, " [1]");
    const std::string digits = name.substr(open + 1, name.size() - open - 2);
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return fitted(name, " [1]");
    const long value = digits.empty() ? 0 : std::stol(digits);
    std::string suffix = "[";  // appended: "[" + std::string trips GCC 12's -Wrestrict at -O3
    suffix += std::to_string(value + 1);
    suffix += ']';
    return fitted(name.substr(0, open), suffix);
}

// Another open joint holds the name (the joint itself does not count).
bool taken_by_another(const std::string& name, const JointWindow* self)
{
    for (JointWindow* joint : joints)
        if (joint && joint != self && std::strcmp(joint->getS("JointName"), name.c_str()) == 0)
            return true;
    return false;
}

}  // namespace

int JointWindow::setName(const char* name, int quiet)
{
    if (name) {
        std::string candidate = trimmed(name);
        if (candidate.empty())
            candidate = "unnamed";
        int changes = 0;
        while (taken_by_another(candidate, this))
            candidate = next_candidate(candidate, changes);

        const std::string old = getS("JointName");
        if (candidate != old) {
            paramS("JointName", candidate.c_str(), 0);
            if (!quiet)
                SendMessageA(hwndDialog, WM_USER_NAMECHANGED, reinterpret_cast<WPARAM>(old.c_str()),
                             reinterpret_cast<LPARAM>(candidate.c_str()));
        }
    }
    setTitle();
    return 0;
}

void JointWindow::setTitle()
{
    std::string title = getS("JointName");
    title += " (";
    title += moduleName();
    title += ") ";
    if (isModified())
        title += " * ";
    std::string file;
    if (!filePath[0]) {
        file = "unsaved";
    } else {
        const char* slash = std::strrchr(filePath, '/');
        file = slash ? slash + 1 : filePath;
        if (file.size() > FILE_PART_MAX)
            file = "..." + file.substr(file.size() - FILE_PART_KEPT);
    }
    title += file;
    SendMessageA(hwndChild, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}
