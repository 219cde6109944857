// The DXF drawing pass: the reference position kept on the template, the
// template, page and footer drawn onto their layers with the axial values
// negated and the last polyline flushed, the footer left out for a module
// that asks so or with hidden axis lines, nothing drawn when there is
// nothing to print; and the layout flags an export sets up with.
#include "print/dxf_render.h"

#include "template_fixture.h"

#include "app/host/module_messages.h"
#include "geometry/geom_constants.h"
#include "print/layout_flags.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(DxfRender, ReferenceOffTheTemplateMovesToTheMiddleOfItsExtents)
{
    struct Case {
        const char* what;
        float placed, least, most;  // placed in inches, extents in the joint's units
        int inches;
        float kept;  // inches
    } cases[] = {
        {"inch, below the extents", 4, -2, 3.5f, 1, 0},                 // trunc(1.5) / 2 = 0
        {"millimetre, below the extents", 4, -50, 90, 0, 20 / 25.4f},  // trunc(40) / 2 = 20 mm
        {"left of the extents", 0, 2, 9, 1, 5},                        // trunc(11) / 2 = 5
        {"on the template", 1.5f, -2, 3.5f, 1, 1.5f},
        {"millimetre, on the template", 2, -50, 90, 0, 2},             // 50.8 mm lies within
        {"negative sum halves toward zero", -9, -7, 2, 1, -2},         // trunc(-5) / 2 = -2
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dxf_keepreference(c.placed, c.least, c.most, c.inches), c.kept, 1e-5f) << c.what;
}

float at3(float) { return 3; }

struct Rendered {
    std::set<std::string> polylineLayers;
    std::set<std::string> textLayers;
    int externalPoints = 0;
    bool externalNegated = true;
    int result = -1;
    std::size_t buffered = 0;
    bool lastIsPolyline = false;
};

// A pipe of radius 2 with an outside line at axial 3 and an inside line at
// axial 4 all the way round, rendered into a DXF capture.
Rendered render(std::map<std::string, std::string> settings, int printFlags = 0, bool withLines = true)
{
    TemplateOn t(pipePart(2), std::move(settings));
    t.test.joint.paramMap.add(new Param("JointName", -1, "Elbow 3", PV_TEXT, CK_NONE, 0));
    t.test.printFlags = printFlags;
    if (withLines) {
        t.addLine(0, PM_ENDCUT, 0, 0, 0, -GEOM_PI, GEOM_PI, 48, at3);
        t.addLine(1, PM_ENDCUT, 0, 1, 0, -GEOM_PI, GEOM_PI, 48, [](float) { return 4.0f; });
    }
    t.setup(LF_WRAPSEAM);
    t.layout->addLabel("Pipe Diameter: 4 in");
    CapturedDxf dxf(t.layout.get());
    Rendered r;
    r.result = t.layout->renderDxf(&dxf.out);
    r.buffered = dxf.out.points.count();
    const auto all = dxf.entities();
    r.lastIsPolyline = !all.empty() && all.back().kind == DXF_POLYLINE;
    for (const CapturedEntity& e : all) {
        if (e.text) {
            r.textLayers.insert(e.layer);
            continue;
        }
        r.polylineLayers.insert(e.layer);
        if (e.layer == "External")
            for (const auto& point : e.points) {
                ++r.externalPoints;
                r.externalNegated = r.externalNegated && std::fabs(point.second + 3) < 1e-5;
            }
    }
    return r;
}

TEST(DxfRender, DrawsTemplatePageAndFooterOntoTheirLayers)
{
    const Rendered r = render({{"LineStyleAxis", "SOLID"}, {"LineStyleGuidelines", "SOLID"}});
    EXPECT_EQ(r.result, DXF_RENDER_DRAWN);
    EXPECT_TRUE(r.polylineLayers.count("External"));
    EXPECT_TRUE(r.polylineLayers.count("Internal"));
    EXPECT_TRUE(r.polylineLayers.count("Axis")) << "the scales";
    EXPECT_TRUE(r.textLayers.count("Text")) << "the footer";
    EXPECT_GE(r.externalPoints, 49);
    EXPECT_TRUE(r.externalNegated) << "axial 3 stored as y = -3";
    EXPECT_EQ(r.buffered, 0u);
    EXPECT_TRUE(r.lastIsPolyline) << "the last line flushed";
}

TEST(DxfRender, NoFooterForAModuleThatAsksOrWithHiddenAxisLines)
{
    const Rendered noFooter = render({{"LineStyleAxis", "SOLID"}}, PL_NOFOOTER);
    EXPECT_FALSE(noFooter.textLayers.count("Text"));
    EXPECT_TRUE(noFooter.polylineLayers.count("External"));
    EXPECT_TRUE(noFooter.polylineLayers.count("Axis")) << "the page drawing stays";

    const Rendered noAxis = render({{"LineStyleAxis", "NONE"}, {"LineStyleGuidelines", "SOLID"}});
    EXPECT_FALSE(noAxis.textLayers.count("Text"));
    EXPECT_TRUE(noAxis.polylineLayers.count("External"));
    EXPECT_TRUE(noAxis.polylineLayers.count("Guidelines")) << "the page drawing stays";
}

TEST(DxfRender, NothingToPrintLeavesTheOutputUntouched)
{
    const Rendered r = render({{"LineStyleAxis", "SOLID"}}, 0, false);
    EXPECT_EQ(r.result, DXF_RENDER_NOTHING);
    EXPECT_TRUE(r.polylineLayers.empty());
    EXPECT_TRUE(r.textLayers.empty());
}

TEST(DxfExportFlags, FullDiameterAndPlateAddToTheWrappedSeam)
{
    struct Case {
        ComponentAnswer part;
        const char* fullDiameter;
        int flags;
    } cases[] = {
        {platePart(2), "1", 26}, {pipePart(2), "1", 24}, {conePart(2, 1, 3), "1", 24},
        {platePart(2), "0", 10}, {pipePart(2), "0", 8},
    };
    for (const Case& c : cases) {
        LayoutOn on(c.part, "in", {{"FullDiamTemplates", c.fullDiameter}});
        EXPECT_EQ(print_layoutflags(&on.test.joint, 0), c.flags) << c.part.type << " " << c.fullDiameter;
    }
}

}  // namespace
