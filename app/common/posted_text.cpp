/*
 * Carries a text inside an LPARAM as a heap copy, which must be released exactly once, after its
 * last use.
 */
#include "app/common/posted_text.h"

#include <cstring>

LPARAM posted_text_copy(const char* text)
{
    if (!text)
        text = "";
    std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return reinterpret_cast<LPARAM>(copy);
}

const char* posted_text(LPARAM copy)
{
    return reinterpret_cast<const char*>(copy);
}

void posted_text_release(LPARAM copy)
{
    delete[] reinterpret_cast<char*>(copy);
}
