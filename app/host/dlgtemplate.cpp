/*
 * Builds Win32 dialog templates in memory, piece by piece: a header, plain or extended, and the
 * items that follow it. Each builder sends its fields through a Writer and returns the piece's
 * size in bytes; with a null buffer it writes nothing and returns the same size, so a caller can
 * measure first and allocate then. Sizes are rounded up to 4, so in a buffer that starts on a
 * 4-byte boundary the next piece can go directly at the returned offset. Plain and extended pieces
 * have different layouts and cannot be mixed in one template.
 */
#include "app/host/dlgtemplate.h"

#include "platform/resource_registry.h"
#include "platform/win_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Programming errors of a caller: stop with the broken condition.
[[noreturn]] void fail(const char* condition, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file dlgtemplate, line %d\n", condition, line);
    std::abort();
}
// The do-while makes the check a single statement, so it can stand in an if without braces.
#define DLGTEMPLATE_CHECK(condition) \
    do {                             \
        if (!(condition))            \
            fail(#condition, __LINE__); \
    } while (0)

// UTF-8 to UTF-16 units. A byte that starts no valid sequence is taken as
// one character of its own value, so every input has one fixed result.
std::vector<uint16_t> utf16(const char* text)
{
    std::vector<uint16_t> units;
    const auto* s = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*s) {
        unsigned lead = *s;
        // The lead byte tells how many continuation bytes follow. 0xC0 and 0xC1 get none, since
        // they could only begin overlong forms.
        int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
        // These bytes fail the first test above but pass the one for 0xE0, which would give them
        // two.
        if (lead >= 0xF5)
            extra = 0;
        uint32_t code = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : lead & 0x1F;
        bool valid = extra > 0;
        // The text's closing 0 is no continuation byte, so a sequence cut short ends the loop
        // before anything past the text is read.
        for (int k = 1; valid && k <= extra; ++k) {
            if ((s[k] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (s[k] & 0x3F);
        }
        // Refuses overlong forms, surrogate codes and values beyond Unicode: E0 80 80 decodes to
        // 0, which is below 0x800.
        if (valid && ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
                      (extra == 3 && (code < 0x10000 || code > 0x10FFFF))))
            valid = false;
        // ASCII takes this path too, as it has no continuation bytes. One byte is consumed, so the
        // bytes after a broken lead are each looked at afresh.
        if (!valid) {
            units.push_back(static_cast<uint16_t>(lead));
            ++s;
            continue;
        }
        s += extra + 1;
        // Split into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(code));
        }
    }
    return units;
}

// Little-endian writes that move the position; nothing happens when measuring.
struct Writer {
    unsigned char* at;  // null: measuring

    // Counts nothing: the callers add up sizes themselves, which is why measuring and writing
    // agree.
    void bytes(const void* data, size_t n)
    {
        if (at) {
            std::memcpy(at, data, n);
            at += n;
        }
    }
    void u8(uint8_t v) { bytes(&v, 1); }
    void u16(uint16_t v)
    {
        unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
        bytes(b, 2);
    }
    void u32(uint32_t v)
    {
        u16(static_cast<uint16_t>(v & 0xFFFF));
        u16(static_cast<uint16_t>(v >> 16));
    }
    // A text with its 0 unit; the byte count.
    int text(const char* s)
    {
        std::vector<uint16_t> units = utf16(s);
        for (uint16_t u : units)
            u16(u);
        u16(0);
        // Two bytes for each unit and for the closing 0, so "OK" counts 6.
        return static_cast<int>(2 * (units.size() + 1));
    }
    // dlgtemplate_sz works with a Writer of its own, so the position goes out and comes back
    // through a local; when measuring it stays null.
    int field(const char* f, bool required)
    {
        unsigned char* position = at;
        int size = dlgtemplate_sz(&position, f, required);
        at = position;
        return size;
    }
};

