// Lines on a device context, and the gathering of solid lines into one path
// on a document page. A PDF page that gets each segment as a path of its own
// holds a move, a line and a stroke per segment; one path per pen holds a
// point per vertex, and a move where a run of connected lines begins. What
// is printed is the same: the pens are round-capped and round-joined, so a
// run stroked once covers what its segments stroked one by one cover, and
// the lines of a run that lie wholly outside the clip or the paper, which
// show nothing, are left out. Dashed
// Qt pens are never gathered (their pattern would run on across segments).
#include "platform/gdi/internal_gdi_dc.h"

namespace tubrix_platform {

namespace {
bool gatherable(const QPen& pen)
{
    return pen.style() == Qt::SolidLine && pen.capStyle() == Qt::RoundCap && pen.joinStyle() == Qt::RoundJoin;
}

// Device units a stroke reaches beyond its points: half the pen, the round
// caps, and a dot of cosmetic width, with room to spare.
int reachOf(const QPen& pen) { return static_cast<int>(std::max(pen.widthF(), 1.0) / 2) + 2; }
}  // namespace

bool DeviceContext::gatherWith(const QPen& pen)
{
    if (!target || !target->gathersLines() || drawsNothing() || !gatherable(pen)) {
        flushLines();
        return false;
    }
    std::optional<QRegion> clip = effectiveClip();
    if (gathered_ && (gathered_->pen != pen || gathered_->clip != clip))
        flushLines();
    if (!gathered_) {
        QRect showing = target->showingArea();
        if (clip)
            showing &= clip->boundingRect();
        gathered_.emplace(GatheredLines{QPainterPath(), QPolygon(), pen, std::move(clip), showing});
    }
    return true;
}

void DeviceContext::endRun()
{
    // Only the stretches of the run that come near the showing area go into
    // the path: a template line crosses many pages and shows on few.
    const QPolygon& run = gathered_->run;
    const QRect showing = gathered_->showing;
    const int reach = reachOf(gathered_->pen);
    QPainterPath& path = gathered_->path;
    bool drawing = false;
    for (qsizetype i = 1; i < run.size(); ++i) {
        const QPoint a = run[i - 1], b = run[i];
        const bool shows = std::max(a.x(), b.x()) + reach >= showing.left() &&
                           std::min(a.x(), b.x()) - reach <= showing.right() &&
                           std::max(a.y(), b.y()) + reach >= showing.top() &&
                           std::min(a.y(), b.y()) - reach <= showing.bottom();
        if (shows && !drawing)
            path.moveTo(a);
        if (shows)
            path.lineTo(b);
        drawing = shows;
    }
    gathered_->run.clear();
}

void DeviceContext::strokeLine(QPoint from, QPoint to)
{
    const QPen pen = qtPen();
    if (pen.style() == Qt::NoPen)
        return;
    if (!gatherWith(pen)) {
        paint([&](QPainter& p) {
            p.setPen(pen);
            p.drawLine(from, to);
        });
        return;
    }
    QPolygon& run = gathered_->run;
    if (run.isEmpty() || run.last() != from) {
        endRun();
        run << from;
    }
    run << to;
}

void DeviceContext::strokePolyline(const QPolygon& points)
{
    const QPen pen = qtPen();
    if (pen.style() == Qt::NoPen || points.isEmpty())
        return;
    if (!gatherWith(pen)) {
        paint([&](QPainter& p) {
            p.setPen(pen);
            p.drawPolyline(points);
        });
        return;
    }
    QPolygon& run = gathered_->run;
    qsizetype first = 1;
    if (run.isEmpty() || run.last() != points.first()) {
        endRun();
        first = 0;
    }
    for (qsizetype i = first; i < points.size(); ++i)
        run << points[i];
}

void DeviceContext::flushLines()
{
    if (!gathered_)
        return;
    endRun();
    GatheredLines lines = std::move(*gathered_);
    gathered_.reset();
    if (lines.path.isEmpty())
        return;
    paintNow(lines.clip, [&](QPainter& p) {
        p.setPen(lines.pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(lines.path);
    });
}

void DeviceContext::dropLines() { gathered_.reset(); }

}  // namespace tubrix_platform
