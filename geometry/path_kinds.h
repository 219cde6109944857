// Path kinds: what a line of a component end cuts, as the module answers it
// (WM_USER_GET_PATHMODE), and the host's own 3D cut lines, PM_CUTLINE3D,
// which modules never answer.
#pragma once

inline constexpr int PM_HOLECUT = 0;
inline constexpr int PM_ENDCUT = 1;
inline constexpr int PM_PLUGCUT = 2;
inline constexpr int PM_CUTLINE3D = 6;
inline constexpr int PM_NONE = 7;
