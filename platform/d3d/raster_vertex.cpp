// Vertex processing: world x view x projection with row vectors, and the
// fixed-function per-vertex lighting in camera space. The inner math is
// written out here rather than called, as it runs for every vertex.
#include "platform/d3d/raster_pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tubrix_platform::raster {

// Turns a stream of packed vertices into shaded vertices with a transformed position, a lit colour
// and a separate specular colour. shadeVertices builds one VertexProcessor per call; its
// constructor does the work shared by the whole stream (layout, matrices, camera-space lights,
// colour sources), then transform and light run on each vertex in order. Lighting takes one of two
// routes: light reuses results cached for the last normal and colour when the lights are all
// directional, and otherwise hands over to lightGeneral, which computes everything per vertex. The
// two must give matching colours, so a change to the lighting formula belongs in both.
bool vertexLayoutOf(DWORD fvf, VertexLayout& layout)
{
    if ((fvf & D3DFVF_XYZ) == 0) return false;
    if ((fvf & ~(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE)) != 0) return false;
    // Offsets follow the fixed order position, normal, colour, and an absent element takes no
    // room: position with colour only puts the colour at 12 and gives size 16. An offset of -1
    // marks an absent element, which the lighting code tests before reading.
    UINT size = 12;
    layout.normalOffset = -1;
    layout.diffuseOffset = -1;
    if (fvf & D3DFVF_NORMAL) {
        layout.normalOffset = static_cast<int>(size);
        size += 12;
    }
    if (fvf & D3DFVF_DIFFUSE) {
        layout.diffuseOffset = static_cast<int>(size);
        size += 4;
    }
    layout.size = size;
    return true;
}

namespace {

using Rgb = VertexProcessor::Rgb;
using CameraLight = VertexProcessor::CameraLight;

Rgb rgbOf(const D3DCOLORVALUE& c) { return {c.r, c.g, c.b}; }

// Unpacks red, green and blue to 0..1 and drops alpha: 0x00FF8000 gives 1.0, about 0.502 and 0.
Rgb rgbOf(D3DCOLOR c)
{
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>((c >> 16) & 0xFF) * k, static_cast<float>((c >> 8) & 0xFF) * k,
            static_cast<float>(c & 0xFF) * k};
}

// Clamping comes before scaling, so overbright sums saturate at 255 and negative light colours
// cannot go below 0.
inline float to255(float v) { return std::clamp(v, 0.0f, 1.0f) * 255.0f; }

inline float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A zero vector is left as it is, since dividing by its length would spread NaN through the
// colours.
inline void normalise3(float* v)
{
    const float len2 = dot3(v, v);
    if (len2 > 0.0f) {
        const float inv = 1.0f / std::sqrt(len2);
        v[0] *= inv;
        v[1] *= inv;
        v[2] *= inv;
    }
}

void copyMatrix(const D3DXMATRIX& m, float out[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = m.m[r][c];
}

// Normals go through the inverse transpose, so that scaling keeps them upright.
void normalMatrix(const D3DXMATRIX& worldView, float out[3][3])
{
    D3DXMATRIX inverse, use = worldView;
    if (D3DXMatrixInverse(&inverse, nullptr, &worldView)) D3DXMatrixTranspose(&use, &inverse);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r][c] = use.m[r][c];
}

// Lights are given in world space, so only the view matrix applies to them. The direction is
// transformed without translation, the position with it. toLight is the reversed direction, ready
// for the dot product with a normal, while spotDirection keeps the way the light shines.
CameraLight cameraLight(const D3DLIGHT9& l, const D3DXMATRIX& view)
{
    CameraLight c{};
    c.type = l.Type;
    c.diffuse = rgbOf(l.Diffuse);
    c.specular = rgbOf(l.Specular);
    c.ambient = rgbOf(l.Ambient);
    c.hasSpecular = c.specular.r != 0.0f || c.specular.g != 0.0f || c.specular.b != 0.0f;
    const D3DXVECTOR3 dir(l.Direction), pos(l.Position);
    D3DXVECTOR3 dirCam, posCam;
    D3DXVec3TransformNormal(&dirCam, &dir, &view);
    D3DXVec3Normalize(&dirCam, &dirCam);
    D3DXVec3TransformCoord(&posCam, &pos, &view);
    c.toLight[0] = -dirCam.x;
    c.toLight[1] = -dirCam.y;
    c.toLight[2] = -dirCam.z;
    c.spotDirection[0] = dirCam.x;
    c.spotDirection[1] = dirCam.y;
    c.spotDirection[2] = dirCam.z;
    c.position[0] = posCam.x;
    c.position[1] = posCam.y;
    c.position[2] = posCam.z;
    c.range = l.Range;
    c.falloff = l.Falloff;
    c.att0 = l.Attenuation0;
    c.att1 = l.Attenuation1;
    c.att2 = l.Attenuation2;
    // Theta and Phi are full cone angles, so half of each is compared, as a cosine, with the angle
    // off the spot's axis.
    c.cosTheta = std::cos(l.Theta / 2.0f);
    c.cosPhi = std::cos(l.Phi / 2.0f);
    return c;
}

