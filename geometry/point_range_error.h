// The error of checked point access: an index outside a path's points.
// It is the standard library's out-of-range error, so it carries the usual
// what() text. Nothing in the geometry catches it; the places where a paint,
// a print or an export starts catch it and list it as an error of the joint,
// so that one bad index never ends the program and loses unsaved joints.
#pragma once

#include <stdexcept>

class PointRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};
