/*
 * Prepares the measured ordinate lines of a template: which lines are measured, from which axial
 * reference, and at which positions along the arc. buildOrdinates copies the path of each drawn
 * view into lines with a matching entry in records, lets chooseReference settle the reference,
 * then has buildPositions fill each record. chooseReference calls findEnds for the keywords that
 * depend on where the cuts actually lie. lines and records are matched by index and are appended
 * to, so a rebuild needs clear() first, which also resets the extremes. The last function adds
 * label lines to the layout.
 */
#include "print/print_paths.h"

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "geometry/crossing_sort.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/template_seam.h"
#include "geometry/template_view.h"
#include "model3d/path_runs.h"
#include "print/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <strings.h>

namespace {

// Means "not known" for references, tips and bases. Comparisons with it are false, so it has to be
// tested with std::isnan.
const float NaN = std::numeric_limits<float>::quiet_NaN();
const char* const TOO_MANY = "Too many oradinate lines: reduced to 2000.";
// Regular positions walked at most per record: far beyond any real template,
// it only keeps a degenerate range from walking for ever.
constexpr int POSITION_WALK_MAX = 1000000;

// Closed cuts take their angle range from their own points instead of a full turn, and feed
// holeMin and holeMax.
bool isClosedCut(int kind) { return kind == PM_HOLECUT || kind == PM_PLUGCUT; }

// The true axial position of a flat point at the part's radius1.
float axialOf(const ShapeParams* shape, const CutPoint& flat, bool dropZ)
{
    // Works on a copy, so dropping z leaves the caller's point as it was.
    CutPoint in = flat;
    if (dropZ)
        in.z = 0;
    CutPoint space{};
    shape->toSpace(&space, &in, shape->radius1);
    return space.z;
}

// A NaN current counts as "nothing yet" and is replaced. A NaN value fails the comparison and
// leaves a known current alone.
float nanMin(float current, float value) { return std::isnan(current) || value < current ? value : current; }
float nanMax(float current, float value) { return std::isnan(current) || value > current ? value : current; }

// The list owns its paths. Emptying it afterwards leaves no deleted pointer behind for a second
// call.
void releaseAll(std::vector<CutPath*>& list)
{
    for (CutPath* p : list) {
        if (p) {
            p->clear();
            delete p;
        }
    }
    list.clear();
}

}  // namespace

// measureValue is parsed once here. buildPositions may lower it to the line limit, and the lowered
// value then holds for later records too.
PrintPaths::PrintPaths(HDC hdc, ShapeParams* part, PrintLayout* layout)
    : measureValue(parse_float(settings_text("MeasureValue"))),
      measureUnits(settings_text("MeasureUnits")),
      measureFrom(settings_text("MeasureFrom")),
      hdc(hdc),
      reference(NaN),
      part(part),
      layout(layout)
{
    resetExtremes();
}

PrintPaths::~PrintPaths() { clear(); }

void PrintPaths::resetExtremes()
{
    // Starts beyond any real position, so the first hole point replaces both. The two values mean
    // something only once hasHole is set.
    holeMin = 1e9f;
    holeMax = -1e9f;
    tipFirst = tipSecond = baseFirst = baseSecond = NaN;
    surfaceAxial = 0;
    hasFirstEnd = hasSecondEnd = hasHole = hasSurface = 0;
}

void PrintPaths::clear()
{
    // Lines and records must go together, as entry k of one describes entry k of the other.
    releaseAll(lines);
    for (auto& list : crossings)
        releaseAll(list);
    records.clear();
    resetExtremes();
}

// When false, buildOrdinates collects no lines or records and looks only for the surface point. A
// negative value still counts as measuring, but its spacing is refused later, which leaves just
// the two edge positions.
bool PrintPaths::measuring() const { return std::strcmp(measureFrom, "none") != 0 && measureValue != 0; }

