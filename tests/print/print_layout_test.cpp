/*
 * Checks what a print layout derives from a part, its units and the settings, and what it owns
 * while drawing. Most tests build a LayoutOn, run setup where thickness or paths matter, and then
 * read the layout's members directly. Pens and device contexts go through the recording GDI, so
 * the tests can count live objects and see which pen a line was really drawn with. Ownership is
 * checked by deleting a context afterwards and looking at whether that still succeeds.
 */
#include "layout_fixture.h"

#include "geometry/shape_params.h"
#include "platform/gdi/internal_gdi_recording.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tubrix_platform::createRecordingDC;
using tubrix_platform::DrawOp;
using tubrix_platform::liveObjectsOfType;
using tubrix_platform::recordsOf;

// The units default to inches whatever the joint uses, which lets a millimetre joint be paired
// with an inch thickness.
std::map<std::string, std::string> thickness(const char* t, const char* units = "in")
{
    return {{"TemplateThickness", t}, {"TemplateThicknessUnits", units}};
}

TEST(PrintLayoutSetup, WrapFactorTable)
{
    // The pipe factor is the radius at mid-thickness over the part's radius: (2 + 0.02 / 2) / 2 =
    // 1.005. In the millimetre row 0.02 in is 0.508 mm, and (50.8 + 0.254) / 50.8 gives the same
    // 1.005, so a thickness left unconverted would show. Plates and true cones keep 1; the cone's
    // thickness goes into offsetCone instead.
    struct Row {
        const char* name;
        ComponentAnswer part;
        const char* units;
        float radius;
        const char* t;
        float expected;
    } rows[] = {
        {"pipe in", pipePart(2), "in", 2, "0.02", 1.005f},
        {"pipe mm, inch thickness", pipePart(50.8f), "mm", 50.8f, "0.02", 1.005f},
        {"no thickness", pipePart(2), "in", 2, "0", 1.0f},
        {"plate", platePart(2), "in", 2, "0.02", 1.0f},
        {"true cone", conePart(2, 1, 4), "in", 2, "0.02", 1.0f},
    };
    for (const Row& r : rows) {
        LayoutOn l(r.part, r.units, thickness(r.t));
        l.layout->setup(r.radius, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
        EXPECT_NEAR(l.layout->wrapFactor, r.expected, 1e-6) << r.name;
        EXPECT_EQ(l.layout->dxfJustify, DXF_JUSTIFY_LEFT);
        EXPECT_NE(l.layout->printPaths, nullptr) << r.name;
    }
}

TEST(PrintLayoutSetup, ConeOffsetByThicknessOrExactCopy)
{
    // With zero thickness all four cone values must equal the part's own.
    LayoutOn bare(conePart(2, 1, 4), "in", thickness("0"));
    bare.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    const ShapeParams* S = bare.layout->partParams();
    ASSERT_NE(S, nullptr);
    EXPECT_FLOAT_EQ(bare.layout->offsetCone.radius1, S->radius1);
    EXPECT_FLOAT_EQ(bare.layout->offsetCone.radius2, S->radius2);
    EXPECT_FLOAT_EQ(bare.layout->offsetCone.halfAngle, S->halfAngle);
    EXPECT_FLOAT_EQ(bare.layout->offsetCone.apexHeight, S->apexHeight);

    LayoutOn thick(conePart(2, 1, 4), "in", thickness("0.1"));
    thick.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    // A parallel surface outside the part's.
    EXPECT_GT(thick.layout->offsetCone.radius1, 2.05f);
    // With 0.1 of material the radius has to grow by more than half of it, to above 2.05, and by
    // no more than all of it, 2.1; the 1e-6 allows for float rounding.
    EXPECT_LE(thick.layout->offsetCone.radius1, 2.1f + 1e-6f);
    // An unchanged half angle is what makes the offset surface parallel to the part.
    EXPECT_NEAR(thick.layout->offsetCone.halfAngle, thick.layout->partParams()->halfAngle, 1e-6);
}

TEST(PrintLayoutUnits, MillimetresOnlyForLowerCaseMmPrefix)
{
    // The match is on the leading letters and is case-sensitive: "mm (metric)" converts by 25.4,
    // while "MM" counts as inches and keeps factor 1.
    const std::pair<const char*, float> cases[] = {{"mm", 25.4f}, {"mm (metric)", 25.4f}, {"MM", 1}, {"in", 1}};
    for (auto [units, factor] : cases) {
        LayoutOn l(pipePart(2), units, {});
        EXPECT_FLOAT_EQ(l.layout->toUnits(2), 2 * factor) << units;
        EXPECT_FLOAT_EQ(l.layout->fromUnits(2 * factor), 2) << units;
    }
}

TEST(PrintLayoutUnits, ReadsUnitsOnEveryCall)
{
    LayoutOn l(pipePart(2), "in", {});
    EXPECT_FLOAT_EQ(l.layout->toUnits(1), 1);
    // The units change after the layout exists, so a factor stored at construction would still
    // give 1 here.
    l.test.joint.paramMap.add(new Param("Units", -1, "mm", PV_TEXT, CK_NONE, 0));
    EXPECT_FLOAT_EQ(l.layout->toUnits(1), 25.4f);
}

// What a template view reads of the layout: the seam flag, the part's
// surface, the wrap onto the template material and the joint's units.
TEST(PrintLayoutFace, ViewsSeeTheSeamFlagThePartTheWrapAndTheUnits)
{
    LayoutOn l(pipePart(50.8f), "mm", thickness("0.02"));
    l.layout->setup(50.8f, 0, 0, 0, 1000, 5000, 5000);
    const LayoutFace& face = *l.layout;
    EXPECT_FALSE(face.wrapsNearZero());
    l.layout->setup(50.8f, PLF_WRAP_NEAR_ZERO, 0, 0, 1000, 5000, 5000);
    EXPECT_TRUE(face.wrapsNearZero());
    // Pointer equality: the view gets the joint's own surface for component 0, not a copy.
    EXPECT_EQ(face.partParams(), l.test.joint.shape(0));
    EXPECT_STREQ(face.layoutUnits(), "mm");
    CutPoint p;
    p.x = 4;
    float arc = 3;
    face.wrapPoint(&p, &arc);
    EXPECT_FLOAT_EQ(arc, 3 * 1.005f);  // the pipe's arc grows by the material
    EXPECT_EQ(p.x, 4);

    // Without a joint the face still answers, with a null part and an empty unit string, so
    // callers must test the part before using it.
    PrintLayout bare(nullptr);
    EXPECT_EQ(static_cast<const LayoutFace&>(bare).partParams(), nullptr);
    EXPECT_STREQ(static_cast<const LayoutFace&>(bare).layoutUnits(), "");
}

TEST(PrintLayoutStyle, StylesIgnoreCaseAndDefaultToSolid)
{
    SettingsScope s({{"LineStyleExternal", "dashed"},
                     {"LineStyleInternal", "Dotted"},
                     {"LineStyleGuidelines", "NONE"},
                     {"LineStyleAxis", "wavy"}});
    EXPECT_EQ(print_linestyle(LK_EXTERNAL), LS_DASHED);
    EXPECT_EQ(print_linestyle(LK_INTERNAL), LS_DOTTED);
    EXPECT_EQ(print_linestyle(LK_GUIDELINES), LS_NONE);
    // An unknown word such as "wavy" falls back to solid, just as a missing setting does.
    EXPECT_EQ(print_linestyle(LK_AXIS), LS_SOLID);
    EXPECT_EQ(print_linestyle(LK_MEASURE), LS_SOLID);  // not set at all
}

TEST(PrintLayoutStyle, PrintBlackAndWhiteOnlyOffScreen)
{
    // Colours are read as red, green, blue hex pairs, so "FF8000" becomes RGB(0xFF, 0x80, 0).
    // PrintBW replaces them with black only while onScreen is 0.
    LayoutOn l(pipePart(2), "in", {{"PrintBW", "1"}, {"LineColorExternal", "FF8000"}, {"LineColorAxis", "0000FF"}});
    l.layout->onScreen = 0;
    EXPECT_EQ(l.layout->lineColor(LK_EXTERNAL), RGB(0, 0, 0));
    l.layout->onScreen = 1;
    EXPECT_EQ(l.layout->lineColor(LK_EXTERNAL), RGB(0xFF, 0x80, 0));
    EXPECT_EQ(l.layout->lineColor(LK_AXIS), RGB(0, 0, 0xFF));
}

// Finds a pen's width by drawing one line with it and reading the pen stored in the last record.
// The pen itself outlives the context and stays with its owner.
int drawnPenWidth(HPEN pen)
{
    HDC dc = createRecordingDC();
    SelectObject(dc, pen);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 10, 0);
    const int width = recordsOf(dc)->back().pen.width;
    DeleteDC(dc);
    return width;
}

