// A repeating dash pattern drawn as polylines on a device context or into a
// DXF output. The position inside the pattern (the phase) runs on across the
// vertices of a polyline, so a dash may turn a corner. A pen lives for one
// drawing pass and owns neither its device context nor its DXF output.
#pragma once

#include "platform/win.h"

class DxfOutput;

class DashPen {
public:
    static constexpr int kMaxLengths = 10;

    DashPen() = default;
    ~DashPen() { resetPhase(); }

    void attachDc(HDC dc, float scale);
    void attachDxf(DxfOutput* out, float scale);

    // Lengths up to the first 0 among the first 11 entries (at most 10).
    void setPattern(const float* lengths);
    void setDashGap(float dash, float gap);  // a zero gap draws solid
    void setDash(float period);              // dash and gap half the period each
    void scalePattern(float factor);

    // The next pattern boundary after `position` (measured from the last
    // moveTo); *drawn tells whether the stretch ending there is a dash.
    float nextEdge(int* drawn, float position) const;

    void moveTo(float x, float y);
    void lineTo(float x, float y);
    void resetPhase() { phase = 0; }

    bool isSolid() const;

    int target = 0;  // 1: DXF output, 0: device context
    float boundaries[kMaxLengths + 1] = {};
    int count = 0;
    float period = 0;
    float scale = 1;
    HDC hdc = nullptr;
    DxfOutput* dxf = nullptr;
    float lastX = 0, lastY = 0;
    float phase = 0;

private:
    void emit(bool draw, float x, float y);
};
