// How a joint is cut: each module keeps a fixed table of ConstructionEntry
// records chosen by its construction keywords, the component and the end.
// The entry says which 3D cut lines to sweep at which radii, how to combine
// their template lines into the outline, and which lines to print and render.
// Shared by the pipe, branch and cone modules.
#pragma once

#include <cstdint>

class CutPath;
class JointWindow;

struct ConstructionEntry {
    std::int32_t printKind1;    // template slot placed first; PRINTKIND_NONE: nothing
    std::int32_t printKind2;    // template slot placed second (internal pen); PRINTKIND_NONE: none
    std::int32_t spareKind1;    // no reader
    std::int32_t spareKind2;    // no reader
    std::int32_t passLimit;     // cone branch family: passes generated while passLimit >= pass
    std::int32_t outerRadiusA;  // radius code of cut line 0 on the cut component (0: no line)
    std::int32_t outerRadiusB;  // radius code of cut line 0 on the mating surface
    std::int32_t innerRadiusA;  // as outerRadiusA for cut line 1
    std::int32_t innerRadiusB;  // as outerRadiusB for cut line 1
    std::int32_t outlineOp;     // how template slot 2 is made from slots 0 and 1
    std::int32_t extraCode;     // no reader
};

// The entry of a component or end that nothing is cut for.
inline constexpr ConstructionEntry CONSTRUCTION_EMPTY{6, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0};

// printKind value: no template line.
inline constexpr int PRINTKIND_NONE = 6;

// Template line slots of a (component, end).
inline constexpr int TEMPLATE_OUTSIDE = 0;  // cut line 0 mapped
inline constexpr int TEMPLATE_INSIDE = 1;   // cut line 1 mapped
inline constexpr int TEMPLATE_OUTLINE = 2;  // built from 0 and 1 by outlineOp

// Radius codes of the simple tables.
inline constexpr int RADIUS_NONE = 0;
inline constexpr int RADIUS_OUTSIDE = 1;
inline constexpr int RADIUS_INSIDE = 2;

// Outline codes; any other code leaves the outline as it was.
inline constexpr int OUTLINE_MERGE_NEAR = 3;
inline constexpr int OUTLINE_MERGE_FAR = 4;
inline constexpr int OUTLINE_ENVELOPE = 5;
inline constexpr int OUTLINE_ENVELOPE_CROSSING = 6;
inline constexpr int OUTLINE_COPY_INSIDE = 10;   // copy of template line 1
inline constexpr int OUTLINE_COPY_OUTSIDE = 11;  // copy of template line 0

// Construction keywords, in index order (exact, case-sensitive).
inline constexpr int BEVEL_KIND_COUNT = 3;
extern const char* const BEVEL_KEYWORDS[BEVEL_KIND_COUNT];  // "bevelcut", "perpcut", "handbevel"
inline constexpr int THROUGH_SURFACE_COUNT = 7;
// "surface", "insidewall", "insidepipe", "farinsidewall", "faroutsidewall", "through", "aligned"
extern const char* const THROUGH_SURFACE_KEYWORDS[THROUGH_SURFACE_COUNT];

// Index of the first keyword equal to text (exact comparison); -1 for none
// or a null text.
int keyword_index(const char* text, const char* const* keywords, int count);

// The table of the simple modules: [PrimaryBevel index][component][end].
using SimpleConstructionTable = ConstructionEntry[BEVEL_KIND_COUNT][2][2];

// A module's construction lookup (<class>_construction): 0 and the entry
// stored through out, or 1 when a keyword is unknown (nothing stored).
using ConstructionLookup = int (*)(JointWindow* joint, ConstructionEntry* out, int component, int end);

// The lookup of a simple table by the joint's "PrimaryBevel". A component or
// end outside the table also gives 1.
int simple_construction(JointWindow* joint, const SimpleConstructionTable& table, ConstructionEntry* out,
                        int component, int end);
// The same by a bevel kind already read (its BEVEL_KEYWORDS index; -1 for
// an unknown or missing keyword).
int simple_construction(const SimpleConstructionTable& table, int bevelKind, ConstructionEntry* out, int component,
                        int end);

// The radius a code names: outside for RADIUS_OUTSIDE, inside for
// RADIUS_INSIDE, -1 (no line) for any other code.
float construction_radius(int code, float outside, float inside);

// Builds out from the two template lines by the outline code; returns 1 when
// the code was one of the six known here, 0 when out was left as it was.
int construction_outline(int outlineOp, CutPath* out, const CutPath* first, const CutPath* second);
// An outline step: construction_outline, or a module's own reading of the
// outline codes.
using OutlineStep = int (*)(int outlineOp, CutPath* out, const CutPath* first, const CutPath* second);

// Radii of the cut component and of its mating surface for one end.
struct CutRadii {
    float outside = 0.0f;      // R, the component's outside radius
    float inside = 0.0f;       // r = R - wall
    float mateOutside = 0.0f;  // Rm
    float mateInside = 0.0f;   // rm
};

// Sweeps cut lines 0 and 1 of (set, component, end) as the entry asks: a
// line whose radius code A is 0 is not swept. count <= 0 takes the printed
// point count of the outside circumference. Quadrant points are the
// module's. Returns the OR of the sweeps.
int construction_genpath3d(JointWindow* joint, const ConstructionEntry& entry, int set, int component, int end,
                           const CutRadii& radii, int count, unsigned flags);

// The reversed flag that has each template line take its direction from
// its own points (CutPath::updateDirection) instead of a fixed flag.
inline constexpr int REVERSED_FROM_POINTS = -1;

// Template lines of (set, component, end): with printKind1 PRINTKIND_NONE the
// outline is emptied and nothing more happens; else cut lines 0 and 1 are
// unrolled at flatRadius onto slots 0 and 1 (both given the reversed flag, or
// REVERSED_FROM_POINTS), the outline is built from slots 0 and 1 by the
// outline step (the common codes unless the module gives its own) and the
// quadrant points are mapped.
// turnRound turns slots 0 and 1 round (CutPath::reverse) before the outline
// is built, for an end whose lines must run the way of another end's.
int construction_genpath2d(JointWindow* joint, const ConstructionEntry& entry, int set, int component, int end,
                           float flatRadius, int reversed, OutlineStep outline = construction_outline,
                           bool turnRound = false);
