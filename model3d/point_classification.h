// Whether a template point lies in the region a component's cut lines cut
// away, and which line is nearest along the ordinate through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/ordinate_reach.h"

class CutPath;
class ShapeParams;
struct CutPoint;

// Result bits.
inline constexpr int CLASSIFY_INSIDE = 0x01;   // the point is cut away
inline constexpr int CLASSIFY_SIDE = 0x02;     // side of the nearest crossing
inline constexpr int CLASSIFY_NEAREST = 0x80;  // a nearest crossing was chosen
inline constexpr int CLASSIFY_LINE_SHIFT = 8;  // index of its line from bit 8

// Distance written when the ordinate meets no line.
inline constexpr float CLASSIFY_NO_DISTANCE = 1e9f;

// paths: the component's template lines (count of them), skip: an index left
// out. units and unused are not read. dist (may be null) always receives the
// distance to the nearest crossing, CLASSIFY_NO_DISTANCE when there is none.
int model3d_classifypoint(const ShapeParams* shape, const CutPath* paths, int count, const CutPoint* point,
                          int skip, const char* units, float circumference, int unused, float* dist);

// The same with the lines' reaches (one per line, each found from its line
// as it is now), so that the ordinate walks only the segments near it.
int model3d_classifypoint_reached(const ShapeParams* shape, const CutPath* paths, const OrdinateReach* reaches,
                                  int count, const CutPoint* point, int skip, float circumference, float* dist);

// One crossing of an ordinate with a line, in the ordinate's order.
struct OrdinateCrossing {
    float x, y;
    int side;
    int line;
};

// Many points classified against one set of lines, which must stay as they
// are meanwhile (and the shape too): what each line can reach is found once,
// and the ordinates out of a line's way pass it over, and a line identical
// to an earlier one takes that one's crossings. The lines' crossings with
// one ordinate depend on nothing else of the point, so they are kept for
// the ordinates, skipped lines and circumferences lately asked for: a wall
// asks again for the ordinates of points it has just met. Every answer equals
// model3d_classifypoint's with the same arguments. Not to be shared between
// threads.
class PointClassifier {
public:
    // known (or null): the reaches of the first knownCount lines as they
    // are now, built by OrdinateReach(line) (or onPipe's, on a pipe),
    // which must outlive the classifier; the others' are built here.
    PointClassifier(const ShapeParams* shape, const CutPath* paths, int count, const OrdinateReach* known = nullptr,
                    int knownCount = 0);
    // A copy's reaches_ would point into the original.
    PointClassifier(const PointClassifier&) = delete;
    PointClassifier& operator=(const PointClassifier&) = delete;
    PointClassifier(PointClassifier&&) = default;
    PointClassifier& operator=(PointClassifier&&) = default;
    int classify(const CutPoint* point, int skip, float circumference, float* dist) const;

private:
    struct Ordinate {
        std::uint32_t bits, circumference;  // the ordinate's and the circumference's bits
        int skip;
        bool operator==(const Ordinate&) const = default;
    };
    struct OrdinateHash {
        std::size_t operator()(const Ordinate& o) const;
    };
    // The crossings along one ordinate, kept in the slot its key falls in
    // until another ordinate's take it.
    struct Along {
        Ordinate key{};
        bool kept = false;
        int level = 1;
        bool none = true;
        std::vector<OrdinateCrossing> crossings;
    };

    const ShapeParams* shape_;
    const CutPath* paths_;
    int count_;
    std::vector<OrdinateReach> own_;           // the reaches built here
    std::vector<const OrdinateReach*> reaches_;  // each line's, known or own
    std::vector<int> twins_;  // per line its first identical line, -1 none; empty when no line has one
    std::vector<char> lowers_;  // per line, whether it lowers the level the lines leave
    mutable std::vector<Along> ordinates_;  // made on first use
    // Per line, whether an ordinate passes it by, as ordinate_passes_by
    // tells on the lines' surface: made when a line is first crossed.
    mutable std::vector<OrdinateReach::Pass> passes_;
};

// Sort order of point records by their radius field: a null record before
// any other, two nulls equal, a NaN key after every number.
bool model3d_lessbykey(const CutPoint* a, const CutPoint* b);
