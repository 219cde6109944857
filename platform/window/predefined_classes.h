// Registration of the classes the layer supplies ("BUTTON", "EDIT", "STATIC",
// "scrollbar", and those of the other areas).
#pragma once

namespace tubrix_platform {

// Registers every predefined class once; called by the class lookup.
void ensurePredefinedClasses();

// One registration function per area, each defined in that area's files.
void registerCoreControlClasses();
void registerDialogClasses();        // the dialog class and the combo box
void registerShellControlClasses();  // toolbar, status bar, tab, trackbar, up-down
void registerMdiClientClass();       // "mdiclient"

}  // namespace tubrix_platform
