// The generator-plane cut and the least-squares curve fit of the near-parallel
// simplification.
#include "geometry/generator_fit.h"

#include <cmath>
#include <vector>

#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"

float conebranch_generatorcut(float angle, const ShapeParams* shape, const CutPoint* planePoint,
                              const CutPoint* normal, float theta, float shiftX, float shiftY, CutPoint* rim2,
                              CutPoint* rim1)
{
    // Only rim1 is tested, yet both points are used below. A caller that changes the angle, shape
    // or placement must therefore pass a rim1 whose param is CUTPOINT_NONE again, or the earlier
    // generator is cut once more.
    if (rim1->param == CUTPOINT_NONE) {
        shape->makePoint(rim1, shape->radius1, -shape->axialOffset, angle);
        shape->makePoint(rim2, shape->radius1, shape->length - shape->axialOffset, angle);
        const double s = std::sin(-static_cast<double>(theta)), c = std::cos(-static_cast<double>(theta));
        // The turn comes before the shift, since it is about the origin. At theta = pi/2, s is -1
        // and c is 0, so a point on +z lands on +y.
        for (CutPoint* r : {rim1, rim2}) {
            const double y = r->y, z = r->z;
            r->y = static_cast<float>(c * y - s * z) + shiftY;
            r->z = static_cast<float>(s * y + c * z);
            r->x += shiftX;
        }
    }
    const CutPoint n = normal ? vector3(normal->x, normal->y, normal->z)
                              : vector3(rim1->x - rim2->x, rim1->y - rim2->y, rim1->z - rim2->z);
    // Passing rim2 first makes t 0 there and 1 at rim1. The normal needs no unit length, because
    // its scale cancels in the quotient.
    return line_plane_intersect(nullptr, *rim2, *rim1, *planePoint, n);
}

bool conebranch_fitcurve(const FitSample* records, float* coefficients, int n)
{
    float ref = 0.0f;
    for (int i = 0; i < FIT_RECORDS_READ; ++i) {
        if (records[i].kind == 't' && records[i].side == 'b') {
            ref = records[i].angle;
            break;
        }
    }
    std::vector<double> xs, ys;
    for (int i = 0; i < FIT_RECORDS_READ && static_cast<int>(xs.size()) < FIT_SAMPLES_MAX; ++i) {
        const FitSample& r = records[i];
        if (std::isnan(r.angle) || std::isnan(r.t))
            continue;
        // One fold is enough while the two angles lie within three half turns of each other: 6.2
        // against a ref of 0.1 gives 6.1, folded to about -0.18.
        float x = r.angle - ref;
        if (x > GEOM_PI)
            x -= GEOM_TWO_PI;
        if (x < -GEOM_PI)
            x += GEOM_TWO_PI;
        // Storing a sample three times adds it three times to the sums below, which is the same as
        // a weight of 3 in the squared error.
        const int weight = r.kind == 't' && r.side == 'b' ? 3 : 1;
        for (int k = 0; k < weight && static_cast<int>(xs.size()) < FIT_SAMPLES_MAX + 1; ++k) {
            xs.push_back(x);
            ys.push_back(r.t);
        }
    }
    // Cleared before the first exit, so a failed fit leaves zeros. The array needs six places, the
    // last one for ref.
    for (int k = 0; k < 5; ++k)
        coefficients[k] = 0.0f;
    coefficients[5] = ref;
    if (n <= 0)
        return false;
    // Normal equations, n rows of n + 1 columns.
    std::vector<std::vector<double>> A(n, std::vector<double>(n + 1, 0.0));
    for (size_t s = 0; s < xs.size(); ++s) {
        for (int r = 0; r < n; ++r) {
            // std::pow(0, 0) is 1, so a sample exactly at ref still counts in the constant term.
            for (int c = 0; c < n; ++c)
                A[r][c] += std::pow(xs[s], r + c);
            A[r][n] += std::pow(xs[s], r) * ys[s];
        }
    }
    // Gauss-Jordan elimination without row exchange; a vanishing pivot
    // means the samples cannot fix the curve.
    for (int p = 0; p < n; ++p) {
        // The negated comparison also turns away a NaN pivot. With no samples the matrix is all
        // zero and the first pivot fails here.
        if (!(std::fabs(A[p][p]) >= 1e-12))
            return false;
        for (int q = 0; q < n; ++q) {
            if (q == p)
                continue;
            const double f = A[q][p] / A[p][p];
            A[q][p] = 0.0;
            for (int c = 0; c <= n; ++c)
                if (c != p)
                    A[q][c] -= f * A[p][c];
        }
    }
    for (int r = 0; r < n; ++r) {
        const double d = A[r][r];
        for (int c = 0; c <= n; ++c)
            A[r][c] /= d;
    }
    // Stops at five even for a larger n, so that ref in coefficients[5] is not overwritten.
    for (int k = 0; k < 5 && k < n; ++k)
        coefficients[k] = static_cast<float>(A[k][n]);
    return true;
}
