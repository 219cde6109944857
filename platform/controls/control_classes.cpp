// The standard controls the core supplies.
#include "platform/controls/controls.h"
#include "platform/window/predefined_classes.h"

#include <QFont>

namespace tubrix_platform {

void registerCoreControlClasses()
{
    registerStaticClass();
    registerButtonClass();
    registerEditClass();
    registerScrollBarClass();
}

void applyControlFont(QWidget* widget, HFONT font)
{
    if (!widget || !font || !fontResolver())
        return;
    QFont f;
    // A control of a dialog is sent the font it already holds from the
    // dialog's widget. Set again, Qt would hand it to the control anew: a
    // combo makes its drop list then (made anyway on first use, with the
    // combo's font), a cost a dialog of many combos pays for each.
    if (!fontResolver()(font, f))
        return;
    const QFont& held = widget->font();
    if (held == f && held.resolveMask() == f.resolveMask())
        return;
    widget->setFont(f);
}

}  // namespace tubrix_platform
