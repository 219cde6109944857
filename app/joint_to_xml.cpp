// A joint's block of the joint and project file format. Values are written
// exactly as held: the format has no escaping, and files written before
// rely on that.
#include "app/joint_window.h"

#include "app/module_table.h"

std::string JointWindow::toXml() const
{
    const JointModule* module =
        moduleIndex >= 0 && moduleIndex < MODULE_TABLE_SIZE ? moduleTable[moduleIndex] : nullptr;
    std::string text = "<joint class=\"";
    text += moduleClass();
    text += "\" version=\"";
    text += module ? module->version : "";
    text += "\">\n";
    for (const auto& entry : paramMap) {
        const Param* p = entry.second;
        if (p->flags & PF_HIDDEN)
            continue;
        text += "  <";
        text += p->name;
        text += '>';
        text += p->value;
        text += "</";
        text += p->name;
        text += ">\n";
    }
    text += "</joint>\n";
    return text;
}
