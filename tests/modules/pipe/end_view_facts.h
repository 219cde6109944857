// The facts of a module's template views that the path declaration tests
// compare (component, end, line kind and role, pen, flags, line id and user
// value), printed readably when a comparison fails.
#pragma once

#include <ostream>
#include <vector>

#include "geometry/template_view.h"

struct ViewFacts {
    int component, end, kind, role, pen, flags, tag, mode;
    bool operator==(const ViewFacts&) const = default;
};

inline void PrintTo(const ViewFacts& f, std::ostream* os)
{
    *os << "{component " << f.component << ", end " << f.end << ", kind " << f.kind << ", role " << f.role
        << ", pen " << f.pen << ", flags " << f.flags << ", tag " << f.tag << ", mode " << f.mode << "}";
}

inline std::vector<ViewFacts> facts(const std::vector<TemplateView*>& views)
{
    std::vector<ViewFacts> out;
    for (const TemplateView* v : views)
        out.push_back({v->component, v->end, v->lineKind, v->lineRole, v->pen, v->flags, v->lineId, v->userValue});
    return out;
}
