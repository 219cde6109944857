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
    if (fontResolver()(font, f))
        widget->setFont(f);
}

}  // namespace tubrix_platform