void PrintPaths::buildOrdinates()
{
    JointWindow* joint = layout ? layout->joint : nullptr;
    if (!joint)
        return;
    ShapeParams* shape = layout->partParams();
    if (!shape)
        shape = part;
    if (!shape)
        return;
    // buildPositions and axialOf read part without a null check, so it is filled in before any
    // record is made.
    if (!part)
        part = shape;
    const char* units = joint->getS("Units");
    if (!units)
        units = "";
    const bool plate = part->getType() == 2;
    const bool wantRecords = measuring();

    CutPath viewPath;
    CutPath continuous;
    for (TemplateView* view : joint->paths.viewGroup(layout->part)) {
        if (!view)
            continue;
        view->buildPath(&viewPath, units, layout->onScreen, shape, joint, layout->part);
        if (viewPath.count() < 2)
            continue;
        continuous.copyContinuous(&viewPath);
        // A line kind that is not drawn gets no ordinates and cannot supply the surface point
        // either.
        if (print_linestyle(view->lineRole) == LS_NONE)
            continue;

        const int n = continuous.count();
        if (wantRecords && n >= 3) {
            // The copy belongs to lines until clear(), because continuous is refilled for the next
            // view.
            auto* copy = new CutPath;
            copy->copyFrom(&continuous);
            lines.push_back(copy);

            OrdinateRecord rec;
            rec.reference = NaN;
            rec.first = NaN;
            const bool closed = isClosedCut(copy->kind);
            // An open cut on a round part runs once around, from -pi to pi. Holes, plugs and
            // plates cover only part of that, so their range is taken from the path.
            if (!closed && !plate) {
                rec.angleMin = -GEOM_PI;
                rec.angleMax = GEOM_PI;
            } else {
                seam_angle_range(*copy, plate, &rec.angleMin, &rec.angleMax);
            }
            float least = axialOf(part, *copy->at(1), false);
            float greatest = least;
            for (int j = 2; j < n; ++j) {
                const float a = axialOf(part, *copy->at(j), false);
                least = std::min(least, a);
                greatest = std::max(greatest, a);
            }
            // The tip is the outward extreme of a line. With points between 1 and 3, a hole or a
            // cut of direction 1 gets tip 1 and base 3, and other cuts get tip 3 and base 1.
            if (closed || copy->direction() == 1) {
                rec.base = greatest;
                rec.tip = least;
            } else {
                rec.base = least;
                rec.tip = greatest;
            }
            rec.lineRole = view->lineRole;
            records.push_back(std::move(rec));
        }

        // The first view that qualifies settles surfaceAxial. Its quadrant point goes through the
        // view's own transform and the seam shift before the axial position is read, so it matches
        // the template as laid out.
        if (!hasSurface && view->pathSet) {
            CutPoint q{};
            view->pathSet->flatQuadrant(&q, view->component, view->end, 0, view->units);
            if (q.param > -9998.0f && (view->flags & 1) && isClosedCut(continuous.kind)) {
                view->prepare(units, shape);
                CutPoint p = q;
                view->apply(&p);
                seam_onto_template(*shape, &p);
                surfaceAxial = axialOf(shape, p, false);
                hasSurface = 1;
            }
        }
    }

    // Has to follow the loop, since findEnds reads the finished lines and records.
    chooseReference();
    const bool perTip = !strcasecmp(measureFrom, "tipline");
    const bool perBase = !perTip && !strcasecmp(measureFrom, "baseline");
    for (size_t k = 0; k < records.size() && k < lines.size(); ++k) {
        if (!lines[k])
            continue;
        OrdinateRecord& rec = records[k];
        buildPositions(rec, *lines[k], shape);
        // For "tipline" and "baseline" each record gets its own reference, and the member is left
        // with the last record's value.
        if (perTip)
            reference = rec.tip;
        else if (perBase)
            reference = rec.base;
        rec.reference = reference;
    }
    viewPath.clear();
    continuous.clear();
}