// Direction towards the light and its strength at camera-space point p.
inline float lightAt(const CameraLight& light, const float* p, float* toLight)
{
    if (light.type == D3DLIGHT_DIRECTIONAL) {
        toLight[0] = light.toLight[0];
        toLight[1] = light.toLight[1];
        toLight[2] = light.toLight[2];
        return 1.0f;
    }
    float d[3] = {light.position[0] - p[0], light.position[1] - p[1], light.position[2] - p[2]};
    const float dist = std::sqrt(dot3(d, d));
    // At distance 0 there is no direction to divide out, so the light is skipped.
    if (dist > light.range || dist == 0.0f) return 0.0f;
    for (int i = 0; i < 3; ++i) toLight[i] = d[i] / dist;
    // With attenuations 1, 0 and 0.01 at distance 10 the denominator is 2 and the strength 0.5. A
    // denominator that is not positive counts as no attenuation.
    const float denom = light.att0 + light.att1 * dist + light.att2 * dist * dist;
    float strength = denom > 0.0f ? 1.0f / denom : 1.0f;
    if (light.type == D3DLIGHT_SPOT) {
        // rho is the cosine of the angle between the spot's axis and the line from light to point,
        // so a larger rho lies nearer the axis. Between the cones the strength fades: cosPhi 0.7,
        // cosTheta 0.9 and rho 0.8 give t = 0.5, and a falloff of 2 makes that 0.25.
        const float rho = -dot3(toLight, light.spotDirection);
        if (rho <= light.cosPhi) return 0.0f;
        if (rho < light.cosTheta && light.cosTheta > light.cosPhi) {
            const float t = (rho - light.cosPhi) / (light.cosTheta - light.cosPhi);
            strength *= light.falloff == 1.0f ? t : std::pow(t, light.falloff);
        }
    }
    return strength;
}

// ndh to the material's power; whole powers (the usual case) by squaring.
inline float specularPower(float ndh, float power)
{
    if (power <= 0.0f) return 1.0f;
    if (power <= 64.0f && power == std::floor(power)) {
        unsigned e = static_cast<unsigned>(power);
        float result = 1.0f, base = ndh;
        while (e) {
            if (e & 1u) result *= base;
            base *= base;
            e >>= 1;
        }
        return result;
    }
    return std::pow(ndh, power);
}

}  // namespace

// An unsupported format does not stop construction; it only clears valid_, which must be checked
// before any vertex is processed.
VertexProcessor::VertexProcessor(const PipelineState& state, const VertexStream& stream)
    : state_(state), stream_(stream)
{
    valid_ = vertexLayoutOf(stream.fvf, layout_);
    // With row vectors the products read left to right in the order they apply, so world must come
    // first and projection last.
    const D3DXMATRIX worldView = state.world * state.view;
    copyMatrix(worldView, worldView_);
    copyMatrix(worldView * state.projection, wvp_);
    normalMatrix(worldView, normals_);
    for (const D3DLIGHT9& l : state.lights) {
        lights_.push_back(cameraLight(l, state.view));
        // One point or spot light is enough to clear this flag and send every vertex through
        // lightGeneral.
        allDirectional_ = allDirectional_ && l.Type == D3DLIGHT_DIRECTIONAL;
        anySpecular_ = anySpecular_ || lights_.back().hasSpecular;
    }
    globalAmbient_ = rgbOf(state.ambient);
    // Which colour feeds each material term: the vertex's diffuse colour when
    // colour vertex is on and the source is COLOR1 (the format has no second
    // colour, so COLOR2 falls back to the material).
    const bool hasDiffuse = layout_.diffuseOffset >= 0;
    auto fromVertex = [&](D3DMATERIALCOLORSOURCE source) {
        return state.colorVertex && hasDiffuse && source == D3DMCS_COLOR1;
    };
    diffuseFromVertex_ = fromVertex(state.diffuseSource);
    ambientFromVertex_ = fromVertex(state.ambientSource);
    specularFromVertex_ = fromVertex(state.specularSource);
    emissiveFromVertex_ = fromVertex(state.emissiveSource);
}

