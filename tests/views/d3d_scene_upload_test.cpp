// Uploading a joint's scene into its 3D view: how each kind of part becomes
// triangles or lines, face normals from the stored winding, unit scaling,
// placement ops, the parts' boxes, and parts whose buffer cannot be made.
#include "view3d_fixture.h"

#include "app/joint/joint_window.h"
#include "platform/device3d.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Vertices = std::vector<D3DViewVertex>;

Vertices buffer_of(const D3DMesh& mesh, int count)
{
    void* data = nullptr;
    EXPECT_EQ(mesh.vertexBuffer->Lock(0, 0, &data, 0), D3D_OK);
    const auto* v = static_cast<const D3DViewVertex*>(data);
    Vertices out(v, v + count);
    mesh.vertexBuffer->Unlock();
    return out;
}

std::vector<CutPoint> numbered(int n)
{
    std::vector<CutPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back(scene_point(static_cast<float>(i), static_cast<float>(i * i), 1.0f,
                                     0xFF000000u | static_cast<DWORD>(i + 1)));
    return points;
}

using SceneUpload = View3DSceneTest;

TEST_F(SceneUpload, EachKindOfPartGivesItsPrimitives)
{
    struct Row {
        int flag, vertices;
        bool uploaded;
        int primitives, type;
    };
    const Row rows[] = {
        {PART_SOLID, 6, true, 2, D3DPT_TRIANGLELIST},
        {PART_SOLID, 7, true, 2, D3DPT_TRIANGLELIST},  // the leftover vertex is not drawn
        {PART_SOLID, 2, false, 0, 0},
        {PART_WIREFRAME, 6, true, 6, D3DPT_LINELIST},  // three edges a triangle
        {PART_WIREFRAME, 5, true, 4, D3DPT_LINELIST},  // two leftovers give one line
        {PART_WIREFRAME, 4, true, 3, D3DPT_LINELIST},  // one leftover gives none
        {PART_WIREFRAME, 0, false, 0, 0},
        {PART_SEGMENTS, 5, true, 2, D3DPT_LINELIST},
        {PART_SEGMENTS, 0, false, 0, 0},
        {3, 4, true, 0, D3DPT_TRIANGLELIST},  // a kind of its own: uploaded, nothing drawn
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "flag " << row.flag << ", " << row.vertices << " vertices");
        joint->scene.init();
        addPart(numbered(row.vertices), row.flag);
        view->loadScene(joint);
        ASSERT_EQ(view->meshes.size(), row.uploaded ? 1u : 0u);
        if (!row.uploaded)
            continue;
        EXPECT_EQ(view->meshes[0]->primitiveCount, row.primitives);
        EXPECT_EQ(view->meshes[0]->primitiveType, row.type);
    }

    // The wire frame's lines run a-b, b-c and c-a, each end with its colour.
    joint->scene.init();
    addPart(numbered(6), PART_WIREFRAME);
    view->loadScene(joint);
    const Vertices lines = buffer_of(*view->meshes[0], 12);
    const int ends[12] = {0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lines[i].x, static_cast<float>(ends[i])) << i;
        EXPECT_EQ(lines[i].colour, 0xFF000000u | static_cast<DWORD>(ends[i] + 1)) << i;
        EXPECT_EQ(lines[i].nz, 1.0f);
    }
}

TEST_F(SceneUpload, NormalsFollowTheStoredWindingAndStayFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    addPart({scene_point(0, 0, 0), scene_point(1, 0, 0), scene_point(0, 1, 0),      // counter-clockwise in x-y
             scene_point(2, 2, 2), scene_point(2, 2, 2), scene_point(2, 2, 2),      // no area
             scene_point(0, 0, 0), scene_point(nan, 0, 0), scene_point(0, 0, 1)});  // not a number
    view->loadScene(joint);
    ASSERT_EQ(view->meshes.size(), 1u);
    const Vertices v = buffer_of(*view->meshes[0], 9);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(v[i].nx, 0.0f);
        EXPECT_FLOAT_EQ(v[i].ny, 0.0f);
        EXPECT_FLOAT_EQ(v[i].nz, -1.0f);  // (C - A) x (B - A): out of the material
        EXPECT_EQ(v[i].colour, 0xFFDCDCDCu);
    }
    for (int i = 3; i < 9; ++i)
        EXPECT_TRUE(std::isfinite(v[i].nx) && std::isfinite(v[i].ny) && std::isfinite(v[i].nz)) << i;
    // The triangle with a NaN corner covers nothing.
    EXPECT_TRUE(v[6].x == v[7].x && v[7].x == v[8].x && v[6].z == v[8].z && std::isfinite(v[7].x));
    // ...and its NaN leaves the box alone.
    EXPECT_EQ(view->meshes[0]->boundsMax.x, 2.0f);
    EXPECT_EQ(view->meshes[0]->boundsMin.x, 0.0f);
}

