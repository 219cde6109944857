// The ARGB word that scene vertices carry, from a colour setting's text.
#pragma once

// 0xFF000000 | red << 16 | green << 8 | blue from the setting's six
// hexadecimal digits "RRGGBB" (either case); null (no such setting) gives 0.
// The digits are read exactly as the template pens read the same setting: a
// short text ends at its terminator, and a pair that is not hexadecimal gives
// a byte of its own, masked so it never spills into the other colours.
int model3d_parsecolor(const char* setting);
