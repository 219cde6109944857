// Creating pens, brushes, fonts and regions.
#include "platform/gdi/internal_gdi_dc.h"

#include <cstring>

using namespace tubrix_platform;

HPEN CreatePen(int style, int width, COLORREF color)
{
    int kind = style & PS_STYLE_MASK;
    // Styles past PS_INSIDEFRAME, such as user-defined dashes, are refused. For the others the
    // whole style value is stored, including bits outside the mask.
    if (kind > PS_INSIDEFRAME)
        return nullptr;
    auto pen = std::make_shared<PenObject>();
    pen->style = style;
    pen->width = width < 0 ? 0 : width;
    // Only the three colour bytes are kept, so 0x02FF0000 is stored as 0x00FF0000.
    pen->color = color & 0x00FFFFFF;
    return static_cast<HPEN>(registerObject(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<BrushObject>();
    brush->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(registerObject(brush));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto brush = std::make_shared<BrushObject>();
    brush->style = BS_HATCHED;
    brush->hatch = hatch;
    brush->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(registerObject(brush));
}

// Pattern styles give null. Metafile playback also builds its fill and frame brushes here, so a
// recorded BS_NULL yields a hollow brush rather than a failure.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_NULL: {
        auto hollow = std::make_shared<BrushObject>();
        hollow->style = BS_NULL;
        return static_cast<HBRUSH>(registerObject(hollow));
    }
    default: return nullptr;
    }
}

HFONT CreateFontIndirectA(const LOGFONTA* request)
{
    if (!request)
        return nullptr;
    auto font = std::make_shared<FontObject>();
    font->request = *request;
    // The caller's array may be filled to its last byte, so a terminator is forced; later reads as
    // a C string depend on it.
    font->request.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(registerObject(font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face)
{
    // Zeroing the structure leaves the face name empty when face is null. It also terminates a
    // long name, as at most LF_FACESIZE - 1 characters are copied.
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&font);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto region = std::make_shared<RegionObject>();
    POINT a = drawable(POINT{left, top}), b = drawable(POINT{right, bottom});
    // Corners may come in either order. QRect includes its last pixel, hence the minus one: 0 to
    // 10 becomes pixels 0 to 9, width 10.
    QRect rect = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
    // Equal edges give width or height 0. The region then stays empty, but the caller still gets a
    // valid handle, which can serve as a destination for CombineRgn.
    if (rect.width() > 0 && rect.height() > 0)
        region->region = QRegion(rect);
    return static_cast<HRGN>(registerObject(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

namespace {
int regionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

// The destination must already exist and may also be one of the sources, since each result is
// complete before it is assigned. On failure or an unknown mode 0 is returned and the destination
// keeps its region.
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode)
{
    auto out = findObjectAs<RegionObject>(destination, GdiKind::Region);
    auto a = findObjectAs<RegionObject>(first, GdiKind::Region);
    auto b = findObjectAs<RegionObject>(second, GdiKind::Region);
    if (!out || !a || (mode != RGN_COPY && !b))
        return 0;
    switch (mode) {
    case RGN_AND: out->region = a->region.intersected(b->region); break;
    case RGN_OR: out->region = a->region.united(b->region); break;
    case RGN_XOR: out->region = a->region.xored(b->region); break;
    case RGN_DIFF: out->region = a->region.subtracted(b->region); break;
    case RGN_COPY: out->region = a->region; break;
    default: return 0;
    }
    return regionKind(out->region);
}

int SelectClipRgn(HDC dc, HRGN region)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return 0;
    // A null handle removes the clip altogether, unlike an empty region, which lets nothing
    // through.
    if (!region) {
        context->state.clip.reset();
        return SIMPLEREGION;
    }
    auto found = findObjectAs<RegionObject>(region, GdiKind::Region);
    if (!found)
        return 0;
    // The region is taken as device coordinates, with no mapping applied, whereas
    // IntersectClipRect maps its logical corners first.
    context->state.clip = found->region;  // a copy: the caller may delete the region
    return regionKind(found->region);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return 0;
    const Mapping& m = context->state.mapping;
    POINT a = drawable(m.toDevice(POINT{left, top}));
    POINT b = drawable(m.toDevice(POINT{right, bottom}));
    // The corners are sorted after mapping because metric modes turn y around. In MM_LOMETRIC at
    // 96 dpi with zero origins, y from 0 to 254 maps to 0 and -96, giving rows -96 to -1.
    QRect rect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
    // An empty rectangle becomes an empty clip that blocks all drawing, not a missing one.
    // Intersecting can only narrow a clip that is already set.
    QRegion clip = rect.width() > 0 && rect.height() > 0 ? QRegion(rect) : QRegion();
    if (context->state.clip)
        clip = context->state.clip->intersected(clip);
    context->state.clip = clip;
    return regionKind(clip);
}

int GetClipBox(HDC dc, RECT* out)
{
    DeviceContext* context = findDc(dc);
    if (!context || !out)
        return 0;
    // Without a clip the whole device area is reported.
    QRect box = context->state.clip ? context->state.clip->boundingRect()
                                    : QRect(QPoint(0, 0), context->deviceSize);
    const Mapping& m = context->state.mapping;
    POINT a = m.toLogical(POINT{box.left(), box.top()});
    // One is added because QRect's right and bottom are the last pixels inside, while a RECT ends
    // just past them: 0 to 99 gives 100. For an empty clip both corners coincide and the result is
    // an empty rectangle.
    POINT b = m.toLogical(POINT{box.right() + 1, box.bottom() + 1});
    *out = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return context->state.clip ? regionKind(*context->state.clip) : SIMPLEREGION;
}
