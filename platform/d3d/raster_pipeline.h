// The software rasterizer behind the 3D device: fixed-function vertex
// processing (transform and per-vertex lighting), clipping in homogeneous
// space, and depth-tested Gouraud triangles and lines into a colour and a
// depth buffer. Plain data in, pixels out; no window system involved.
#pragma once

#include "platform/device3d.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tubrix_platform::raster {

// One colour buffer (0xFFRRGGBB per pixel) and one float depth buffer.
struct RenderTarget {
    int width = 0;
    int height = 0;
    std::uint32_t* color = nullptr;
    float* depth = nullptr;  // may be null: no depth buffer
};

// Pixel rectangle, right and bottom exclusive.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// Everything a draw call reads of the device's state.
struct PipelineState {
    D3DXMATRIX world;
    D3DXMATRIX view;
    D3DXMATRIX projection;
    D3DVIEWPORT9 viewport{};
    D3DMATERIAL9 material{};
    std::vector<D3DLIGHT9> lights;  // the enabled lights, in index order
    bool lighting = true;
    bool specular = false;
    bool colorVertex = true;
    bool localViewer = true;
    D3DCOLOR ambient = 0;
    D3DMATERIALCOLORSOURCE diffuseSource = D3DMCS_COLOR1;
    D3DMATERIALCOLORSOURCE specularSource = D3DMCS_COLOR2;
    D3DMATERIALCOLORSOURCE ambientSource = D3DMCS_MATERIAL;
    D3DMATERIALCOLORSOURCE emissiveSource = D3DMCS_MATERIAL;
    D3DCULL cull = D3DCULL_CCW;
    bool depthTest = true;
    bool depthWrite = true;
    D3DCMPFUNC depthFunc = D3DCMP_LESSEQUAL;
    D3DSHADEMODE shade = D3DSHADE_GOURAUD;
};

// Vertices as they lie in a vertex buffer.
struct VertexStream {
    const std::uint8_t* data = nullptr;  // first vertex of the draw
    UINT stride = 0;
    DWORD fvf = 0;
    UINT count = 0;
};

// A vertex after transform and lighting: clip-space position, lit colour and
// specular in 0..255.
struct ShadedVertex {
    float x, y, z, w;
    float r, g, b;
    float sr, sg, sb;
};

// A vertex in pixels: depth in viewport range.
struct ScreenVertex {
    float x, y, z;
    float r, g, b;
    float sr, sg, sb;
};

struct DrawStats {
    std::uint64_t trianglesSubmitted = 0;
    std::uint64_t trianglesCulled = 0;
    std::uint64_t linesSubmitted = 0;
    std::uint64_t pixelsWritten = 0;
};

// Byte offsets of the parts of one vertex of the format; false for a format
// the rasterizer cannot read (no position, or bits it does not know).
struct VertexLayout {
    int normalOffset = -1;
    int diffuseOffset = -1;
    UINT size = 0;
};
bool vertexLayoutOf(DWORD fvf, VertexLayout& layout);

// Vertex processing of one draw: the matrices and lights are prepared once,
// then each vertex is transformed, and lit only when it is going to be drawn.
class VertexProcessor {
public:
    VertexProcessor(const PipelineState& state, const VertexStream& stream);
    bool valid() const { return valid_; }
    // Clip-space position of vertex i.
    void transform(UINT i, ShadedVertex& v) const
    {
        float p[3];
        std::memcpy(p, stream_.data + static_cast<std::size_t>(i) * stream_.stride, sizeof p);
        const auto& m = wvp_;
        v.x = p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0] + m[3][0];
        v.y = p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1] + m[3][1];
        v.z = p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2] + m[3][2];
        v.w = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
    }
    // Lit colour and specular of vertex i.
    void light(UINT i, ShadedVertex& v) const;

    struct Rgb {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
    };
    // A light in camera space.
    struct CameraLight {
        D3DLIGHTTYPE type;
        Rgb diffuse, specular, ambient;
        float toLight[3];   // directional: unit vector towards the light
        float position[3];  // point and spot
        float spotDirection[3];
        float range, falloff, att0, att1, att2, cosTheta, cosPhi;
        bool hasSpecular;
    };

