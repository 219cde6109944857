// The colour dialog on QColorDialog, with the caller's 16 custom colours.
#include "platform/dialogs/internal_commdlg.h"

#include <QColorDialog>

#include <cstdio>
#include <string>

using namespace tubrix_platform;

namespace {
// A COLORREF keeps red in its low byte, so the Get and RGB macros do the conversion. Pure red is
// 0x0000FF here, not the FF0000 of web notation.
QColor toQt(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF fromQt(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
}  // namespace

BOOL ChooseColorA(CHOOSECOLORA* request)
{
    setExtendedError(0);
    if (!request)
        return FALSE;
    char initial[16];
    // Masking the top byte keeps the text at six digits; pure blue reads "FF0000".
    std::snprintf(initial, sizeof initial, "%06X", static_cast<unsigned>(request->rgbResult & 0xFFFFFF));

    ModalEvent event;
    event.kind = "ChooseColor";
    event.caption = "Color";
    event.text = initial;  // the initial colour as a COLORREF in hexadecimal
    event.flags = request->Flags;
    event.owner = request->hwndOwner;
    ModalAnswer answer;
    switch (askScript(event, answer)) {
    case ScriptOutcome::Accepted:
        request->rgbResult = answer.color & 0xFFFFFF;
        // Only slots whose field parses as a number change: "custom3" sets entry 3 and the others
        // keep the caller's colours.
        if (request->lpCustColors)
            for (int i = 0; i < 16; ++i)
                if (auto custom = fieldNumber(answer, "custom" + std::to_string(i)))
                    request->lpCustColors[i] = static_cast<COLORREF>(*custom) & 0xFFFFFF;
        return TRUE;
    case ScriptOutcome::Failed:
    case ScriptOutcome::Cancelled:
        return FALSE;
    case ScriptOutcome::NoScript:
        break;
    }

    // QColorDialog holds its custom colours in static storage shared by every colour dialog of the
    // process, so the caller's set is loaded before the dialog is made.
    if (request->lpCustColors)
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, toQt(request->lpCustColors[i]));
    QColorDialog dialog(request->Flags & CC_RGBINIT ? toQt(request->rgbResult) : QColor(Qt::black),
                        ownerWidget(request->hwndOwner));
    bool accepted = dialog.exec() == QDialog::Accepted;
    // Copied back before the accepted test, so custom colours edited in a dialog that is then
    // cancelled still reach the caller, while rgbResult stays as it was.
    if (request->lpCustColors)
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
            request->lpCustColors[i] = fromQt(QColorDialog::customColor(i));
    if (!accepted)
        return FALSE;
    request->rgbResult = fromQt(dialog.selectedColor());
    return TRUE;
}
