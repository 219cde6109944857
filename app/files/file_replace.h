// Writing a whole file so that a failure never costs the file that was there:
// the bytes go to a temporary file beside it, which replaces the old file
// only once it is completely written and closed.
#pragma once

#include <string_view>

// 0 written; 1 the file could not be written (any earlier file is unchanged
// and no temporary file is left behind).
int write_file_replacing(const char* path, std::string_view bytes);
