// Text output and measurement.
#include "platform/gdi/internal_gdi_fonts.h"

#include <QGlyphRun>

#include <cmath>
#include <cstring>

using namespace tubrix_platform;

namespace {
// A negative length means the text ends at its null byte; otherwise exactly length bytes are read.
// Null text gives an empty string.
QString decode(LPCSTR text, int length)
{
    if (!text)
        return QString();
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    return QString::fromUtf8(text, length);  // invalid sequences become replacement characters
}

// Draws one text at a device reference point with the context's alignment.
// Returns the device width.
int drawText(DeviceContext& dc, const QString& text, POINT device, const RealisedFont& font)
{
    // The advances are whole device pixels, so their sum is the width that alignment, background
    // and underline all use.
    std::vector<int> advances = font.advances(text);
    int width = 0;
    for (int a : advances)
        width += a;
    UINT align = dc.state.textAlign;
    double x0 = 0;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it is compared in full and tested first;
    // otherwise centred text would count as right-aligned. For a width of 50, x0 is -25 centred
    // and -50 right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        x0 = -width / 2.0;
    else if (align & TA_RIGHT)
        x0 = -width;
    // The baseline is an offset from the reference point. By default that point is the top of the
    // cell, so the baseline lies one ascent below it.
    double baseline = font.ascent;
    // TA_BASELINE (24) contains the bit of TA_BOTTOM (8), so again the full mask comes first.
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -font.descent;

    QRectF box(x0, baseline - font.ascent, width, font.height);
    QTransform rotation;
    rotation.translate(device.x, device.y);
    // GDI counts escapement counter-clockwise while Qt rotates clockwise on a y-down surface,
    // hence the minus sign. The painter below must use the same translation and rotation, or the
    // bounds no longer match the drawing.
    rotation.rotate(-font.escapementDegrees);
    dc.growBounds(rotation.mapRect(box).toAlignedRect());

    dc.paint([&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.translate(device.x, device.y);
        p.rotate(-font.escapementDegrees);
        // The background covers the whole text cell and goes down first, so the glyphs land on top
        // of it.
        if (dc.state.bkMode == OPAQUE) {
            COLORREF bk = dc.state.bkColor;
            p.fillRect(box, QColor(GetRValue(bk), GetGValue(bk), GetBValue(bk)));
        }
        COLORREF c = dc.state.textColor;
        QColor color(GetRValue(c), GetGValue(c), GetBValue(c));
        if (font.raw.isValid() && !text.isEmpty()) {
            QVector<quint32> glyphs = font.raw.glyphIndexesForString(text);
            QVector<QPointF> positions;
            double x = 0;
            for (int i = 0; i < glyphs.size(); ++i) {
                // The painter is scaled by stretch before the glyphs are drawn, so positions are
                // divided by it to keep the advances exact. With stretch 0.8, an advance of 10 is
                // stored as 12.5 and drawn at 10.
                positions.push_back(QPointF(x / font.stretch, 0));
                // The font may give more glyphs than there are advances; the extra ones add no
                // width.
                x += i < static_cast<int>(advances.size()) ? advances[static_cast<std::size_t>(i)] : 0;
            }
            QGlyphRun run;
            run.setRawFont(dc.target->keepsTextAsText() ? embeddableFont(font) : font.raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            // Saved so that the scale applies to the glyphs alone. Underline and strike-out use
            // the width, which is already in device pixels, and would be stretched twice without
            // the restore.
            const QTransform line = p.worldTransform();
            p.translate(x0, baseline);
            p.scale(font.stretch, 1.0);
            p.setPen(color);
            p.drawGlyphRun(QPointF(0, 0), run);
            p.setWorldTransform(line);
        }
        // One fourteenth of the cell height, rounded down but at least one pixel: 16 gives 1, 28
        // gives 2.
        int thickness = std::max(1, font.height / 14);
        if (font.underline)
            p.fillRect(QRectF(x0, baseline + 1, width, thickness), color);
        if (font.strikeOut)
            p.fillRect(QRectF(x0, baseline - font.ascent / 3.0, width, thickness), color);
    });
    return width;
}

// Logs the text with its position in both coordinate systems. record may return null, in which
// case nothing is logged.
void recordText(DeviceContext& dc, const QString& text, POINT logical, POINT device, const RealisedFont& font)
{
    if (DrawRecord* r = dc.record(DrawOp::Text)) {
        r->text = text.toStdString();
        r->logical = {logical};
        r->device = {device};
        r->font.deviceHeight = font.height;
        r->font.stretch = font.stretch;
    }
}

// A mapping can flip an axis and so have a negative scale, yet a length must stay positive; hence
// fabs. With a scale of -2, 30 pixels become 15 units. A zero scale returns the device length as
// it is.
LONG toLogicalLength(double device, double scale)
{
    return roundToLong(scale != 0 ? device / std::fabs(scale) : device);
}
}  // namespace

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length)
{
    DeviceContext* context = findDc(dc);
    if (!context || (length > 0 && !text))
        return FALSE;
    if (!context->mayDraw())
        return FALSE;
    // A negative length is turned into 0 and draws empty text, so decode does not search for a
    // null byte here.
    QString decoded = decode(text, length < 0 ? 0 : length);
    RealisedFont font = realiseFont(*context, context->state.font->request);
    // With TA_UPDATECP the x and y arguments are ignored and the text starts at the current
    // position.
    POINT logical = (context->state.textAlign & TA_UPDATECP) ? context->state.current : POINT{x, y};
    POINT device = context->state.mapping.toDevice(logical);
    recordText(*context, decoded, logical, device, font);
    int width = drawText(*context, decoded, device, font);
    if (context->state.textAlign & TA_UPDATECP) {
        // The width is in pixels but the current position is logical: 50 pixels at a scale of 2
        // are 25 units.
        double advance = width / context->state.mapping.scaleX();
        if (!(context->state.textAlign & TA_RIGHT))
            context->state.current.x += roundToLong(advance);
    }
    return TRUE;
}

