// The D3DX text font: text drawn with the window system's fonts straight
// into the device's back buffer.
#include "platform/d3d/internal_device3d_environment.h"
#include "platform/d3d/internal_device3d_objects.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstring>

namespace tubrix_platform::device3d {

namespace {

// A reference-counted font tied to one device, which it keeps alive until its own last release.
// The private destructor leaves Release as the way to end it, so it cannot be put on the stack or
// deleted from outside.
class Font final : public ID3DXFont {
public:
    Font(Device* device, const QFont& font) : device_(device), font_(font) { device_->AddRef(); }
    DWORD AddRef() override { return refs_.add(); }
    DWORD Release() override
    {
        const DWORD left = refs_.release();
        if (left == 0) delete this;
        return left;
    }
    int DrawTextA(ID3DXSprite* sprite, LPCSTR text, int count, RECT* rect, DWORD format, D3DCOLOR color) override;

private:
    ~Font() override { device_->Release(); }
    RefCount refs_;
    Device* device_;
    QFont font_;
};

// Draws wrapped text from the top left of the rectangle and returns the height it took, or 0 if
// text or rectangle is null. The format flags are logged but do not change the layout.
int Font::DrawTextA(ID3DXSprite*, LPCSTR text, int count, RECT* rect, DWORD format, D3DCOLOR color)
{
    recordCall("DrawTextA(\"%s\",%d,%d,%d,%d,%d,0x%X,0x%08X)", text ? text : "", count, rect ? rect->left : 0,
               rect ? rect->top : 0, rect ? rect->right : 0, rect ? rect->bottom : 0, format, color);
    if (!text || !rect) return 0;
    // A count never reads past the text's terminating zero.
    const std::size_t length = count < 0 ? std::strlen(text) : strnlen(text, static_cast<std::size_t>(count));
    const QString string = QString::fromUtf8(text, static_cast<qsizetype>(length));
    // Fetched on each call and not kept, because Device::Reset replaces the buffer.
    BackBuffer& bb = device_->backBuffer();
    if (bb.width <= 0 || bb.height <= 0) return 0;
    // The image shares the back buffer's pixels.
    QImage image(reinterpret_cast<uchar*>(bb.color.data()), bb.width, bb.height, bb.width * 4,
                 QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font_);
    // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000 is red at
    // alpha 128, blended over what is already there.
    painter.setPen(QColor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                          static_cast<int>(color & 0xFF), static_cast<int>((color >> 24) & 0xFF)));
    const QRect box(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    // Text that does not fit is cut at the rectangle's edge.
    painter.setClipRect(box);
    QRect used;
    // Qt fills used with the bounds of the laid-out text, so the height returned covers all
    // wrapped lines.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, string, &used);
    painter.end();
    return used.height();
}

}  // namespace

}  // namespace tubrix_platform::device3d

HRESULT D3DXCreateFontA(IDirect3DDevice9* device, int height, UINT width, UINT weight, UINT mipLevels, BOOL italic,
                        DWORD charSet, DWORD outputPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName,
                        ID3DXFont** font)
{
    using namespace tubrix_platform::device3d;
    // Width, mip levels, character set, precision, quality and pitch are only logged; the font is
    // built from the face, height, weight and slant.
    recordCall("D3DXCreateFontA(%d,%u,%u,%u,%d,%u,%u,%u,%u,\"%s\")", height, width, weight, mipLevels, italic, charSet,
               outputPrecision, quality, pitchAndFamily, faceName ? faceName : "");
    if (!device || !font) return D3DERR_INVALIDCALL;
    *font = nullptr;
    QFont qfont(QString::fromUtf8(faceName ? faceName : ""));
    qfont.setStyleHint(QFont::SansSerif);  // a face that is not installed falls back to sans
    // The sign of the height is dropped, so 12 and -12 both give 12 pixels. Qt needs a size above
    // 0, so 0 becomes 16.
    qfont.setPixelSize(height > 0 ? height : (height < 0 ? -height : 16));
    // Weights fall into two steps: 600 is normal, 700 and above is bold.
    qfont.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    qfont.setItalic(italic != FALSE);
    // Every device handed out is one of ours.
    *font = new Font(static_cast<Device*>(device), qfont);
    return D3D_OK;
}
