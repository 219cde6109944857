// Descriptor answers, parameter declarations and the parameter record's slot.
#include "modules/kit/module_kit.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "app/params/param_map.h"

// Answers descriptor keys from a module's table, fills a parameter map from declaration rows, and
// hands out the joint's record slot. A null or unknown key yields an empty string, so callers
// never get null unless a table row holds it.
const char* kit_info(const InfoEntry* table, int count, const char* key)
{
    if (!key)
        return "";
    for (int i = 0; i < count; ++i)
        if (std::strcmp(table[i].key, key) == 0)
            return table[i].answer;
    return "";
}

void kit_declare_params(ParamMap* params, const ParamDecl* decls, int count)
{
    for (int i = 0; i < count; ++i) {
        const ParamDecl& d = decls[i];
        params->add(new Param(d.name, d.controlId, d.defaultText, d.type, d.controlKind, d.flags));
    }
}

void kit_reset_params(ParamMap* params, const ParamDecl* decls, int count)
{
    for (int i = 0; i < count; ++i) {
        const ParamDecl& d = decls[i];
        // A name already in the map keeps its Param object and is only initialised again;
        // kit_declare_params adds without looking.
        if (Param* p = params->get(d.name))
            p->init(d.name, d.controlId, d.defaultText, d.type, d.controlKind, d.flags);
        else
            params->add(new Param(d.name, d.controlId, d.defaultText, d.type, d.controlKind, d.flags));
    }
}

std::any& kit_record_slot(JointWindow* joint)
{
    // Returned by reference, so assigning to it replaces the record on the joint itself.
    return joint->moduleRecord;
}
