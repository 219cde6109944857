// Writing a whole file so that a failure never costs the file that was there:
// the bytes go to a temporary file beside it, flushed to disk, which replaces
// the old file only once it is completely written; the folder is flushed
// after the rename. Stale temporaries of earlier saves in that folder go.
//
// Where a replacement would break the file (several hard links, another
// owner, a group the new file cannot have) or no new file can be made in the
// folder, the file is written in place, after room for the new bytes has
// been taken so that a full disk refuses the write untouched.
#pragma once

#include <string_view>

// 0 written; 1 the file could not be written (any earlier file is unchanged
// and no temporary file is left behind). With reason, the system's error
// for the failure (an errno value, never 0 on failure; 0 when written).
int write_file_replacing(const char* path, std::string_view bytes, int* reason = nullptr);
