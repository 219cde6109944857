// Drawing a 3D view: the background, three directional lights and a fixed
// material, a perspective camera framing the model's box, the parts spun and
// moved apart by the explode control, and the picture saved to a file.
#include "views/d3d_window.h"

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/view_state.h"
#include "app/settings/settings.h"
#include "geometry/geom_constants.h"
#include "platform/device3d.h"
#include "platform/win.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr float FAR_PLANE = 10000000.0f;
// A box with no extent (one point) still needs a positive near plane.
constexpr float SMALLEST_SIZE = 1e-3f;

// Flag words travel in float fields. The small addition keeps a value just under a whole number
// from losing a bit in the cast: 2.995 becomes 3.005 and gives 3, not 2.
int flags_of(float value)
{
    return static_cast<int>(value + 0.01f);
}

D3DMATERIAL9 view_material()
{
    D3DMATERIAL9 m{};
    m.Diffuse = {0.4f, 0.4f, 0.4f, 1.0f};
    m.Ambient = {0.54f, 0.54f, 0.54f, 1.0f};
    m.Specular = {0.8f, 0.8f, 0.8f, 1.0f};
    m.Power = 12.0f;
    return m;
}

D3DCOLOR background_colour()
{
    // Ten zeroed bytes with at most nine copied keep the text terminated, however long the setting
    // is.
    char text[10] = {};
    if (const char* setting = settings_text("LineColorBackground"))
        std::strncpy(text, setting, 9);
    const COLORREF c = hex_to_colorref(text);
    // A COLORREF has red in its lowest byte and a D3DCOLOR has blue there, so the bytes are put in
    // the other order: 0x00332211 becomes 0x00112233.
    return (static_cast<D3DCOLOR>(GetRValue(c)) << 16) | (static_cast<D3DCOLOR>(GetGValue(c)) << 8) |
           GetBValue(c);
}

// Written as a negation so that a bound that is not a number counts as empty too. A box of one
// point is not empty, since its bounds are equal.
bool box_empty(const CutPoint& lo, const CutPoint& hi)
{
    return !(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z);
}

}  // namespace

// Maps the explode control's 0 to 1000 onto 0 to 1 along a curve that starts slowly, which gives
// fine control while the parts are close. At 500, e is 50 and the result is 0.5 * ln 51 / ln 101,
// about 0.43; at 1000 it is exactly the full distance, 1.
float d3dview_explodedistance(int explode)
{
    const float e = 0.1f * static_cast<float>(explode);
    return e * std::log(e + 1.0f) / std::log(101.0f) / 100.0f;
}

// The matrix turns about Z first, then X, then Y. d3dview_spin takes angles back out of a matrix
// on that assumption, so the two have to change together.
D3DXMATRIX d3dview_orientation(float rotX, float rotY, float rotZ)
{
    const float toRad = GEOM_PI / 180.0f;
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, rotY * toRad, rotX * toRad, rotZ * toRad);
    return m;
}

// Frames a box from the -x side, with y up and z to the right of the picture. The size is the
// longest edge of the box, and the near plane and the eye's distance are both in proportion to it,
// so a small part and a large one fill the picture alike.
D3DViewCamera d3dview_camera(const CutPoint& boxMin, const CutPoint& boxMax, int zoom, float aspect)
{
    CutPoint lo = boxMin, hi = boxMax;
    if (box_empty(lo, hi)) {  // nothing framed: the default box
        lo.x = lo.y = lo.z = -9.0f;
        hi.x = hi.y = hi.z = 9.0f;
    }
    D3DViewCamera camera;
    D3DXMatrixTranslation(&camera.centre, -(lo.x + hi.x) / 2, -(lo.y + hi.y) / 2, -(lo.z + hi.z) / 2);
    camera.size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, SMALLEST_SIZE});
    camera.nearPlane = camera.size / 50.0f;
    // A zero, negative or undefined aspect would spoil the projection matrix, so a square picture
    // is taken instead.
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        aspect = 1.0f;
    D3DXMatrixPerspectiveFovRH(&camera.projection, GEOM_PI / 4.0f, aspect, camera.nearPlane,
                               FAR_PLANE);
    // A larger zoom value moves the eye away: 1000 gives 100.01 / 28, about 3.6 sizes. The added
    // 0.01 keeps the eye off the target at zoom 0, where the look-at direction would otherwise
    // have no length.
    camera.distance = (static_cast<float>(zoom) / 10.0f + 0.01f) / 28.0f * camera.size;
    const D3DXVECTOR3 eye(-camera.distance, 0, 0), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtRH(&camera.view, &eye, &at, &up);
    return camera;
}