// Gives 20 for 18 and leaves 20 as it is.
int roundUp4(int n)
{
    return (n + 3) & ~3;
}

// Zeros from the write position up to `total` bytes after `start`.
void pad(unsigned char* start, const Writer& w, int total)
{
    if (!start)
        return;
    std::ptrdiff_t used = w.at - start;
    // At most three bytes are missing, because total is the written size rounded up.
    if (used < total)
        std::memset(w.at, 0, static_cast<size_t>(total - used));
}

// Writes the part both item layouts share, in the order the format fixes: class, title, creation
// data. The result is not yet rounded.
int itemTail(Writer& w, const char* title, const char* windowClass, const void* createData,
             WORD createDataSize)
{
    int size = w.field(windowClass, true);
    size += w.field(title, false);
    if (createDataSize) {
        // The stored count includes its own two bytes, so 6 bytes of data are announced as 8. The
        // callers' check on createDataSize keeps the sum within 16 bits.
        w.u16(static_cast<uint16_t>(createDataSize + sizeof(uint16_t)));
        w.bytes(createData, createDataSize);
    } else {
        w.u16(0);
    }
    return size + 2 + createDataSize;
}

}  // namespace

// Writes one field that may be an ordinal, absent or a text. A null out, or a null *out, measures
// only.
int dlgtemplate_sz(unsigned char** out, const char* field, bool required)
{
    Writer w{out ? *out : nullptr};
    int size;
    // IS_INTRESOURCE holds for null as well, so null is kept out here and handled by the next two
    // cases.
    if (field && IS_INTRESOURCE(field)) {
        w.u16(0xFFFF);
        w.u16(static_cast<uint16_t>(reinterpret_cast<std::uintptr_t>(field)));
        size = 4;
    } else if (!field && required) {
        w.u16(0xFFFF);
        w.u16(0);
        size = 4;
    } else if (!field) {
        w.u16(0);
        size = 2;
    } else {
        size = w.text(field);
    }
    // Moves the caller past the field; a measuring caller's pointer stays null.
    if (out && *out)
        *out = w.at;
    return size;
}

int dlgtemplate_header(void* buffer, const char* title, DWORD style, short x, short y, short cx, short cy,
                       const char* menu, const char* windowClass, const char* font, WORD pointSize)
{
    if (!title)
        title = "";
    if ((style & DS_SETFONT) && !font)
        font = "MS Shell Dlg";
    // The DS_SETFONT bit tells the reader of the template that font data follow the title, so bit
    // and font must come together or a reader would misplace the items.
    DLGTEMPLATE_CHECK(!font == !(style & DS_SETFONT));
    // DS_SHELLFONT is two bits, DS_SETFONT and DS_FIXEDSYS. Either alone passes; both together are
    // refused here but accepted by dlgtemplate_headerex.
    DLGTEMPLATE_CHECK((style & DS_SHELLFONT) != DS_SHELLFONT);

    auto* start = static_cast<unsigned char*>(buffer);
    Writer w{start};
    w.u32(style);
    w.u32(0);
    // The item count, left at 0 because nothing here knows how many items will follow.
    w.u16(0);
    w.u16(static_cast<uint16_t>(x));
    w.u16(static_cast<uint16_t>(y));
    w.u16(static_cast<uint16_t>(cx));
    w.u16(static_cast<uint16_t>(cy));
    // Two 4-byte and five 2-byte values. With no menu, class or font and the title "A", 2, 2 and 4
    // bytes are added, and 26 is rounded to 28.
    int size = 18;
    size += w.field(menu, false);
    size += w.field(windowClass, false);
    size += w.text(title);
    if (font) {
        w.u16(pointSize);
        size += 2 + w.text(font);
    }
    size = roundUp4(size);
    pad(start, w, size);
    return size;
}

