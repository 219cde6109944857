// The union's report lines: the base and its size on pipe, cone and plate
// bases, and each further block's placement.
#include "union_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/shape_params.h"
#include "modules/assembly/union.h"
#include "print/print_layout.h"

namespace {

// Fixes the settings the report reads, so its closing template thickness line is the same in each
// test.
class UnionReport : public UnionTest {
protected:
    void SetUp() override
    {
        UnionTest::SetUp();
        setSetting("TemplateThickness", "0");
        setSetting("TemplateThicknessUnits", "in");
        setSetting("MeasureFrom", "none");
    }
    std::vector<std::string> lines(JointWindow* u)
    {
        PrintLayout layout(u);
        // A label put in beforehand shows that union_report empties the list first: the expected
        // lines start with the joint type, not with this one.
        layout.labels.push_back("left over");
        union_report(u, &layout);
        return layout.labels;
    }
    // A union on a base of the given shape (radii, wall) with "MainOD" and
    // "MainID" as the base copy writes them.
    JointWindow* unionOn(int type, float r1, float r2, float wall)
    {
        JointWindow* u = newUnion();
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(u, nullptr);
        setBlock(u, 0, "Base", "header");
        ShapeParams* s = create_shapeparams(type, nullptr, 0);
        s->radius1 = r1;
        s->radius2 = r2;
        s->thickness = wall;
        // The size test keeps index 0 in range when the union has no shape yet. Deleting a null
        // entry does nothing.
        if (static_cast<size_t>(0) < u->shapes.size())
            delete u->shapes[0];
        u->setShape(0, s);
        u->paramF("MainOD", 2 * r1, PARAM_SET_QUIET);
        u->paramF("MainOD2", 2 * r2, PARAM_SET_QUIET);
        // A plate keeps its wall here, the others their inner diameter: the pipe below gets 2 *
        // 3.3125 - 2 * 0.28 = 6.065.
        u->paramF("MainID", type == SHAPE_PLATE ? wall : 2 * r1 - 2 * wall, PARAM_SET_QUIET);
        return u;
    }
};

}  // namespace

TEST_F(UnionReport, OnlyTheBaseOnAPipe)
{
    JointWindow* u = unionOn(SHAPE_PIPE, 3.3125f, 3.3125f, 0.28f);
    EXPECT_EQ(lines(u), (std::vector<std::string>{"Joint Type: Union", "Base Joint: Base : header", "Diameter: 6.625 in",
                                                  "Thickness: 0.28 in", " ", "Template Thickness: 0 in"}));
}

// The cone's radii 5 and 3 are reported as diameters 10 and 6, the second on a line of its own. A
// plate has no diameter, so its thickness moves up to the third line.
TEST_F(UnionReport, ConeBaseAndFlatBase)
{
    JointWindow* cone = unionOn(SHAPE_CONE, 5, 3, 0.25f);
    const std::vector<std::string> c = lines(cone);
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(c[2], "Diameter: 10 in");
    EXPECT_EQ(c[4], "Diameter other end: 6 in");
    JointWindow* flat = unionOn(SHAPE_PLATE, 0, 0, 0.5f);
    const std::vector<std::string> f = lines(flat);
    ASSERT_GE(f.size(), 4u);
    EXPECT_EQ(f[2], "Thickness: 0.5 in");
    EXPECT_EQ(f[3], " ");
}

TEST_F(UnionReport, BlockLinesOnPipeConeAndPlateBases)
{
    struct Case {
        int module;  // New Joint menu place of the base: bevel, cone bevel
        const char* component;
        std::vector<std::string> blockLines;
    };
    // Block 1 has the same values, 2, 90 and 1, on each base, and the base's shape decides what is
    // printed. A cone drops the displacement and the inversion, and a plate shows the rotation
    // value as a shift in inches. The unnamed block 2, all zeros, gives just its heading and " :
    // ".
    const Case cases[] = {
        {0, "pipe",
         {" ---Joint #1---", "J : C", " Displacement: 2 in", " Rotation: 90 deg",
          " Inverted: (opposite end as Base Joint)", " ---Joint #2---", " : "}},
        {2, "cone", {" ---Joint #1---", "J : C", " Rotation: 90 deg", " ---Joint #2---", " : "}},
        {0, "plate",
         {" ---Joint #1---", "J : C", " Displacement: 2 in", " Shift: 90 in",
          " Inverted: (opposite end as Base Joint)", " ---Joint #2---", " : "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        JointWindow* base = newJoint(c.module);
        ASSERT_NE(base, nullptr);
        JointWindow* u = newUnion();
        ASSERT_NE(u, nullptr);
        setCount(u, 3);
        setBlock(u, 0, base->getS("JointName"), c.component);
        setBlock(u, 1, "J", "C", "2", "90", "1");
        setBlock(u, 2, "", "", "0", "0", "0");
        // Gives the union its base directly, without the dialog, so the report knows which shape
        // it is writing for.
        union_setbasejoint(u, base, base->findComponent(c.component));
        const std::vector<std::string> all = lines(u);
        // The search skips the base's own lines, whose number differs with the shape.
        auto first = std::find(all.begin(), all.end(), " ---Joint #1---");
        ASSERT_NE(first, all.end());
        // Has to hold before the range below is built, or it would run past the end of the list.
        ASSERT_GE(all.end() - first, static_cast<long>(c.blockLines.size()));
        const std::vector<std::string> got(first, first + static_cast<long>(c.blockLines.size()));
        EXPECT_EQ(got, c.blockLines);
        EXPECT_EQ(all.back(), "Template Thickness: 0 in");
    }
}