void VertexProcessor::lightGeneral(UINT i, ShadedVertex& v) const
{
    const std::uint8_t* src = stream_.data + static_cast<std::size_t>(i) * stream_.stride;
    // White stands in for a missing colour, so an unlit vertex without one comes out as 255, 255,
    // 255.
    D3DCOLOR vertexColor = 0xFFFFFFFFu;
    if (layout_.diffuseOffset >= 0) std::memcpy(&vertexColor, src + layout_.diffuseOffset, sizeof vertexColor);
    const Rgb vc = rgbOf(vertexColor);
    if (!state_.lighting) {
        v.r = to255(vc.r);
        v.g = to255(vc.g);
        v.b = to255(vc.b);
        v.sr = v.sg = v.sb = 0.0f;
        return;
    }

    float p[3];
    // Vertex data is a byte array with a caller-given stride, so values are copied out rather than
    // read through a cast pointer that might be misaligned.
    std::memcpy(p, src, sizeof p);
    const auto& m = worldView_;
    float cam[3];
    for (int c = 0; c < 3; ++c) cam[c] = p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c];
    const float camW = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
    if (camW != 1.0f && camW != 0.0f)
        for (float& c : cam) c /= camW;

    float n[3] = {0.0f, 0.0f, 0.0f};
    if (layout_.normalOffset >= 0) {
        // Meshes carry face normals, so neighbouring vertices repeat the last one.
        float raw[3];
        std::memcpy(raw, src + layout_.normalOffset, sizeof raw);
        transformNormal(raw, n);
    }
    float toEye[3] = {0.0f, 0.0f, 1.0f};
    // The eye is the camera-space origin, so the direction to it is the negated position. Without
    // the local viewer one fixed direction serves all vertices.
    if (state_.localViewer) {
        toEye[0] = -cam[0];
        toEye[1] = -cam[1];
        toEye[2] = -cam[2];
        normalise3(toEye);
    }

    const D3DMATERIAL9& mat = state_.material;
    const Rgb md = diffuseFromVertex_ ? vc : rgbOf(mat.Diffuse);
    const Rgb ma = ambientFromVertex_ ? vc : rgbOf(mat.Ambient);
    const Rgb ms = specularFromVertex_ ? vc : rgbOf(mat.Specular);
    const Rgb me = emissiveFromVertex_ ? vc : rgbOf(mat.Emissive);

    Rgb ambient = globalAmbient_, diffuse, specular;
    for (const CameraLight& light : lights_) {
        float l[3];
        const float strength = lightAt(light, cam, l);
        if (strength == 0.0f) continue;
        // Ambient light fades with distance and cone but ignores the normal, so it must be added
        // before the facing test below skips the light.
        ambient.r += light.ambient.r * strength;
        ambient.g += light.ambient.g * strength;
        ambient.b += light.ambient.b * strength;
        const float ndl = dot3(n, l);
        if (ndl <= 0.0f) continue;
        const float d = ndl * strength;
        diffuse.r += light.diffuse.r * d;
        diffuse.g += light.diffuse.g * d;
        diffuse.b += light.diffuse.b * d;
        if (state_.specular && light.hasSpecular) {
            // The half vector depends on both the eye and the light. Lights behind the surface
            // never get here, so they add no highlight.
            float h[3] = {toEye[0] + l[0], toEye[1] + l[1], toEye[2] + l[2]};
            normalise3(h);
            const float ndh = std::max(0.0f, dot3(n, h));
            const float s = specularPower(ndh, mat.Power) * strength;
            specular.r += light.specular.r * s;
            specular.g += light.specular.g * s;
            specular.b += light.specular.b * s;
        }
    }
    // Clamping happens once, after all lights are summed: emissive 0.1, ambient 0.5 x 0.4 and
    // diffuse 0.8 x 1.0 total 1.1 and give 255. Specular is clamped apart from this sum.
    v.r = to255(me.r + ma.r * ambient.r + md.r * diffuse.r);
    v.g = to255(me.g + ma.g * ambient.g + md.g * diffuse.g);
    v.b = to255(me.b + ma.b * ambient.b + md.b * diffuse.b);
    v.sr = to255(ms.r * specular.r);
    v.sg = to255(ms.g * specular.g);
    v.sb = to255(ms.b * specular.b);
}

// Renormalising is needed because the normal matrix changes lengths whenever the world or view
// matrix scales.
void VertexProcessor::transformNormal(const float* raw, float* n) const
{
    for (int c = 0; c < 3; ++c) n[c] = raw[0] * normals_[0][c] + raw[1] * normals_[1][c] + raw[2] * normals_[2][c];
    normalise3(n);
}

