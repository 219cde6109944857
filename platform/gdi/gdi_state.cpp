// Mapping modes and the simple drawing-state setters of a device context.
#include "platform/gdi/internal_gdi_dc.h"

using namespace tubrix_platform;

namespace {
// Member is a pointer to a DcState field, so one template serves settings of different types. The
// value is stored unchecked: a setter with a limited range has to test it before calling. An
// unknown handle gives the failure value and changes nothing.
template <typename T, typename Member>
T swapState(HDC dc, Member member, T value, T failure)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return failure;
    T previous = context->state.*member;
    context->state.*member = value;
    return previous;
}

// Reading counterpart of swapState; each getter passes the same failure value as its setter.
template <typename T, typename Member>
T readState(HDC dc, Member member, T failure)
{
    DeviceContext* context = findDc(dc);
    return context ? context->state.*member : failure;
}
}  // namespace

// The range test relies on the mode constants running without gaps from MM_TEXT (1) to
// MM_ANISOTROPIC (8). As 0 is not a mode, it can signal failure.
int SetMapMode(HDC dc, int mode)
{
    DeviceContext* context = findDc(dc);
    if (!context || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    // Read before setMode overwrites it, since the caller expects the old mode.
    int previous = context->state.mapping.mode;
    // Modes based on millimetres or inches need the resolution to turn units into pixels.
    context->state.mapping.setMode(mode, context->dpiX, context->dpiY);
    return previous;
}

int GetMapMode(HDC dc)
{
    DeviceContext* context = findDc(dc);
    return context ? context->state.mapping.mode : 0;
}

// The origin is in logical units; the viewport origin below is in device units.
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return FALSE;
    Mapping& m = context->state.mapping;
    // The old origin is copied out before the new one is stored. A null pointer just skips this.
    if (previous)
        *previous = POINT{static_cast<LONG>(m.windowOrgX), static_cast<LONG>(m.windowOrgY)};
    m.windowOrgX = x;
    m.windowOrgY = y;
    return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return FALSE;
    Mapping& m = context->state.mapping;
    if (previous)
        *previous = POINT{static_cast<LONG>(m.viewportOrgX), static_cast<LONG>(m.viewportOrgY)};
    m.viewportOrgX = x;
    m.viewportOrgY = y;
    return TRUE;
}

// On success the previous extent is reported as it was before the change.
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return FALSE;
    Mapping& m = context->state.mapping;
    if (previous)
        *previous = SIZE{static_cast<LONG>(m.windowExtX), static_cast<LONG>(m.windowExtY)};
    // The mapping decides whether the extent is accepted, and its answer becomes the result. By
    // then previous is already filled in, so it holds the current extent even when the call
    // returns FALSE.
    return m.setWindowExt(x, y, context->dpiX, context->dpiY) ? TRUE : FALSE;
}

// Works as SetWindowExtEx does, with the extent in device units.
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return FALSE;
    Mapping& m = context->state.mapping;
    if (previous)
        *previous = SIZE{static_cast<LONG>(m.viewportExtX), static_cast<LONG>(m.viewportExtY)};
    return m.setViewportExt(x, y, context->dpiX, context->dpiY) ? TRUE : FALSE;
}

// Like the three getters after it, this needs both a known context and an output pointer; on FALSE
// the output is left untouched.
BOOL GetWindowOrgEx(HDC dc, POINT* out)
{
    DeviceContext* context = findDc(dc);
    if (!context || !out)
        return FALSE;
    *out = POINT{static_cast<LONG>(context->state.mapping.windowOrgX), static_cast<LONG>(context->state.mapping.windowOrgY)};
    return TRUE;
}

BOOL GetWindowExtEx(HDC dc, SIZE* out)
{
    DeviceContext* context = findDc(dc);
    if (!context || !out)
        return FALSE;
    *out = SIZE{static_cast<LONG>(context->state.mapping.windowExtX), static_cast<LONG>(context->state.mapping.windowExtY)};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* out)
{
    DeviceContext* context = findDc(dc);
    if (!context || !out)
        return FALSE;
    *out = POINT{static_cast<LONG>(context->state.mapping.viewportOrgX), static_cast<LONG>(context->state.mapping.viewportOrgY)};
    return TRUE;
}

BOOL GetViewportExtEx(HDC dc, SIZE* out)
{
    DeviceContext* context = findDc(dc);
    if (!context || !out)
        return FALSE;
    *out = SIZE{static_cast<LONG>(context->state.mapping.viewportExtX), static_cast<LONG>(context->state.mapping.viewportExtY)};
    return TRUE;
}

// Converts the array in place with the context's current mapping. A null array is accepted when
// count is zero or negative, because the loop then does not run and the call returns TRUE.
BOOL LPtoDP(HDC dc, POINT* points, int count)
{
    DeviceContext* context = findDc(dc);
    if (!context || (count > 0 && !points))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = context->state.mapping.toDevice(points[i]);
    return TRUE;
}

// The reverse of LPtoDP, with the same rules for count and null.
BOOL DPtoLP(HDC dc, POINT* points, int count)
{
    DeviceContext* context = findDc(dc);
    if (!context || (count > 0 && !points))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = context->state.mapping.toLogical(points[i]);
    return TRUE;
}

// Failure is GDI_ERROR because 0 is a valid alignment, TA_LEFT with TA_TOP.
UINT SetTextAlign(HDC dc, UINT align) { return swapState<UINT>(dc, &DcState::textAlign, align, GDI_ERROR); }
UINT GetTextAlign(HDC dc) { return readState<UINT>(dc, &DcState::textAlign, GDI_ERROR); }
// Failure is CLR_INVALID because 0 is a valid colour, black.
COLORREF SetTextColor(HDC dc, COLORREF color) { return swapState<COLORREF>(dc, &DcState::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return readState<COLORREF>(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return swapState<COLORREF>(dc, &DcState::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return readState<COLORREF>(dc, &DcState::bkColor, CLR_INVALID); }

// An unknown mode is refused before the lookup, so the stored mode is kept. The valid modes are 1
// and 2, which leaves 0 free for failure.
int SetBkMode(HDC dc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return swapState<int>(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return readState<int>(dc, &DcState::bkMode, 0); }

// The raster operations run without gaps from R2_BLACK (1) to R2_WHITE (16), so two comparisons
// cover them and 0 means failure.
int SetROP2(HDC dc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return swapState<int>(dc, &DcState::rop2, mode, 0);
}
int GetROP2(HDC dc) { return readState<int>(dc, &DcState::rop2, 0); }

// Accepts 1 (BLACKONWHITE) to 4 (HALFTONE); anything else returns 0 and keeps the old mode.
int SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return swapState<int>(dc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return readState<int>(dc, &DcState::stretchMode, 0); }
