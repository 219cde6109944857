// The 3D device: a software rasterizer behind the Direct3D 9 calls the program
// makes (device creation, vertex buffers, fixed-function lighting, transforms,
// drawing, presenting into a window, back-buffer access) and the D3DX text
// font and image saving. Matrices and vectors are in platform/math3d.h.
//
// What it draws: triangle lists and line lists of vertices with a position and
// optionally a normal and a diffuse colour; per-vertex lighting (directional,
// point and spot lights, material, vertex colours, specular with a local
// viewer), Gouraud or flat shading, culling, a float depth buffer. Not there:
// strips, fans, points, indices, textures, blending, fog, stencil, full-screen
// mode and antialiasing (one multisample level is reported, and nothing more).
#pragma once

#include "platform/math3d.h"
#include "platform/wintypes.h"

using HRESULT = LONG;
using D3DCOLOR = DWORD;

#ifndef SUCCEEDED
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#endif

// ---- Result codes (negative on failure) ----
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8D3D0001u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8D3D0002u);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8D3D0003u);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x8D3D0004u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x8D3D0005u);
constexpr HRESULT D3DERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8D3D0006u);

constexpr UINT D3D_SDK_VERSION = 32;
constexpr UINT D3DADAPTER_DEFAULT = 0;

inline constexpr D3DCOLOR D3DCOLOR_ARGB(DWORD a, DWORD r, DWORD g, DWORD b)
{
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
inline constexpr D3DCOLOR D3DCOLOR_XRGB(DWORD r, DWORD g, DWORD b) { return D3DCOLOR_ARGB(0xFF, r, g, b); }

// ---- Enumerations ----
enum D3DFORMAT : DWORD {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_X8R8G8B8 = 1,
    D3DFMT_A8R8G8B8 = 2,
    D3DFMT_D16 = 10,
    D3DFMT_D24S8 = 11,
    D3DFMT_D32 = 12,
};

enum D3DDEVTYPE : DWORD { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3 };

enum D3DMULTISAMPLE_TYPE : DWORD {
    D3DMULTISAMPLE_NONE = 0,
    D3DMULTISAMPLE_NONMASKABLE = 1,
    D3DMULTISAMPLE_2_SAMPLES = 2,
    D3DMULTISAMPLE_4_SAMPLES = 4,
};

enum D3DSWAPEFFECT : DWORD { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };

enum D3DPOOL : DWORD { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };

enum D3DPRIMITIVETYPE : DWORD {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

enum D3DTRANSFORMSTATETYPE : DWORD { D3DTS_VIEW = 2, D3DTS_PROJECTION = 3, D3DTS_WORLD = 256 };

enum D3DBACKBUFFER_TYPE : DWORD { D3DBACKBUFFER_TYPE_MONO = 0 };

enum D3DLIGHTTYPE : DWORD { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };

// Render states. The rasterizer honours those listed with a comment; every other
// state is stored and ignored.
enum D3DRENDERSTATETYPE : DWORD {
    D3DRS_ZENABLE = 1,             // TRUE (default): depth test
    D3DRS_FILLMODE,
    D3DRS_SHADEMODE,               // D3DSHADE_GOURAUD (default) or D3DSHADE_FLAT
    D3DRS_ZWRITEENABLE,            // TRUE (default)
    D3DRS_ALPHATESTENABLE,
    D3DRS_SRCBLEND,
    D3DRS_DESTBLEND,
    D3DRS_CULLMODE,                // D3DCULL_CCW (default), D3DCULL_CW, D3DCULL_NONE
    D3DRS_ZFUNC,                   // D3DCMP_LESSEQUAL (default)
    D3DRS_DITHERENABLE,
    D3DRS_ALPHABLENDENABLE,
    D3DRS_FOGENABLE,
    D3DRS_SPECULARENABLE,          // FALSE (default)
    D3DRS_STENCILENABLE,
    D3DRS_LIGHTING,                // TRUE (default)
    D3DRS_AMBIENT,                 // global ambient colour, 0 (default)
    D3DRS_COLORVERTEX,             // TRUE (default): vertex colours feed the material
    D3DRS_LOCALVIEWER,             // TRUE (default): specular half-vector from the eye
    D3DRS_NORMALIZENORMALS,        // accepted; normals are always renormalised
    D3DRS_DIFFUSEMATERIALSOURCE,   // D3DMCS_COLOR1 (default)
    D3DRS_SPECULARMATERIALSOURCE,  // D3DMCS_COLOR2 (default)
    D3DRS_AMBIENTMATERIALSOURCE,   // D3DMCS_MATERIAL (default)
    D3DRS_EMISSIVEMATERIALSOURCE,  // D3DMCS_MATERIAL (default)
    D3DRS_MULTISAMPLEANTIALIAS,
    D3DRS_COUNT_                   // number of states (not a state)
};

enum D3DCULL : DWORD { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum D3DSHADEMODE : DWORD { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2 };
enum D3DCMPFUNC : DWORD {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS,
    D3DCMP_EQUAL,
    D3DCMP_LESSEQUAL,
    D3DCMP_GREATER,
    D3DCMP_NOTEQUAL,
    D3DCMP_GREATEREQUAL,
    D3DCMP_ALWAYS,
};
enum D3DMATERIALCOLORSOURCE : DWORD { D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2 };

// ---- Flags ----
// Flexible vertex format bits; D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE = 0x52,
// laid out in that order (position, normal, colour) in a 28-byte vertex.
constexpr DWORD D3DFVF_XYZ = 0x002;
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;

constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
constexpr DWORD D3DCLEAR_STENCIL = 0x4;

constexpr DWORD D3DCREATE_FPU_PRESERVE = 0x02;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0x0;
constexpr UINT D3DPRESENT_INTERVAL_ONE = 0x1;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// ---- Structures ----
struct D3DCOLORVALUE {
    float r;
    float g;
    float b;
    float a;
};

struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;   // 0 takes the device window's client width
    UINT BackBufferHeight;  // 0 takes the device window's client height
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

struct D3DLIGHT9 {
    D3DLIGHTTYPE Type;
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR Position;
    D3DVECTOR Direction;
    float Range;
    float Falloff;
    float Attenuation0;
    float Attenuation1;
    float Attenuation2;
    float Theta;
    float Phi;
};

struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power;
};

struct D3DVIEWPORT9 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

struct D3DRECT {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DPOOL Pool;
    UINT Width;
    UINT Height;
};

struct D3DLOCKED_RECT {
    int Pitch;   // bytes per row
    void* pBits;
};

struct RGNDATA;

// ---- Objects ----
// Reference counted: Release of the last reference frees the object. Surfaces
// and fonts hold a reference to their device.

class IDirect3DVertexBuffer9 {
public:
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;
    // size 0 with offset 0 locks the whole buffer.
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;

protected:
    virtual ~IDirect3DVertexBuffer9() = default;
};

class IDirect3DSurface9 {
public:
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    // Pixels are 32-bit X8R8G8B8; rect must be null (the whole surface).
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;

protected:
    virtual ~IDirect3DSurface9() = default;
};

class IDirect3DDevice9 {
public:
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;

    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;

    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, void** sharedHandle) = 0;
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                                    UINT stride) = 0;
    virtual HRESULT SetFVF(DWORD fvf) = 0;

    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    virtual HRESULT SetLight(DWORD index, const D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;

    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // Triangle lists and line lists.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
    // Copies the whole back buffer to the window, stretched onto its client area.
    // The rectangles, the override window and the dirty region must be null.
    virtual HRESULT Present(const RECT* source, const RECT* dest, HWND destWindowOverride,
                            const RGNDATA* dirtyRegion) = 0;
    virtual HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type,
                                  IDirect3DSurface9** surface) = 0;

protected:
    virtual ~IDirect3DDevice9() = default;
};

