// The recent-file list: FILE1..FILE8 of the registry section "Recent", most
// recent first; an empty or missing value is an empty place.
#pragma once

inline constexpr int RECENT_FILE_COUNT = 8;

// Puts path first, removing its earlier place (and empty places met on the way).
void recent_add(const char* path);
