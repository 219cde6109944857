// Extents of entities and of the whole drawing, with a guard against blocks
// that insert themselves and a memory of each block's box.
#include "dxf/drawing_extents.h"

#include "dxf/drawing_mapping.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

// Single precision as the comparisons see it; values beyond its range are
// the infinities rather than a conversion out of range.
float asFloat(double value)
{
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void includePoint(DrawingBox& box, double x, double y)
{
    drawing_mergebox(box, DrawingBox{y, x, y, x});
}

// One measuring walk: the blocks being measured, and the boxes of the blocks
// measured already (a block inserted many times is measured once).
class ExtentsPass {
public:
    explicit ExtentsPass(Drawing& drawing) : drawing_(drawing) {}

    // Erased entities are measured like any other.
    int entityBox(const DxfPayload& payload, DrawingBox& box)
    {
        box = drawing_emptybox();
        if (const auto* line = std::get_if<DxfLine>(&payload)) {
            includePoint(box, line->x1, line->y1);
            includePoint(box, line->x2, line->y2);
        } else if (const auto* point = std::get_if<DxfPoint>(&payload)) {
            includePoint(box, point->x, point->y);
        } else if (const auto* circle = std::get_if<DxfCircle>(&payload)) {
            const double r = std::fabs(circle->radius);
            includePoint(box, circle->x - r, circle->y - r);
            includePoint(box, circle->x + r, circle->y + r);
        } else if (const auto* solid = std::get_if<DxfSolid>(&payload)) {
            for (const auto& corner : solid->corners)
                includePoint(box, corner.x, corner.y);
        } else if (const auto* polyline = std::get_if<DxfPolyline>(&payload)) {
            if (polyline->vertices.empty())
                return 0;
            for (const auto& vertex : polyline->vertices) // bulges are not measured
                includePoint(box, vertex.x, vertex.y);
        } else if (const auto* insert = std::get_if<DxfInsert>(&payload)) {
            insertBox(*insert, box);
        } else if (const auto* dimension = std::get_if<DxfDimension>(&payload)) {
            dimensionBox(*dimension, box);
        } else {
            return 0; // TEXT, ARC, ELLIPSE
        }
        return 1;
    }

private:
    // The block's own box, in the block's coordinates; empty for a block
    // that does not exist or is being measured.
    DrawingBox blockBox(std::uint32_t handle)
    {
        if (const auto known = measured_.find(handle); known != measured_.end())
            return known->second;
        const int index = drawing_blockindex(drawing_, handle);
        if (index < 0 || std::find(inProgress_.begin(), inProgress_.end(), handle) != inProgress_.end())
            return drawing_emptybox();
        inProgress_.push_back(handle);
        DrawingBox total = drawing_emptybox();
        const EntityStore& store = drawing_.blocks[static_cast<std::size_t>(index)]->entities;
        for (const auto& entity : store.records) {
            DrawingBox box;
            if (entityBox(entity.payload, box))
                drawing_mergebox(total, box);
        }
        inProgress_.pop_back();
        measured_[handle] = total;
        return total;
    }

    void insertBox(const DxfInsert& insert, DrawingBox& box)
    {
        const DrawingBox inner = blockBox(insert.block);
        if (drawing_boxisempty(inner))
            return;
        // The corners of the block's box as the INSERT places them.
        const EntityTransform place{insert.x, insert.y, insert.xScale, insert.yScale, insert.rotation};
        for (const auto& [x, y] : {std::pair{inner.left, inner.top}, std::pair{inner.right, inner.top},
                                  std::pair{inner.left, inner.bottom}, std::pair{inner.right, inner.bottom}}) {
            const DrawingPoint p = drawing_fullmap(place, x, y);
            includePoint(box, p.x, p.y);
        }
    }

    void dimensionBox(const DxfDimension& dimension, DrawingBox& box)
    {
        includePoint(box, dimension.x1, dimension.y1);
        includePoint(box, dimension.x2, dimension.y2);
        includePoint(box, dimension.dimLineX, dimension.dimLineY);
        for (const auto& style : drawing_.dimStyles.records) {
            if (dimension.dimStyle != 0 && style.handle == dimension.dimStyle) {
                const double grow = style.dimtxt + style.dimgap;
                box.top += grow;
                box.right += grow;
                box.left -= grow;
                box.bottom -= grow;
                break;
            }
        }
    }

    Drawing& drawing_;
    std::vector<std::uint32_t> inProgress_;
    std::map<std::uint32_t, DrawingBox> measured_;
};

} // namespace

DrawingBox drawing_emptybox()
{
    return DrawingBox{-DXF_EMPTY_EXTENT, DXF_EMPTY_EXTENT, DXF_EMPTY_EXTENT, -DXF_EMPTY_EXTENT};
}

bool drawing_boxisempty(const DrawingBox& box)
{
    return !(asFloat(box.top) >= asFloat(box.bottom) && asFloat(box.right) >= asFloat(box.left));
}

void drawing_mergebox(DrawingBox& into, const DrawingBox& box)
{
    if (asFloat(box.top) > asFloat(into.top))
        into.top = box.top;
    if (asFloat(box.left) < asFloat(into.left))
        into.left = box.left;
    if (asFloat(box.bottom) < asFloat(into.bottom))
        into.bottom = box.bottom;
    if (asFloat(box.right) > asFloat(into.right))
        into.right = box.right;
}

int drawing_entityextents(Drawing& drawing, const EntityHeader&, const DxfPayload& payload, DrawingBox& box)
{
    ExtentsPass pass(drawing);
    return pass.entityBox(payload, box);
}

int drawing_extents(DrawingHandle drawing, DrawingBox& box)
{
    if (!drawing)
        return 0;
    ExtentsPass pass(*drawing);
    DrawingBox total = drawing_emptybox();
    for (const auto& entity : drawing->entities.records) {
        DrawingBox one;
        if (pass.entityBox(entity.payload, one))
            drawing_mergebox(total, one);
    }
    box = total;
    return 1;
}
