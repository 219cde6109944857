// Debug trace sink. Texts handed here are neither shown nor stored.
#pragma once

#include <sstream>
#include <string>

void trace_write(const char* text);
void trace_write(const std::string& text);
void trace_write(int value);
void trace_write(unsigned value);
void trace_write(long value);
void trace_write(double value);
void trace_write(const void* value);

// Passes a newline and the stream's text to trace_write.
void trace_dump(const std::ostringstream& stream);
