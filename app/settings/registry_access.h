// The program's per-user values: text values under
// HKEY_CURRENT_USER\Software\Tubrix\<section> ("Options", "Recent", "Printer").
#pragma once

#include <cstddef>

// Readers use buffers of this size, so a value of 260 or more characters
// reads as the default.
inline constexpr std::size_t REG_VALUE_SIZE = 260;

// The stored text, or the default when the section or the value is missing
// or the value does not fit into the buffer with its terminator. Always
// terminated.
void reg_read(const char* section, const char* name, const char* defaultText, char* buffer, std::size_t capacity);
// Stores text as a string value, creating the section when needed. Failures
// are silent: the running program keeps its values in memory.
void reg_write(const char* section, const char* name, const char* text);
void reg_deletekey(const char* section, const char* subkey);
void reg_deletevalue(const char* section, const char* name);
