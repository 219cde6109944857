// Font realisation: a LOGFONT request under a context's mapping becomes a
// face file at a device pixel size. Faces are loaded from fixed font files,
// never through the host's font configuration, so text extents (which decide
// page layouts) are the same on every machine and in every run.
#pragma once

#include "platform/gdi/internal_gdi_dc.h"
#include "platform/gdi/internal_gdi_recording.h"

#include <QRawFont>
#include <QString>

namespace tubrix_platform {

struct RealisedFont {
    QRawFont raw;           // may be invalid when no font file could be read
    QString file;           // the face file raw was read from
    bool fake = false;      // the fixed test metric
    double pixelSize = 0;   // em size in device pixels
    double stretch = 1.0;   // horizontal factor (lfWidth, anisotropic mappings)
    int ascent = 0, descent = 0, height = 0;
    int internalLeading = 0, externalLeading = 0;
    int aveCharWidth = 0, maxCharWidth = 0;
    int weight = FW_NORMAL;
    double escapementDegrees = 0;
    bool italic = false, underline = false, strikeOut = false;

    // Device advance of each character of the text, whole pixels.
    std::vector<int> advances(const QString& text) const;
    int width(const QString& text) const;
};

RealisedFont realiseFont(const DeviceContext& dc, const LOGFONTA& request);

// The same face at the same size, through the font database, for targets
// that keep text as text (a PDF page embeds a face known by its file, where
// a face read from bytes goes out as outlines). Falls back to font.raw when
// the database holds another face under the name.
QRawFont embeddableFont(const RealisedFont& font);

// Which font file a request would use (for diagnostics and tests).
QString fontFileFor(const LOGFONTA& request);

}  // namespace tubrix_platform
