// Vertex processing: world x view x projection with row vectors, and the
// fixed-function per-vertex lighting in camera space.
#include "platform/raster_pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tubrix_platform::raster {

// Turns raw vertex bytes into clip-space positions and 0 to 255 colours. The format flags are
// first resolved to byte offsets, or refused if they ask for more than position, normal and
// diffuse colour. Matrices and lights are then prepared once per draw, lights being moved to
// camera space so that each vertex is lit there. Diffuse and specular results stay separate until
// the fill adds them per pixel.
bool vertexLayoutOf(DWORD fvf, VertexLayout& layout)
{
    // Both refusals come before the first write, so a refused format leaves layout untouched.
    if ((fvf & D3DFVF_XYZ) == 0) return false;
    if ((fvf & ~(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE)) != 0) return false;
    // Fields follow one another without gaps. Position, normal and colour give offsets 0, 12 and
    // 24 and a size of 28; without the normal the colour moves to 12 and the size is 16.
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

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

Rgb rgbOf(const D3DCOLORVALUE& c) { return {c.r, c.g, c.b}; }

// Unpacks 0xAARRGGBB to 0..1 and drops the alpha, so 0x80 in a channel becomes about 0.502.
Rgb rgbOf(D3DCOLOR c)
{
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>((c >> 16) & 0xFF) * k, static_cast<float>((c >> 8) & 0xFF) * k,
            static_cast<float>(c & 0xFF) * k};
}

float to255(float v) { return std::clamp(v, 0.0f, 1.0f) * 255.0f; }

// A light moved into camera space once per draw.
struct CameraLight {
    D3DLIGHTTYPE type;
    Rgb diffuse, specular, ambient;
    D3DXVECTOR3 toLight;   // directional: unit vector towards the light
    D3DXVECTOR3 position;  // point and spot
    D3DXVECTOR3 spotDirection;
    float range, falloff, att0, att1, att2, cosTheta, cosPhi;
    // Lets the vertex loop skip the half vector and the power for lights that add no highlight.
    bool hasSpecular;
};

std::vector<CameraLight> cameraLights(const PipelineState& state)
{
    std::vector<CameraLight> out;
    for (const D3DLIGHT9& l : state.lights) {
        CameraLight c{};
        c.type = l.Type;
        c.diffuse = rgbOf(l.Diffuse);
        c.specular = rgbOf(l.Specular);
        c.ambient = rgbOf(l.Ambient);
        c.hasSpecular = c.specular.r != 0.0f || c.specular.g != 0.0f || c.specular.b != 0.0f;
        const D3DXVECTOR3 dir(l.Direction);
        D3DXVECTOR3 dirCam;
        // A direction must ignore the view's translation, while the position below needs it.
        // Normalising removes any scale in the view, as the dot products in lightAt and the vertex
        // loop expect unit vectors.
        D3DXVec3TransformNormal(&dirCam, &dir, &state.view);
        D3DXVec3Normalize(&dirCam, &dirCam);
        c.toLight = -dirCam;
        c.spotDirection = dirCam;
        const D3DXVECTOR3 pos(l.Position);
        D3DXVec3TransformCoord(&c.position, &pos, &state.view);
        c.range = l.Range;
        c.falloff = l.Falloff;
        c.att0 = l.Attenuation0;
        c.att1 = l.Attenuation1;
        c.att2 = l.Attenuation2;
        // Theta and Phi are full cone angles, so half of each is measured from the axis. Keeping
        // cosines lets lightAt compare them with a dot product directly; the larger cosine is the
        // narrower cone.
        c.cosTheta = std::cos(l.Theta / 2.0f);
        c.cosPhi = std::cos(l.Phi / 2.0f);
        out.push_back(c);
    }
    return out;
}

