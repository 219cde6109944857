/*
 * Registers two window classes in one call: the dialog's own and the combo box's.
 */
#include "platform/controls/combo_box_adapter.h"
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/window/predefined_classes.h"

namespace tubrix_platform {

void registerDialogClasses()
{
    registerDialogClass();
    registerComboBoxClass();
}

}  // namespace tubrix_platform
