// Where module libraries live: the "modules" folder beside the program.
// Libraries are only ever loaded by absolute path under it, never from the
// current directory or the library search path.
#pragma once

#include <string>

// The program's own folder (no trailing separator).
std::string program_folder();
// program_folder() + "/modules".
std::string modules_folder();
// A library path as given, made absolute: a relative path is taken from the
// program's folder ("modules/mod_x.so" -> "<program folder>/modules/mod_x.so").
std::string module_library_path(const char* path);
