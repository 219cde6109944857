// Writing a dialog template at run time, for a module whose dialog has one
// block of controls per pipe or per joint: the header, then items in tab
// order, each at the running byte count; measuring when there is no buffer.
#pragma once

#include "platform/wintypes.h"

class KitTemplateWriter {
public:
    // A null buffer only measures.
    explicit KitTemplateWriter(void* buffer) : base_(static_cast<unsigned char*>(buffer)) {}

    // Coordinates are dialog units the template keeps as 16-bit fields, read
    // back unsigned: the caller keeps them within 0 .. 65535.
    void header(const char* title, DWORD style, int x, int y, int cx, int cy, const char* font, WORD pointSize);
    // windowClass: MAKEINTRESOURCE of a predefined ordinal, or a class name.
    void item(const char* text, DWORD style, int x, int y, int cx, int cy, int id, const char* windowClass);
    // Stores the item count in the header; the template's size in bytes.
    int finish();

    int items() const { return items_; }

private:
    unsigned char* at() const { return base_ ? base_ + size_ : nullptr; }

    unsigned char* base_;
    int size_ = 0;
    int items_ = 0;
};
