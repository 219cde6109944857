// The eccentric reducer's 3D model: the development folded back strip by
// strip lands on the computed rulings; the plate's faces, ends and markers
// carry their colours; annotation adds the middle ruling and the axes.
#include "eccrdcr_fixture.h"

#include <map>
#include <string>

#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

namespace {

using EccrdcrScene = EccrdcrTest;

constexpr int OUTER = static_cast<int>(0xFFDCDCDCu);
constexpr int WARNING_OUTER = static_cast<int>(0xFFFA7878u);
constexpr int INNER = static_cast<int>(0xFF6E6E6Eu);
constexpr int ENDS = static_cast<int>(0xFF1E1E1Eu);
constexpr int GUIDELINE = static_cast<int>(0xFF909030u);  // "LineColorGuidelines" default
constexpr int AXIS_X = static_cast<int>(0xFF780000u);

std::map<int, int> coloursOf(const std::vector<CutPoint>& mesh)
{
    std::map<int, int> count;
    for (const CutPoint& v : mesh)
        ++count[scene_vertex_colour(v)];
    return count;
}

class Built : public EccrdcrTest {
protected:
    const std::vector<CutPoint>& build()
    {
        EXPECT_EQ(pull(), 0);
        joint->build3D(1, 0);
        return joint->scene.meshAt(0);
    }
};

using EccrdcrFolding = Built;

TEST_F(EccrdcrFolding, TheFoldedDevelopmentReproducesTheComputedRulings)
{
    // Each outer quad is stored as the triangles b d a, b c d of its corners
    // a = A' + h N[i+1], b = B' + h N[i+1]: A' and B' are the folded ruling
    // ends after strip i, to be found on the computed G1[i+1] and G2[i+1].
    struct Case {
        const char *set, *roll, *breaks;
        double tol;  // braked, folding inverts the development; rolled, the chord correction leaves a little
    } cases[] = {
        {"4", "3", "5", 1e-5 * 3},  {"4", "3", "23", 1e-5 * 3}, {"0", "0", "9", 1e-5 * 3},
        {"-1", "2", "1", 1e-5 * 3}, {"4", "3", "0", 1e-3},      {"0", "0", "0", 1e-3},
    };
    setSetting("Annotate", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("set ") + c.set + " roll " + c.roll + " breaks " + c.breaks);
        set("Set", c.set);
        set("Roll", c.roll);
        set("NumberOfBreaks", c.breaks);
        const std::vector<CutPoint>& mesh = build();
        const CutPath *g1 = rulingFirst(), *g2 = rulingSecond(), *n = normals();
        const int strips = g1->count() - 1;
        ASSERT_GE(mesh.size(), static_cast<size_t>(strips * 12));
        const double h = 0.25;
        for (int i = 0; i < strips; ++i) {
            const CutPoint& a = mesh[static_cast<size_t>(12 * i + 2)];
            const CutPoint& b = mesh[static_cast<size_t>(12 * i)];
            const CutPoint& next = *n->at(static_cast<unsigned>(i + 1));
            CutPoint folded1 = a, folded2 = b;
            folded1.x -= h * next.x, folded1.y -= h * next.y, folded1.z -= h * next.z;
            folded2.x -= h * next.x, folded2.y -= h * next.y, folded2.z -= h * next.z;
            EXPECT_LT(distance3(folded1, *g1->at(static_cast<unsigned>(i + 1))), c.tol) << "strip " << i;
            EXPECT_LT(distance3(folded2, *g2->at(static_cast<unsigned>(i + 1))), c.tol) << "strip " << i;
            EXPECT_EQ(scene_vertex_colour(a), OUTER);
            EXPECT_EQ(scene_vertex_colour(mesh[static_cast<size_t>(12 * i + 6)]), INNER);
        }
    }
}

TEST_F(EccrdcrScene, FacesEndsAndMarkersCarryTheirColours)
{
    setSetting("Annotate", "0");
    EXPECT_EQ(pull(), 0);
    joint->build3D(1, 0);
    const int rulings = rulingFirst()->count();
    std::map<int, int> colours = coloursOf(joint->scene.meshAt(0));
    EXPECT_EQ(colours[OUTER], 6 * (rulings - 1));
    EXPECT_EQ(colours[INNER], 6 * (rulings - 1));
    EXPECT_EQ(colours[ENDS], 2 * 6 * (rulings - 1));
    // The ball and the arrow stay without annotation; the axes and the middle ruling go.
    EXPECT_GE(colours[GUIDELINE], 60);
    EXPECT_EQ(colours.count(AXIS_X), 0u);
    EXPECT_EQ(colours.count(static_cast<int>(0xFF000000u)), 0u);  // "LineColorAxis" default
    ASSERT_EQ(joint->scene.parts.size(), 1u);
    EXPECT_EQ(joint->scene.parts[0]->meshIndex, 0);

    setSetting("Annotate", "1");
    joint->build3D(1, 0);
    std::map<int, int> annotated = coloursOf(joint->scene.meshAt(0));
    EXPECT_GT(annotated[AXIS_X], 0);
    EXPECT_GT(annotated[static_cast<int>(0xFF000000u)], 0);
    EXPECT_EQ(annotated[GUIDELINE], colours[GUIDELINE]);
    EXPECT_EQ(annotated[OUTER], colours[OUTER]);
}

TEST_F(EccrdcrScene, TheWarpingWarningTurnsTheOuterFaceRed)
{
    setSetting("Annotate", "0");
    // A second end behind the first, generated past the validation as only a
    // caller that skips it can.
    joint->paramS("Run", "-3", 1);
    eccrdcr_genpath(joint, GP_BOTH, 0, PS_DISP, 0);
    eccrdcr_build3d(joint);
    std::map<int, int> colours = coloursOf(joint->scene.meshAt(0));
    EXPECT_GT(colours[WARNING_OUTER], 0);
    EXPECT_EQ(colours.count(OUTER), 0u);

    joint->paramS("Run", "6", 0);
    EXPECT_EQ(pull(), 0);
    joint->build3D(1, 0);
    colours = coloursOf(joint->scene.meshAt(0));
    EXPECT_EQ(colours.count(WARNING_OUTER), 0u);
    EXPECT_GT(colours[OUTER], 0);
}

}  // namespace
