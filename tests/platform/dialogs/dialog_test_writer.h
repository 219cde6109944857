// A small writer of binary dialog templates for the tests, written from the
// documented layout: little-endian fields, 16-bit texts, 0xFFFF + ordinal,
// each record padded to 4 bytes from the template's start.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace dialog_test {

// A variable field: absent, an ordinal, or a text.
struct Field {
    // Tells which of the other two members counts; the unused one keeps its empty value.
    enum class Kind { None, Ordinal, Text } kind = Kind::None;
    WORD ordinal = 0;
    std::string text;

    static Field none() { return {}; }
    // Callers wrap numbers in WORD(...). A bare 0 could equally be a null pointer for the text
    // overload, and the call would be ambiguous.
    static Field of(WORD ordinal) { return {Kind::Ordinal, ordinal, {}}; }
    // The pointer must not be null, since a std::string is built from it.
    static Field of(const char* text) { return {Kind::Text, 0, text}; }
};

// Calls must follow the layout: one header, then its items, then finish(). The plain and extended
// forms must not be mixed, and finish() has to be told which one was used.
class TemplateWriter {
public:
    const std::vector<BYTE>& bytes() const { return bytes_; }

    void word(WORD value)
    {
        bytes_.push_back(static_cast<BYTE>(value & 0xFF));
        bytes_.push_back(static_cast<BYTE>(value >> 8));
    }
    void dword(DWORD value)
    {
        // Low half first, so 0x80E80040 is stored as 40 00 E8 80.
        word(static_cast<WORD>(value & 0xFFFF));
        word(static_cast<WORD>(value >> 16));
    }
    void text(const std::string& value)
    {
        // The unsigned type keeps bytes above 0x7F from being sign-extended: 0xE9 becomes 0x00E9,
        // not 0xFFE9.
        for (unsigned char c : value)
            word(c);
        word(0);
    }
    void field(const Field& value)
    {
        // An absent field is a single zero word, the same bytes as an empty text. Ordinal 0x82 is
        // written as FF FF 82 00.
        switch (value.kind) {
        case Field::Kind::None: word(0); break;
        case Field::Kind::Ordinal: word(0xFFFF); word(value.ordinal); break;
        case Field::Kind::Text: text(value.text); break;
        }
    }
    void pad()
    {
        // The template begins at index 0, so the vector's size is also the offset to align: 30
        // bytes grow to 32.
        while (bytes_.size() % 4)
            bytes_.push_back(0);
    }

    // DLGTEMPLATE; the item count is filled in last, as the program does.
    void header(DWORD style, int x, int y, int cx, int cy, const char* title, const char* face = nullptr,
                WORD points = 0, Field menu = {}, Field windowClass = {})
    {
        dword(style);
        dword(0);
        // Holds the place of the item count, at offset 4 + 4 = 8, until finish() fills it in.
        word(0);
        for (int v : {x, y, cx, cy})
            word(static_cast<WORD>(v));
        field(menu);
        field(windowClass);
        text(title ? title : "");
        // The style is not adjusted here, so the caller has to set DS_SETFONT exactly when passing
        // a face.
        if (face) {
            word(points);
            text(face);
        }
        pad();
    }

    void headerEx(DWORD style, int x, int y, int cx, int cy, const char* title, const char* face = nullptr,
                  WORD points = 0, WORD weight = 400, BYTE italic = 0, BYTE charset = 0)
    {
        // Version 1 followed by 0xFFFF is what tells an extended template from a plain one, whose
        // first four bytes are its style.
        word(1);
        word(0xFFFF);
        dword(0);  // help id
        dword(0);  // extended style
        dword(style);
        // The item count's place, at offset 2 + 2 + 4 + 4 + 4 = 16.
        word(0);
        for (int v : {x, y, cx, cy})
            word(static_cast<WORD>(v));
        word(0);
        word(0);
        text(title ? title : "");
        if (face) {
            word(points);
            word(weight);
            bytes_.push_back(italic);
            bytes_.push_back(charset);
            text(face);
        }
        pad();
    }

    void item(DWORD style, int x, int y, int cx, int cy, WORD id, Field windowClass, Field title,
              std::vector<BYTE> creationData = {})
    {
        dword(style);
        dword(0);
        for (int v : {x, y, cx, cy})
            word(static_cast<WORD>(v));
        word(id);
        itemTail(windowClass, title, creationData);
        ++items_;
    }

    void itemEx(DWORD style, int x, int y, int cx, int cy, DWORD id, Field windowClass, Field title,
                std::vector<BYTE> creationData = {})
    {
        dword(0);  // help id
        dword(0);  // extended style
        dword(style);
        for (int v : {x, y, cx, cy})
            word(static_cast<WORD>(v));
        // The extended form has a 32-bit id, where item() writes only 16 bits.
        dword(id);
        itemTail(windowClass, title, creationData);
        ++items_;
    }

    // Stores the item count into the header (offset 8, or 16 in the EX form).
    std::vector<BYTE> finish(bool extended = false)
    {
        // A header must already have been written, as these bytes are overwritten in place without
        // a bounds check.
        std::size_t at = extended ? 16 : 8;
        bytes_[at] = static_cast<BYTE>(items_ & 0xFF);
        bytes_[at + 1] = static_cast<BYTE>(items_ >> 8);
        return bytes_;
    }

private:
    void itemTail(const Field& windowClass, const Field& title, const std::vector<BYTE>& creationData)
    {
        if (windowClass.kind == Field::Kind::None)
            field(Field::of(WORD(0)));  // the class is required
        else
            field(windowClass);
        field(title);
        // The count includes its own two bytes, so three data bytes give 5, while no data is
        // written as 0 and not 2.
        word(creationData.empty() ? 0 : static_cast<WORD>(creationData.size() + 2));
        bytes_.insert(bytes_.end(), creationData.begin(), creationData.end());
        pad();
    }

    std::vector<BYTE> bytes_;
    WORD items_ = 0;
};

}  // namespace dialog_test