int dlgtemplate_headerex(void* buffer, const char* title, DWORD style, short x, short y, short cx, short cy,
                         const char* menu, const char* windowClass, const LOGFONTA* font)
{
    if (!title)
        title = "";
    // A copy, so that the face name can be ended by force without touching the caller's font.
    LOGFONTA face{};
    if (style & DS_SETFONT) {
        if (font) {
            face = *font;
        } else {
            face.lfHeight = 8;
            face.lfWeight = 400;
            std::strcpy(face.lfFaceName, "MS Shell Dlg");
            font = &face;
        }
        face.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    // A missing font has been filled in by now, so this stops a font given without DS_SETFONT.
    DLGTEMPLATE_CHECK(!font == !(style & DS_SETFONT));

    auto* start = static_cast<unsigned char*>(buffer);
    Writer w{start};
    // Version 1 and the 0xFFFF mark tell Windows that this is the extended layout; a plain
    // template has its style here.
    w.u16(1);
    w.u16(0xFFFF);
    w.u32(0);
    w.u32(0);
    w.u32(style);
    w.u16(0);
    w.u16(static_cast<uint16_t>(x));
    w.u16(static_cast<uint16_t>(y));
    w.u16(static_cast<uint16_t>(cx));
    w.u16(static_cast<uint16_t>(cy));
    int size = 26;
    size += w.field(menu, false);
    size += w.field(windowClass, false);
    size += w.text(title);
    if (style & DS_SETFONT) {
        // The height is stored unchanged as the point size, so it is meant in points, not as the
        // negative pixel height GDI also accepts.
        w.u16(static_cast<uint16_t>(face.lfHeight));
        w.u16(static_cast<uint16_t>(face.lfWeight));
        w.u8(face.lfItalic);
        w.u8(face.lfCharSet);
        size += 6 + w.text(face.lfFaceName);
    }
    size = roundUp4(size);
    pad(start, w, size);
    return size;
}

int dlgtemplate_item(void* buffer, const char* title, DWORD style, short x, short y, short cx, short cy,
                     WORD id, const char* windowClass, const void* createData, WORD createDataSize)
{
    // Data and size must be given together or both left out.
    DLGTEMPLATE_CHECK(!createData == !createDataSize);
    DLGTEMPLATE_CHECK(createDataSize <= 0xFFFFu - sizeof(uint16_t));
    auto* start = static_cast<unsigned char*>(buffer);
    Writer w{start};
    w.u32(style);
    w.u32(0);
    w.u16(static_cast<uint16_t>(x));
    w.u16(static_cast<uint16_t>(y));
    w.u16(static_cast<uint16_t>(cx));
    w.u16(static_cast<uint16_t>(cy));
    w.u16(id);
    // itemTail also does the writing, so it has to run before pad. A class ordinal (4), the title
    // "OK" (6) and no data (2) make 30, rounded to 32.
    int size = roundUp4(18 + itemTail(w, title, windowClass, createData, createDataSize));
    pad(start, w, size);
    return size;
}

int dlgtemplate_itemex(void* buffer, const char* title, DWORD style, short x, short y, short cx, short cy,
                       DWORD id, const char* windowClass, const void* createData, WORD createDataSize)
{
    DLGTEMPLATE_CHECK(!createData == !createDataSize);
    DLGTEMPLATE_CHECK(createDataSize <= 0xFFFFu - sizeof(uint16_t));
    auto* start = static_cast<unsigned char*>(buffer);
    Writer w{start};
    w.u32(0);
    w.u32(0);
    // Here the style comes third, after the help id and extended style, and the id below takes 4
    // bytes, which makes the fixed part 24 instead of 18.
    w.u32(style);
    w.u16(static_cast<uint16_t>(x));
    w.u16(static_cast<uint16_t>(y));
    w.u16(static_cast<uint16_t>(cx));
    w.u16(static_cast<uint16_t>(cy));
    w.u32(id);
    int size = roundUp4(24 + itemTail(w, title, windowClass, createData, createDataSize));
    pad(start, w, size);
    return size;
}
