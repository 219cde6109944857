// Small file-system services of the shell: path tests, joining a name onto a
// path in a MAX_PATH buffer, and the per-user folder of default joints.
#pragma once

inline constexpr int PATH_BUFFER_SIZE = 260;  // paths are at most 259 characters

bool is_directory(const char* path);
// The path exists (file or folder).
bool file_exists(const char* path);

// Appends "/" and name to the path in a buffer of PATH_BUFFER_SIZE. Returns 0
// when done, 1 when the result would not fit (the path is then unchanged).
int path_append(char* path, const char* name);

// The defaults folder <local data>/Quandrel/TBX/1.0/defaults, creating the
// levels that are missing. 0: the buffer (PATH_BUFFER_SIZE) holds the folder;
// 1: a level could not be made or the path would be too long; 2: there is no
// local data folder.
int defaults_folder(char* buffer);
