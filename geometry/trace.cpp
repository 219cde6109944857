#include "geometry/trace.h"

void trace_write(const char*) {}
void trace_write(const std::string&) {}
void trace_write(int) {}
void trace_write(unsigned) {}
void trace_write(long) {}
void trace_write(double) {}
void trace_write(const void*) {}

void trace_dump(const std::ostringstream& stream)
{
    std::string text = "\n";  // appended: "\n" + std::string trips GCC 12's -Wrestrict at -O3
    text += stream.str();
    trace_write(text);
}
