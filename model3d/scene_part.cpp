#include "model3d/scene_part.h"

#include "model3d/scene_model.h"

#include <bit>
#include <cmath>
#include <cstdint>

int scene_op_code(const CutPoint& op)
{
    return static_cast<int>(std::bit_cast<std::uint32_t>(op.param));
}

namespace {

CutPoint makeOp(int code, float x, float y, float z)
{
    CutPoint op;
    op.x = x;
    op.y = y;
    op.z = z;
    op.param = std::bit_cast<float>(static_cast<std::uint32_t>(code));
    return op;
}

// The fixed-axis order of a yaw-pitch-roll rotation: about Z by roll, then
// about X by pitch, then about Y by yaw, each by the left-handed convention
// of the 3D view, which takes (1, 0, 0) about Z to (cos, sin, 0).
void rotate(CutPoint* p, float pitch, float yaw, float roll)
{
    float c = std::cos(roll), s = std::sin(roll);
    float x = p->x * c - p->y * s;
    float y = p->x * s + p->y * c;
    float z = p->z;
    c = std::cos(pitch);
    s = std::sin(pitch);
    const float y2 = y * c - z * s;
    const float z2 = y * s + z * c;
    c = std::cos(yaw);
    s = std::sin(yaw);
    p->x = x * c + z2 * s;
    p->y = y2;
    p->z = z2 * c - x * s;
}

}  // namespace

std::vector<CutPoint>& ScenePart::mesh()
{
    return owner->meshAt(meshIndex);
}

int ScenePart::vertexCount()
{
    return static_cast<int>(mesh().size());
}

const CutPoint& ScenePart::vertex(int i)
{
    return mesh()[static_cast<std::size_t>(i)];
}

void ScenePart::addRotate(float x, float y, float z)
{
    ops.push_back(makeOp(SCENE_OP_ROTATE, x, y, z));
}

void ScenePart::addTranslate(float x, float y, float z)
{
    ops.push_back(makeOp(SCENE_OP_TRANSLATE, x, y, z));
}

void ScenePart::clearOps()
{
    ops.clear();
}

void ScenePart::appendOps(const std::vector<CutPoint>& more)
{
    ops.insert(ops.end(), more.begin(), more.end());
}

void ScenePart::place(CutPoint* p) const
{
    for (const CutPoint& op : ops) {
        const int code = scene_op_code(op);
        if (code == SCENE_OP_TRANSLATE) {
            p->x += op.x;
            p->y += op.y;
            p->z += op.z;
        } else if (code == SCENE_OP_ROTATE) {
            rotate(p, op.x, op.y, op.z);
        }
    }
}