// The height is that of the font's cell, whatever the text contains. A negative length is refused
// here, while DrawTextA takes it as null-terminated text.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* out)
{
    DeviceContext* context = findDc(dc);
    if (!context || !out || length < 0 || (length > 0 && !text))
        return FALSE;
    RealisedFont font = realiseFont(*context, context->state.font->request);
    int width = font.width(decode(text, length));
    const Mapping& m = context->state.mapping;
    *out = SIZE{toLogicalLength(width, m.scaleX()), toLogicalLength(font.height, m.scaleY())};
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* out)
{
    DeviceContext* context = findDc(dc);
    if (!context || !out)
        return FALSE;
    const LOGFONTA& request = context->state.font->request;
    RealisedFont font = realiseFont(*context, request);
    // The realised font is measured in device pixels. Heights are divided by the vertical scale
    // and widths by the horizontal one, as the two can differ.
    double sx = context->state.mapping.scaleX(), sy = context->state.mapping.scaleY();
    *out = TEXTMETRICA{};
    out->tmHeight = toLogicalLength(font.height, sy);
    out->tmAscent = toLogicalLength(font.ascent, sy);
    out->tmDescent = toLogicalLength(font.descent, sy);
    out->tmInternalLeading = toLogicalLength(font.internalLeading, sy);
    out->tmExternalLeading = toLogicalLength(font.externalLeading, sy);
    out->tmAveCharWidth = toLogicalLength(font.aveCharWidth, sx);
    out->tmMaxCharWidth = toLogicalLength(font.maxCharWidth, sx);
    out->tmWeight = font.weight;
    out->tmDigitizedAspectX = context->dpiX;
    out->tmDigitizedAspectY = context->dpiY;
    out->tmFirstChar = ' ';
    out->tmLastChar = '~';
    out->tmDefaultChar = '?';
    out->tmBreakChar = ' ';
    out->tmItalic = font.italic ? 1 : 0;
    out->tmUnderlined = font.underline ? 1 : 0;
    out->tmStruckOut = font.strikeOut ? 1 : 0;
    // Pitch, family and character set repeat the request, whereas weight and style above come from
    // the realised font.
    out->tmPitchAndFamily = request.lfPitchAndFamily;
    out->tmCharSet = request.lfCharSet;
    return TRUE;
}

namespace {
// Removes the mnemonic marks: "&File" becomes "File" and "A && B" becomes "A & B". The character
// after a mark is copied without being examined, which is how a doubled mark leaves one.
QString withoutPrefixes(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            out += text[++i];
            continue;
        }
        // A mark gets this far only as the last character, and is dropped.
        if (text[i] != '&')
            out += text[i];
    }
    return out;
}

