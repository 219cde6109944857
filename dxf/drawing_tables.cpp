// Creating and destroying a drawing, and its four tables.
#include "dxf/drawing_store.h"

#include <algorithm>
#include <new>

// Makes and frees drawings, keeps their header text and variables, and runs the layer, line type,
// text style and dimension style tables with one set of generic code. The public functions choose
// a table by kind through withTable, which hands the typed table to a lambda. Records refer to
// each other by handle, so a line type must be added before the layers that use it, and a text
// style before its dimension styles. Each table has a single cursor, shared by all callers that
// step through it.
DrawingHandle drawing_create()
{
    auto* drawing = new (std::nothrow) Drawing;
    if (drawing)
        drawing->view.drawable = 1;
    return drawing;
}

int drawing_destroy(DrawingHandle drawing)
{
    if (!drawing)
        return 0;
    drawing->view.drawable = 0;
    delete drawing; // the stores own their records and vertex arrays
    return 1;
}

void drawing_setheader(DrawingHandle drawing, const char* text)
{
    if (!drawing)
        return;
    if (text)
        drawing->headerText = text;
    else
        drawing->headerText.reset();
}

int drawing_setheadervariable(DrawingHandle drawing, const char* name, std::int16_t value)
{
    if (!drawing || !name || name[0] != '$')
        return 0;
    for (auto& [known, stored] : drawing->headerVariables) {
        if (known == name) {
            stored = value;
            return 1;
        }
    }
    drawing->headerVariables.emplace_back(name, value);
    return 1;
}

namespace {

// Calls fn with the table of the kind; answers 0 for a kind that is no table.
template <typename Fn>
int withTable(Drawing& drawing, int kind, Fn&& fn)
{
    // A generic lambda passed here is compiled for all four record types, so its body must be
    // valid for each of them, with if constexpr where they differ.
    switch (kind) {
    case DXF_TABLE_DIMSTYLE: return fn(drawing.dimStyles);
    case DXF_TABLE_LAYER: return fn(drawing.layers);
    case DXF_TABLE_LTYPE: return fn(drawing.lineTypes);
    case DXF_TABLE_STYLE: return fn(drawing.textStyles);
    default: return 0;
    }
}

const std::string& recordName(const DxfTableRecord& record)
{
    // The explicit return type keeps the result a reference into the record; a deduced one would
    // be a copy, and the caller would get a dangling reference.
    return std::visit([](const auto& r) -> const std::string& { return r.name; }, record);
}

std::uint32_t recordHandle(const DxfTableRecord& record)
{
    return std::visit([](const auto& r) { return r.handle; }, record);
}

template <typename Record>
bool hasHandle(const DxfTable<Record>& table, std::uint32_t handle)
{
    // Handle 0 stands for no reference, so it never counts as present.
    return handle != 0 && std::any_of(table.records.begin(), table.records.end(),
                                      [&](const Record& r) { return r.handle == handle; });
}

template <typename Record>
bool hasName(const DxfTable<Record>& table, const std::string& name)
{
    return std::any_of(table.records.begin(), table.records.end(),
                       [&](const Record& r) { return r.name == name; });
}

// Texts that do not fit their fields are refused rather than cut, so a
// record is stored exactly as given or not at all.
bool fitsFields(const DxfTableRecord& record)
{
    if (recordName(record).size() > DXF_NAME_MAX)
        return false;
    if (const auto* lt = std::get_if<DxfLineType>(&record))
        return lt->description.size() <= DXF_DESCRIPTION_MAX && lt->dashCount <= DXF_DASH_MAX;
    if (const auto* st = std::get_if<DxfTextStyle>(&record))
        return st->fontFile.size() <= DXF_FONT_FILE_MAX;
    if (const auto* ds = std::get_if<DxfDimStyle>(&record))
        return ds->dimblk1.size() <= DXF_ARROW_NAME_MAX && ds->dimblk2.size() <= DXF_ARROW_NAME_MAX;
    return true;
}

int kindOf(const DxfTableRecord& record)
{
    // Indexed by the alternative the variant holds, so the order here must follow the order of the
    // types in DxfTableRecord.
    static constexpr int kinds[] = {DXF_TABLE_DIMSTYLE, DXF_TABLE_LAYER, DXF_TABLE_LTYPE,
                                    DXF_TABLE_STYLE};
    return kinds[record.index()];
}

// Moves the cursor as the flags say; false when it cannot move.
bool moveCursor(std::uint32_t& cursor, std::size_t count, int flags)
{
    if (flags & DXF_SEEK_FIRST) {
        if (count == 0)
            return false;
        cursor = 0;
    } else if (flags & DXF_SEEK_LAST) {
        if (count == 0)
            return false;
        cursor = static_cast<std::uint32_t>(count - 1);
    } else if (flags & DXF_SEEK_PREV) {
        if (cursor == 0 || count == 0)
            return false;
        // Removing records does not touch the cursor, so it may lie past the end: with cursor 5
        // and 3 records left it is first cut to 3, then steps to index 2.
        cursor = std::min<std::uint32_t>(cursor, static_cast<std::uint32_t>(count)) - 1;
    } else {
        // The cursor of a new table already stands at 0, so a step forward goes to index 1; a walk
        // over the whole table has to begin with DXF_SEEK_FIRST.
        if (count == 0 || cursor + 1 >= count)
            return false;
        ++cursor;
    }
    return true;
}

template <typename Record>
int searchTable(const DxfTable<Record>& table, int flags, const std::string& name,
                std::uint32_t handle, DxfTableRecord& out)
{
    const Record* found = nullptr;
    for (const auto& r : table.records) {
        // With both flags set, a record matches on either key, not only on both.
        if (((flags & DXF_SEEK_BYHANDLE) && r.handle == handle) ||
            ((flags & DXF_SEEK_BYNAME) && r.name == name))
            found = &r; // the last match wins
    }
    if (!found)
        return 0;
    out = *found;
    return static_cast<int>(found->handle);
}

constexpr int cursorFlags = DXF_SEEK_FIRST | DXF_SEEK_LAST | DXF_SEEK_PREV | DXF_SEEK_NEXT;

} // namespace

