// The DXF drawing that a print layout and its dashed pens draw into when they
// have no device context. Pen moves become POLYLINE entities, texts TEXT
// entities and line kinds layers. Points arrive in the joint's units with y
// growing downwards and are stored as (x, -y), so y grows upwards in the file.
//
// A polyline runs from a moveTo through the following lineTo calls up to the
// next moveTo, layer change or flush; a TEXT is stored at once, so it comes
// before a polyline begun earlier but flushed later.
#pragma once

#include "dxf/dxf_drawing.h"
#include "geometry/cut_path.h"
#include "print/dxf_layers.h"

class PrintLayout;

class DxfOutput : public DxfDrawing {
public:
    explicit DxfOutput(PrintLayout* layout); // not owned
    ~DxfOutput();                            // flushes what is buffered

    // Flushes buffered points on the old layer when the index changes; makes
    // the layer of that name current when the drawing has it. Answers the
    // previous index.
    int setLayer(int index);
    int moveTo(float x, float y); // flushes, then starts a polyline at (x, -y)
    int lineTo(float x, float y); // appends (x, -y)
    // A TEXT at (x, -y), 0.2 inch high in the joint's units; length is not used.
    int text(float x, float y, const char* text, int length, int justification);
    // Writes the buffered points as one POLYLINE on the selected layer (the
    // current layer stays when none is selected) and empties the buffer.
    int flush();

    PrintLayout* layout = nullptr;
    int layerIndex = DXF_LAYER_NONE;
    CutPath points; // the polyline being drawn; x and y used

private:
    void selectLayer(int index);
};