// Direction towards the light and its strength at camera-space point p.
float lightAt(const CameraLight& light, const D3DXVECTOR3& p, D3DXVECTOR3& toLight)
{
    if (light.type == D3DLIGHT_DIRECTIONAL) {
        toLight = light.toLight;
        return 1.0f;
    }
    const D3DXVECTOR3 d = light.position - p;
    const float dist = D3DXVec3Length(&d);
    // Returning before the division avoids a zero distance. toLight is not set on this path, so
    // the caller must not use it when the strength is 0.
    if (dist > light.range || dist == 0.0f) return 0.0f;
    toLight = d / dist;
    const float denom = light.att0 + light.att1 * dist + light.att2 * dist * dist;
    // Attenuation 1, 0, 0.25 at distance 2 gives 1 / (1 + 0 + 1) = 0.5. A denominator of zero or
    // less counts as no attenuation.
    float strength = denom > 0.0f ? 1.0f / denom : 1.0f;
    if (light.type == D3DLIGHT_SPOT) {
        const D3DXVECTOR3 fromLight = -toLight;
        const float rho = D3DXVec3Dot(&fromLight, &light.spotDirection);
        // rho is the cosine of the angle off the spot's axis, so a value at or below cosPhi is
        // outside the outer cone.
        if (rho <= light.cosPhi) return 0.0f;
        if (rho < light.cosTheta && light.cosTheta > light.cosPhi) {
            // Fades between the cones: cosPhi 0.5, cosTheta 0.9 and rho 0.7 give t = 0.5, and a
            // falloff of 2 makes that 0.25.
            const float t = (rho - light.cosPhi) / (light.cosTheta - light.cosPhi);
            strength *= light.falloff == 1.0f ? t : std::pow(t, light.falloff);
        }
    }
    return strength;
}

// The inverse transpose keeps normals perpendicular under uneven scale. Doubling x turns the
// surface direction (1,1) into (2,1) and its normal (1,-1) into (0.5,-1), whose dot product is
// still 0. A matrix without an inverse is used as it stands.
D3DXMATRIX normalMatrix(const D3DXMATRIX& worldView)
{
    D3DXMATRIX inverse;
    if (!D3DXMatrixInverse(&inverse, nullptr, &worldView)) return worldView;
    D3DXMATRIX result;
    D3DXMatrixTranspose(&result, &inverse);
    return result;
}

}  // namespace