class IDirect3D9 {
public:
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;
    virtual UINT GetAdapterCount() = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format,
                                               BOOL windowed, D3DMULTISAMPLE_TYPE multiSample,
                                               DWORD* qualityLevels) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) = 0;

protected:
    virtual ~IDirect3D9() = default;
};

using LPDIRECT3D9 = IDirect3D9*;
using LPDIRECT3DDEVICE9 = IDirect3DDevice9*;
using LPDIRECT3DVERTEXBUFFER9 = IDirect3DVertexBuffer9*;
using LPDIRECT3DSURFACE9 = IDirect3DSurface9*;

// Null when the SDK version is not D3D_SDK_VERSION (or no 3D service is there).
IDirect3D9* Direct3DCreate9(UINT sdkVersion);

// ---- D3DX: text font ----
class ID3DXSprite;

class ID3DXFont {
public:
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;
    // Draws into the device's back buffer, within rect, from its top left
    // (wrapping at word breaks, cut at the rectangle); count -1 = up to the
    // terminating zero. The format flags are accepted; the layout is always
    // top-left. Returns the height of the text drawn, 0 on failure.
    virtual int DrawTextA(ID3DXSprite* sprite, LPCSTR text, int count, RECT* rect, DWORD format,
                          D3DCOLOR color) = 0;

protected:
    virtual ~ID3DXFont() = default;
};

using LPD3DXFONT = ID3DXFont*;

HRESULT D3DXCreateFontA(IDirect3DDevice9* device, int height, UINT width, UINT weight,
                        UINT mipLevels, BOOL italic, DWORD charSet, DWORD outputPrecision,
                        DWORD quality, DWORD pitchAndFamily, LPCSTR faceName, ID3DXFont** font);

// ---- D3DX: saving a surface ----
enum D3DXIMAGE_FILEFORMAT : DWORD { D3DXIFF_BMP = 0, D3DXIFF_JPG = 1, D3DXIFF_PNG = 3 };

struct PALETTEENTRY;

// Writes the whole surface (srcRect must be null) in the given format.
HRESULT D3DXSaveSurfaceToFileA(LPCSTR path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                               const PALETTEENTRY* palette, const RECT* srcRect);