void PrintPaths::chooseReference()
{
    const bool cone = part && part->getType() == 3;
    // A type 3 part takes its ends from its dimensions: length 10 with axialOffset 4 puts them at
    // -4 and 6.
    const float firstEnd = part ? -part->axialOffset : 0.0f;
    const float secondEnd = part ? part->length - part->axialOffset : 0.0f;
    auto is = [this](const char* keyword) { return !strcasecmp(measureFrom, keyword); };
    auto known = [](float v) { return !std::isnan(v); };

    if (is("none")) {
        reference = NaN;
    } else if (is("tipline") || is("baseline")) {
        reference = NaN;  // set per record
    } else if (is("endfirst")) {
        if (cone) {
            reference = firstEnd;
        } else {
            findEnds();
            reference = hasFirstEnd ? tipFirst : hasHole ? holeMin : 0.0f;
        }
    } else if (is("tipfirst") || is("basefirst")) {
        findEnds();
        const bool tip = is("tipfirst");
        const float value = tip ? tipFirst : baseFirst;
        // An end cut that was found wins, then the end of a type 3 part, then the hole's extreme,
        // and 0 when there is nothing to go by.
        if (hasFirstEnd)
            reference = known(value) ? value : cone ? firstEnd : 0.0f;
        else
            reference = cone ? firstEnd : hasHole ? (tip ? holeMin : holeMax) : 0.0f;
    } else if (is("endsecond")) {
        if (cone) {
            reference = secondEnd;
        } else {
            findEnds();
            if (hasSecondEnd)
                reference = known(tipSecond) ? tipSecond : 0.0f;
            else
                reference = hasHole ? holeMax : 0.0f;
        }
    } else if (is("tipsecond") || is("basesecond")) {
        findEnds();
        const bool tip = is("tipsecond");
        // Outward is upward at the second end, so the hole fallbacks swap compared with the first
        // end: the tip takes holeMax and the base holeMin.
        const float value = tip ? tipSecond : baseSecond;
        if (hasSecondEnd)
            reference = known(value) ? value : cone ? secondEnd : 0.0f;
        else
            reference = cone ? secondEnd : hasHole ? (tip ? holeMax : holeMin) : 0.0f;
    } else if (is("zero")) {
        reference = 0;
    } else if (is("surface")) {
        reference = hasSurface ? surfaceAxial : 0.0f;
    } else {
        reference = NaN;
    }
}

