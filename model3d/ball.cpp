// The ball marker: an icosahedron with an optional centred label.
#include "model3d/primitives.h"

#include "geometry/joint_face.h"
#include "model3d/scene_model.h"
#include "model3d/text3d.h"

namespace {

// 1.902113... is the circumradius of the icosahedron with vertices
// (0, +-1, +-phi), so the vertices lie 0.3 x 1.902113^2 = 1.0854 sizes out.
constexpr float kCircumradius = 1.902113068241315f;
constexpr float kPhi = 1.618034f;

// Vertex numbers 1 to 12 of each face, in the order they are appended.
constexpr int kFaces[20][3] = {
    {1, 5, 9},   {1, 11, 6}, {3, 10, 5}, {3, 6, 12}, {2, 9, 7},   {2, 8, 11}, {4, 7, 10},
    {4, 12, 8},  {1, 9, 11}, {2, 11, 9}, {3, 12, 10}, {4, 10, 12}, {5, 1, 3},  {6, 3, 1},
    {7, 4, 2},   {8, 2, 4},  {9, 5, 7},  {10, 7, 5}, {11, 8, 6},  {12, 6, 8},
};

}  // namespace

void model3d_addball(SceneModel* scene, int mesh, const CutPoint& centre, float size, int colour,
                     const char* label)
{
    if (!scene)
        return;
    const float c = size * 0.3f * kCircumradius;
    const float p = kPhi * c;
    const float offsets[12][3] = {
        {p, c, 0},  {-p, c, 0},  {p, -c, 0}, {-p, -c, 0}, {c, 0, p},   {c, 0, -p},
        {-c, 0, p}, {-c, 0, -p}, {0, p, c},  {0, -p, c},  {0, p, -c},  {0, -p, -c},
    };
    CutPoint v[12];
    for (int i = 0; i < 12; ++i) {
        v[i].x = centre.x + offsets[i][0];
        v[i].y = centre.y + offsets[i][1];
        v[i].z = centre.z + offsets[i][2];
    }
    for (const auto& f : kFaces)
        scene->addTriangle(mesh, &v[f[0] - 1], &v[f[1] - 1], &v[f[2] - 1], colour, 0, nullptr);

    if (!label || !*label)
        return;
    Text3D text;
    text.init(scene->joint, mesh);
    text.scene = scene;  // the ball's own scene, joint or none
    CutPoint u, up;
    u.x = 1;
    up.y = 1;
    text.drawText(label, centre, u, up, 0, size, TEXT3D_CENTRE, colour);
}
