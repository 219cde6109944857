// Two numerical pieces of the cone miter's near-parallel simplification:
// where a cone's surface line (generator) at a sweep angle, placed in joint
// space, crosses a plane; and a least-squares polynomial of the generator's
// line parameter over the sweep angle. Along a generator the parameter t is
// 0 at its end-2 rim point and 1 at its end-1 rim point.
#pragma once

#include <limits>

#include "geometry/cut_point.h"

class ShapeParams;

// One sample of the fit.
// An empty record (as made) has index -9999 and tHi, tLo, angle and t NaN:
// the fit passes it by.
struct FitSample {
    int index = -9999;  // cut-line point it was taken at; -9999 when empty
    float tHi = std::numeric_limits<float>::quiet_NaN();  // the sample's parameter band
    float tLo = std::numeric_limits<float>::quiet_NaN();
    char kind = ' ';    // 't', 'o', 'L', 'R'; ' ' when empty
    char side = ' ';    // 'l', 'r', 'b' (zone centre), '1', '2'; ' ' when empty
    CutPoint rim1;      // end-1 rim point of the generator, joint space
    CutPoint rim2;      // end-2 rim point
    float angle = std::numeric_limits<float>::quiet_NaN();  // sweep angle
    float t = std::numeric_limits<float>::quiet_NaN();      // line parameter to fit
};

// The records the fit reads; a caller's array holds at least this many.
inline constexpr int FIT_RECORDS_READ = 24;
// The samples it stores at most (the zone centre counts three times).
inline constexpr int FIT_SAMPLES_MAX = 23;

// The line parameter where the generator of shape at angle crosses the
// plane through planePoint with normal (null: the plane normal to the
// generator, so t is the foot of the perpendicular). The generator is placed
// as the cone branch places its branch: (z, y) turned by theta from +z toward
// +y, then moved by shiftX along x and shiftY along y. rim1 and rim2 are a
// cache: made when rim1.param is -9999, else used as they are.
float conebranch_generatorcut(float angle, const ShapeParams* shape, const CutPoint* planePoint,
                              const CutPoint* normal, float theta, float shiftX, float shiftY, CutPoint* rim2,
                              CutPoint* rim1);

// Fits t(a) = c0 + c1 x + ... + c4 x^4, x = a - ref folded into [-pi, pi],
// ref the angle of the first zone-centre record ('t', 'b'; 0 when none),
// through the samples of records[0 .. FIT_RECORDS_READ - 1] whose angle and t
// are numbers (the centre weighted three times), with n coefficients
// (the rest 0). coefficients receives c0 .. c4 and ref. Returns false, with
// every coefficient 0 (ref still stored), when the equations are singular:
// fewer distinct angles than coefficients, or no sample.
bool conebranch_fitcurve(const FitSample* records, float* coefficients, int n);