void PrintPaths::buildPositions(OrdinateRecord& rec, const CutPath& line, ShapeParams* shape)
{
    JointWindow* joint = layout->joint;
    const bool plate = part->getType() == 2;
    const float r1 = shape->radius1;
    rec.positions.clear();
    rec.first = NaN;

    float start = rec.angleMin;
    float end = rec.angleMax;
    // Plates keep the range as it is, while other parts turn angles into arc lengths: -pi to pi at
    // radius 2 becomes about -6.28 to 6.28.
    if (!plate) {
        start *= r1;
        end *= r1;
    }
    const char* units = joint->getS("Units");
    if (!units)
        units = "";
    // The part number sits in the third byte of the message code: part 0 gives 0x10000 and part 2
    // gives 0x30000.
    auto warn = [&] { joint->addMessage(((layout->part + 1) << 16) & 0xFF0000, TOO_MANY); };

    // A spacing that is not positive and finite gives no regular positions.
    bool regular = false;
    float spacing = 0;
    double count = 0;
    const char unit = measureUnits[0];
    if (unit == 'i' || unit == 'm' || unit == 'd') {
        // Degrees become a share of the plate's range, or an arc length on other parts. Dividing
        // by slightly more than 180 keeps the spacing a touch short, so 90 degrees fits four times
        // into a full turn and truncation does not lose one.
        if (unit == 'd') {
            spacing = plate ? (rec.angleMax - rec.angleMin) * (measureValue / 360.0f)
                            : measureValue / 180.0001f * GEOM_PI * r1;
        } else {
            // Converted only when the joint's units differ from the setting's: 10 mm on an inch
            // joint becomes about 0.394.
            spacing = measureValue;
            if (!std::strcmp(units, "in") && !std::strcmp(measureUnits, "mm"))
                spacing /= 25.4f;
            else if (!std::strcmp(units, "mm") && !std::strcmp(measureUnits, "in"))
                spacing *= 25.4f;
        }
        regular = std::isfinite(spacing) && spacing > 0;
        if (regular) {
            count = std::trunc(static_cast<double>(end - start) / spacing) + 1;
            // Too fine a spacing is widened so that the limit's worth of lines spans the whole
            // range evenly.
            if (count > ORDINATE_LINES_MAX) {
                spacing = (end - start) / (ORDINATE_LINES_MAX - 1);
                count = ORDINATE_LINES_MAX;
                warn();
            }
        }
    } else if (unit == 'p') {
        if (measureValue > ORDINATE_LINES_MAX) {
            measureValue = ORDINATE_LINES_MAX;
            warn();
        }
        // Here the value is a number of lines, both edges included: 5 lines over a range of 12 lie
        // 3 apart. A value of 1 divides by zero, so the spacing is not finite and only the edges
        // remain.
        spacing = (end - start) / (measureValue - 1);
        count = std::trunc(measureValue);
        rec.first = start;
        regular = std::isfinite(spacing) && spacing > 0;
    }
    rec.spacing = spacing;
    // Clamped before the cast, because converting a double outside int's range is undefined.
    rec.count = std::isfinite(count) ? static_cast<int>(std::clamp(count, -1e9, 1e9)) : 0;

    // Lines are set on whole multiples of the spacing, so a start of -6.28 with spacing 1 begins
    // at -6. On a plate they are counted out from zero: a count of 6 with spacing 2 begins at -4.
    if (regular && std::isnan(rec.first)) {
        if (line.kind == PM_ENDCUT)
            rec.first = spacing * std::trunc(start / spacing);
        else if (plate)
            rec.first = -static_cast<float>((rec.count - 1) / 2) * spacing;
        else
            rec.first = std::ceil(start / spacing) * spacing;
    }

    const float start0 = start;
    const float turn = GEOM_TWO_PI * r1;
    if (!plate && std::isfinite(turn) && turn > 0) {
        // The small slack keeps a start of exactly -pi times the radius from being moved a whole
        // turn by rounding.
        const float E = -(GEOM_PI * r1 * 1.0001f);
        while (rec.first < E) {
            rec.first += turn;
            end += turn;
        }
        while (start < E)
            start += turn;
    }

    // Both edges are stored whatever the spacing, so a record has at least two positions.
    rec.positions.push_back(start);
    if (regular) {
        for (int i = 0; i < POSITION_WALK_MAX; ++i) {
            // Multiplied out rather than summed, so rounding errors do not build up over many
            // lines.
            const float pos = rec.first + static_cast<float>(i) * spacing;
            if (!(pos < end))
                break;
            // Drops regular positions within 0.01 of an edge, which would double the edge's own
            // line.
            if (std::fabs(pos - start0) >= 0.01f && end - pos >= 0.01f)
                rec.positions.push_back(pos);
        }
    }
    rec.positions.push_back(end);
    // Replaces the estimate made from the spacing with the number of positions really stored.
    rec.count = static_cast<int>(rec.positions.size());
}

