// Entity records of a DXF file.
#include "dxf/dimension_block.h"
#include "dxf/dxf_record_writer.h"

namespace {

// While a block is open the section is 8 + 16 = 24, and 24 & 16 is not zero, so entities are taken
// inside a block as well as in ENTITIES. BLOCKS alone (8), the header, the tables and a null file
// are refused.
bool acceptsEntities(const DxfFileHandle* file)
{
    return file && (file->section & DXF_SECTION_ENTITIES);
}

// The lines every entity begins with.
int writeCommon(DxfFileHandle* file, const char* keyword)
{
    // The single & keeps trying the later pairs after a failure, and ok stays 1 only when each
    // write answered 1. The entity writers below gather their results the same way.
    int ok = dxffile_writestring(file, 0, keyword);
    ok &= dxffile_writestring(file, 8, file->layerName);
    if (file->color >= 1 && file->color <= 255) // BYBLOCK and BYLAYER are not written
        ok &= dxffile_writeint(file, 62, file->color);
    // Leaving out group 6 means "by layer" in DXF, so an empty name needs no pair of its own.
    if (!file->lineTypeName.empty())
        ok &= dxffile_writestring(file, 6, file->lineTypeName);
    return ok;
}

// The y group is ten above the x group: code 10 gives 10 and 20, code 11 gives 11 and 21.
int writeXY(DxfFileHandle* file, int code, double x, double y)
{
    int ok = dxffile_writereal(file, code, x);
    ok &= dxffile_writereal(file, code + 10, y);
    return ok;
}

// Searches from the front and answers the first match, or null, for which each caller has its own
// fallback. The pointer goes into the vector itself, so it holds only until records are added or
// removed.
template <typename Record>
const Record* findByHandle(const std::vector<Record>& records, std::uint32_t handle)
{
    for (const auto& r : records) {
        if (r.handle == handle)
            return &r;
    }
    return nullptr;
}

} // namespace

// The section check comes before the first pair, so a refused call leaves no half record behind.
// Layer, line type and colour come from the file's current values, which must be set beforehand,
// as dxffile_writeentity does.
int dxffile_writeline(DxfFileHandle* file, const DxfLine& line)
{
    if (!acceptsEntities(file))
        return 0;
    int ok = writeCommon(file, "LINE");
    ok &= writeXY(file, 10, line.x1, line.y1);
    ok &= writeXY(file, 11, line.x2, line.y2);
    return ok;
}

int dxffile_writepoint(DxfFileHandle* file, const DxfPoint& point, double thickness)
{
    if (!acceptsEntities(file))
        return 0;
    int ok = writeCommon(file, "POINT");
    ok &= writeXY(file, 10, point.x, point.y);
    if (thickness != 0)
        ok &= dxffile_writereal(file, 39, thickness);
    return ok;
}

int dxffile_writecircle(DxfFileHandle* file, const DxfCircle& circle)
{
    if (!acceptsEntities(file))
        return 0;
    int ok = writeCommon(file, "CIRCLE");
    ok &= writeXY(file, 10, circle.x, circle.y);
    ok &= dxffile_writereal(file, 40, circle.radius);
    return ok;
}

int dxffile_writearc(DxfFileHandle* file, const DxfArc& arc, double thickness)
{
    if (!acceptsEntities(file))
        return 0;
    int ok = writeCommon(file, "ARC");
    if (thickness > 0)
        ok &= dxffile_writereal(file, 39, thickness);
    ok &= writeXY(file, 10, arc.x, arc.y);
    ok &= dxffile_writereal(file, 40, arc.radius);
    ok &= dxffile_writereal(file, 50, arc.startAngle);
    ok &= dxffile_writereal(file, 51, arc.endAngle);
    return ok;
}

int dxffile_writesolid(DxfFileHandle* file, const DxfSolid& solid)
{
    if (!acceptsEntities(file))
        return 0;
    int ok = writeCommon(file, "SOLID");
    // Corner i takes groups 10 + i, 20 + i and 30 + i, so corner 2 goes out as 12, 22 and 32.
    for (int i = 0; i < 4; ++i) {
        const auto& corner = solid.corners[static_cast<std::size_t>(i)];
        ok &= writeXY(file, 10 + i, corner.x, corner.y);
        ok &= dxffile_writereal(file, 30 + i, 0.0);
    }
    return ok;
}

