/*
 * Registers the dialog class and then the combo box class in one call.
 */
#include "platform/combo_box_adapter.h"
#include "platform/internal_dialog_state.h"
#include "platform/predefined_classes.h"

namespace tubrix_platform {

void registerDialogClasses()
{
    registerDialogClass();
    registerComboBoxClass();
}

}  // namespace tubrix_platform
