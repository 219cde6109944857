// Which of a joint's computed products are current: validity kinds, the
// GenPath requests and the components the shell names.
#pragma once

#include "geometry/path_set.h"  // PS_PRINT, PS_DISP

inline constexpr int CV_CUTPATHS = 0;
inline constexpr int CV_TEMPLATEPATHS = 1;
inline constexpr int CV_VALIDATION = 2;
inline constexpr int CV_PRINTPATHS = 3;
inline constexpr int CV_RENDERPATHS = 4;
inline constexpr int CV_MODEL3D = 5;
inline constexpr int CV_ALL = 6;

inline constexpr int GP_2D = 2;
inline constexpr int GP_3D = 3;
inline constexpr int GP_BOTH = 5;

inline constexpr int JN_PRI = 0;
inline constexpr int JN_SEC = 1;
