// The label of a reference line: a relief symbol and the letter of the cut.
#include "model3d/axes_labels.h"

#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "model3d/colour_setting.h"
#include "model3d/scene_model.h"
#include "model3d/text3d.h"

namespace {

// v scaled to length 1 (a zero vector stays zero).
CutPoint unit(const CutPoint& v)
{
    CutPoint u;
    u.unit(v);
    return u;
}

void moveAlong(CutPoint& p, const CutPoint& direction, float distance)
{
    p.x += direction.x * distance;
    p.y += direction.y * distance;
    p.z += direction.z * distance;
}

}  // namespace

void model3d_addguidelabel(SceneModel* scene, int mesh, const CutPoint& origin, CutPoint axisU, CutPoint axisV,
                           float size, int colour, int symbol, int isHole, int isPlug, int isDirection2,
                           int isDirection1)
{
    if (!scene)
        return;
    JointFace* joint = scene->joint;
    if (colour == 0)
        colour = model3d_parsecolor(joint ? joint->setting("LineColorGuidelines") : nullptr);
    Text3D text;
    text.init(joint, mesh);
    text.scene = scene;
    text.setDepth(0);  // the relief symbols keep their own depth

    float s = 0.12f * (size / 50 * 6);
    char letter = '1';
    if (isHole) {
        letter = 'H';
    } else if (isPlug) {
        letter = 'P';
        s *= 0.7f;
    } else if (isDirection2) {
        letter = '2';
    }
    const char symbolText[2] = {static_cast<char>(symbol), '\0'};
    text.drawText(symbolText, origin, axisU, axisV, size / 2, s, 0, colour);

    const CutPoint u = unit(axisU), v = unit(axisV), n = unit(cross3(axisV, axisU));
    CutPoint anchor = origin;
    moveAlong(anchor, n, 0.04f * s);
    moveAlong(anchor, u, 0.7f * s);
    moveAlong(anchor, v, -0.01f * s);
    if (symbol == 2)
        moveAlong(anchor, u, 0.02f * s);

    text.setDepth(0.1f);
    if (isDirection1) {
        // The '1' reads the other way around.
        for (CutPoint* axis : {&axisU, &axisV}) {
            axis->x = -axis->x;
            axis->y = -axis->y;
            axis->z = -axis->z;
        }
    }
    const char letterText[2] = {letter, '\0'};
    // The letter stands across the line: its axes are the symbol's, swapped.
    text.drawText(letterText, anchor, axisV, axisU, size / 2, 0.35f * s, TEXT3D_CENTRE, colour);
}
