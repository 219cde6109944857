/*
 * Keeps a joint's scene as growable vertex lists and a list of heap-allocated parts that refer to
 * those lists by index. Segments, quads and triangles all end in one append step, which copies
 * each point, colours and shifts the copy, and pushes it onto a mesh that comes into being on
 * first use. Parts store no vertices, so a mesh may be filled before or after the part showing it
 * is added.
 */
#include "model3d/scene_model.h"

#include "geometry/trace.h"
#include "model3d/scene_part.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <sstream>

// The bits are reinterpreted, not converted: a numeric conversion would round large colours, as a
// float holds only 24 significant bits.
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
    // Drops the lists themselves, so numbering restarts from nothing, whereas clearMesh(-1) keeps
    // the list count.
    meshes.clear();
    joint = nullptr;
}

ScenePart* SceneModel::addPart(SceneModel* source, int mesh, const char* units, const CutPoint* origin, int flag)
{
    auto* part = new ScenePart(source ? source : this, mesh);
    if (units) {
        for (int i = 0; i < 2 && units[i]; ++i)
            part->units[i] = units[i];
    }
    if (origin)
        part->origin = *origin;
    part->flag = flag;
    parts.push_back(part);
    return part;
}

ScenePart* SceneModel::addPart(int mesh, const char* units, const CutPoint* origin, int flag)
{
    return addPart(this, mesh, units, origin, flag);
}

// Pointers handed out by addPart dangle after this.
void SceneModel::clearParts()
{
    for (ScenePart* part : parts)
        delete part;
    parts.clear();
}

void SceneModel::clearMesh(int mesh)
{
    if (mesh == -1) {
        for (auto& m : meshes)
            m.clear();
        return;
    }
    // Only -1 names every mesh; no mesh has another negative number.
    if (mesh < 0)
        return;
    meshAt(mesh).clear();
}

std::vector<CutPoint>& SceneModel::meshAt(int mesh)
{
    if (mesh < 0) {
        // No mesh has a negative number: a part naming one shows nothing.
        noMesh_.clear();
        return noMesh_;
    }
    const std::size_t index = static_cast<std::size_t>(mesh);
    // With two meshes, asking for index 4 resizes to 5 and leaves 2 to 4 empty. Growth may move
    // the lists, so references returned earlier must not be kept across it.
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

// A negative mesh index or a missing point would address nothing: such a
// call appends nothing.
void SceneModel::addSegment(int mesh, const CutPoint* a, const CutPoint* b, int colour, const float* offset)
{
    // The points must not lie in the target mesh, whose storage the first append may move before b
    // is read.
    if (mesh < 0 || !a || !b)
        return;
    append(mesh, a, colour, offset);
    append(mesh, b, colour, offset);
}

void SceneModel::addQuad(int mesh, const CutPoint* a, const CutPoint* b, const CutPoint* c, const CutPoint* d,
                         int colour, int winding, const float* offset)
{
    if (mesh < 0 || !a || !b || !c || !d)
        return;
    // The halves run along the shared edge b-d in opposite directions, so both face the same way.
    addTriangle(mesh, b, d, a, colour, winding, offset);
    addTriangle(mesh, b, c, d, colour, winding, offset);
}

void SceneModel::addTriangle(int mesh, const CutPoint* a, const CutPoint* b, const CutPoint* c, int colour,
                             int winding, const float* offset)
{
    if (mesh < 0 || !a || !b || !c)
        return;
    const CutPoint* first = winding ? c : a;
    const CutPoint* last = winding ? a : c;
    append(mesh, first, colour, offset);
    append(mesh, b, colour, offset);
    append(mesh, last, colour, offset);
}

void SceneModel::dumpParts() const
{
    std::ostringstream out;
    out << "scene parts: " << parts.size();
    for (const ScenePart* part : parts) {
        out << "\n  mesh " << part->meshIndex << " units " << part->units << " flag " << part->flag << " ops "
            << part->ops.size() << " explode " << part->origin.x << ' ' << part->origin.y << ' '
            << part->origin.z;
        for (const CutPoint& op : part->ops)
            out << "\n    " << static_cast<char>(scene_op_code(op)) << ' ' << op.x << ' ' << op.y << ' ' << op.z;
    }
    trace_dump(out);
}
