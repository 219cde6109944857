// The joint classes the parameter sweep runs over, how a joint of each is
// made, and what a joint's lines and model are checked for.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "shell/catalog/builtin_modules.h"

class JointWindow;

// A value typed into a parameter; the limits its validation names are the
// class's own.
struct SweepLimit {
    const char* param;
    const char* value;
};

struct SweepClass {
    const char* name;         // the class key
    int menuIndex;            // the New Joint menu place; -1 for a test-only record
    BuiltinModuleRow (*row)();  // the test-only record, or null
    std::vector<SweepLimit> limits;
};

// A class as the test's failures name it.
inline void PrintTo(const SweepClass& c, std::ostream* out)
{
    *out << c.name;
}

// Every joint class the program has geometry for.
const std::vector<SweepClass>& sweep_classes();

// What went wrong with a joint that validated: empty when its every stored
// template point, cut-line point and 3D vertex is finite and its every
// wrap-around template spans its part's circumference.
std::vector<std::string> sweep_faults(JointWindow* joint);