// Although const, this writes faceCache_, so one processor must not light vertices from several
// threads at once.
void VertexProcessor::light(UINT i, ShadedVertex& v) const
{
    if (!state_.lighting || !allDirectional_) {
        lightGeneral(i, v);
        return;
    }
    // Directional lights only: everything but the specular term depends on the
    // normal and the colour alone. Meshes carry face normals, so the vertices of
    // a triangle (and often of its neighbours) repeat the last ones.
    const std::uint8_t* src = stream_.data + static_cast<std::size_t>(i) * stream_.stride;
    D3DCOLOR vertexColor = 0xFFFFFFFFu;
    if (layout_.diffuseOffset >= 0) std::memcpy(&vertexColor, src + layout_.diffuseOffset, sizeof vertexColor);
    float raw[3] = {0.0f, 0.0f, 0.0f};
    if (layout_.normalOffset >= 0) std::memcpy(raw, src + layout_.normalOffset, sizeof raw);
    FaceCache& f = faceCache_;
    // The key is the exact bits of normal and colour. Equal values with different bits, such as
    // 0.0 and -0.0, merely cause a recomputation. Any new input that varies per vertex must join
    // the key, or stale colours would be reused.
    if (!f.valid || f.color != vertexColor || std::memcmp(raw, f.raw, sizeof raw) != 0) {
        f.valid = true;
        f.color = vertexColor;
        std::memcpy(f.raw, raw, sizeof raw);
        // Without a normal this stays zero, each ndl is then 0, and only emissive and ambient
        // light remain.
        f.n[0] = f.n[1] = f.n[2] = 0.0f;
        if (layout_.normalOffset >= 0) transformNormal(raw, f.n);
        const Rgb vc = rgbOf(vertexColor);
        const D3DMATERIAL9& mat = state_.material;
        const Rgb md = diffuseFromVertex_ ? vc : rgbOf(mat.Diffuse);
        const Rgb ma = ambientFromVertex_ ? vc : rgbOf(mat.Ambient);
        const Rgb me = emissiveFromVertex_ ? vc : rgbOf(mat.Emissive);
        f.ms = specularFromVertex_ ? vc : rgbOf(mat.Specular);
        Rgb ambient = globalAmbient_, diffuse;
        f.ndl.resize(lights_.size());
        for (std::size_t k = 0; k < lights_.size(); ++k) {
            const CameraLight& light = lights_[k];
            ambient.r += light.ambient.r;
            ambient.g += light.ambient.g;
            ambient.b += light.ambient.b;
            const float ndl = dot3(f.n, light.toLight);
            // Stored even when not positive, as the specular loop reads the entry at the same
            // index on later cache hits too.
            f.ndl[k] = ndl;
            if (ndl <= 0.0f) continue;
            diffuse.r += light.diffuse.r * ndl;
            diffuse.g += light.diffuse.g * ndl;
            diffuse.b += light.diffuse.b * ndl;
        }
        f.r = to255(me.r + ma.r * ambient.r + md.r * diffuse.r);
        f.g = to255(me.g + ma.g * ambient.g + md.g * diffuse.g);
        f.b = to255(me.b + ma.b * ambient.b + md.b * diffuse.b);
    }
    v.r = f.r;
    v.g = f.g;
    v.b = f.b;
    v.sr = v.sg = v.sb = 0.0f;
    if (!state_.specular || !anySpecular_) return;

    float toEye[3] = {0.0f, 0.0f, 1.0f};
    if (state_.localViewer) {
        float p[3];
        std::memcpy(p, src, sizeof p);
        const auto& m = worldView_;
        for (int c = 0; c < 3; ++c) toEye[c] = -(p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c]);
        normalise3(toEye);  // a camera-space w other than 1 only scales this
    }
    Rgb specular;
    // Highlights are worked out per vertex because with a local viewer the eye direction changes
    // across a face even where the normal does not.
    for (std::size_t k = 0; k < lights_.size(); ++k) {
        const CameraLight& light = lights_[k];
        if (!light.hasSpecular || f.ndl[k] <= 0.0f) continue;
        float h[3] = {toEye[0] + light.toLight[0], toEye[1] + light.toLight[1], toEye[2] + light.toLight[2]};
        normalise3(h);
        const float s = specularPower(std::max(0.0f, dot3(f.n, h)), state_.material.Power);
        specular.r += light.specular.r * s;
        specular.g += light.specular.g * s;
        specular.b += light.specular.b * s;
    }
    v.sr = to255(f.ms.r * specular.r);
    v.sg = to255(f.ms.g * specular.g);
    v.sb = to255(f.ms.b * specular.b);
}

// An unsupported vertex format leaves out empty; otherwise it holds one entry per stream vertex,
// in stream order, which lets adjoining vertices hit the face cache.
void shadeVertices(const PipelineState& state, const VertexStream& stream, std::vector<ShadedVertex>& out)
{
    const VertexProcessor processor(state, stream);
    if (!processor.valid()) {
        out.clear();
        return;
    }
    out.resize(stream.count);
    for (UINT i = 0; i < stream.count; ++i) {
        processor.transform(i, out[i]);
        processor.light(i, out[i]);
    }
}

}  // namespace tubrix_platform::raster