// The share of a turn, before the part's spinFactor. With bit 2 in sourceFlags the module writes
// it through the pointer in the message, and it stays 0 if nothing is written. Otherwise the
// explode control gives it: 250 is a quarter turn for a factor of 1.
float D3DWindow::spinAmount(const D3DMesh& m) const
{
    if (flags_of(m.sourceFlags) & 2) {
        float amount = 0.0f;
        if (joint)
            joint->proc(joint->hwndDialog, WM_USER_GET_ROTATION, static_cast<WPARAM>(m.partId),
                        reinterpret_cast<LPARAM>(&amount));
        return amount;
    }
    return static_cast<float>(explode) / 1000.0f;
}

float D3DWindow::explodeDistance(const D3DMesh& m, float spin) const
{
    // With bit 1 the module decides the distance. The variable starts as the spin, so that is what
    // comes back if the module leaves it alone.
    if (flags_of(m.sourceFlags) & 1) {
        float distance = spin;
        if (joint)
            joint->proc(joint->hwndDialog, WM_USER_GET_EXPLODE, static_cast<WPARAM>(m.partId),
                        reinterpret_cast<LPARAM>(&distance));
        return distance;
    }
    return d3dview_explodedistance(explode);
}

// Gives the matrix from a part's own coordinates to the model's. For the framing box the spin is
// left out, so the camera does not move in and out while parts turn.
D3DXMATRIX D3DWindow::placement(const D3DMesh& m, bool forBox) const
{
    const int anim = flags_of(m.animFlags);
    D3DXMATRIX scale, spin, move, out;
    D3DXMatrixScaling(&scale, m.unitScale, m.unitScale, m.unitScale);
    D3DXMatrixIdentity(&spin);
    D3DXMatrixIdentity(&move);
    // The module's explode answer is handed the spin worked out, 0 without one.
    const float amount = (anim & 7) ? spinAmount(m) : 0.0f;
    if (!forBox && (anim & 7)) {
        const float angle = m.spinFactor * amount * 2.0f * GEOM_PI;
        // The low three bits choose the axis, and the lowest one set wins: 1 or 3 turns about X, 2
        // or 6 about Y, 4 about Z.
        if (anim & 1)
            D3DXMatrixRotationX(&spin, angle);
        else if (anim & 2)
            D3DXMatrixRotationY(&spin, angle);
        else
            D3DXMatrixRotationZ(&spin, angle);
    }
    // Bit 16 keeps a part's explode move out of the box, so the part travels while the framing
    // stays as it was.
    if (!(forBox && (anim & 16))) {
        const float d = explodeDistance(m, amount);
        D3DXMatrixTranslation(&move, d * m.explodeVector[0], d * m.explodeVector[1], d * m.explodeVector[2]);
    }
    // Vectors multiply from the left, so the factors act in reading order. The spin comes before
    // both moves and therefore turns the part about its own origin; after them it would swing the
    // part around the model.
    out = scale * spin * move * m.world;
    return out;
}

