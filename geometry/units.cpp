/*
 * Picks the factor between inches and millimetres from two-letter codes; equal codes give 1.
 */
#include "geometry/units.h"

#include <cstring>

float units_factor(const char* from, const char* to)
{
    if (std::strncmp(from, to, 2) == 0)
        return 1.0f;
    if (std::strncmp(from, "mm", 2) == 0)
        return 0.03937008f;
    // Two inches become 50.8 mm.
    if (std::strncmp(to, "mm", 2) == 0)
        return 25.4f;
    return 0.03937008f;
}
