// The dialog font (DS_SETFONT) goes on the dialog's widget, from which Qt
// hands it to every control; the faces dialogs name do not exist here, so
// Qt substitutes the nearest.
#include "platform/internal_dialog_state.h"
#include "platform/internal_dialog_template.h"
#include "platform/internal_window.h"

#include <QFont>

namespace tubrix_platform {

void attachDialogFont(HWND dialog, const DialogDescription& description)
{
    Window* window = findWindow(dialog);
    if (!window || !window->widget || !description.hasFont)
        return;
    QFont font = window->widget->font();
    if (!description.faceName.empty())
        font.setFamily(QString::fromStdString(description.faceName));
    if (description.pointSize > 0)
        font.setPointSize(description.pointSize);
    // The extended form also gives weight (100..900, Qt's own scale) and slant.
    if (description.extended) {
        if (description.weight >= 1 && description.weight <= 1000)
            font.setWeight(static_cast<QFont::Weight>(description.weight));
        font.setItalic(description.italic);
    }
    window->widget->setFont(font);
}

HFONT dialogFontHandle(HWND dialog)
{
    Window* window = findWindow(dialog);
    return window ? window->font : nullptr;
}

}  // namespace tubrix_platform
