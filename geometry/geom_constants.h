// Angle constants of the geometry. Every computation runs in single
// precision, so pi and 2 pi are the float values, not rounded doubles; the
// few drawing computations done in double precision take GEOM_PI_D.
#pragma once

#include <numbers>

inline constexpr float GEOM_PI = 3.1415927f;
inline constexpr float GEOM_TWO_PI = 6.2831855f;
inline constexpr float GEOM_HALF_PI = GEOM_PI / 2.0f;
inline constexpr double GEOM_PI_D = std::numbers::pi;
