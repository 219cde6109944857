// What the layout and the dashed pen need of a DXF drawing: polylines and
// texts. A moveTo starts a new polyline, a lineTo extends the current one.
//
// The DXF output itself (dxf/) has not landed yet: until it does, drawing
// goes to anything that offers these calls, and the DXF output will
// implement this interface (or adapt to it) when it arrives.
#pragma once

class DxfOutput {
public:
    virtual ~DxfOutput() = default;
    virtual void moveTo(float x, float y) = 0;
    virtual void lineTo(float x, float y) = 0;
    // justify: 0x300 left, 0x301 centre, 0x302 right.
    virtual void text(float x, float y, const char* text, int length, int justify) = 0;
};
