// The cutting outlines of the flat cone developments, as a DXF reader that is
// not ours sees them: the cone reducer's cone and the eccentric reducer's
// plate, in each of their forms, give closed External loops only.
#include "conereducer_fixture.h"
#include "eccrdcr_fixture.h"

#include "support/dxf_external_loops.h"

#include "app/files/app_temp_folder.h"
#include "print/dxf_export.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exports one component as the Export DXF command does and chains its
// External layer.
ExternalLoops exportedLoops(JointWindow* joint, int component, const std::string& name)
{
    AppTempFolder folder;
    joint->invalidate(PS_PRINT, CV_ALL, -1);
    joint->pathsFor(component, PS_PRINT);
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, static_cast<WPARAM>(component), PS_PRINT);
    const std::string file = folder / (name + ".dxf");
    if (dxfexport_savefile(joint, component, file.c_str()) != DXF_EXPORT_WRITTEN)
        return {};
    // Ends meet to a thousandth of a millimetre.
    const double tolerance = std::string(joint->getS("Units")) == "mm" ? 0.001 : 0.001 / 25.4;
    return dxf_external_loops(file, tolerance, folder.path());
}

class ConereducerOutline : public ConereducerTest {};

TEST_F(ConereducerOutline, TheConeTemplateIsOneClosedCuttingOutline)
{
    // Its two rim lines (outside lines, or outlines) and the straight seam
    // edges between their ends.
    for (const char* bevel : {"bevelcut", "handbevel", "perpcut"}) {
        SCOPED_TRACE(bevel);
        set("PrimaryBevel", bevel);
        const ExternalLoops loops = exportedLoops(joint, 1, "cone");
        ASSERT_TRUE(loops.read) << loops.output;
        EXPECT_EQ(loops.openEnds, 0) << loops.output;
        EXPECT_EQ(loops.loops, 1) << loops.output;
    }
    // In millimetres too.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 1, 0);
    ASSERT_STREQ(joint->getS("Units"), "mm");
    const ExternalLoops loops = exportedLoops(joint, 1, "cone-mm");
    ASSERT_TRUE(loops.read) << loops.output;
    EXPECT_EQ(loops.openEnds, 0) << loops.output;
    EXPECT_EQ(loops.loops, 1) << loops.output;
}

class EccrdcrOutline : public EccrdcrTest {};

TEST_F(EccrdcrOutline, ThePlateIsOneClosedCuttingOutline)
{
    // Rolled, and braked along its brake lines (which stay on Guidelines).
    for (const char* breaks : {"0", "6"}) {
        SCOPED_TRACE(breaks);
        set("NumberOfBreaks", breaks);
        const ExternalLoops loops = exportedLoops(joint, 0, "plate");
        ASSERT_TRUE(loops.read) << loops.output;
        EXPECT_EQ(loops.openEnds, 0) << loops.output;
        EXPECT_EQ(loops.loops, 1) << loops.output;
    }
}

}  // namespace
