// The run-time dialog template writer over the host's template pieces.
#include "modules/kit/module_kit_template.h"

#include <cstdint>

#include "app/host/dlgtemplate.h"

namespace {

// The 16-bit field of a coordinate: its low 16 bits, as the platform reads them.
short field(int value)
{
    return static_cast<short>(static_cast<std::uint16_t>(value));
}

// Offset of the item count in a DLGTEMPLATE: after style and extended style.
constexpr int ITEM_COUNT_OFFSET = 8;

}  // namespace

void KitTemplateWriter::header(const char* title, DWORD style, int x, int y, int cx, int cy, const char* font,
                               WORD pointSize)
{
    size_ += dlgtemplate_header(at(), title, style, field(x), field(y), field(cx), field(cy), nullptr, nullptr, font,
                                pointSize);
}

void KitTemplateWriter::item(const char* text, DWORD style, int x, int y, int cx, int cy, int id,
                             const char* windowClass)
{
    size_ += dlgtemplate_item(at(), text, style, field(x), field(y), field(cx), field(cy),
                              static_cast<WORD>(id), windowClass, nullptr, 0);
    ++items_;
}

int KitTemplateWriter::finish()
{
    if (base_) {
        base_[ITEM_COUNT_OFFSET] = static_cast<unsigned char>(items_ & 0xFF);  // little-endian like every field
        base_[ITEM_COUNT_OFFSET + 1] = static_cast<unsigned char>((items_ >> 8) & 0xFF);
    }
    return size_;
}
