// Each area of the layer adds the call that registers its classes below, on
// its own line under its own heading (a static initialiser in a static
// library would be dropped by the linker when nothing else uses its file).
#include "platform/window/predefined_classes.h"

namespace tubrix_platform {

void ensurePredefinedClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    // static, button, edit, scroll bar
    registerCoreControlClasses();

    // dialog class, combo box
    registerDialogClasses();

    // MDI client, toolbar, status bar, tab, trackbar, up-down
    registerShellControlClasses();
    registerMdiClientClass();

}

}  // namespace tubrix_platform