int drawing_seektable(Drawing& drawing, int kind, int flags, DxfTableRecord& record)
{
    // A cursor flag takes precedence over the search flags, and the name and handle in the record
    // are then ignored.
    if (flags & cursorFlags) {
        return withTable(drawing, kind, [&](auto& table) {
            if (!moveCursor(table.cursor, table.records.size(), flags))
                return 0;
            const auto& found = table.records[table.cursor];
            record = found;
            return static_cast<int>(found.handle);
        });
    }
    if (!(flags & (DXF_SEEK_BYNAME | DXF_SEEK_BYHANDLE)))
        return 0;
    // Copy the keys first: the record is overwritten by the answer.
    const std::string name = recordName(record);
    const std::uint32_t handle = recordHandle(record);
    auto search = [&](auto& table) { return searchTable(table, flags, name, handle, record); };
    if (kind != 0)
        return withTable(drawing, kind, search);
    // Kind 0 goes through the tables in this order and stops at the first hit, so a layer hides a
    // line type of the same name. The record then changes to the type that was found.
    for (int k : {DXF_TABLE_DIMSTYLE, DXF_TABLE_LAYER, DXF_TABLE_LTYPE, DXF_TABLE_STYLE}) {
        if (int found = withTable(drawing, k, search))
            return found;
    }
    return 0;
}

int drawing_findtable(DrawingHandle drawing, int kind, int flags, DxfTableRecord& record)
{
    return drawing ? drawing_seektable(*drawing, kind, flags, record) : 0;
}

int drawing_addtable(DrawingHandle drawing, int kind, const DxfTableRecord& record)
{
    // The kind has to agree with the type held before std::get is reached, which would throw on a
    // mismatch.
    if (!drawing || kindOf(record) != kind || !fitsFields(record))
        return 0;
    return withTable(*drawing, kind, [&](auto& table) {
        using Record = typename std::decay_t<decltype(table.records)>::value_type;
        const auto& typed = std::get<Record>(record);
        if (hasName(table, typed.name))
            return 0;
        if constexpr (std::is_same_v<Record, DxfDimStyle>) {
            // The limit and the reference are checked before anything is stored, so a refusal
            // leaves the table and the handle counter as they were.
            if (table.records.size() >= DXF_DIMSTYLE_MAX || !hasHandle(drawing->textStyles, typed.dimtxsty))
                return 0;
        } else if constexpr (std::is_same_v<Record, DxfLayer>) {
            if (table.records.size() >= DXF_LAYER_MAX || !hasHandle(drawing->lineTypes, typed.lineType))
                return 0;
        } else if constexpr (std::is_same_v<Record, DxfLineType>) {
            if (table.records.size() >= DXF_LTYPE_MAX)
                return 0;
        } else {
            if (table.records.size() >= DXF_STYLE_MAX)
                return 0;
        }
        try {
            table.records.push_back(typed);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        // Numbered only after the record is in, so a failed push_back uses up no handle. A handle
        // given by the caller is overwritten; with the counter at its initial 15, the first record
        // gets 16.
        table.records.back().handle = ++drawing->lastHandle;
        return static_cast<int>(drawing->lastHandle);
    });
}

int drawing_removetable(DrawingHandle drawing, int kind, std::uint32_t handle)
{
    if (!drawing || handle == 0)
        return 0;
    return withTable(*drawing, kind, [&](auto& table) {
        auto& records = table.records;
        auto it = std::find_if(records.begin(), records.end(),
                               [&](const auto& r) { return r.handle == handle; });
        if (it == records.end())
            return 0;
        // The counter is not lowered, so later additions do not take over the removed handle.
        records.erase(it);
        return 1;
    });
}
