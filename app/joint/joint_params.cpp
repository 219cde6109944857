// The joint's parameter store: declared parameters by name, computed values
// asked of the module, and numbered families created from their "_0" template.
#include "app/joint/joint_window.h"

#include "app/host/module_messages.h"
#include "app/common/text_utils.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Numbers 0 to 999 can name a family member; createNumbered refuses 1000 and up.
constexpr int FAMILY_LIMIT = 1000;

}  // namespace

Param* JointWindow::param(const char* name) const
{
    return paramMap.get(name);
}

// Family members can be found this way too, since createNumbered gives each the template's control
// id plus its number.
Param* JointWindow::paramById(int controlId) const
{
    for (const auto& entry : paramMap)
        if (entry.second->controlId == controlId)
            return entry.second;
    return nullptr;
}

// Makes a member of a numbered family on first use. The last underscore splits the name, so
// "Leg_A_12" looks up "Leg_A_0", copies its type, control kind and flags, and takes its control id
// plus 12. The answer is null when no digit follows that underscore, the number is too large or no
// such template is declared.
Param* JointWindow::createNumbered(const char* name, const char* text)
{
    // A name the field cannot hold would be stored cut and then never be
    // found again under its full name: refuse it.
    if (std::strlen(name) > PARAM_NAME_SIZE - 1)
        return nullptr;
    const char* underscore = std::strrchr(name, '_');
    if (!underscore || !std::isdigit(static_cast<unsigned char>(underscore[1])))
        return nullptr;
    const int n = text_to_int(underscore + 1);
    if (n >= FAMILY_LIMIT)
        return nullptr;
    const std::string templateName = std::string(name, static_cast<size_t>(underscore - name + 1)) + "0";
    const Param* family = paramMap.get(templateName.c_str());
    if (!family)
        return nullptr;
    auto* p = new Param(name, family->controlId + n, text, family->type, family->controlKind, family->flags);
    // bindParams reaches just the parameters present when it runs, so one added later has to take
    // the dialog here.
    p->hwndDialog = hwndDialog;
    paramMap.add(p);
    return p;
}

// Unlike paramI and paramF, which answer 0 for an unknown name, this one tries createNumbered
// first. It returns the parameter's own field, so the caller sees what set left there.
const char* JointWindow::paramS(const char* name, const char* text, int flags)
{
    if (!name)
        return "";
    Param* p = paramMap.get(name);
    if (!p)
        p = createNumbered(name, text ? text : "");
    if (!p)
        return "";
    p->set(text, flags);
    return p->value;
}

int JointWindow::paramI(const char* name, int value, int flags)
{
    Param* p = paramMap.get(name);
    if (!p)
        return 0;
    p->set(std::to_string(value).c_str(), flags);
    return parse_int(p->value);
}

float JointWindow::paramF(const char* name, float value, int flags)
{
    Param* p = paramMap.get(name);
    if (!p)
        return 0.0f;
    char text[64];
    // %g keeps six significant digits: 1234.5678 goes to the store as 1234.57.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    p->set(text, flags);
    return parse_float(p->value);
}

// A declared parameter wins; any other name is put to the module, which answers into paramScratch.
// That buffer is shared, so the next computed getS overwrites the text returned before. Copy the
// text if it must outlast another call.
const char* JointWindow::getS(const char* name)
{
    if (const Param* p = paramMap.get(name))
        return p->value;
    paramScratch[0] = '\0';
    proc(hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>(name), reinterpret_cast<LPARAM>(paramScratch));
    paramScratch[sizeof paramScratch - 1] = '\0';
    return paramScratch;
}

// The same lookup as getS but with a separate buffer, so reading a number does not write over a
// text that getS returned.
const char* JointWindow::numberText(const char* name)
{
    if (const Param* p = paramMap.get(name))
        return p->value;
    numberScratch[0] = '\0';
    proc(hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>(name), reinterpret_cast<LPARAM>(numberScratch));
    numberScratch[sizeof numberScratch - 1] = '\0';
    return numberScratch;
}

int JointWindow::getI(const char* name)
{
    return parse_int(numberText(name));
}

float JointWindow::getF(const char* name)
{
    return parse_float(numberText(name));
}

double JointWindow::getD(const char* name)
{
    return parse_double(numberText(name));
}

// Works in two steps: the module writes the name of the parameter that holds the value for this
// component, then getF reads it, whether declared or computed.
float JointWindow::odOf(int component)
{
    char name[PARAM_NAME_ANSWER_SIZE] = {};
    proc(hwndDialog, WM_USER_GET_ODPARAM, static_cast<WPARAM>(component), reinterpret_cast<LPARAM>(name));
    name[sizeof name - 1] = '\0';
    return getF(name);
}

float JointWindow::wallOf(int component)
{
    char name[PARAM_NAME_ANSWER_SIZE] = {};
    proc(hwndDialog, WM_USER_GET_WALLPARAM, static_cast<WPARAM>(component), reinterpret_cast<LPARAM>(name));
    name[sizeof name - 1] = '\0';
    return getF(name);
}

void JointWindow::bindParams(HWND dialog)
{
    for (auto& entry : paramMap)
        entry.second->hwndDialog = dialog;
}

// A change to a hidden parameter does not count here, while isDirty looks at hidden ones as well.
int JointWindow::isModified() const
{
    for (const auto& entry : paramMap)
        if (entry.second->changed && !(entry.second->flags & PF_HIDDEN))
            return 1;
    return 0;
}

void JointWindow::clearModified()
{
    for (auto& entry : paramMap)
        entry.second->changed = 0;
}

int JointWindow::isDirty() const
{
    for (const auto& entry : paramMap)
        if (entry.second->dirty)
            return 1;
    return 0;
}

void JointWindow::clearDirty()
{
    for (auto& entry : paramMap)
        entry.second->dirty = 0;
}
