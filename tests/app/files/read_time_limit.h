// How long reading a file near the size cap may take in a test: the read
// takes well under a second in an optimised build, and the limit leaves
// room for a loaded machine; the sanitizer build runs many times slower.
// A reader that is quadratic again takes minutes either way.
#pragma once

#include <chrono>

inline constexpr std::chrono::seconds READ_TIME_LIMIT{
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
    40
#else
    2
#endif
};
