// The program settings: one process-wide map from setting key to Param,
// made at start-up from the defaults and the registry section "Options".
// Read by key everywhere; changed only through Param::set.
#pragma once

#include "app/params/param_map.h"

extern ParamMap settings;

// The 23 settings in their order: the first 22 read from "Options" (value and
// original alike), DOINGPRINTNOW always "0". Replaces whatever the map held.
void settings_init();
// Deletes every setting (end of the run).
void settings_release();

// The value text of a setting; "" for a key the map does not hold.
const char* settings_text(const char* key);
// The value read as an integer (parse_int); 0 for a key the map does not hold.
int settings_int(const char* key);

// Points of a displayed cut line for the "Resolution" setting (exact text):
// Fastest 25, Fast 50, Medium 90, Good Resolution 120, Best Resolution 150,
// anything else 90.
int settings_resolution();

// Upper bound of print_steps: the point density comes from the registry and
// from settings files, so a huge value must not make a line of millions of
// points.
inline constexpr int PRINT_STEPS_MAX = 10000;

// Points of a printed curve of the given length in the given units ("in", or
// anything else for millimetres): a third of LPU per inch, growing with the
// square root of the length above ten inches; at least 20, at most
// PRINT_STEPS_MAX.
int print_steps(float length, const char* units);