void PrintPaths::findEnds()
{
    // Returning here leaves the flags unset, so chooseReference uses its fallbacks.
    if (lines.empty() || !part || print_linestyle(LK_MEASURE) == LS_NONE || !std::strcmp(measureFrom, "none") ||
        measureValue == 0)
        return;

    for (CutPath* line : lines) {
        if (!line)
            continue;
        if (line->kind == PM_ENDCUT) {
            if (line->direction() == 1)
                hasFirstEnd = 1;
            else
                hasSecondEnd = 1;
        } else if (isClosedCut(line->kind)) {
            hasHole = 1;
            for (const CutPoint* p : line->points) {
                const float a = axialOf(part, *p, false);
                holeMin = std::min(holeMin, a);
                holeMax = std::max(holeMax, a);
            }
        }
    }

    // End cuts are split by line role, internal ones in group 1, so that crossings of the two
    // outlines are not mixed. The copies are released at the end.
    std::vector<CutPath*> groups[2];
    for (size_t k = 0; k < lines.size(); ++k) {
        const CutPath* line = lines[k];
        if (!line || line->kind != PM_ENDCUT || line->count() < 3)
            continue;
        const int g = k < records.size() && records[k].lineRole == 1 ? 1 : 0;
        auto* copy = new CutPath;
        copy->copyFrom(line);
        groups[g].push_back(copy);
    }

    CutPath found;
    found.kind = PM_NONE;
    if (lines.front()) {
        found.joint = lines.front()->joint;
        found.component = lines.front()->component;
    }
    float least[2] = {NaN, NaN};
    float greatest[2] = {NaN, NaN};
    const float r1 = part->radius1;
    for (int g = 0; g < 2; ++g) {
        int firstEndCuts = 0;
        for (const CutPath* line : groups[g])
            if (line->kind == PM_ENDCUT && line->direction() == 1)
                ++firstEndCuts;
        for (const CutPath* line : groups[g]) {
            for (const CutPoint* p : line->points) {
                // Each point of each cut serves as a probe: all cuts of its group are crossed at
                // that arc position to find where material begins and ends there.
                const float position = r1 == 0 ? p->angle : p->angle * r1;
                found.clear();
                for (size_t i = 0; i < groups[g].size(); ++i)
                    groups[g][i]->ordinateCrossings(&found, position, static_cast<int>(i), 0);
                cutpath_sortcrossings(&found, part, -1);
                // Starts one lower for each further first-end cut: 0 with one, -1 with two.
                int level = 1 - firstEndCuts;
                int s = model3d_findrunstart(&found, &level, 0);
                if (s < 0)
                    continue;
                // The start of the first run is the first end at this position. baseFirst keeps
                // the greatest of these starts, the furthest inward.
                float z = axialOf(part, *found.at(s), true);
                least[g] = nanMin(least[g], z);
                greatest[g] = nanMax(greatest[g], z);
                baseFirst = nanMax(baseFirst, z);
                // Walks on to the end of the last run, which is the second end. A run that never
                // ends gives no second end here.
                int e = -1;
                while (s >= 0) {
                    e = model3d_findrunend(&found, &level, s + 1);
                    if (e < 0)
                        break;  // the run never ends
                    s = model3d_findrunstart(&found, &level, e + 1);
                }
                if (e >= 0) {
                    z = axialOf(part, *found.at(e), true);
                    least[g] = nanMin(least[g], z);
                    greatest[g] = nanMax(greatest[g], z);
                    baseSecond = nanMin(baseSecond, z);
                }
            }
        }
    }
    // With one side unknown the other is used, and with both unknown the result stays NaN.
    auto pick = [](float a, float b, bool smaller) {
        if (std::isnan(a))
            a = b;
        if (std::isnan(b))
            b = a;
        return smaller ? std::min(a, b) : std::max(a, b);
    };
    // If first ends lie between 0.2 and 1.5 and second ends between 8 and 9, then tipFirst is 0.2,
    // baseFirst 1.5, baseSecond 8 and tipSecond 9.
    tipFirst = pick(least[0], least[1], true);
    tipSecond = pick(greatest[0], greatest[1], false);
    found.clear();
    for (auto& group : groups)
        releaseAll(group);
}

// A null text still adds a line, an empty one.
void PrintLayout::addLabel(const char* text) { labels.emplace_back(text ? text : ""); }