void D3DWindow::frameBox()
{
    // setBounds only grows a box it is given points for, so without this reset the frame would
    // keep the extent of earlier renders.
    setBounds(nullptr);
    for (const auto& m : meshes) {
        // Parts with bit 8 are still drawn, but the camera takes no account of them.
        if (flags_of(m->animFlags) & 8)
            continue;
        if (box_empty(m->boundsMin, m->boundsMax))
            continue;  // a part without a finite vertex has no corners to grow by
        // The box is measured before pan and orientation are applied, so turning the model does
        // not change the size or the eye's distance.
        const D3DXMATRIX w = placement(*m, true);
        D3DXVECTOR4 a, b;
        const D3DXVECTOR3 lo(m->boundsMin.x, m->boundsMin.y, m->boundsMin.z);
        const D3DXVECTOR3 hi(m->boundsMax.x, m->boundsMax.y, m->boundsMax.z);
        D3DXVec3Transform(&a, &lo, &w);
        D3DXVec3Transform(&b, &hi, &w);
        std::vector<CutPoint> corners(2);
        corners[0].x = std::min(a.x, b.x);
        corners[0].y = std::min(a.y, b.y);
        corners[0].z = std::min(a.z, b.z);
        corners[1].x = std::max(a.x, b.x);
        corners[1].y = std::max(a.y, b.y);
        corners[1].z = std::max(a.z, b.z);
        setBounds(&corners);
    }
}

// The directions are in world space and the model is turned by its world matrix, so the lights
// stay fixed to the viewer while the model turns beneath them. All three point towards +x, away
// from the eye, and so fall on the faces it sees.
void D3DWindow::setLights()
{
    struct Light {
        float diffuse, specular;
        D3DXVECTOR3 direction;
    };
    const Light lights[3] = {{0.45f, 0.09f, {1.0f, -1.3f, 1.4f}},
                             {0.28f, 0.0f, {1.0f, -1.3f, -1.2f}},
                             {0.21f, 0.0f, {1.0f, 1.3f, 1.5f}}};
    for (DWORD i = 0; i < 3; ++i) {
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        const float d = lights[i].diffuse, s = lights[i].specular;
        light.Diffuse = {d, d, d, 1.0f};
        // Just the first light has a specular part, which leaves one highlight on a face instead
        // of three.
        light.Specular = s > 0.0f ? D3DCOLORVALUE{s, s, s, 1.0f} : D3DCOLORVALUE{0, 0, 0, 0};
        D3DXVECTOR3 direction;
        D3DXVec3Normalize(&direction, &lights[i].direction);
        light.Direction = direction;
        light.Range = 1000000.0f;
        if (i == 0)
            light.Attenuation0 = 0.99f;
        device->SetLight(i, &light);
        device->LightEnable(i, TRUE);
    }
    // With the material's ambient of 0.54 this gives 200 / 255 * 0.54, about 0.42, to a face that
    // no light reaches.
    device->SetRenderState(D3DRS_AMBIENT, 0xFFC8C8C8u);
}

void D3DWindow::drawNothingText()
{
    ID3DXFont* font = nullptr;
    if (SUCCEEDED(D3DXCreateFontA(device, 50, 0, 700, 0, FALSE, DEFAULT_CHARSET, 0, 0, 0, "Arial", &font)) && font) {
        RECT box{10, 10, 500, 160};
        font->DrawTextA(nullptr, "Nothing to Display", -1, &box, DT_TOP | DT_LEFT, 0xFFFFFFFFu);
        font->Release();
    }
}

