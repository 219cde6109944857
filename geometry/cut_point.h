// The one point record of every line: a 3D cut-line point, a template point
// or, elsewhere, a rectangle (x left, y top, z right, param bottom).
#pragma once

#include <cstddef>

// param of a point the module could not produce at its sweep angle.
inline constexpr float CUTPOINT_NONE = -9999.0f;
// param of a crossing record that is to be removed again.
inline constexpr float CUTPOINT_DELETE = -19999.0f;

struct CutPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float param = 0.0f;   // sweep angle the module produced the point at
    float radius = 0.0f;  // radius of the surface the point lies on
    float angle = 0.0f;   // angle around the component's own axis
    int tag = 0;          // module attribute, carried through copies

    // Each rotation writes src turned by a into this point; the fields other
    // than x, y and z are copied. src may be this point itself.
    CutPoint* rotateX(const CutPoint& src, float a);
    CutPoint* rotateY(const CutPoint& src, float a);
    CutPoint* rotateZ(const CutPoint& src, float a);
    // Turn about the direction of axis through the origin. Only the ratios of
    // the axis components count, so an axis and its opposite turn alike.
    CutPoint* rotateAbout(const CutPoint& src, const CutPoint& axis, float a);

    // Lines make and drop their points one at a time, by the million while
    // a joint is built: single points come from a pool of their own (see
    // cut_point_pool.cpp); arrays and containers of points do not.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    float norm() const;
    // src scaled to length 1; a zero vector is copied unchanged.
    CutPoint* unit(const CutPoint& src);
    void trace(const char* text) const;
};
