// The dialog font (DS_SETFONT): a font object the controls are sent in
// WM_SETFONT, and the same face on the dialog's widget, from which Qt hands
// it to every control. The faces dialogs name do not exist here: the widget
// holds the face the font object stands for (as the controls get it), so Qt
// never looks for the named one.
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/dialogs/internal_dialog_template.h"
#include "platform/window/internal_window.h"
#include "platform/win_gdi.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstring>

namespace tubrix_platform {

namespace {
int screenDpi()
{
    if (headlessMode() || !QGuiApplication::primaryScreen())
        return 96;
    return static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
}

// The template's font as a font object: character height from the point
// size at the screen's resolution, as the dialog manager has always made it.
HFONT createDialogFont(const DialogDescription& description)
{
    LOGFONTA font{};
    font.lfHeight = -MulDiv(description.pointSize, screenDpi(), 72);
    font.lfWeight = description.extended && description.weight > 0 ? description.weight : FW_NORMAL;
    font.lfItalic = description.extended && description.italic ? 1 : 0;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(font.lfFaceName, description.faceName.c_str(), sizeof font.lfFaceName - 1);
    return CreateFontIndirectA(&font);
}
}  // namespace

void attachDialogFont(HWND dialog, const DialogDescription& description)
{
    Window* window = findWindow(dialog);
    DialogState* state = dialogState(dialog);
    if (!window || !state || !description.hasFont || description.pointSize <= 0)
        return;
    state->font = createDialogFont(description);
    if (state->font)
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    if (!window->widget)
        return;
    QFont resolved = window->widget->font();
    if (state->font && fontResolver() && fontResolver()(state->font, resolved)) {
        window->widget->setFont(resolved);
        return;
    }
    QFont font = window->widget->font();
    if (!description.faceName.empty())
        font.setFamily(QString::fromStdString(description.faceName));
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
    DialogState* state = dialogState(dialog);
    return state ? state->font : nullptr;
}

void releaseDialogFont(DialogState& state)
{
    if (state.font)
        DeleteObject(state.font);
    state.font = nullptr;
}

}  // namespace tubrix_platform
