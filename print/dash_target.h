// What a dashed pen needs of a drawing that is not a device context: the
// polyline calls of the DXF output. The DXF output (dxf/) does not exist yet;
// until it lands, DashPen draws into anything that offers these two calls,
// and the DXF output will implement this interface (or adapt to it) when it
// arrives. A moveTo starts a new polyline, a lineTo extends the current one.
#pragma once

class DashTarget {
public:
    virtual ~DashTarget() = default;
    virtual void moveTo(float x, float y) = 0;
    virtual void lineTo(float x, float y) = 0;
};

// The layout refers to its DXF output by this name.
using DxfOutput = DashTarget;
