#include "model3d/scene_model.h"

#include "model3d/scene_part.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

float scene_colour_param(int argb)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(argb));
}

int scene_vertex_colour(const CutPoint& vertex)
{
    return static_cast<int>(std::bit_cast<std::uint32_t>(vertex.param));
}

SceneModel::~SceneModel()
{
    clearMesh(-1);
    clearParts();
}

void SceneModel::init()
{
    clearParts();
    meshes.clear();
}

void SceneModel::clearParts()
{
    for (ScenePart* part : parts)
        delete part;
    parts.clear();
}

void SceneModel::clearMesh(int mesh)
{
    if (mesh < 0) {
        for (auto& m : meshes)
            m.clear();
        return;
    }
    meshAt(mesh).clear();
}

std::vector<CutPoint>& SceneModel::meshAt(int mesh)
{
    const std::size_t index = static_cast<std::size_t>(mesh);
    if (index >= meshes.size())
        meshes.resize(index + 1);
    return meshes[index];
}

void SceneModel::append(int mesh, const CutPoint* p, int colour, const float* offset)
{
    CutPoint v = *p;
    v.param = scene_colour_param(colour);
    if (offset) {
        v.x += offset[0];
        v.y += offset[1];
        v.z += offset[2];
    }
    meshAt(mesh).push_back(v);
}

void SceneModel::addSegment(int mesh, const CutPoint* a, const CutPoint* b, int colour, const float* offset)
{
    if (mesh < 0 || !a || !b)
        return;
    append(mesh, a, colour, offset);
    append(mesh, b, colour, offset);
}

void SceneModel::addQuad(int mesh, const CutPoint* p0, const CutPoint* p1, const CutPoint* p2, const CutPoint* p3,
                         int colour, int winding, const float* offset)
{
    addTriangle(mesh, p0, p1, p2, colour, winding, offset);
    addTriangle(mesh, p0, p2, p3, colour, winding, offset);
}

void SceneModel::addTriangle(int mesh, const CutPoint* a, const CutPoint* b, const CutPoint* c, int colour,
                             int winding, const float* offset)
{
    if (mesh < 0 || !a || !b || !c)
        return;
    const CutPoint* order[3] = {a, b, c};
    if (winding)
        std::swap(order[0], order[2]);
    for (const CutPoint* p : order)
        append(mesh, p, colour, offset);
}
