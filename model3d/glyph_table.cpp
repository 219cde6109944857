#include "model3d/text3d.h"

const float* text3d_glyph(int)
{
    return nullptr;
}