// Splits into lines at "\n" and, with word breaking, at blanks so that each
// line fits the width (device pixels); a word wider than the line stands alone.
QStringList layoutLines(const QString& text, UINT format, int width, const RealisedFont& font)
{
    QStringList paragraphs;
    // Line breaks become blanks, so the result is one line, and DT_SINGLELINE also overrides word
    // breaking below.
    if (format & DT_SINGLELINE)
        paragraphs << QString(text).replace('\n', ' ').remove('\r');
    else
        paragraphs = QString(text).remove('\r').split('\n');
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
        return paragraphs;
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // Each blank splits, so double blanks give empty words. Inside a line they are put back as
        // blanks; at its start they vanish, because the line is still empty.
        QStringList words = paragraph.split(' ');
        QString line;
        for (const QString& word : words) {
            QString candidate = line.isEmpty() ? word : line + ' ' + word;
            // The test for an empty line lets an overlong word through instead of emitting an
            // empty line before it.
            if (!line.isEmpty() && font.width(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        // Emits the rest of the paragraph. An empty paragraph adds an empty line, which keeps
        // blank lines in the height.
        lines << line;
    }
    return lines;
}
}  // namespace

// Lays the text out in device pixels, then either measures it or draws it line by line. The result
// is the height of all lines in logical units, or 0 on failure.
int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format)
{
    DeviceContext* context = findDc(dc);
    if (!context || !rect || !text)
        return 0;
    QString decoded = decode(text, length);
    if (!(format & DT_NOPREFIX))
        decoded = withoutPrefixes(decoded);
    RealisedFont font = realiseFont(*context, context->state.font->request);
    const Mapping& m = context->state.mapping;
    POINT topLeft = drawable(m.toDevice(POINT{rect->left, rect->top}));
    POINT bottomRight = drawable(m.toDevice(POINT{rect->right, rect->bottom}));
    // The mapping may flip an axis, so the corners are sorted first. QRect includes its right and
    // bottom edges, hence the -1: 10 to 50 gives a right edge of 49 and a width of 40.
    QRect box = QRect(QPoint(std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y)),
                      QPoint(std::max(topLeft.x, bottomRight.x) - 1, std::max(topLeft.y, bottomRight.y) - 1));
    QStringList lines = layoutLines(decoded, format, box.width(), font);
    int lineHeight = font.height;
    int totalHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, font.width(line));

    // Measuring comes before the mayDraw test, so it also works on a context that may not draw.
    // Just the right and bottom edges of the rectangle are changed.
    if (format & DT_CALCRECT) {
        POINT far = m.toLogical(POINT{box.left() + widest, box.top() + totalHeight});
        rect->right = far.x;
        rect->bottom = far.y;
        return toLogicalLength(totalHeight, m.scaleY());
    }
    if (!context->mayDraw())
        return 0;

    int y = box.top();
    // Vertical alignment applies to single-line text alone. In a box 40 high, a line of 16 starts
    // 12 pixels down when centred, 24 at the bottom.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top() + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom() + 1 - lineHeight;
    }
    // drawText takes alignment and clip from the context, so both are replaced for the loop and
    // the full state is put back afterwards. A return added in between would have to restore it
    // too.
    DcState kept = context->state;
    context->state.textAlign = TA_LEFT | TA_TOP;
    // An existing clip is narrowed to the box, never widened; without one, the box itself becomes
    // the clip.
    if (!(format & DT_NOCLIP))
        context->state.clip = context->state.clip ? context->state.clip->intersected(box) : QRegion(box);
    for (const QString& line : lines) {
        int w = font.width(line);
        int x = box.left();
        // Each line is placed by its own width: 40 pixels in a box of 100 start 30 in when centred
        // and 60 in when right-aligned.
        if (format & DT_CENTER)
            x = box.left() + (box.width() - w) / 2;
        else if (format & DT_RIGHT)
            x = box.right() + 1 - w;
        POINT device{x, y};
        // Layout is in pixels, so the logical position for the log is mapped back from the device
        // one.
        recordText(*context, line, m.toLogical(device), device, font);
        drawText(*context, line, device, font);
        y += lineHeight;
    }
    context->state = std::move(kept);
    return toLogicalLength(totalHeight, m.scaleY());
}
