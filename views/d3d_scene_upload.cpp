// The upload of a joint's scene into the 3D view: one vertex buffer per
// scene part, solid triangles with their face normals, wire-frame triangles
// and segments as lines, and each part's units, explode and spin settings
// and placement.
#include "views/d3d_window.h"

#include "app/joint/joint_window.h"
#include "geometry/units.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "platform/device3d.h"

#include <cmath>

namespace {

bool finite_point(const CutPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

D3DViewVertex vertex_of(const CutPoint& p, float nx, float ny, float nz)
{
    return {p.x, p.y, p.z, nx, ny, nz, static_cast<DWORD>(scene_vertex_colour(p))};
}

// The outward normal of a stored triangle: its right-hand normal points into
// the material, so the view takes (C - A) x (B - A). A triangle without area
// gets (0, 0, 1).
void face_normal(const CutPoint& a, const CutPoint& b, const CutPoint& c, float n[3])
{
    // For A (0,0,0), B (1,0,0) and C (0,1,0) the right-hand normal is +z. The lines below give
    // n[2] = 0 * 0 - 1 * 1 = -1, the opposite side, as wanted.
    const float ax = b.x - a.x, ay = b.y - a.y, az = b.z - a.z;
    const float bx = c.x - a.x, by = c.y - a.y, bz = c.z - a.z;
    n[0] = az * by - ay * bz;
    n[1] = ax * bz - az * bx;
    n[2] = ay * bx - ax * by;
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The negated test catches a length that is not a number as well as zero, and the second test
    // catches one that overflowed. Dividing by any of these would put undefined normals into the
    // buffer.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        n[0] = n[1] = 0.0f;
        n[2] = 1.0f;
        return;
    }
    for (int k = 0; k < 3; ++k)
        n[k] /= length;
}

// Writes the part's vertices; returns the primitives written.
int fill(D3DViewVertex* out, const std::vector<CutPoint>& mesh, int n, int flag)
{
    // The buffer must have room for n vertices, or 2 * n for a wire frame; loadScene sizes it that
    // way. A flag other than the three below writes nothing and returns 0.
    int primitives = 0;
    if (flag == PART_SOLID) {
        // Points left over after the last whole triangle are not written. With n = 7 two triangles
        // are counted, so the seventh vertex in the buffer is not drawn.
        for (int t = 0; t + 2 < n; t += 3) {
            const CutPoint &a = mesh[t], &b = mesh[t + 1], &c = mesh[t + 2];
            if (!finite_point(a) || !finite_point(b) || !finite_point(c)) {
                // Left out: collapsed to one point, which covers nothing.
                const D3DViewVertex none{0, 0, 0, 0, 0, 1, 0};
                // The triangle keeps its place and is counted, so input and output indexes stay
                // equal and the following triangles need no shifting.
                out[t] = out[t + 1] = out[t + 2] = none;
            } else {
                float normal[3];
                face_normal(a, b, c, normal);
                out[t] = vertex_of(a, normal[0], normal[1], normal[2]);
                out[t + 1] = vertex_of(b, normal[0], normal[1], normal[2]);
                out[t + 2] = vertex_of(c, normal[0], normal[1], normal[2]);
            }
            ++primitives;
        }
    } else if (flag == PART_WIREFRAME) {
        int t = 0;
        for (; t + 2 < n; t += 3)
            for (int e = 0; e < 3; ++e) {
                out[2 * primitives] = vertex_of(mesh[t + e], 0, 0, 1);
                out[2 * primitives + 1] = vertex_of(mesh[t + (e + 1) % 3], 0, 0, 1);
                ++primitives;
            }
        // Two points after the last triangle are drawn as one line: n = 5 gives three edges and
        // this segment, 8 vertices in a buffer for 10. A single point left over is dropped.
        if (n - t == 2) {
            out[2 * primitives] = vertex_of(mesh[t], 0, 0, 1);
            out[2 * primitives + 1] = vertex_of(mesh[t + 1], 0, 0, 1);
            ++primitives;
        }
    } else if (flag == PART_SEGMENTS) {
        for (int i = 0; i + 1 < n; i += 2) {
            out[i] = vertex_of(mesh[i], 0, 0, 1);
            out[i + 1] = vertex_of(mesh[i + 1], 0, 0, 1);
            ++primitives;
        }
    }
    return primitives;
}

}  // namespace

