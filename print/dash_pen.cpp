#include "print/dash_pen.h"

#include "print/dxf_output.h"

#include <cmath>

namespace {
const float kDefaultPattern[] = {0.2f, 0.2f, 0};
}

void DashPen::attachDc(HDC dc, float penScale)
{
    target = 0;
    hdc = dc;
    dxf = nullptr;
    scale = penScale;
    setPattern(kDefaultPattern);
}

void DashPen::attachDxf(DxfOutput* out, float penScale)
{
    target = 1;
    dxf = out;
    hdc = nullptr;
    scale = penScale;
    setPattern(kDefaultPattern);
}

void DashPen::setPattern(const float* lengths)
{
    // Without a 0 among the first 11 entries the first 10 lengths are taken.
    int n = 0;
    while (n < kMaxLengths && lengths[n] != 0)
        ++n;
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += lengths[i];
        boundaries[i] = sum;
    }
    for (int i = n; i <= kMaxLengths; ++i)
        boundaries[i] = 0;
    count = n;
    period = sum;
}

void DashPen::setDashGap(float dash, float gap)
{
    const float lengths[] = {dash, gap, 0};
    setPattern(lengths);
}

void DashPen::setDash(float fullPeriod)
{
    setDashGap(fullPeriod / 2, fullPeriod / 2);
}

void DashPen::scalePattern(float factor)
{
    for (int i = 0; i < count; ++i)
        boundaries[i] *= factor;
    period *= factor;
}

bool DashPen::isSolid() const
{
    // A period that is zero, negative or not a number cannot be walked: solid.
    return boundaries[1] == 0 || !(period > 0) || !std::isfinite(period);
}

float DashPen::nextEdge(int* drawn, float position) const
{
    const float p = period;
    float n = 0;
    float a = position;
    if (p > 0 && position >= p) {
        n = std::trunc(position / p);
        a = position - n * p;
    }
    if (count <= 0)
        return p;
    a += 0.001f;  // a boundary closer than this ahead is passed over
    for (int i = 0; i < count; ++i) {
        if (boundaries[i] > a) {
            *drawn = (i % 2 == 0) ? 1 : 0;
            return n * p + boundaries[i];
        }
    }
    for (int i = 0; i < count; ++i) {
        if (boundaries[i] + p > a) {
            *drawn = (i % 2 == 0) ? 1 : 0;
            return (n + 1) * p + boundaries[i];
        }
    }
    return p;
}

void DashPen::emit(bool draw, float x, float y)
{
    if (target == 1) {
        if (!dxf)
            return;
        if (draw)
            dxf->lineTo(x, y);
        else
            dxf->moveTo(x, y);
        return;
    }
    if (!hdc)
        return;
    const int dx = static_cast<int>(x * scale);
    const int dy = static_cast<int>(y * scale);
    if (draw)
        LineTo(hdc, dx, dy);
    else
        MoveToEx(hdc, dx, dy, nullptr);
}

void DashPen::moveTo(float x, float y)
{
    lastX = x;
    lastY = y;
    phase = 0;
    emit(false, x, y);
}

void DashPen::lineTo(float x, float y)
{
    if (isSolid()) {
        emit(true, x, y);
        return;
    }
    const float length = static_cast<float>(std::hypot(x - lastX, y - lastY));
    int drawn = 1;
    float edge = nextEdge(&drawn, phase);
    if (length > 0) {
        bool atEnd = false;  // the last boundary emitted was the segment's end
        while (phase + length >= edge) {
            const float t = (edge - phase) / length;
            emit(drawn == 1, lastX + t * (x - lastX), lastY + t * (y - lastY));
            atEnd = phase + length - edge < 0.001f;
            const float following = nextEdge(&drawn, edge);
            if (!(following > edge))
                break;  // no progress (float resolution): finish the segment
            edge = following;
        }
        // A vertex on a boundary gets no zero-length dash or gap after it.
        if (!atEnd)
            emit(drawn == 1, x, y);
    } else {
        // A zero-length segment draws nothing and keeps the phase.
        lastX = x;
        lastY = y;
        return;
    }
    lastX = x;
    lastY = y;
    phase += length;
    if (phase >= period)
        phase -= period * std::trunc(phase / period);
}
