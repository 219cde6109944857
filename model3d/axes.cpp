// The joint's coordinate axes: three double-headed arrows with end labels.
#include "model3d/axes_labels.h"

#include "geometry/geom_constants.h"
#include "geometry/joint_face.h"
#include "model3d/primitives.h"
#include "model3d/scene_model.h"
#include "model3d/text3d.h"

#include <cmath>

namespace {

constexpr int kArrowSides = 6;

CutPoint point(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// A label point: the position given, the other fields of the arrow's tip.
CutPoint labelPoint(const CutPoint& tip, float x, float y, float z)
{
    CutPoint p = tip;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// Quarter turns by the single-precision pi / 2, as the arrows are carried
// from one axis to the next; cos is about -4.4e-8, not 0.
struct QuarterTurn {
    float c = std::cos(GEOM_HALF_PI);
    float s = std::sin(GEOM_HALF_PI);
    void aboutZ(CutPoint& p) const
    {
        const float x = p.x * c - p.y * s;
        p.y = p.x * s + p.y * c;
        p.x = x;
    }
    void aboutY(CutPoint& p) const
    {
        const float x = p.x * c + p.z * s;
        p.z = -p.x * s + p.z * c;
        p.x = x;
    }
    void aboutX(CutPoint& p) const
    {
        const float y = p.y * c - p.z * s;
        p.z = p.y * s + p.z * c;
        p.y = y;
    }
};

}  // namespace

int model3d_addaxes(JointFace* joint, int mesh, float length, float thickness, const char* labelXplus,
                    const char* labelXminus, const char* labelYplus, const char* labelYminus,
                    const char* labelZplus, const char* labelZminus)
{
    if (!joint || joint->settingInt("Annotate") == 0)
        return 0;
    SceneModel* scene = joint->sceneModel();
    if (!scene)
        return 0;
    const float L = length;
    const float w = thickness == 0 ? L / 100 : thickness;
    auto tube = [&](const CutPoint& a, const CutPoint& b, int colour) {
        model3d_addtube(scene, mesh, a, b, w, colour, kArrowSides);
    };
    Text3D text;
    text.init(joint, mesh);
    text.scene = scene;
    const float size = 10 * w;
    const CutPoint alongX = point(1, 0, 0), alongZ = point(0, 0, 1), up = point(0, 1, 0);
    const QuarterTurn turn;

    // X: tip P, tail Q, barbs S and T at P, then mirrored to Q.
    CutPoint P = point(L, 0, 0), Q = point(-L, 0, 0);
    CutPoint S = point(0.95f * L, 0.03f * L, 0), T = point(0.95f * L, -0.03f * L, 0);
    tube(P, Q, AXIS_X_COLOUR);
    tube(S, P, AXIS_X_COLOUR);
    tube(P, T, AXIS_X_COLOUR);
    S.x = -S.x;
    T.x = -T.x;
    tube(S, Q, AXIS_X_COLOUR);
    tube(Q, T, AXIS_X_COLOUR);
    text.drawText(labelXplus, labelPoint(P, 1.05f * L, 0.02f * L, 0), alongX, up, 0, size, 0, AXIS_X_COLOUR);
    text.drawText(labelXminus, labelPoint(P, -1.05f * L, 0.02f * L, 0), alongX, up, 0, size, TEXT3D_RIGHT,
                  AXIS_X_COLOUR);

    // Y: the four points a quarter turn about Z, the barbs also about Y, so
    // they stand at Q in the y-z plane; then mirrored to P.
    for (CutPoint* p : {&P, &Q, &S, &T})
        turn.aboutZ(*p);
    turn.aboutY(S);
    turn.aboutY(T);
    tube(P, Q, AXIS_Y_COLOUR);
    tube(S, Q, AXIS_Y_COLOUR);
    tube(Q, T, AXIS_Y_COLOUR);
    S.y = -S.y;
    T.y = -T.y;
    tube(S, P, AXIS_Y_COLOUR);
    tube(P, T, AXIS_Y_COLOUR);
    text.drawText(labelYplus, labelPoint(P, 0, 1.13f * L, 0), alongZ, up, 0, size, TEXT3D_CENTRE, AXIS_Y_COLOUR);
    text.drawText(labelYminus, labelPoint(P, 0, -1.13f * L, 0), alongZ, up, 0, size, TEXT3D_CENTRE,
                  AXIS_Y_COLOUR);

    // Z: all four a quarter turn about X, the barbs now at P; then mirrored to Q.
    for (CutPoint* p : {&P, &Q, &S, &T})
        turn.aboutX(*p);
    tube(P, Q, AXIS_Z_COLOUR);
    tube(S, P, AXIS_Z_COLOUR);
    tube(P, T, AXIS_Z_COLOUR);
    S.z = -S.z;
    T.z = -T.z;
    tube(S, Q, AXIS_Z_COLOUR);
    tube(Q, T, AXIS_Z_COLOUR);
    text.drawText(labelZplus, labelPoint(P, 0, 0.02f * L, 1.05f * L), alongZ, up, 0, size, 0, AXIS_Z_COLOUR);
    text.drawText(labelZminus, labelPoint(P, 0, 0.02f * L, -1.05f * L), alongZ, up, 0, size, TEXT3D_RIGHT,
                  AXIS_Z_COLOUR);
    return 0;
}
