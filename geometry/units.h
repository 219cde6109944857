// Length units: a joint's lengths are held in "in" or "mm".
#pragma once

// Factor from one length unit ("in" or "mm", first two characters compared)
// to the other.
float units_factor(const char* from, const char* to);
