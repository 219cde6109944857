// Template lines for ordinate tests: a line stored in the joint's display
// set with a view declaring it, and a layout whose ordinate records are
// built from the declared views.
#pragma once

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "layout_fixture.h"
#include "print/print_paths.h"

#include <map>
#include <string>

inline std::map<std::string, std::string> measure(const char* from, const char* units, const char* value)
{
    return {{"MeasureFrom", from}, {"MeasureUnits", units}, {"MeasureValue", value}};
}

// A template line of n + 1 points at angles from a0 to a1 (radians), axial
// position axial(angle), stored as line kind `slot` with a view of the role.
inline CutPath* addLine(LayoutOn& l, int slot, int kind, int role, float a0, float a1, int n, float (*axial)(float),
                        int reversed = 1, float radius = 0)
{
    PathSet& store = l.test.joint.paths;
    CutPath* line = store.templatePath(PS_DISP, 0, 0, slot);
    const float r = radius != 0 ? radius : l.test.joint.shape(0)->radius1;
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        line->pushXYZ(axial(a), a * r, 0, a, r, a, 0);
    }
    line->kind = kind;
    line->reversed = reversed;
    store.addView(role, 0, &store, 0, 0, slot, 0, l.test.joint.getS("Units"), 0, 0, 0, 0, 0, 0);
    return line;
}

// setup, then a fresh build of the records from the declared views.
inline PrintPaths* build(LayoutOn& l)
{
    l.layout->setup(l.test.joint.shape(0)->radius1, LF_WRAPSEAM, 0, 1, 1000, 5000, 5000);
    PrintPaths* pp = l.layout->printPaths;
    pp->clear();
    pp->buildOrdinates();
    return pp;
}
