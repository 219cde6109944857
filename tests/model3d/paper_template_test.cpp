// Paper templates on a part: the tubes' lift above the surface, the dash
// pattern along the flat line, identical lines drawn once, and the widths.
#include "model3d/paper_template.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "geometry/path_kinds.h"
#include "wall_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned EXT = 0xFF102030u;
constexpr unsigned INT = 0xFF405060u;

struct TemplateJoint : WallJoint {
    explicit TemplateJoint(const char* units = "in", float r = 10.0f) : WallJoint(r, 1.0f, 1, units)
    {
        line.settings = {{"TemplateThickness", "0"},      {"TemplateThicknessUnits", units},
                         {"LineColorExternal", "102030"}, {"LineColorInternal", "405060"},
                         {"LineStyleExternal", "SOLID"},  {"LineStyleInternal", "DASHED"}};
    }
};

// A straight flat line along the axis, x from 0 to length at arc y.
void axial_line(CutPath* line, float length, float y, float r, int points = 11)
{
    line->clear();
    for (int k = 0; k < points; ++k) {
        const CutPoint p = flat_point(length * k / float(points - 1), y, r);
        line->push(&p);
    }
    line->kind = PM_HOLECUT;
}

std::vector<CutPoint> of_colour(const std::vector<CutPoint>& mesh, unsigned colour)
{
    std::vector<CutPoint> out;
    for (const CutPoint& v : mesh)
        if (static_cast<unsigned>(scene_vertex_colour(v)) == colour)
            out.push_back(v);
    return out;
}

double mean_radius(const std::vector<CutPoint>& v)
{
    double s = 0;
    for (const CutPoint& p : v)
        s += radial(p);
    return v.empty() ? 0 : s / double(v.size());
}

TEST(PaperTemplate, TubesLieHalfTheTemplateThicknessAboveTheSurface)
{
    struct Case {
        const char* jointUnits;
        const char* thickness;
        const char* thicknessUnits;
        double lift;
    };
    for (const Case& c : {Case{"in", "0", "in", 0.0}, Case{"in", "1", "mm", 0.5 / 25.4},
                          Case{"mm", "1", "mm", 0.5}, Case{"mm", "0.1", "in", 0.05 * 25.4}}) {
        std::string trace = c.jointUnits;
        trace.append(" ").append(c.thickness).append(" ").append(c.thicknessUnits);
        SCOPED_TRACE(trace);
        TemplateJoint w(c.jointUnits);
        w.line.settings["TemplateThickness"] = c.thickness;
        w.line.settings["TemplateThicknessUnits"] = c.thicknessUnits;
        CutPath ext;
        axial_line(&ext, 100.0f, 0.0f, 10.0f);
        model3d_addtemplate(&w.line.joint, 0, 0, w.line.joint.shape(0), 10.0f, c.jointUnits, 0, 100.0f, &ext,
                            nullptr, 0);
        const auto v = of_colour(w.mesh(), EXT);
        ASSERT_FALSE(v.empty());
        // A square tube's vertices sit symmetrically about its axis.
        EXPECT_NEAR(mean_radius(v), 10.0 + c.lift, 2e-3);
    }
}

