// The joint's block of a joint or project file: its class and module
// version, then one line per shown parameter in name order. Values are
// written exactly as held, without escaping.
#include "app/joint/joint_window.h"

#include "app/host/module_table.h"

#include <string>

std::string JointWindow::toXml() const
{
    const JointModule* m = moduleIndex >= 0 && moduleIndex < MODULE_TABLE_SIZE ? moduleTable[moduleIndex] : nullptr;
    std::string text = "<joint class=\"";
    text += m ? m->className : "";
    text += "\" version=\"";
    text += m ? m->version : "";
    text += "\">\n";
    for (const auto& [name, p] : paramMap) {
        if (p->flags & PF_HIDDEN)
            continue;
        text += "  <";
        text += name;
        text += ">";
        text += p->value;
        text += "</";
        text += name;
        text += ">\n";
    }
    text += "</joint>\n";
    return text;
}
