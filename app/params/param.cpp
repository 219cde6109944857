/*
 * Stores a parameter's text and counts stored changes in one program-wide revision. A set that
 * alters the text marks the parameter, advances the revision and then, if allowed, sends its
 * dialog a refresh. Callers can compare revisions to tell whether a value computed from parameters
 * is still current.
 */
#include "app/params/param.h"

#include "app/host/module_messages.h"
#include "app/common/text_utils.h"
#include "platform/win.h"

#include <cstring>
#include <string>

namespace {

unsigned long long revision = 0;

}  // namespace

unsigned long long param_revision()
{
    return revision;
}

void param_revision_next()
{
    ++revision;
}

Param::Param(const char* name, int controlId, const char* value, int type, int controlKind, int flags)
{
    init(name, controlId, value, type, controlKind, flags);
}

void Param::init(const char* name, int controlId, const char* value, int type, int controlKind, int flags)
{
    copy_field(this->name, sizeof this->name, name);
    copy_field(this->value, sizeof this->value, value);
    copy_field(original, sizeof original, value);
    this->type = type;
    this->flags = flags;
    changed = 0;
    // A new parameter starts dirty but not changed: no set has altered it yet.
    dirty = 1;
    hwndDialog = nullptr;
    this->controlId = controlId;
    this->controlKind = controlKind;
    param_revision_next();
}

void Param::set(const char* text, int setFlags)
{
    if (!text)
        text = "";
    // Compared before normalising, so "5.0" on an integer holding "5" still
    // counts as a change.
    if (std::strcmp(text, value) == 0)
        return;
    // Declared outside the block because text may point into it until the copy below.
    std::string normalised;
    if (type == PV_INT) {
        // "5.0" becomes "5"; the flags and revision below still move although the stored text may
        // end up the same.
        normalised = std::to_string(text_to_int(text));
        text = normalised.c_str();
    }
    copy_field(value, sizeof value, text);
    changed = 1;
    dirty = 1;
    param_revision_next();  // before the dialog hears of it: it may read the new value
    if ((setFlags & PARAM_SET_QUIET) || (flags & PF_HIDDEN) || !hwndDialog)
        return;
    SendMessage(hwndDialog, WM_USER_REFRESH, 0, 0);
}

float Param::toFloat() const
{
    return parse_float(value);
}

int Param::equals(const char* text) const
{
    // A null text equals nothing, not even an empty value.
    return text && std::strcmp(value, text) == 0 ? 1 : 0;
}