int dxffile_writetext(DxfFileHandle* file, const DxfText& text, const char* styleName)
{
    if (!acceptsEntities(file))
        return 0;
    int ok = writeCommon(file, "TEXT");
    if (styleName && *styleName)
        ok &= dxffile_writestring(file, 7, styleName);
    ok &= writeXY(file, 10, text.x, text.y);
    // Two bytes are packed in one value: 0x0201 is written as 72 = 1 and 73 = 2, and the reader
    // packs them back the same way. The alignment point in group 11 belongs to these two, so a
    // zero value leaves out all three.
    if (text.justification != 0) {
        ok &= dxffile_writeint(file, 72, text.justification & 0xFF);
        ok &= dxffile_writeint(file, 73, text.justification >> 8);
        ok &= writeXY(file, 11, text.alignX, text.alignY);
    }
    ok &= dxffile_writereal(file, 40, text.height);
    if (text.widthFactor != 0)
        ok &= dxffile_writereal(file, 41, text.widthFactor);
    ok &= dxffile_writereal(file, 50, text.rotation);
    ok &= dxffile_writestring(file, 1, text.text);
    return ok;
}

// Takes the block's name because a DXF file refers to blocks by name, not by the store's handle;
// dxffile_writeentity does the lookup. A null name is refused before anything is written.
int dxffile_writeinsert(DxfFileHandle* file, const DxfInsert& insert, const char* blockName)
{
    if (!acceptsEntities(file) || !blockName)
        return 0;
    int ok = writeCommon(file, "INSERT");
    ok &= dxffile_writestring(file, 2, blockName);
    ok &= writeXY(file, 10, insert.x, insert.y);
    ok &= dxffile_writereal(file, 41, insert.xScale);
    ok &= dxffile_writereal(file, 42, insert.yScale);
    ok &= dxffile_writereal(file, 50, insert.rotation);
    return ok;
}

int dxffile_writepolyline(DxfFileHandle* file, const DxfPolyline& polyline)
{
    if (!acceptsEntities(file))
        return 0;
    int ok = writeCommon(file, "POLYLINE");
    ok &= dxffile_writeint(file, 70, polyline.flags);
    // Group 66 announces that vertices follow. It goes through the string writer to keep its
    // leading space, which dxffile_writeint would not produce.
    ok &= dxffile_writestring(file, 66, " 1");
    ok &= dxffile_writestring(file, 10, "0.0");
    ok &= dxffile_writestring(file, 20, "0.0");
    for (const auto& vertex : polyline.vertices) {
        ok &= dxffile_writestring(file, 0, "VERTEX");
        ok &= dxffile_writestring(file, 8, file->layerName);
        ok &= writeXY(file, 10, vertex.x, vertex.y);
    }
    // Closes the vertex run, and is written even for an empty polyline because group 66 has
    // already announced a sequence.
    ok &= dxffile_writestring(file, 0, "SEQEND");
    ok &= dxffile_writestring(file, 8, "0");
    return ok;
}

int dxffile_writeellipse(DxfFileHandle* file, const DxfEllipse& ellipse)
{
    if (!acceptsEntities(file))
        return 0;
    int ok = writeCommon(file, "ELLIPSE");
    ok &= writeXY(file, 10, ellipse.x, ellipse.y);
    ok &= writeXY(file, 11, ellipse.majorX, ellipse.majorY);
    ok &= dxffile_writereal(file, 40, ellipse.ratio);
    ok &= dxffile_writereal(file, 41, ellipse.startParam);
    ok &= dxffile_writereal(file, 42, ellipse.endParam);
    return ok;
}

