// Reading joint and project files into new joints.
#include "app/files/joint_files.h"

#include "app/files/doc_text.h"
#include "app/files/docfile_damage.h"
#include "app/common/frame_windows.h"
#include "app/joint/joint_create.h"
#include "app/joint/joint_window.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "app/settings/recent_files.h"
#include "app/settings/usage_counters.h"
#include "app/common/text_utils.h"
#include "app/files/xml_element.h"
#include "platform/win.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr std::size_t CLASS_FIELD_SIZE = 60;
constexpr std::size_t PROBE_CLASS_SIZE = 260;

bool is_product_root(const XmlElement& root)
{
    return root.tagName == "tubrix" || root.tagName == "korvadex";
}

DocfileProblem lastProblem;

void tell(std::string text)
{
    lastProblem.text = std::move(text);
}

void alreadyTold()
{
    lastProblem.told = true;
}

// What stands at a path that is not a regular file.
std::string not_a_file(const char* path)
{
    struct stat status {};
    const char* kind = "something";
    if (::stat(path, &status) == 0) {
        if (S_ISDIR(status.st_mode))
            kind = "a folder";
        else if (S_ISFIFO(status.st_mode))
            kind = "a pipe (FIFO)";
        else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            kind = "a device";
        else if (S_ISSOCK(status.st_mode))
            kind = "a socket";
    }
    return std::string("it is not a regular file but ") + kind;
}

std::string too_large(const char* path)
{
    struct stat status {};
    const unsigned long long bytes = ::stat(path, &status) == 0 ? static_cast<unsigned long long>(status.st_size) : 0;
    const auto mb = [](unsigned long long n) { return std::to_string((n + (1u << 20) - 1) >> 20) + " MB"; };
    return "it is too large (" + mb(bytes) + "; a joint or project file holds at most " + mb(DOC_TEXT_MAX) + ")";
}

std::string cannot_read(int error)
{
    if (error == EACCES || error == EPERM)
        return "there is no permission to read it";
    return std::string("it cannot be read (") + std::strerror(error) + ")";
}

std::string damaged(std::size_t line, const std::string& what)
{
    return "it is damaged at line " + std::to_string(line) + " (" + what + ")";
}

// The root element of the file; DOCFILE_OPENED, or DOCFILE_NOT_OPENED,
// DOCFILE_NOT_PRODUCT or DOCFILE_DAMAGED with the problem told. A file
// that is not there says nothing more than its code.
int read_root(const char* path, XmlElement& root)
{
    std::string text, raw;
    int error = 0;
    switch (read_doc_text(path, text, &raw, &error)) {
    case DOC_TEXT_OK: break;
    case DOC_TEXT_TOO_LARGE: tell(too_large(path)); return DOCFILE_NOT_PRODUCT;
    case DOC_TEXT_NOT_A_FILE: tell(not_a_file(path)); return DOCFILE_NOT_OPENED;
    default:
        if (error != ENOENT && error != ENOTDIR && error != 0)
            tell(cannot_read(error));
        return DOCFILE_NOT_OPENED;
    }
    root.parse(text);
    if (!is_product_root(root)) {
        if (root_tag_cut_off(text)) {
            tell(damaged(line_of_joined_offset(raw, text.size()), "the file ends inside its first tag"));
            return DOCFILE_DAMAGED;
        }
        tell(raw.empty() ? "it is empty" : "it is not a joint or project file of this program");
        return DOCFILE_NOT_PRODUCT;
    }
    if (const auto damage = find_docfile_damage(root, raw)) {
        tell(damaged(damage->line, damage->what));
        return DOCFILE_DAMAGED;
    }
    return DOCFILE_OPENED;
}

// The last module whose class is exactly className; -1 when none. A name
// too long for the 60-character class field names no module (cutting it
// could make it match a shorter class).
int module_of_class(const std::string& className)
{
    if (className.size() > CLASS_FIELD_SIZE - 1)
        return -1;
    int found = -1;
    for (int i = 0; i < MODULE_TABLE_SIZE && moduleTable[i]; ++i)
        if (className == moduleTable[i]->className)
            found = i;
    return found;
}

// The class attribute of a joint element; false without one.
bool class_of(XmlElement& joint, std::string& className)
{
    if (!joint.attr("class"))
        return false;
    char value[PROBE_CLASS_SIZE] = {};
    className = joint.attrValue(value, sizeof value);
    return true;
}

