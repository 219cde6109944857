// A device context: a paint target (an image, a printer page, or none) plus
// the GDI drawing state, and optionally a recorder of every drawing call.
#pragma once

#include "platform/gdi/internal_gdi_mapping.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/gdi/internal_gdi_record.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <optional>

namespace tubrix_platform {

enum class DcKind { Memory, Window, Printer, Information, Metafile, Recording };

// Where the drawing goes. A painter is handed out per drawing call; image
// targets open and close it each time, so several contexts may share an image.
// A target that keeps one painter for a while (a printer's page) says so,
// and counts the painters it has begun, so a context knows when the state
// it left on the painter is gone.
class PaintTarget {
public:
    virtual ~PaintTarget() = default;
    virtual QPainter* begin() = 0;  // null: nothing can be drawn now
    virtual void end() = 0;
    virtual QImage* pixels() { return nullptr; }  // readable pixels, if any
    virtual bool rasterOpsSupported() const { return true; }
    virtual bool keepsPainter() const { return false; }
    virtual bool keepsTextAsText() const { return false; }  // a document, not pixels
    virtual int painterRun() const { return 0; }
    // A document page, where every stroke is an object of its own: solid
    // lines are gathered into one path (see DeviceContext::strokeLine).
    virtual bool gathersLines() const { return false; }
    // The device area where anything drawn can show (a page's paper).
    virtual QRect showingArea() const { return QRect(QPoint(0, 0), QSize(1 << 30, 1 << 30)); }
};

// Paints on an image found through a getter (a selected bitmap, a window's
// backing image). `changed` runs after each drawing call.
class ImageTarget : public PaintTarget {
public:
    explicit ImageTarget(std::function<QImage*()> image, std::function<void()> changed = {});
    QPainter* begin() override;
    void end() override;
    QImage* pixels() override { return image_(); }

private:
    std::function<QImage*()> image_;
    std::function<void()> changed_;
    std::optional<QPainter> painter_;
};

struct DcState {
    std::shared_ptr<PenObject> pen;
    std::shared_ptr<BrushObject> brush;
    std::shared_ptr<FontObject> font;
    std::shared_ptr<BitmapObject> bitmap;
    HGDIOBJ penHandle = nullptr, brushHandle = nullptr, fontHandle = nullptr, bitmapHandle = nullptr;
    Mapping mapping;
    UINT textAlign = TA_LEFT | TA_TOP;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    POINT current{0, 0};  // logical
    std::optional<QRegion> clip;  // device units
};

class DeviceContext : public GdiObject {
public:
    explicit DeviceContext(DcKind k);
    ~DeviceContext() override;

    DcKind dcKind;
    int dpiX = 96;
    int dpiY = 96;
    QSize deviceSize{1, 1};  // device pixels (printable area for printers)
    bool callerOwned = true;  // DeleteDC accepted; false for window contexts
    bool released = false;    // a window context after ReleaseDC/EndPaint
    DcState state;
    std::vector<DcState> saved;
    std::unique_ptr<PaintTarget> target;
    std::vector<DrawRecord>* records = nullptr;  // recording sink, if any
    RECT bounds{0, 0, -1, -1};  // device bounds of what was drawn (metafiles)
    QRect lastDrawRect;          // device bounds of the latest drawing call
    // The window's own limit (a paint's update region, the client area),
    // in force whatever clip region the program selects.
    std::optional<QRegion> systemClip;
    std::optional<QRegion> effectiveClip() const;

    // Called before each drawing call; false drops the call quietly (a
    // cancelled print job). Printer contexts poll their abort procedure here.
    virtual bool mayDraw() { return true; }
    virtual int deviceCaps(int index) const;

    // Runs `paint` on the target with the state's clip and raster operation,
    // after the lines gathered so far.
    void paint(const std::function<void(QPainter&)>& paint);
    // Lines in device units with the selected pen. On a target that gathers
    // lines, solid ones are kept in one path for as long as the pen and the
    // clip stay, and reach the page when anything else is drawn, the pen or
    // clip of the next line differs, or the page ends (flushLines); lines
    // that lie wholly outside the clip or the paper are left out.
    void strokeLine(QPoint from, QPoint to);
    void strokePolyline(const QPolygon& points);
    void flushLines();
    void dropLines();  // a cancelled page: the gathered lines never show
    // Appends a record filled with the current state; returns it for details.
    DrawRecord* record(DrawOp op);
    void growBounds(const QRect& deviceRect);

    // Device pixels of a logical pen width (at least 1).
    int devicePenWidth(int logicalWidth) const;
    QPen qtPen() const;
    QBrush qtBrush() const;
    void applyRop(QPainter& painter) const;
    bool drawsNothing() const { return state.rop2 == R2_NOP; }

    void selectDefaults();

private:
    void restoreOpacity();
    // On a kept painter: the clip set only when it differs from the one set
    // last, and what a drawing call changed put back after it.
    void paintOnKeptPainter(QPainter& painter, const std::optional<QRegion>& clip,
                            const std::function<void(QPainter&)>& paint);
    void paintNow(const std::optional<QRegion>& clip, const std::function<void(QPainter&)>& paint);
    // Whether a line with this pen may join the gathered ones (after
    // flushing those when they were drawn with another pen or clip).
    bool gatherWith(const QPen& pen);
    int keptRun_ = -1;
    std::optional<QRegion> keptClip_;
    struct GatheredLines {
        QPainterPath path;  // the runs that show
        QPolygon run;       // the run of connected lines being drawn
        QPen pen;
        std::optional<QRegion> clip;
        QRect showing;  // where a line must reach to show
    };
    void endRun();
    std::optional<GatheredLines> gathered_;
};

// The context behind a handle, or null for unknown, deleted or released ones.
DeviceContext* findDc(HDC dc);
HDC registerDc(std::shared_ptr<DeviceContext> dc);
std::shared_ptr<DeviceContext> takeDc(HDC dc);  // removes it from the table
HGDIOBJ stockObject(int which);

}  // namespace tubrix_platform
