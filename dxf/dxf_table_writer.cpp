// Table records and blocks of a DXF file.
#include "dxf/dxf_record_writer.h"

#include <algorithm>
#include <new>

// Writes nothing and returns 0 unless the handle is inside the line type table. After that, &=
// still runs each later write when an earlier one has failed, so the result tells whether all of
// them succeeded, not where the output stopped.
int dxffile_writeltype(DxfFileHandle* file, const DxfLineType& lineType)
{
    if (!file || file->table != DXF_TABLE_LTYPE)
        return 0;
    // A loaded line type may claim more elements than the record holds.
    const int dashes = std::min<int>(lineType.dashCount, static_cast<int>(DXF_DASH_MAX));
    int ok = dxffile_writestring(file, 0, "LTYPE");
    ok &= dxffile_writestring(file, 2, lineType.name);
    ok &= dxffile_writeint(file, 70, lineType.flags);
    ok &= dxffile_writestring(file, 3, lineType.description);
    ok &= dxffile_writeint(file, 72, 65);
    // The clamped count also bounds the loop below, so group 73 agrees with the number of 49
    // groups that follow, even for a line type claiming three elements more than DXF_DASH_MAX.
    ok &= dxffile_writeint(file, 73, dashes);
    ok &= dxffile_writereal(file, 40, lineType.patternLength);
    for (int i = 0; i < dashes; ++i)
        ok &= dxffile_writereal(file, 49, lineType.dashes[static_cast<std::size_t>(i)]);
    return ok;
}

int dxffile_writelayer(DxfFileHandle* file, const DxfLayer& layer, const char* lineTypeName)
{
    if (!file || file->table != DXF_TABLE_LAYER)
        return 0;
    int ok = dxffile_writestring(file, 0, "LAYER");
    ok &= dxffile_writestring(file, 2, layer.name);
    ok &= dxffile_writeint(file, 70, 0); // whatever flags the record holds
    ok &= dxffile_writeint(file, 62, layer.color);
    // A null name still yields a group 6, so the layer record never lacks its line type.
    ok &= dxffile_writestring(file, 6, lineTypeName ? lineTypeName : "CONTINUOUS");
    return ok;
}

int dxffile_writestyle(DxfFileHandle* file, const DxfTextStyle& style)
{
    if (!file || file->table != DXF_TABLE_STYLE)
        return 0;
    int ok = dxffile_writestring(file, 0, "STYLE");
    ok &= dxffile_writestring(file, 2, style.name);
    ok &= dxffile_writestring(file, 3, style.fontFile);
    ok &= dxffile_writeint(file, 70, style.flags);
    ok &= dxffile_writeint(file, 71, style.generationFlags);
    ok &= dxffile_writereal(file, 40, style.height);
    ok &= dxffile_writereal(file, 41, style.widthFactor);
    ok &= dxffile_writereal(file, 42, style.lastHeight);
    ok &= dxffile_writereal(file, 50, style.obliqueAngle);
    return ok;
}

// Unlike the other table functions this one writes nothing: it checks the table, then queues the
// style with its text style name in file->dimStyles. A null name is queued as an empty one.
int dxffile_cachedimstyle(DxfFileHandle* file, const DxfDimStyle& style, const char* textStyleName)
{
    if (!file || file->table != DXF_TABLE_DIMSTYLE)
        return 0;
    try {
        file->dimStyles.push_back({style, textStyleName ? textStyleName : ""});
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes the same 0 as a wrong table, so callers have one failure
        // result to test.
        return 0;
    }
    return 1;
}

int dxffile_writeblock(DxfFileHandle* file, const char* name, const char* layerName, double baseX,
                       double baseY, int flags)
{
    if (!file || !name || file->section != DXF_SECTION_BLOCKS)
        return 0;
    // The sum of both section values marks an open block. The check above wants exactly
    // DXF_SECTION_BLOCKS, so a second block cannot start before dxffile_writeendblock. It is set
    // ahead of the writes and stays set if one of them fails.
    file->section = DXF_SECTION_BLOCKS + DXF_SECTION_ENTITIES;
    int ok = dxffile_writestring(file, 0, "BLOCK");
    ok &= dxffile_writestring(file, 8, layerName ? layerName : "0");
    ok &= dxffile_writestring(file, 2, name);
    ok &= dxffile_writeint(file, 70, flags);
    ok &= dxffile_writereal(file, 10, baseX);
    ok &= dxffile_writereal(file, 20, baseY);
    ok &= dxffile_writestring(file, 3, name);
    return ok;
}

int dxffile_writeendblock(DxfFileHandle* file)
{
    if (!file || file->section != DXF_SECTION_BLOCKS + DXF_SECTION_ENTITIES)
        return 0;
    // Back to the plain section before writing, so the next block can open even when the ENDBLK
    // write fails. A second call in a row finds no open block and returns 0.
    file->section = DXF_SECTION_BLOCKS;
    return dxffile_writestring(file, 0, "ENDBLK");
}
