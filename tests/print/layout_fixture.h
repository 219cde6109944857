// A layout on a test joint: one component of the given surface, the joint's
// "Units" and the settings the layout reads set per test.
#pragma once

#include "app/params/param.h"
#include "app/settings/settings.h"
#include "support/test_joint.h"
#include "print/page_metrics.h"
#include "print/page_placement.h"
#include "print/print_layout.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct SettingsScope {
    explicit SettingsScope(const std::map<std::string, std::string>& values)
    {
        settings.clear();
        for (const auto& [key, value] : values)
            settings.add(new Param(key.c_str(), -1, value.c_str(), PV_TEXT, CK_NONE, 0));
    }
    ~SettingsScope() { settings.clear(); }
};

class LayoutOn {
public:
    LayoutOn(ComponentAnswer part, const char* units, std::map<std::string, std::string> values)
        : scope(values), test({part})
    {
        test.joint.paramMap.add(new Param("Units", -1, units, PV_TEXT, CK_NONE, 0));
        layout = std::make_unique<PrintLayout>(&test.joint);
    }
    SettingsScope scope;
    TestJoint test;
    std::unique_ptr<PrintLayout> layout;
};

inline ComponentAnswer pipePart(float radius) { return {1, radius, radius, 0, 0, 0, {7, 7}}; }
inline ComponentAnswer platePart(float radius) { return {2, radius, radius, 0, 0, 0, {7, 7}}; }
inline ComponentAnswer conePart(float r1, float r2, float length) { return {3, r1, r2, length, 0, 0, {7, 7}}; }

// Tile sizes and the system flag for one test, restored afterwards.
struct PageScope {
    PageScope(float tileW, float tileH, int oldSystem = 0) : saved(pageMetrics), savedOld(oldWindowsVersion)
    {
        pageMetrics.tileWidth = tileW;
        pageMetrics.tileHeight = tileH;
        oldWindowsVersion = oldSystem;
    }
    ~PageScope()
    {
        pageMetrics = saved;
        oldWindowsVersion = savedOld;
    }
    PageMetrics saved;
    int savedOld;
};

// A box record as the layout's extents hold it.
inline CutPoint box(float minX, float minY, float maxX, float maxY)
{
    CutPoint b{};
    b.x = minX;
    b.y = minY;
    b.z = maxX;
    b.param = maxY;
    return b;
}
