// The export's units, line types and layers, the layers made from the layer
// table.
#include "print/dxf_layers.h"

#include "dxf/dxf_drawing.h"
#include "print/print_layout.h"

#include <cstring>

// The layout selects a layer by the index of the pen it draws with.
static_assert(DXF_LAYER_EXTERNAL == LK_EXTERNAL && DXF_LAYER_INTERNAL == LK_INTERNAL &&
              DXF_LAYER_GUIDELINES == LK_GUIDELINES && DXF_LAYER_AXIS == LK_AXIS &&
              DXF_LAYER_ORDINATES == LK_MEASURE);

const char* dxfoutput_layername(int index)
{
    // DXF_LAYER_NONE (-1) ends here as null, which DxfOutput::selectLayer takes as leaving the
    // current layer alone.
    if (index < 0 || index >= DXF_LAYER_COUNT)
        return nullptr;
    return dxfLayers[index].name;
}

void dxfoutput_setunits(DxfDrawing& drawing, const char* units)
{
    // The match is exact: null, "in" or even "MM" gives inches.
    const bool metric = units && std::strcmp(units, "mm") == 0;
    drawing.setHeaderVariable("$INSUNITS", metric ? DXF_INSUNITS_MILLIMETRES : DXF_INSUNITS_INCHES);
    drawing.setHeaderVariable("$MEASUREMENT", metric ? 1 : 0);
}

int dxfoutput_addtables(DxfDrawing& drawing)
{
    DxfLineType missing;
    missing.name = "Missing";
    missing.description = "No line";
    DxfLineType solid;
    solid.name = "Continuous";
    solid.description = "Solid line";
    // A layer stores its line type's handle, so both line types are added before the loop; a
    // handle of 0 counts as failure.
    const int missingHandle = drawing.addLineType(missing);
    const int continuous = drawing.addLineType(solid);
    int ok = missingHandle != 0 && continuous != 0;
    for (const DxfLayerRow& row : dxfLayers) {
        if (!dxflayer_made(row))
            continue;
        DxfLayer layer;
        layer.name = row.name;
        layer.color = row.colour;
        // Any line type name but "Continuous" falls to "Missing", so a further line type needs its
        // own case here.
        layer.lineType = static_cast<std::uint32_t>(std::strcmp(row.lineType, "Continuous") == 0 ? continuous
                                                                                                  : missingHandle);
        // Once ok is 0 the short circuit skips addLayer for the remaining rows; a failed line type
        // therefore leaves the drawing without these layers.
        ok = ok && drawing.addLayer(layer) != 0;
    }
    return ok;
}
