#include "platform/dialogs/internal_dialog_units.h"
#include "platform/window/internal_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

namespace tubrix_platform {

namespace {
std::optional<DialogBaseUnits>& fixedUnits()
{
    static std::optional<DialogBaseUnits> units;
    return units;
}

// The test harness says so; a program run on the offscreen platform counts too.
bool headless()
{
    if (headlessMode())
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform.isEmpty() || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// a·b/c rounded to nearest, in 64 bits so tall dialogs cannot overflow.
int scaleRounded(int value, int numerator, int denominator)
{
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    long long result = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(result);
}
}  // namespace

void setFixedDialogBaseUnits(std::optional<DialogBaseUnits> units) { fixedUnits() = units; }

DialogBaseUnits dialogBaseUnits(const std::string& faceName, int pointSize)
{
    if (fixedUnits())
        return *fixedUnits();
    if (headless())
        return kHeadlessDialogBaseUnits;
    // The faces the dialogs name are not installed here; Qt substitutes the
    // closest, and its average width and height make the units.
    QFont font = faceName.empty() ? QGuiApplication::font() : QFont(QString::fromStdString(faceName));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    QFontMetrics metrics(font);
    const int alphabetWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogBaseUnits units;
    units.x = std::max(1, (alphabetWidth / 26 + 1) / 2);
    units.y = std::max(1, metrics.height());
    return units;
}

int horizontalDialogUnitsToPixels(int value, DialogBaseUnits units) { return scaleRounded(value, units.x, 4); }

int verticalDialogUnitsToPixels(int value, DialogBaseUnits units) { return scaleRounded(value, units.y, 8); }

RECT dialogUnitsToPixels(const RECT& dialogUnits, DialogBaseUnits units)
{
    RECT pixels;
    pixels.left = horizontalDialogUnitsToPixels(dialogUnits.left, units);
    pixels.right = horizontalDialogUnitsToPixels(dialogUnits.right, units);
    pixels.top = verticalDialogUnitsToPixels(dialogUnits.top, units);
    pixels.bottom = verticalDialogUnitsToPixels(dialogUnits.bottom, units);
    return pixels;
}

}  // namespace tubrix_platform
