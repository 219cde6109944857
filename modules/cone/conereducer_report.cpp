// The cone reducer's report: the joint type and the component, nothing more.
#include "modules/cone/conereducer.h"

#include "modules/kit/module_kit.h"

void conereducer_report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
}