TEST(PrintLayoutPens, RecreatedPensReplaceTheFirstSet)
{
    LayoutOn l(pipePart(2), "in", {{"LineColorMeasure", "00FF00"}});
    // Counted once the layout exists, so the differences below come from createPens and the
    // layout's release alone.
    const std::size_t before = liveObjectsOfType(OBJ_PEN);
    l.layout->createPens(0.0157f);  // 15.7 logical units at scale 1000
    EXPECT_EQ(liveObjectsOfType(OBJ_PEN), before + 6);
    l.layout->createPens(0.0157f);
    // A second call that kept the old set would leave before + 12.
    EXPECT_EQ(liveObjectsOfType(OBJ_PEN), before + 6);
    for (int unused : {5, 7, 8})
        EXPECT_EQ(l.layout->pens[unused], nullptr);
    // Widths are cut to whole units, not rounded: 15.7 gives 15, and half of it, 7.85, gives 7.
    // The -1 marks slot 5, which holds no pen.
    const int expected[] = {15, 15, 7, 0, 7, -1, 0};
    for (int i = 0; i <= 6; ++i) {
        if (expected[i] >= 0) {
            EXPECT_EQ(drawnPenWidth(l.layout->pens[i]), expected[i]) << "pen " << i;
        }
    }
    HDC dc = createRecordingDC();
    SelectObject(dc, l.layout->pens[PEN_PAGEGRID]);
    LineTo(dc, 1, 1);
    // A COLORREF keeps blue in the high byte and red in the low one, so this is a pale blue.
    EXPECT_EQ(recordsOf(dc)->back().pen.color, 0xFFD4D4u);
    // The context goes before the layout, because GDI pens should not be deleted while still
    // selected into one.
    DeleteDC(dc);
    l.layout.reset();
    EXPECT_EQ(liveObjectsOfType(OBJ_PEN), before);
}