// With the default styles a line of length 100 gets 25 internal dashes of
// length 2 with gaps of 2, beginning with a gap; the external line is solid.
TEST(PaperTemplate, DashesStartWithAGapAndKeepTheirLengthsAlongTheFlatLine)
{
    TemplateJoint w;
    CutPath ext, in;
    axial_line(&ext, 100.0f, 0.0f, 10.0f);
    axial_line(&in, 100.0f, 5.0f, 10.0f, 7);
    model3d_addtemplate(&w.line.joint, 0, 0, w.line.joint.shape(0), 10.0f, "in", 0, 100.0f, &ext, &in, 0);
    const auto dashes = of_colour(w.mesh(), INT);
    ASSERT_FALSE(dashes.empty());
    const double width = 0.002 * 100;
    // Every dash vertex lies within a dash interval [4k + 2, 4k + 4].
    std::vector<int> hit(25, 0);
    for (const CutPoint& p : dashes) {
        const double x = p.z;  // the axis
        const int k = int(std::floor((x - 2 + width) / 4));
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 25);
        EXPECT_GE(x, 4 * k + 2 - width);
        EXPECT_LE(x, 4 * k + 4 + width);
        ++hit[size_t(k)];
    }
    for (int k = 0; k < 25; ++k)
        EXPECT_GT(hit[size_t(k)], 0) << k;
    // The solid external line runs the whole length.
    const auto solid = of_colour(w.mesh(), EXT);
    double lo = 1e9, hi = -1e9;
    for (const CutPoint& p : solid) {
        lo = std::min(lo, double(p.z));
        hi = std::max(hi, double(p.z));
    }
    EXPECT_NEAR(lo, 0.0, 1e-4);
    EXPECT_NEAR(hi, 100.0, 1e-4);
}

TEST(PaperTemplate, IdenticalLinesAppearOnceInTheExternalStyle)
{
    TemplateJoint w;
    // Row 0 and row 1 views naming the same template line.
    PathSet& paths = w.line.joint.paths;
    CutPath* line = paths.templatePath(PS_DISP, 0, 0, 0);
    axial_line(line, 100.0f, 0.0f, 10.0f);
    for (int row = 0; row < 2; ++row)
        paths.addRowView(row, 0, &paths, 0, 0, 0, 0, "in", PM_HOLECUT, row, 0, 0.0f, 0.0f, 0);
    model3d_addtemplate(&w.line.joint, 0, 0, w.line.joint.shape(0), 10.0f, "in", 0, 100.0f, line, line, 0);
    EXPECT_TRUE(of_colour(w.mesh(), INT).empty());
    EXPECT_FALSE(of_colour(w.mesh(), EXT).empty());

    // Not identical without the views at that index: both drawn.
    TemplateJoint other;
    CutPath a;
    axial_line(&a, 100.0f, 0.0f, 10.0f);
    model3d_addtemplate(&other.line.joint, 0, 3, other.line.joint.shape(0), 10.0f, "in", 0, 100.0f, &a, &a, 0);
    EXPECT_FALSE(of_colour(other.mesh(), INT).empty());
}

TEST(PaperTemplate, NoneDrawsNoInternalLine)
{
    TemplateJoint w;
    w.line.settings["LineStyleInternal"] = "NONE";
    CutPath ext, in;
    axial_line(&ext, 100.0f, 0.0f, 10.0f);
    axial_line(&in, 100.0f, 5.0f, 10.0f);
    model3d_addtemplate(&w.line.joint, 0, 0, w.line.joint.shape(0), 10.0f, "in", 0, 100.0f, &ext, &in, 0);
    EXPECT_TRUE(of_colour(w.mesh(), INT).empty());
    EXPECT_FALSE(of_colour(w.mesh(), EXT).empty());
}

// Tube width 0.002 x length, halved by flags bit 0: the square tube's
// vertices lie width / 2 from its axis.
TEST(PaperTemplate, FlagBitZeroHalvesTheWidth)
{
    for (const unsigned flags : {0u, 1u}) {
        TemplateJoint w;
        CutPath ext;
        axial_line(&ext, 100.0f, 0.0f, 10.0f);
        model3d_addtemplate(&w.line.joint, 0, 0, w.line.joint.shape(0), 10.0f, "in", 0, 100.0f, &ext, nullptr,
                            flags);
        double far = 0;
        for (const CutPoint& p : of_colour(w.mesh(), EXT))
            far = std::max(far, std::hypot(double(p.x), double(p.y) - 10.0));
        EXPECT_NEAR(far, (flags ? 0.1 : 0.2) / 2, 1e-4);
    }
}

}  // namespace
