// The parts of a module's 3D build that do not depend on the module.
#include "modules/pipe/module_kit.h"

#include "app/settings.h"
#include "app/text_utils.h"

int kit_annotate()
{
    return parse_int(settings_text("Annotate")) == 1 ? 1 : 0;
}