// Writes one output per input vertex in the same order, which is what lets the draw functions
// group them by index. An unsupported format empties the output.
void shadeVertices(const PipelineState& state, const VertexStream& stream, std::vector<ShadedVertex>& out)
{
    out.resize(stream.count);
    VertexLayout layout;
    if (!vertexLayoutOf(stream.fvf, layout)) {
        out.clear();
        return;
    }
    // With row vectors the leftmost matrix applies first, so the order of these products matters.
    const D3DXMATRIX worldView = state.world * state.view;
    const D3DXMATRIX wvp = worldView * state.projection;
    const D3DXMATRIX normals = normalMatrix(worldView);
    const std::vector<CameraLight> lights = cameraLights(state);
    const D3DMATERIAL9& mat = state.material;
    const Rgb globalAmbient = rgbOf(state.ambient);
    const bool hasDiffuse = layout.diffuseOffset >= 0;

    // Which colour feeds each material term: the vertex's diffuse colour when
    // colour vertex is on and the source is COLOR1 (the format has no second
    // colour, so COLOR2 falls back to the material).
    auto fromVertex = [&](D3DMATERIALCOLORSOURCE source) {
        return state.colorVertex && hasDiffuse && source == D3DMCS_COLOR1;
    };
    const bool diffuseFromVertex = fromVertex(state.diffuseSource);
    const bool ambientFromVertex = fromVertex(state.ambientSource);
    const bool specularFromVertex = fromVertex(state.specularSource);
    const bool emissiveFromVertex = fromVertex(state.emissiveSource);

    for (UINT i = 0; i < stream.count; ++i) {
        const std::uint8_t* src = stream.data + static_cast<std::size_t>(i) * stream.stride;
        float pos[3];
        // Copied rather than read through a cast, since a stride may leave the floats unaligned.
        std::memcpy(pos, src, sizeof pos);
        const D3DXVECTOR3 p(pos[0], pos[1], pos[2]);
        D3DXVECTOR4 clip;
        D3DXVec3Transform(&clip, &p, &wvp);
        ShadedVertex& v = out[i];
        v.x = clip.x;
        v.y = clip.y;
        v.z = clip.z;
        v.w = clip.w;
        // Vertices without a colour count as white, which is what an unlit draw then shows.
        D3DCOLOR vertexColor = 0xFFFFFFFFu;
        if (hasDiffuse) std::memcpy(&vertexColor, src + layout.diffuseOffset, sizeof vertexColor);

        if (!state.lighting) {
            const Rgb c = rgbOf(vertexColor);
            v.r = to255(c.r);
            v.g = to255(c.g);
            v.b = to255(c.b);
            v.sr = v.sg = v.sb = 0.0f;
            continue;
        }

        // Without a normal this stays zero, so each light's dot product is 0 and only its ambient
        // part counts.
        D3DXVECTOR3 n(0.0f, 0.0f, 0.0f);
        if (layout.normalOffset >= 0) {
            float nrm[3];
            std::memcpy(nrm, src + layout.normalOffset, sizeof nrm);
            const D3DXVECTOR3 raw(nrm[0], nrm[1], nrm[2]);
            D3DXVec3TransformNormal(&n, &raw, &normals);
            D3DXVec3Normalize(&n, &n);
        }
        D3DXVECTOR3 camPos;
        D3DXVec3TransformCoord(&camPos, &p, &worldView);
        D3DXVECTOR3 toEye(0.0f, 0.0f, 1.0f);
        // A local viewer takes the direction from the vertex to the camera at the origin;
        // otherwise all vertices share one fixed direction.
        if (state.localViewer) {
            const D3DXVECTOR3 back = -camPos;
            D3DXVec3Normalize(&toEye, &back);
        }

        const Rgb vc = rgbOf(vertexColor);
        const Rgb md = diffuseFromVertex ? vc : rgbOf(mat.Diffuse);
        const Rgb ma = ambientFromVertex ? vc : rgbOf(mat.Ambient);
        const Rgb ms = specularFromVertex ? vc : rgbOf(mat.Specular);
        const Rgb me = emissiveFromVertex ? vc : rgbOf(mat.Emissive);

        Rgb ambient = globalAmbient, diffuse, specular;
        for (const CameraLight& light : lights) {
            D3DXVECTOR3 l;
            const float strength = lightAt(light, camPos, l);
            if (strength == 0.0f) continue;
            // Added before the facing test, so surfaces turned away from the light still get its
            // ambient part, weakened by distance and cone.
            ambient.r += light.ambient.r * strength;
            ambient.g += light.ambient.g * strength;
            ambient.b += light.ambient.b * strength;
            const float ndl = D3DXVec3Dot(&n, &l);
            if (ndl <= 0.0f) continue;
            const float d = ndl * strength;
            diffuse.r += light.diffuse.r * d;
            diffuse.g += light.diffuse.g * d;
            diffuse.b += light.diffuse.b * d;
            if (state.specular && light.hasSpecular) {
                D3DXVECTOR3 h = toEye + l;
                D3DXVec3Normalize(&h, &h);
                const float ndh = std::max(0.0f, D3DXVec3Dot(&n, &h));
                // A power of zero or less gives a highlight of full strength wherever the light
                // faces the surface.
                const float s = (mat.Power > 0.0f ? std::pow(ndh, mat.Power) : 1.0f) * strength;
                specular.r += light.specular.r * s;
                specular.g += light.specular.g * s;
                specular.b += light.specular.b * s;
            }
        }
        // The sum is clamped only once: emissive 0.1, ambient 0.5 * 0.4 and diffuse 1 * 0.6 make
        // 0.9, or 229.5.
        v.r = to255(me.r + ma.r * ambient.r + md.r * diffuse.r);
        v.g = to255(me.g + ma.g * ambient.g + md.g * diffuse.g);
        v.b = to255(me.b + ma.b * ambient.b + md.b * diffuse.b);
        v.sr = to255(ms.r * specular.r);
        v.sg = to255(ms.g * specular.g);
        v.sb = to255(ms.b * specular.b);
    }
}

}  // namespace tubrix_platform::raster
