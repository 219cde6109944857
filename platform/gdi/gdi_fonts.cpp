// Fonts: the face file that stands for a GDI font request, and the request
// realised at a context's scale (metrics, advances, raw glyphs).
#include "platform/gdi/internal_gdi_fonts.h"

#include <QFile>
#include <QFontDatabase>

#include <cmath>
#include <map>
#include <utility>

namespace tubrix_platform {

namespace {
bool fakeMetrics = false;

enum class FaceClass { Sans, Serif, Mono };

FaceClass classify(const LOGFONTA& request)
{
    QString face = QString::fromUtf8(request.lfFaceName).toLower();
    if (face.contains("times") || (face.contains("serif") && !face.contains("sans")) || face.contains("roman") ||
        face.contains("georgia"))
        return FaceClass::Serif;
    if (face.contains("courier") || face.contains("mono") || face.contains("fixedsys") ||
        face.contains("terminal") || face.contains("consol"))
        return FaceClass::Mono;
    if (face.isEmpty()) {
        int family = request.lfPitchAndFamily & 0xF0;
        if (family == FF_ROMAN)
            return FaceClass::Serif;
        if (family == FF_MODERN || (request.lfPitchAndFamily & 0x03) == FIXED_PITCH)
            return FaceClass::Mono;
    }
    // "MS Sans Serif", "MS Shell Dlg", "Arial", swiss and everything else.
    return FaceClass::Sans;
}

QString pick(const QString& preferred, const QString& fallback)
{
    return QFile::exists(preferred) ? preferred : fallback;
}

QString fileFor(FaceClass face, bool bold, bool italic)
{
    const QString liberation = "/usr/share/fonts/truetype/liberation2/";
    const QString dejavu = "/usr/share/fonts/truetype/dejavu/";
    QString style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    QString dejavuStyle = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
    switch (face) {
    case FaceClass::Serif:
        return pick(liberation + "LiberationSerif-" + style + ".ttf",
                    dejavu + "DejaVuSerif" + QString(dejavuStyle).replace("Oblique", "Italic") + ".ttf");
    case FaceClass::Mono:
        return pick(liberation + "LiberationMono-" + style + ".ttf", dejavu + "DejaVuSansMono" + dejavuStyle + ".ttf");
    case FaceClass::Sans:
        break;
    }
    return pick(liberation + "LiberationSans-" + style + ".ttf", dejavu + "DejaVuSans" + dejavuStyle + ".ttf");
}

// The face of a file, read and opened once: every size is made from it.
QRawFont faceOf(const QString& file)
{
    static std::map<QString, QRawFont> faces;
    auto it = faces.find(file);
    if (it == faces.end())
        it = faces.emplace(file, QRawFont(file, 1000.0, QFont::PreferNoHinting)).first;
    return it->second;
}

QRawFont rawFont(const QString& file, double pixelSize)
{
    // Zooming makes ever new sizes: the cache starts over rather than grow without end.
    static std::map<std::pair<QString, long long>, QRawFont> cache;
    auto key = std::make_pair(file, std::llround(pixelSize * 64));
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() >= 512)
            cache.clear();
        QRawFont sized = faceOf(file);
        sized.setPixelSize(pixelSize);
        it = cache.emplace(key, sized).first;
    }
    return it->second;  // implicitly shared: a cheap copy
}
}  // namespace

void setFakeFontMetrics(bool on) { fakeMetrics = on; }
bool fakeFontMetrics() { return fakeMetrics; }

QString fontFileFor(const LOGFONTA& request)
{
    // Looked up once per face and style: every text drawn asks, and finding
    // out which file is there takes a look at the disk.
    static std::map<int, QString> files;
    const FaceClass face = classify(request);
    const bool bold = request.lfWeight >= FW_SEMIBOLD, italic = request.lfItalic != 0;
    const int key = static_cast<int>(face) * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    auto it = files.find(key);
    if (it == files.end())
        it = files.emplace(key, fileFor(face, bold, italic)).first;
    return it->second;
}

std::vector<int> RealisedFont::advances(const QString& text) const
{
    std::vector<int> result;
    if (fake || !raw.isValid()) {
        for (int i = 0; i < text.size(); ++i)
            result.push_back(aveCharWidth);
        return result;
    }
    QVector<quint32> glyphs = raw.glyphIndexesForString(text);
    QVector<QPointF> raws = raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances);
    for (const QPointF& a : raws)
        result.push_back(static_cast<int>(std::lround(a.x() * stretch)));
    return result;
}

int RealisedFont::width(const QString& text) const
{
    int total = 0;
    for (int a : advances(text))
        total += a;
    return total;
}

