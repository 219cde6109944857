// How far the ordinate picture reaches: the base, tick and reference rings
// at the ends and the middle of each record's range.
#include "print/print_paths.h"

#include "app/host/module_messages.h"
#include "geometry/bounds.h"
#include "geometry/cut_path.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "print/ordinate_geometry.h"
#include "print/print_layout.h"

#include <cmath>

namespace {

// NaN coordinates (no reference) leave the box as it is.
void grow(Bounds* box, const CutPoint& flat)
{
    const float arc = flat.y;
    const float axial = flat.x;
    if (arc < box->minX)
        box->minX = arc;
    if (arc > box->maxX)
        box->maxX = arc;
    if (axial < box->minY)
        box->minY = axial;
    if (axial > box->maxY)
        box->maxY = axial;
}

}  // namespace

int PrintPaths::measureExtents(Bounds* box)
{
    if (print_linestyle(LK_MEASURE) == LS_NONE || lines.empty() || !box || !part || !layout)
        return 0;
    for (size_t k = 0; k < records.size() && k < lines.size(); ++k) {
        const CutPath* line = lines[k];
        if (!line)
            continue;
        const OrdinateRecord& rec = records[k];
        float t = layout->toUnits(line->direction() == 1 ? 1.0f : -1.0f);
        if (line->kind == PM_HOLECUT || line->kind == PM_PLUGCUT)
            t = std::fabs(t);
        const float tick = rec.base + t;
        // A range across the seam ends a turn on: its end lies on the template
        // where its angle within the turn puts it.
        float lo = rec.angleMin, hi = rec.angleMax;
        if (part->getType() != SHAPE_PLATE) {
            float unused = 0;
            seam_angle_into_turn(&lo, &unused);
            seam_angle_into_turn(&hi, &unused);
        }
        const float at[][2] = {{rec.base, lo}, {tick, lo}, {tick, 0}, {rec.base, hi}, {tick, hi}, {tick, 0}};
        for (const auto& [axial, angle] : at)
            grow(box, ordinate_flatpoint(part, axial, angle, true));
        if (rec.base != rec.reference)
            for (float angle : {lo, hi, 0.0f})
                grow(box, ordinate_flatpoint(part, rec.reference, angle, true));
    }
    return 1;
}
