/*
 * Registers dialog tables as resources and turns such a table into the same DialogDescription that
 * the binary template parser yields. Class and text fields may each hold a string or an integer
 * id, so they are sorted out before being read.
 */
#include "platform/dialogs/internal_dialog_template.h"
#include "platform/resource_registry.h"
#include "platform/win_dialog.h"

namespace tubrix_platform {

namespace {
NameOrOrdinal nameOrOrdinalOf(LPCSTR value)
{
    NameOrOrdinal field;
    if (!value)
        return field;
    // A pointer value below 0x10000 is an id, not an address: 0x81 becomes ordinal 129 and is
    // never read as text.
    if (IS_INTRESOURCE(value)) {
        field.byOrdinal = true;
        field.ordinal = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(value));
    } else {
        field.text = value;
    }
    return field;
}
}  // namespace

void registerDialogResource(HINSTANCE instance, LPCSTR nameOrOrdinal, const DialogResource& dialog)
{
    registerResource(instance, ResourceKind::Dialog, ResourceId::of(nameOrOrdinal), &dialog);
}

DialogDescription describeDialogResource(const DialogResource& resource)
{
    DialogDescription dialog;
    dialog.style = resource.style;
    dialog.exStyle = resource.exStyle;
    dialog.x = resource.x;
    dialog.y = resource.y;
    dialog.cx = resource.cx;
    dialog.cy = resource.cy;
    // A null or integer caption leaves the title empty.
    dialog.title = resource.caption && !IS_INTRESOURCE(resource.caption) ? resource.caption : "";
    // Without DS_SETFONT the table's point size and face are ignored.
    dialog.hasFont = (resource.style & DS_SETFONT) != 0;
    if (dialog.hasFont) {
        dialog.pointSize = resource.pointSize;
        dialog.faceName = resource.faceName && !IS_INTRESOURCE(resource.faceName) ? resource.faceName : "";
    }
    for (const DialogItemResource& source : resource.items) {
        DialogItemDescription item;
        item.style = source.style;
        item.exStyle = source.exStyle;
        item.x = source.x;
        item.y = source.y;
        item.cx = source.cx;
        item.cy = source.cy;
        // An id of -1 becomes 65535.
        item.id = static_cast<WORD>(source.id);  // 16-bit ids, as in a DLGTEMPLATE
        item.windowClass = nameOrOrdinalOf(source.windowClass);
        item.title = nameOrOrdinalOf(source.text);
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

}  // namespace tubrix_platform