RealisedFont realiseFont(const DeviceContext& dc, const LOGFONTA& request)
{
    RealisedFont font;
    double scaleX = std::fabs(dc.state.mapping.scaleX());
    double scaleY = std::fabs(dc.state.mapping.scaleY());
    font.weight = request.lfWeight == 0 ? FW_NORMAL : request.lfWeight;
    font.italic = request.lfItalic != 0;
    font.underline = request.lfUnderline != 0;
    font.strikeOut = request.lfStrikeOut != 0;
    font.escapementDegrees = request.lfEscapement / 10.0;
    font.fake = fakeMetrics;

    // Device size of the request: logical height through the y scale,
    // whole pixels, at least one. A height of 0 asks for the default cell.
    bool cellHeight = request.lfHeight >= 0;
    long long deviceHeight = request.lfHeight == 0 ? 16 : std::llround(std::fabs(static_cast<double>(request.lfHeight)) * scaleY);
    if (deviceHeight < 1)
        deviceHeight = 1;
    // Text stretches with an anisotropic mapping unless a width is asked for.
    double naturalStretch = scaleY > 0 ? scaleX / scaleY : 1.0;

    QString file = fontFileFor(request);
    font.file = file;
    QRawFont reference = rawFont(file, 1000.0);
    double cellPerEm = reference.isValid() ? (reference.ascent() + reference.descent()) / 1000.0 : 1.15;
    if (cellPerEm <= 0)
        cellPerEm = 1.15;
    double emSize = cellHeight ? deviceHeight / cellPerEm : static_cast<double>(deviceHeight);
    font.pixelSize = emSize;

    if (font.fake) {
        int cell = cellHeight ? static_cast<int>(deviceHeight) : static_cast<int>(std::lround(deviceHeight * 1.2));
        font.height = cell;
        font.ascent = static_cast<int>(std::lround(cell * 0.8));
        font.descent = cell - font.ascent;
        font.internalLeading = cell - static_cast<int>(std::lround(emSize));
        double width = request.lfWidth != 0 ? std::fabs(static_cast<double>(request.lfWidth)) * scaleX
                                            : cell * 0.5 * naturalStretch;
        font.aveCharWidth = std::max(1, static_cast<int>(std::lround(width)));
        font.maxCharWidth = font.aveCharWidth;
        font.raw = rawFont(file, emSize);
        font.stretch = 1.0;
        return font;
    }

    font.raw = rawFont(file, emSize);
    if (!font.raw.isValid()) {
        // No font file at all: behave like the fixed metric rather than fail.
        font.fake = true;
        font.height = static_cast<int>(deviceHeight);
        font.ascent = static_cast<int>(std::lround(deviceHeight * 0.8));
        font.descent = font.height - font.ascent;
        font.aveCharWidth = std::max(1, static_cast<int>(std::lround(deviceHeight * 0.5)));
        font.maxCharWidth = font.aveCharWidth;
        return font;
    }
    double naturalAverage = font.raw.averageCharWidth();
    if (request.lfWidth != 0 && naturalAverage > 0)
        font.stretch = std::fabs(static_cast<double>(request.lfWidth)) * scaleX / naturalAverage;
    else
        font.stretch = naturalStretch;
    // A cell-height request gets exactly that cell, as GDI gives it.
    font.ascent = static_cast<int>(std::lround(font.raw.ascent()));
    font.height = cellHeight ? static_cast<int>(deviceHeight)
                             : static_cast<int>(std::lround(font.raw.ascent() + font.raw.descent()));
    font.descent = std::max(0, font.height - font.ascent);
    font.internalLeading = std::max(0, font.height - static_cast<int>(std::lround(emSize)));
    font.externalLeading = std::max(0, static_cast<int>(std::lround(font.raw.leading())));
    font.aveCharWidth = std::max(1, static_cast<int>(std::lround(naturalAverage * font.stretch)));
    font.maxCharWidth = std::max(1, static_cast<int>(std::lround(font.raw.maxCharWidth() * font.stretch)));
    return font;
}

}  // namespace tubrix_platform

namespace tubrix_platform {

QRawFont embeddableFont(const RealisedFont& font)
{
    if (font.fake || !font.raw.isValid() || font.file.isEmpty())
        return font.raw;
    // Per file: the database's face, when it is this very face (same header table).
    static std::map<QString, QRawFont> faces;
    auto it = faces.find(font.file);
    if (it == faces.end()) {
        QRawFont face;
        const int id = QFontDatabase::addApplicationFont(font.file);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!families.isEmpty()) {
            QFont request = QFontDatabase::font(families.front(), font.raw.styleName(), 12);
            request.setHintingPreference(QFont::PreferNoHinting);
            request.setStyleStrategy(QFont::NoFontMerging);
            face = QRawFont::fromFont(request);
            if (!face.isValid() || face.fontTable("head") != font.raw.fontTable("head") ||
                face.fontTable("glyf").size() != font.raw.fontTable("glyf").size())
                face = QRawFont();
        }
        it = faces.emplace(font.file, face).first;
    }
    if (!it->second.isValid())
        return font.raw;
    QRawFont sized = it->second;
    sized.setPixelSize(font.pixelSize);
    return sized;
}

}  // namespace tubrix_platform