private:
    const PipelineState& state_;
    VertexStream stream_;
    VertexLayout layout_;
    bool valid_ = false;
    float wvp_[4][4];
    float worldView_[4][4];
    float normals_[3][3];
    std::vector<CameraLight> lights_;
    Rgb globalAmbient_;
    bool diffuseFromVertex_ = false, ambientFromVertex_ = false;
    bool specularFromVertex_ = false, emissiveFromVertex_ = false;
    bool allDirectional_ = true;
    bool anySpecular_ = false;

    void lightGeneral(UINT i, ShadedVertex& v) const;
    void transformNormal(const float* raw, float* n) const;
    // The lighting of the last normal and colour seen (directional lights only).
    struct FaceCache {
        bool valid = false;
        D3DCOLOR color = 0;
        float raw[3];
        float n[3];
        float r, g, b;
        Rgb ms;
        std::vector<float> ndl;  // per light
    };
    mutable FaceCache faceCache_;
};

// Transforms and lights every vertex of the stream.
void shadeVertices(const PipelineState& state, const VertexStream& stream,
                   std::vector<ShadedVertex>& out);

// Clips a polygon (clip-space vertices) to the view volume; returns the
// vertex count of the result (0 when nothing is left).
int clipPolygon(ShadedVertex* poly, int count, ShadedVertex* scratch, int capacity);
// Clips a segment in place; false when nothing is left.
bool clipSegment(ShadedVertex& a, ShadedVertex& b);
// Smallest w a drawn vertex may have: nothing at or behind the eye is divided.
constexpr float kMinClipW = 1e-12f;

// Outcode: one bit per plane of the view volume the vertex lies outside.
// Written as "not inside" so that NaN counts as outside.
inline unsigned outcode(const ShadedVertex& v)
{
    return (!(v.z >= 0.0f) ? 1u : 0u) | (!(v.w - v.z >= 0.0f) ? 2u : 0u) | (!(v.w + v.x >= 0.0f) ? 4u : 0u) |
           (!(v.w - v.x >= 0.0f) ? 8u : 0u) | (!(v.w + v.y >= 0.0f) ? 16u : 0u) |
           (!(v.w - v.y >= 0.0f) ? 32u : 0u) | (!(v.w - kMinClipW >= 0.0f) ? 64u : 0u);
}

inline ScreenVertex toScreen(const ShadedVertex& v, const D3DVIEWPORT9& vp)
{
    const float inv = 1.0f / v.w;
    ScreenVertex s;
    s.x = static_cast<float>(vp.X) + (v.x * inv + 1.0f) * 0.5f * static_cast<float>(vp.Width);
    s.y = static_cast<float>(vp.Y) + (1.0f - v.y * inv) * 0.5f * static_cast<float>(vp.Height);
    s.z = vp.MinZ + v.z * inv * (vp.MaxZ - vp.MinZ);
    s.r = v.r;
    s.g = v.g;
    s.b = v.b;
    s.sr = v.sr;
    s.sg = v.sg;
    s.sb = v.sb;
    return s;
}

// Fills one screen triangle of either winding (culling is decided before).
void rasterTriangle(const PipelineState& state, RenderTarget& target, const PixelRect& scissor,
                    const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                    DrawStats& stats);
// The same, writing only rows bandTop .. bandBottom - 1 of the scissor, with
// the very values the whole triangle gives them.
void rasterTriangleRows(const PipelineState& state, RenderTarget& target, const PixelRect& scissor, int bandTop,
                        int bandBottom, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                        DrawStats& stats);
void rasterLine(const PipelineState& state, RenderTarget& target, const PixelRect& scissor,
                const ScreenVertex& a, const ScreenVertex& b, DrawStats& stats);

// Draws `primitives` triangles or lines of a list.
void drawTriangleList(const PipelineState& state, const VertexStream& stream, UINT primitives,
                      RenderTarget& target, DrawStats& stats);
void drawLineList(const PipelineState& state, const VertexStream& stream, UINT primitives,
                  RenderTarget& target, DrawStats& stats);

}  // namespace tubrix_platform::raster