void D3DWindow::loadScene(JointWindow* owner)
{
    // The old meshes go even when the upload then can't proceed, so the view does not keep showing
    // a scene that was replaced.
    clearMeshes();
    if (!owner || !d3d || !device)
        return;
    const char* jointUnits = owner->getS("Units");
    for (ScenePart* part : owner->scene.parts) {
        const int n = part->vertexCount();
        const int flag = part->flag;
        const int bufferVertices = flag == PART_WIREFRAME ? 2 * n : n;
        // A zero-sized vertex buffer can't be created, and a solid needs three points for its
        // first triangle.
        if (flag == PART_SOLID ? n < 3 : n <= 0)
            continue;
        // Until it is moved into the list the mesh belongs to this pointer, so each continue below
        // also releases a vertex buffer already made.
        auto mesh = std::make_unique<D3DMesh>();
        // The mesh index is what the module is given to identify the part when it is asked for a
        // spin or explode distance.
        mesh->partId = part->meshIndex;
        const UINT bytes = static_cast<UINT>(bufferVertices) * sizeof(D3DViewVertex);
        void* data = nullptr;
        if (FAILED(device->CreateVertexBuffer(bytes, 0, D3DVIEW_FVF, D3DPOOL_MANAGED, &mesh->vertexBuffer, nullptr)) ||
            !mesh->vertexBuffer)
            continue;  // the part is left out of the view
        if (FAILED(mesh->vertexBuffer->Lock(0, 0, &data, 0)) || !data)
            continue;
        mesh->primitiveCount = fill(static_cast<D3DViewVertex*>(data), part->mesh(), n, flag);
        if (flag == PART_WIREFRAME || flag == PART_SEGMENTS)
            mesh->primitiveType = D3DPT_LINELIST;
        mesh->vertexBuffer->Unlock();

        mesh->unitScale = units_factor(part->units, jointUnits ? jointUnits : "in");
        const CutPoint& origin = part->origin;
        // placement applies the explode move after scaling, so the vector has to be in the joint's
        // units already: with a factor of 25.4 an x of 2 becomes 50.8.
        mesh->explodeVector[0] = origin.x * mesh->unitScale;
        mesh->explodeVector[1] = origin.y * mesh->unitScale;
        mesh->explodeVector[2] = origin.z * mesh->unitScale;
        // The origin record carries settings besides its point: param has the spin axis and
        // framing flags, radius says whether the module supplies the spin and distance, and angle
        // is the number of turns at full spin.
        mesh->animFlags = origin.param;
        mesh->sourceFlags = origin.radius;
        mesh->spinFactor = origin.angle;
        mesh->tag = origin.tag;
        D3DXMatrixIdentity(&mesh->world);
        for (const CutPoint& op : part->ops) {
            D3DXMATRIX step;
            const int code = scene_op_code(op);
            if (code == SCENE_OP_TRANSLATE)
                D3DXMatrixTranslation(&step, op.x * mesh->unitScale, op.y * mesh->unitScale, op.z * mesh->unitScale);
            else if (code == SCENE_OP_ROTATE)
                D3DXMatrixRotationYawPitchRoll(&step, op.y, op.x, op.z);
            else
                continue;
            // Each step is multiplied on the right, so the operations act in list order. A move
            // followed by a rotation swings the part around the model's origin; the other way
            // round it turns in place and is then moved. Rotation angles are in radians and take
            // no unit factor.
            D3DXMatrixMultiply(&mesh->world, &mesh->world, &step);
        }
        // These bounds stay in the part's own units, because frameBox passes them through
        // placement, which does the scaling.
        mesh->setBounds(&part->mesh());
        meshes.push_back(std::move(mesh));
    }
}