TEST_F(SceneUpload, MillimetrePartsInAnInchJointAreScaledButKeepTheirBox)
{
    ASSERT_STREQ(joint->getS("Units"), "in");
    ScenePart* part = addPart({scene_point(0, 0, 0), scene_point(254, 0, 0), scene_point(0, 25.4f, 0)}, PART_SOLID,
                              "mm");
    part->origin.x = 25.4f;
    part->origin.param = 17.0f;  // animation flags
    part->origin.radius = 2.0f;  // source flags
    part->origin.angle = 0.25f;
    part->origin.tag = 9;
    part->addTranslate(50.8f, 0, 0);
    view->loadScene(joint);
    ASSERT_EQ(view->meshes.size(), 1u);
    const D3DMesh& m = *view->meshes[0];
    EXPECT_FLOAT_EQ(m.unitScale, 0.03937008f);
    EXPECT_NEAR(m.explodeVector[0], 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(m.animFlags, 17.0f);
    EXPECT_FLOAT_EQ(m.sourceFlags, 2.0f);
    EXPECT_FLOAT_EQ(m.spinFactor, 0.25f);
    EXPECT_EQ(m.tag, 9);
    EXPECT_EQ(m.partId, part->meshIndex);
    EXPECT_NEAR(m.world.m[3][0], 2.0f, 1e-6);  // the translation in inches
    EXPECT_FLOAT_EQ(m.boundsMax.x, 254.0f);    // the box stays in millimetres
    EXPECT_FLOAT_EQ(m.boundsMax.y, 25.4f);
}

TEST_F(SceneUpload, OpsApplyInListOrder)
{
    ScenePart* part = addPart({scene_point(0, 0, 0), scene_point(1, 0, 0), scene_point(0, 1, 0)});
    part->addTranslate(1, 0, 0);
    part->addRotate(0, 0, std::numbers::pi_v<float> / 2);  // a quarter turn about z
    view->loadScene(joint);
    ASSERT_EQ(view->meshes.size(), 1u);
    D3DXVECTOR3 placed;
    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVec3TransformCoord(&placed, &origin, &view->meshes[0]->world);
    EXPECT_NEAR(placed.x, 0.0f, 1e-6);
    EXPECT_NEAR(placed.y, 1.0f, 1e-6);
    EXPECT_NEAR(placed.z, 0.0f, 1e-6);
    // The scene model places its points alike.
    CutPoint p;
    part->place(&p);
    EXPECT_NEAR(p.x, placed.x, 1e-6);
    EXPECT_NEAR(p.y, placed.y, 1e-6);
}

TEST_F(SceneUpload, APartWhoseBufferCannotBeMadeIsLeftOut)
{
    addPart(numbered(3));
    addPart(numbered(6));
    addPart(numbered(9));
    device3d->failVertexBuffers(1);
    view->loadScene(joint);
    ASSERT_EQ(view->meshes.size(), 2u);
    EXPECT_EQ(view->meshes[0]->primitiveCount, 2);
    device3d->failLocks(1);
    view->loadScene(joint);
    ASSERT_EQ(view->meshes.size(), 2u);
    EXPECT_EQ(view->meshes[1]->primitiveCount, 3);
    for (const auto& m : view->meshes)
        EXPECT_NE(m->vertexBuffer, nullptr);
    // An empty scene or no joint leaves no meshes.
    view->loadScene(nullptr);
    EXPECT_TRUE(view->meshes.empty());
}

TEST_F(SceneUpload, BoxesEmptyDefaultAndGrownOverFinitePoints)
{
    view->setBounds(nullptr);
    EXPECT_EQ(view->boxMin.x, 999999.0f);
    EXPECT_EQ(view->boxMax.z, -999999.0f);
    view->setBounds(D3DWindow::DEFAULT_BOUNDS);
    EXPECT_EQ(view->boxMin.y, -9.0f);
    EXPECT_EQ(view->boxMax.y, 9.0f);
    view->setBounds(nullptr);
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<CutPoint> points = {scene_point(1, -2, 3), scene_point(inf, 5, 0), scene_point(-1, 4, 0)};
    view->setBounds(&points);
    EXPECT_EQ(view->boxMin.x, -1.0f);
    EXPECT_EQ(view->boxMax.x, 1.0f);
    EXPECT_EQ(view->boxMin.y, -2.0f);
    EXPECT_EQ(view->boxMax.y, 4.0f);  // the point with an infinite x is left out whole
    EXPECT_EQ(view->boxMax.z, 3.0f);
}

}  // namespace
