// libFuzzer target for the DXF reader: loads arbitrary bytes into a fresh
// drawing, and again into a block of it, measures the drawing and zooms to
// its extents after each load, and checks that what was stored keeps within
// the store's limits and that a zoom leaves a usable view.
#include "dxf/drawing_extents.h"
#include "dxf/drawing_load.h"
#include "dxf/drawing_viewport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

template <typename Record>
void checkNames(const DxfTable<Record>& table, std::size_t limit)
{
    check(table.records.size() <= limit);
    for (const auto& r : table.records)
        check(r.name.size() <= DXF_NAME_MAX);
}

void checkDrawing(Drawing& drawing)
{
    checkNames(drawing.layers, DXF_LAYER_MAX);
    checkNames(drawing.lineTypes, DXF_LTYPE_MAX);
    checkNames(drawing.textStyles, DXF_STYLE_MAX);
    checkNames(drawing.dimStyles, DXF_DIMSTYLE_MAX);
    for (const auto& lineType : drawing.lineTypes.records)
        check(lineType.dashCount <= DXF_DASH_MAX);
    check(drawing.blocks.size() <= DXF_BLOCK_MAX);

    DrawingBox box;
    check(drawing_extents(&drawing, box) == 1);
    const DrawingView before = drawing.view;
    if (drawing_zoomextents(&drawing)) {
        check(std::isfinite(drawing.view.zoom) && drawing.view.zoom > 0);
        check(std::isfinite(drawing.view.originX) && std::isfinite(drawing.view.originY));
    } else {
        check(drawing.view.zoom == before.zoom && drawing.view.originX == before.originX);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DrawingHandle drawing = drawing_create();
    drawing_setviewport(drawing, 0, 0, 640, 480);
    drawing_loadmemory(drawing, 0, data, size);
    checkDrawing(*drawing);

    DxfBlock whole;
    whole.name = "whole file";
    if (const int block = drawing_addblock(drawing, whole)) {
        drawing_loadmemory(drawing, static_cast<std::uint32_t>(block), data, size);
        checkDrawing(*drawing);
    }
    drawing_destroy(drawing);
    return 0;
}