// Returns 0 when drawn, 1 when the display mode can't be read for an image, 2 without a device and
// 5 when presenting finds the device lost; render_now acts on the 5. An image render stops before
// Present, so that the picture can still be read from the back buffer.
int D3DWindow::render(int forImage)
{
    if (!d3d || !device)
        return 2;
    device->Clear(0, nullptr, D3DCLEAR_TARGET, background_colour(), 1.0f, 0);
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    if (meshes.empty()) {
        device->BeginScene();
        drawNothingText();
        device->EndScene();
        // An image reads the back buffer, which presenting would discard.
        if (forImage)
            return 0;
        return device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST ? 5 : 0;
    }
    float aspect = 1.0f;
    // The back buffer has the display's proportions, so an image uses those. On screen Present
    // stretches the buffer over the window, and the projection takes the window's aspect to cancel
    // that stretch.
    if (forImage) {
        D3DDISPLAYMODE mode{};
        if (FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)) || mode.Height == 0)
            return 1;
        aspect = static_cast<float>(mode.Width) / static_cast<float>(mode.Height);
    } else {
        RECT r{};
        GetWindowRect(window, &r);
        if (r.bottom > r.top)
            aspect = static_cast<float>(r.right - r.left) / static_cast<float>(r.bottom - r.top);
    }
    device->BeginScene();
    device->SetFVF(D3DVIEW_FVF);
    setLights();

    // This fills boxMin and boxMax, so it has to come before the camera is worked out from them.
    frameBox();
    const D3DViewCamera camera = d3dview_camera(boxMin, boxMax, zoom, aspect);
    device->SetTransform(D3DTS_PROJECTION, &camera.projection);
    device->SetTransform(D3DTS_VIEW, &camera.view);

    ViewState record;
    if (joint)
        record = joint->views[VIEW_RECORD_3D];
    const D3DXMATRIX orientation = d3dview_orientation(record.rotX, record.rotY, record.rotZ);
    D3DXMATRIX pan;
    // Pan values are shares of half the box size, with the sign reversed: for a size of 20, a
    // panY3 of 0.5 moves the model by -5.
    const float half = -0.5f * camera.size;
    D3DXMatrixTranslation(&pan, half * record.panX3, half * record.panY3, half * record.panZ3);
    // Pan and centring come before the orientation, so the pan runs along the model's own axes and
    // the model turns about whatever point has been panned to the middle.
    const D3DXMATRIX after = pan * camera.centre * orientation;
    const D3DMATERIAL9 material = view_material();
    for (const auto& m : meshes) {
        device->SetStreamSource(0, m->vertexBuffer, 0, sizeof(D3DViewVertex));
        const D3DXMATRIX world = placement(*m, false) * after;
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetMaterial(&material);
        device->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(m->primitiveType), 0,
                              static_cast<UINT>(m->primitiveCount));
    }
    device->EndScene();
    if (forImage)
        return 0;
    return device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST ? 5 : 0;
}

int D3DWindow::saveImage(const char* path)
{
    if (!d3d || !device || !path)
        return D3DERR_INVALIDCALL;
    D3DDISPLAYMODE mode{};
    // Asked here as well as in render so that the caller gets the real error code, which render
    // would reduce to 1.
    const HRESULT modeResult = d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    if (FAILED(modeResult))
        return modeResult;
    // A picture that could not be drawn is not saved as if it had been.
    if (render(1) != 0)
        return D3DERR_INVALIDCALL;
    // The last dot counts, and case does not: "plan.v2.JPG" is saved as a JPEG.
    const char* dot = std::strrchr(path, '.');
    std::string extension = dot ? dot : "";
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    D3DXIMAGE_FILEFORMAT format;
    if (extension == ".jpg")
        format = D3DXIFF_JPG;
    else if (extension == ".bmp")
        format = D3DXIFF_BMP;
    else if (extension == ".png")
        format = D3DXIFF_PNG;
    else
        return D3DERR_INVALIDCALL;  // no format of ours: nothing is written, and that is said
    // GetBackBuffer adds a reference to the surface, which is released below whether or not the
    // save worked.
    IDirect3DSurface9* surface = nullptr;
    const HRESULT got = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    if (FAILED(got))
        return got;
    const HRESULT saved = D3DXSaveSurfaceToFileA(path, format, surface, nullptr, nullptr);
    surface->Release();
    return saved;
}
