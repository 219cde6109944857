// One description of a dialog, whatever it was made from: a binary
// DLGTEMPLATE / DLGTEMPLATEEX in memory, or a dialog resource table. The
// dialog manager builds every dialog from this form.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tubrix_platform {

struct DialogResource;

// A field that holds either a 16-bit ordinal or a text (menu, class, title).
struct NameOrOrdinal {
    bool byOrdinal = false;  // the field held 0xFFFF and an ordinal (which may be 0)
    WORD ordinal = 0;
    std::string text;        // UTF-8; empty when absent or an ordinal

    bool empty() const { return !byOrdinal && text.empty(); }
};

struct DialogItemDescription {
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD id = 0;
    NameOrOrdinal windowClass;         // predefined ordinal 0x80..0x85, or a class name
    NameOrOrdinal title;               // text, or a resource ordinal (bitmap of a picture)
    std::vector<BYTE> creationData;
};

struct DialogDescription {
    bool extended = false;             // read from a DLGTEMPLATEEX
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::string title;
    bool hasFont = false;              // DS_SETFONT: the fields below count
    int pointSize = 0;
    int weight = 0;
    bool italic = false;
    BYTE charset = 0;
    std::string faceName;
    std::vector<DialogItemDescription> items;
};

// Reads a DLGTEMPLATE or DLGTEMPLATEEX of `size` bytes. Every field is
// checked against `size`; a truncated or malformed template yields nothing
// and nothing past `size` is ever read. Coordinates are read as unsigned
// 16-bit values, so dialogs up to 65535 dialog units tall keep their height.
std::optional<DialogDescription> parseDialogTemplate(const void* data, std::size_t size);

// The same description from a resource table.
DialogDescription describeDialogResource(const DialogResource& resource);

// Class name of a predefined class ordinal (0x80 "Button" ... 0x85
// "ComboBox"); empty for any other ordinal.
std::string predefinedClassName(WORD ordinal);

}  // namespace tubrix_platform
