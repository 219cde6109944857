// Reads binary dialog templates. The reader never trusts a count or a
// terminator: each read checks the remaining bytes first, and any shortfall
// refuses the whole template.
#include "platform/dialogs/internal_dialog_template.h"
#include "platform/win_dialog.h"

#include <cstring>

namespace tubrix_platform {

namespace {

constexpr WORD kOrdinalMarker = 0xFFFF;
constexpr std::size_t kFixedHeader = 18;
constexpr std::size_t kFixedHeaderEx = 26;
constexpr std::size_t kFixedItem = 18;
constexpr std::size_t kFixedItemEx = 24;

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A bounded little-endian reader over the template's bytes. Once a read
// fails, every later read fails too, so the parse can check once per record.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    std::size_t offset() const { return offset_; }

    bool has(std::size_t count) const { return ok_ && count <= size_ - offset_; }

    WORD word()
    {
        if (!has(2))
            return fail<WORD>();
        WORD value = static_cast<WORD>(data_[offset_] | (data_[offset_ + 1] << 8));
        offset_ += 2;
        return value;
    }

    DWORD dword()
    {
        if (!has(4))
            return fail<DWORD>();
        WORD low = word();
        WORD high = word();
        return MAKELONG(low, high);
    }

    BYTE byte()
    {
        if (!has(1))
            return fail<BYTE>();
        return data_[offset_++];
    }

    // A 16-bit text ending in a 0 unit, as UTF-8. Surrogate pairs are
    // joined; a lone surrogate becomes U+FFFD.
    std::string text()
    {
        std::string out;
        for (;;) {
            WORD unit = word();
            if (!ok_ || unit == 0)
                return out;
            char32_t code = unit;
            if (unit >= 0xD800 && unit <= 0xDBFF && has(2)) {
                WORD next = static_cast<WORD>(data_[offset_] | (data_[offset_ + 1] << 8));
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    offset_ += 2;
                    code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00);
                } else {
                    code = 0xFFFD;
                }
            } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                code = 0xFFFD;
            }
            appendUtf8(out, code);
        }
    }

    // A menu, class or title field: 0 (none), 0xFFFF + ordinal, or a text.
    NameOrOrdinal nameOrOrdinal()
    {
        NameOrOrdinal field;
        if (!has(2)) {
            fail<int>();
            return field;
        }
        WORD first = static_cast<WORD>(data_[offset_] | (data_[offset_ + 1] << 8));
        if (first == kOrdinalMarker) {
            offset_ += 2;
            field.byOrdinal = true;
            field.ordinal = word();
        } else {
            field.text = text();
        }
        return field;
    }

    std::vector<BYTE> bytes(std::size_t count)
    {
        if (!has(count)) {
            fail<int>();
            return {};
        }
        std::vector<BYTE> out(data_ + offset_, data_ + offset_ + count);
        offset_ += count;
        return out;
    }

    // Moves to the next 4-byte boundary from the template's start. The
    // padding itself is not read, so a template may end unpadded after its
    // last field; what follows must still fit.
    void alignTo4()
    {
        std::size_t aligned = (offset_ + 3) & ~std::size_t(3);
        if (aligned > size_)
            fail<int>();
        else
            offset_ = aligned;
    }

private:
    template <typename T>
    T fail()
    {
        ok_ = false;
        return T{};
    }

    const BYTE* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

// Sizes are unsigned: a negative width or height has no meaning, and tall
// dynamic dialogs go past 32767 dialog units. Positions are unsigned as well,
// so the controls of such a dialog stay in their rows.
int coordinate(WORD value) { return static_cast<int>(value); }

bool readItem(TemplateReader& in, bool extended, DialogItemDescription& item)
{
    in.alignTo4();
    if (!in.has(extended ? kFixedItemEx : kFixedItem))
        return false;
    if (extended) {
        item.helpId = in.dword();
        item.exStyle = in.dword();
        item.style = in.dword();
    } else {
        item.style = in.dword();
        item.exStyle = in.dword();
    }
    item.x = coordinate(in.word());
    item.y = coordinate(in.word());
    item.cx = coordinate(in.word());
    item.cy = coordinate(in.word());
    item.id = extended ? in.dword() : in.word();
    item.windowClass = in.nameOrOrdinal();
    item.title = in.nameOrOrdinal();
    WORD dataCount = in.word();
    if (!in.ok())
        return false;
    if (dataCount == 1)  // the count includes itself: 1 cannot be
        return false;
    if (dataCount >= 2)
        item.creationData = in.bytes(dataCount - 2u);
    return in.ok();
}

}  // namespace

std::optional<DialogDescription> parseDialogTemplate(const void* data, std::size_t size)
{
    if (!data)
        return std::nullopt;
    TemplateReader in(static_cast<const BYTE*>(data), size);
    DialogDescription dialog;
    if (!in.has(kFixedHeader))
        return std::nullopt;

    WORD itemCount = 0;
    WORD firstWord = 0, secondWord = 0;
    {
        TemplateReader peek(static_cast<const BYTE*>(data), size);
        firstWord = peek.word();
        secondWord = peek.word();
    }
    dialog.extended = firstWord == 1 && secondWord == kOrdinalMarker;
    if (dialog.extended) {
        if (!in.has(kFixedHeaderEx))
            return std::nullopt;
        in.word();  // version
        in.word();  // signature
        dialog.helpId = in.dword();
        dialog.exStyle = in.dword();
        dialog.style = in.dword();
    } else {
        dialog.style = in.dword();
        dialog.exStyle = in.dword();
    }
    itemCount = in.word();
    dialog.x = coordinate(in.word());
    dialog.y = coordinate(in.word());
    dialog.cx = coordinate(in.word());
    dialog.cy = coordinate(in.word());
    dialog.menu = in.nameOrOrdinal();
    dialog.windowClass = in.nameOrOrdinal();
    NameOrOrdinal title = in.nameOrOrdinal();
    dialog.title = title.text;
    if (dialog.style & DS_SETFONT) {
        dialog.hasFont = true;
        dialog.pointSize = in.word();
        if (dialog.extended) {
            dialog.weight = in.word();
            dialog.italic = in.byte() != 0;
            dialog.charset = in.byte();
        }
        dialog.faceName = in.text();
    }
    if (!in.ok())
        return std::nullopt;

    // Items are read one by one, so a wild count cannot make us allocate
    // for items the bytes do not hold.
    for (WORD i = 0; i < itemCount; ++i) {
        DialogItemDescription item;
        if (!readItem(in, dialog.extended, item))
            return std::nullopt;
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

std::string predefinedClassName(WORD ordinal)
{
    switch (ordinal) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return {};
    }
}

}  // namespace tubrix_platform
