// The DXF drawing a print layout draws into: pen moves as polylines, texts
// as TEXT entities, line kinds as layers.
#include "print/dxf_output.h"

#include "print/print_layout.h"

#include <vector>

namespace {

constexpr int kBufferKind = 7;
constexpr float kTextHeightInches = 0.2f;

} // namespace

DxfOutput::DxfOutput(PrintLayout* printLayout)
    : layout(printLayout)
{
    points.kind = kBufferKind;
}

DxfOutput::~DxfOutput()
{
    flush();
    points.clear();
}

void DxfOutput::selectLayer(int index)
{
    // A name the drawing does not have leaves the current layer as it was.
    if (const char* name = dxfoutput_layername(index))
        setCurrentLayer(name);
}

int DxfOutput::setLayer(int index)
{
    const int previous = layerIndex;
    if (index != layerIndex && points.count() > 0)
        flush();
    layerIndex = index;
    selectLayer(index);
    return previous;
}

int DxfOutput::moveTo(float x, float y)
{
    if (points.count() > 0)
        flush();
    points.pushXYZ(x, -y, 0, 0, 0, 0, 0);
    return 0;
}

int DxfOutput::lineTo(float x, float y)
{
    points.pushXYZ(x, -y, 0, 0, 0, 0, 0);
    return 0;
}

int DxfOutput::text(float x, float y, const char* text, int /*length*/, int justification)
{
    const double px = x;
    const double py = -y;
    const double height = layout ? layout->toUnits(kTextHeightInches) : kTextHeightInches;
    addText(text ? text : "", px, py, px, py, height, static_cast<std::uint16_t>(justification), 0,
            0);
    return 0;
}

int DxfOutput::flush()
{
    if (points.count() == 0)
        return 0;
    std::vector<DxfVertex> vertices;
    vertices.reserve(points.points.size());
    for (const CutPoint* p : points.points) {
        DxfVertex v;
        v.x = p->x;
        v.y = p->y;
        vertices.push_back(v);
    }
    selectLayer(layerIndex);
    setThickness(0);
    addPolyline(vertices.data(), static_cast<int>(vertices.size()), 0);
    points.clear();
    return 0;
}
