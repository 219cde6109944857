// Parameters by name, in byte order of the names (the order of joint and
// settings files). The map owns its parameters.
#pragma once

#include "app/params/param.h"

#include <cstring>
#include <map>

// Byte order as strcmp gives it; names that differ in their first byte
// (most, on the way down the tree) are told apart without the call.
struct ParamNameLess {
    bool operator()(const char* a, const char* b) const
    {
        const unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x != y)
            return x < y;
        return x != 0 && std::strcmp(a + 1, b + 1) < 0;
    }
};

// Keys are the parameters' own name fields. erase() hands a parameter back to
// the caller; clear() and the destructor delete them.
class ParamMap : public std::map<const char*, Param*, ParamNameLess> {
public:
    ParamMap() = default;
    ParamMap(const ParamMap&) = delete;
    ParamMap& operator=(const ParamMap&) = delete;
    ~ParamMap() { clear(); }

    // Inserts param under its name; an earlier parameter of that name is deleted.
    void add(Param* param);
    // Null when there is no parameter of that name.
    Param* get(const char* name) const;
    void clear();
};
