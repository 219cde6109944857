// The header and tables of an exported template. The layers: index (the line kind a layout selects),
// name, colour number and line type, in one table that the export, the
// layout's drawing and the tests read. The export makes the first six; the
// seventh, "Alignment", has an index but no layer, so selecting it leaves the
// drawing's current layer as it was and what follows lands there.
#pragma once

#include <cstdint>

class DxfDrawing;

inline constexpr int DXF_LAYER_NONE = -1;
inline constexpr int DXF_LAYER_EXTERNAL = 0;
inline constexpr int DXF_LAYER_INTERNAL = 1;
inline constexpr int DXF_LAYER_GUIDELINES = 2;
inline constexpr int DXF_LAYER_AXIS = 3;
inline constexpr int DXF_LAYER_ORDINATES = 4;
inline constexpr int DXF_LAYER_TEXT = 5;
inline constexpr int DXF_LAYER_ALIGNMENT = 6;
inline constexpr int DXF_LAYER_COUNT = 7;

struct DxfLayerRow {
    int index;
    const char* name;
    std::int16_t colour;   // 0 for a layer the export does not make
    const char* lineType;  // null for a layer the export does not make
};

inline constexpr DxfLayerRow dxfLayers[DXF_LAYER_COUNT] = {
    {DXF_LAYER_EXTERNAL, "External", 5, "Continuous"},   {DXF_LAYER_INTERNAL, "Internal", 1, "Continuous"},
    {DXF_LAYER_GUIDELINES, "Guidelines", 3, "Continuous"}, {DXF_LAYER_AXIS, "Axis", 4, "Continuous"},
    {DXF_LAYER_ORDINATES, "Ordinates", 6, "Continuous"}, {DXF_LAYER_TEXT, "Text", 7, "Continuous"},
    {DXF_LAYER_ALIGNMENT, "Alignment", 0, nullptr},
};

// Whether the export makes the layer of this row.
constexpr bool dxflayer_made(const DxfLayerRow& row) { return row.lineType != nullptr; }

// The name of layer index 0..6, null for any other index.
const char* dxfoutput_layername(int index);

// The drawing's units in its header, so that a reader draws it at true size:
// $INSUNITS 4 and $MEASUREMENT 1 for a millimetre joint ("mm"), $INSUNITS 1
// and $MEASUREMENT 0 for inches (any other units).
inline constexpr std::int16_t DXF_INSUNITS_INCHES = 1;
inline constexpr std::int16_t DXF_INSUNITS_MILLIMETRES = 4;
void dxfoutput_setunits(DxfDrawing& drawing, const char* units);

// The export's tables: the line types "Missing" ("No line") and "Continuous"
// ("Solid line"), then every layer the export makes, in index order.
// Answers 1 when the drawing took them all.
int dxfoutput_addtables(DxfDrawing& drawing);