// Asks before a project replaces the open joints; false when the user
// declines or a joint refuses to close.
bool may_replace_open_joints(const char* path)
{
    char ignored[PROBE_CLASS_SIZE] = {};
    int children = 0;
    if (probe_docfile(path, ignored, &children) != PROBE_READ || children <= 1)
        return true;
    if (MessageBoxA(frameWindow, "All open windows will be close in order to open this project file. Continue?",
                    "Opening Project File", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    return joints_closeall() != 0;
}

// A value longer than a parameter holds, as the file gave it.
struct CutValue {
    std::string name;
    std::size_t length;
};

// A new joint of the module from a joint element; the failure code, or
// DOCFILE_OPENED with the joint in the open-joint list. Values cut to the
// parameter's width are added to cut, and their parameters stay changed:
// the joint is no longer what its file holds.
int open_joint_element(const XmlElement& element, int moduleIndex, const char* path, std::vector<CutValue>& cut)
{
    JointWindow* joint = joint_create(moduleIndex);
    if (!joint)
        return DOCFILE_NO_DIALOG;
    joints.push_back(joint);
    std::vector<std::string> cutHere;
    for (int i = 0;; ++i) {
        const auto text = element.child(i);
        if (!text)
            break;
        const XmlElement param(*text);
        joint->paramS(param.tagName.c_str(), param.content.c_str(), PARAM_SET_QUIET);
        if (param.content.size() > PARAM_VALUE_SIZE - 1 && joint->param(param.tagName.c_str())) {
            cut.push_back({param.tagName, param.content.size()});
            cutHere.push_back(param.tagName);
        }
    }
    joint->clearModified();
    for (const std::string& name : cutHere)
        joint->param(name.c_str())->changed = 1;
    copy_field(joint->filePath, sizeof joint->filePath, path);
    const std::string name = joint->getS("JointName");
    joint->setName(name.c_str(), 1);
    joint_start(joint);
    return DOCFILE_OPENED;
}

// The name a joint element gives its joint, cut to the name field; empty
// without one.
std::string joint_name_in(const XmlElement& element)
{
    for (int i = 0;; ++i) {
        const auto text = element.child(i);
        if (!text)
            return std::string();
        const XmlElement param(*text);
        if (param.tagName == "JointName")
            return param.content.substr(0, CLASS_FIELD_SIZE - 1);
    }
}

// The joints of a project have no file of their own: saving one of them
// must never replace the project with that one joint.
void release_file_path(const char* path)
{
    for (JointWindow* opened : joints) {
        if (std::strcmp(opened->filePath, path) != 0)
            continue;
        opened->filePath[0] = '\0';
        opened->setName(nullptr, 1);
    }
}

// Tells which joint of a project stopped the open, why, and what became of
// the joints read before it.
void report_partial_open(const char* path, int jointNumber, const std::string& jointName, const std::string& why,
                         std::size_t openedBefore)
{
    std::string text = std::string("The project ") + path + " could not be opened whole: joint " +
                       std::to_string(jointNumber);
    if (!jointName.empty())
        text += " (\"" + jointName + "\")";
    text += " " + why + ".\n";
    text += openedBefore == 1 ? std::string("The joint read before it is open")
                              : std::to_string(openedBefore) + " joints read before it are open";
    text += " without a file: saving asks for a new file, so the project is not overwritten with a part of it.";
    MessageBoxA(frameWindow, text.c_str(), "Error", MB_OK | MB_ICONINFORMATION);
}

// Tells, once for the file, which values were longer than a parameter
// holds and were cut.
void report_cut_values(const char* path, const std::vector<CutValue>& cut)
{
    if (cut.empty())
        return;
    std::string text = std::string("The file ") + path + " holds ";
    text += cut.size() == 1 ? "a value" : std::to_string(cut.size()) + " values";
    text += " longer than the " + std::to_string(PARAM_VALUE_SIZE - 1) + " characters a value may have:";
    for (std::size_t i = 0; i < cut.size() && i < 5; ++i)
        text += "\n" + cut[i].name + " (" + std::to_string(cut[i].length) + " characters)";
    if (cut.size() > 5)
        text += "\n...";
    text += "\nThey are opened cut to " + std::to_string(PARAM_VALUE_SIZE - 1) +
            " characters; saving the joint keeps only what is shown.";
    MessageBoxA(frameWindow, text.c_str(), "Warning", MB_OK | MB_ICONWARNING);
}

// "its joint" of a one-joint file, else "its joint 3 (\"B\")".
std::string joint_words(int jointNumber, const std::string& name)
{
    std::string words = "its joint";
    if (jointNumber > 1) {
        words.append(1, ' ');
        words.append(std::to_string(jointNumber));
    }
    if (!name.empty()) {
        words.append(" (\"");
        words.append(name);
        words.append("\")");
    }
    return words;
}

}  // namespace

const DocfileProblem& docfile_problem()
{
    return lastProblem;
}

int probe_docfile(const char* path, char* classBuffer, int* childCount)
{
    if (childCount)
        *childCount = 0;
    XmlElement root("");
    switch (read_root(path, root)) {
    case DOCFILE_OPENED: break;
    case DOCFILE_NOT_PRODUCT: return PROBE_NOT_PRODUCT;
    default: return PROBE_CANNOT_OPEN;
    }
    int count = 0;
    for (;; ++count) {
        const auto text = root.child(count);
        if (!text)
            break;
        XmlElement child(*text);
        if (child.tagName != "joint")
            continue;
        if (!child.attr("class"))
            return PROBE_NO_CLASS;
        child.attrValue(classBuffer, PROBE_CLASS_SIZE);
    }
    if (count > 1 && classBuffer)
        copy_field(classBuffer, PROBE_CLASS_SIZE, "project");
    if (childCount)
        *childCount = count;
    return PROBE_READ;
}

int open_docfile(const char* path, JointWindow** joint, int flags)
{
    if (joint)
        *joint = nullptr;
    lastProblem = DocfileProblem();
    // The joints' path field would keep a longer path cut, and a later save
    // would go to that other name.
    if (!path || std::strlen(path) >= sizeof(JointWindow::filePath)) {
        tell("its path is longer than the " + std::to_string(sizeof(JointWindow::filePath) - 1) +
             " characters a joint keeps");
        return DOCFILE_NOT_OPENED;
    }
    if (!joints.empty() && !may_replace_open_joints(path)) {
        alreadyTold();  // declined, or a joint was kept open by its user
        return DOCFILE_NOT_OPENED;
    }
    if (joints.size() >= static_cast<std::size_t>(JOINT_OPEN_LIMIT)) {
        tell(std::to_string(JOINT_OPEN_LIMIT) + " joints are open, as many as can be");
        return DOCFILE_NOT_OPENED;
    }
    lastProblem = DocfileProblem();  // the project question's look at the file is not the open
    XmlElement root("");
    if (const int read = read_root(path, root); read != DOCFILE_OPENED)
        return read;

    int children = 0;
    int jointNumber = 0;
    std::size_t openedHere = 0;
    int failure = DOCFILE_OPENED;
    std::string failedName, why, unknownClass;
    std::vector<CutValue> cutValues;
    const UsageCountBatch startsCounted;  // one write per joint type, not per joint
    for (;; ++children) {
        const auto text = root.child(children);
        if (!text)
            break;
        XmlElement element(*text);
        if (element.tagName != "joint")
            continue;
        ++jointNumber;
        std::string className;
        const bool hasClass = class_of(element, className);
        const int moduleIndex = hasClass ? module_of_class(className) : -1;
        if (!hasClass) {
            failure = DOCFILE_NO_CLASS;
            why = "has no class";
        } else if (moduleIndex < 0) {
            failure = DOCFILE_UNKNOWN_CLASS;
            unknownClass = className;
            why = "is of the class \"" + className + "\", which no joint type of this program has";
        } else if (joints.size() >= static_cast<std::size_t>(JOINT_OPEN_LIMIT)) {
            // A project is read only as far as the open-joint limit allows.
            failure = DOCFILE_NOT_OPENED;
            why = "would be more than the " + std::to_string(JOINT_OPEN_LIMIT) + " joints that can be open at once";
        } else {
            failure = open_joint_element(element, moduleIndex, path, cutValues);
            why = "could not be made";
        }
        if (failure != DOCFILE_OPENED) {
            failedName = joint_name_in(element);
            break;
        }
        ++openedHere;
    }
    report_cut_values(path, cutValues);
    if (failure != DOCFILE_OPENED) {
        // Only a project can fail after one of its joints opened.
        if (openedHere > 0) {
            release_file_path(path);
            report_partial_open(path, jointNumber, failedName, why, openedHere);
            alreadyTold();
        } else if (failure == DOCFILE_NO_DIALOG) {
            alreadyTold();  // the joint's own report
        } else if (failure == DOCFILE_UNKNOWN_CLASS) {
            tell(joint_words(jointNumber, failedName) + " is of the unknown joint type \"" + unknownClass +
                 "\", which this program does not offer");
        } else {
            tell(joint_words(jointNumber, failedName) + " " + why);
        }
        return failure;
    }
    if (children > 1)
        release_file_path(path);
    if (joint) {
        // The last joint opened; a hidden joint its module made behind it is not it.
        *joint = nullptr;
        for (auto it = joints.rbegin(); it != joints.rend() && !*joint; ++it)
            if (!(*it)->hostJoint)
                *joint = *it;
    }
    if (!(flags & DOCFILE_NO_RECENT))
        recent_add(path);
    return DOCFILE_OPENED;
}