// The layout deletes the context handed to it, and no other.
TEST(PrintLayoutLifetime, DeletesOnlyTheContextItWasGiven)
{
    HDC given = createRecordingDC();
    HDC passes = createRecordingDC();
    {
        LayoutOn l(pipePart(2), "in", {});
        l.layout->setDC(given);
        // Only setDC hands over ownership. Overwriting hdc must neither lose the given context nor
        // make the layout delete this one.
        l.layout->hdc = passes;  // a drawing pass writes its own context
    }
    EXPECT_FALSE(DeleteDC(given));  // already gone
    EXPECT_TRUE(DeleteDC(passes));

    HDC lent = createRecordingDC();
    {
        LayoutOn l(pipePart(2), "in", {});
        l.layout->hdc = lent;
    }
    EXPECT_TRUE(DeleteDC(lent));
    // A layout that never had a context deletes none (and does not crash).
    LayoutOn none(pipePart(2), "in", {});
    none.layout.reset();
}

TEST(PrintLayoutLifetime, SetupWithoutSurfaceMakesNoPaths)
{
    LayoutOn l({0, 0, 0, 0, 0, 0, {7, 7}}, "in", {});
    l.layout->part = 5;  // a component the joint has no surface for
    l.layout->setup(2, LF_WRAPSEAM, -1, 0, 1000, 5000, 5000);
    // Without a surface, setup leaves the paths null and the factor at 1, so code that draws from
    // printPaths has to check it first.
    EXPECT_EQ(l.layout->printPaths, nullptr);
    EXPECT_FLOAT_EQ(l.layout->wrapFactor, 1);
}

}  // namespace