// Writes no DIMENSION record: the dimension is broken into points, lines, texts and solids, and
// each goes out as an entity of its own on the current layer.
int dxffile_writedimension(Drawing& drawing, DxfFileHandle* file, const EntityHeader& header,
                           const DxfDimension& dimension)
{
    if (!acceptsEntities(file))
        return 0;
    const auto& styles = drawing.dimStyles.records;
    const DxfDimStyle* style = findByHandle(styles, dimension.dimStyle);
    // An unknown style handle falls back to the first style in the table. With an empty table the
    // style name already current in the file is used.
    if (!style && !styles.empty())
        style = &styles.front();
    if (style) {
        dxffile_setdimstyle(file, style->name.c_str());
        if (const auto* textStyle = findByHandle(drawing.textStyles.records, style->dimtxsty))
            dxffile_settextstyle(file, textStyle->name.c_str());
    }
    // Looks up the name current in the file, not the style found above, because
    // dxffile_setdimstyle keeps the old name when the new one is not cached. Without a cached
    // style the parts cannot be built, so 0 is answered before anything is written.
    const CachedDimStyle* cached = nullptr;
    for (const auto& c : file->dimStyles) {
        if (c.style.name == file->dimStyleName)
            cached = &c;
    }
    if (!cached)
        return 0;
    int ok = 1;
    for (const auto& part : dimension_parts(dimension, header.color, cached->style)) {
        // Each part sets its own colour, and the last one stays in the file afterwards. That does
        // not leak into the next entity because dxffile_writeentity sets the colour afresh on
        // every call.
        file->color = part.color;
        if (const auto* point = std::get_if<DxfPoint>(&part.payload))
            ok &= dxffile_writepoint(file, *point, 0);
        else if (const auto* line = std::get_if<DxfLine>(&part.payload))
            ok &= dxffile_writeline(file, *line);
        else if (const auto* text = std::get_if<DxfText>(&part.payload))
            ok &= dxffile_writetext(file, *text, cached->textStyleName.c_str());
        else if (const auto* solid = std::get_if<DxfSolid>(&part.payload))
            ok &= dxffile_writesolid(file, *solid);
    }
    return ok;
}

// Turns the handles of the header and payload into names, puts them into the file as current
// values, then passes the payload to the writer of its kind. get_if answers null for every
// alternative but the one held, so at most one branch runs, and an empty payload falls through to
// 0.
int dxffile_writeentity(Drawing& drawing, DxfFileHandle* file, const EntityHeader& header,
                        const DxfPayload& payload)
{
    if (!file)
        return 0;
    // An entity on a layer that is not in the table keeps the names of the one before.
    if (const auto* layer = findByHandle(drawing.layers.records, header.layer)) {
        // A line type handle that is not found passes null, which clears the current name so that
        // the previous entity's line type is not carried over.
        const auto* lineType = findByHandle(drawing.lineTypes.records, header.lineType);
        dxffile_setlayer(file, layer->name.c_str(), lineType ? lineType->name.c_str() : nullptr);
    }
    file->color = header.color;

    if (const auto* line = std::get_if<DxfLine>(&payload))
        return dxffile_writeline(file, *line);
    if (const auto* point = std::get_if<DxfPoint>(&payload))
        return dxffile_writepoint(file, *point, header.thickness);
    if (const auto* circle = std::get_if<DxfCircle>(&payload))
        return dxffile_writecircle(file, *circle);
    if (const auto* arc = std::get_if<DxfArc>(&payload))
        return dxffile_writearc(file, *arc, header.thickness);
    if (const auto* solid = std::get_if<DxfSolid>(&payload))
        return dxffile_writesolid(file, *solid);
    if (const auto* text = std::get_if<DxfText>(&payload)) {
        const auto* style = findByHandle(drawing.textStyles.records, text->style);
        // Handle 0 or a handle no longer in the table falls back to the file's current text style,
        // and if that is empty, group 7 is left out.
        const std::string& name = style && text->style != 0 ? style->name : file->textStyleName;
        return dxffile_writetext(file, *text, name.c_str());
    }
    if (const auto* insert = std::get_if<DxfInsert>(&payload)) {
        const int index = drawing_blockindex(drawing, insert->block);
        // The index is tested before it is used below. Handle 0 stands for the ENTITIES section,
        // which cannot be inserted, so it is refused even if it has an index.
        if (index < 0 || insert->block == 0)
            return 0; // an INSERT of a block that does not exist is not written
        return dxffile_writeinsert(file, *insert,
                                   drawing.blocks[static_cast<std::size_t>(index)]->record.name.c_str());
    }
    if (const auto* polyline = std::get_if<DxfPolyline>(&payload))
        return dxffile_writepolyline(file, *polyline);
    if (const auto* dimension = std::get_if<DxfDimension>(&payload))
        return dxffile_writedimension(drawing, file, header, *dimension);
    return 0; // ELLIPSE is never written
}
