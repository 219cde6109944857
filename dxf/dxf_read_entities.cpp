// The reader's entities: the ten kinds the store holds, read group by group;
// every other entity is passed over with all its groups.
#include "dxf/dxf_reader.h"

#include "dxf/dxf_read_values.h"
#include "dxf/dxf_text.h"

#include <string_view>

namespace {

double real(const std::string& value) { return dxf_parse_real(value); }

// The groups every kind reads; an INSERT has no thickness or line-type scale.
bool readCommon(DxfReadEntity& entity, int code, const std::string& value, bool withThickness)
{
    // True means the group is used up. False passes it on to the kind's own reader, which is also
    // where 39 and 48 of an INSERT end up and are dropped. Names are stored as text in the entity;
    // no handle is looked up here.
    switch (code) {
    case 8: entity.layerName = dxf_read_text(value, DXF_NAME_MAX); return true;
    case 6: entity.lineTypeName = dxf_read_text(value, DXF_NAME_MAX); return true;
    case 62: entity.color = dxf_clamp_int<std::int16_t>(dxf_parse_int(value)); return true;
    case 39:
        if (withThickness)
            entity.thickness = real(value);
        return withThickness;
    case 48:
        if (withThickness)
            entity.lineTypeScale = real(value);
        return withThickness;
    default: return false;
    }
}

// Reads the groups of the entity's record into the payload through fill(code, value).
template <typename Fill>
void readEntityGroups(DxfFileHandle* file, DxfReadEntity& entity, bool withThickness, Fill&& fill)
{
    // The common groups are tried first, so fill never sees 8, 6 or 62. Groups may come in any
    // order, and when one is repeated the last value stands.
    dxffile_readrecord(file, [&](int code, const std::string& value) {
        if (!readCommon(entity, code, value, withThickness))
            fill(code, value);
    });
}

// A point's x, y and z from the groups base, base + 10 and base + 20.
bool readPoint(int code, int base, const std::string& value, double& x, double& y, double& z)
{
    // With base 11 the codes 11, 21 and 31 set x, y and z. Bases less than ten apart do not
    // collide, so one record can hold several points. Any other code answers false and changes
    // nothing, which lets callers chain the tests.
    if (code == base) x = real(value);
    else if (code == base + 10) y = real(value);
    else if (code == base + 20) z = real(value);
    else return false;
    return true;
}

void readPolyline(DxfFileHandle* file, DxfReadEntity& entity, DxfPolyline& polyline)
{
    // The POLYLINE's own groups have to be read before the loop below, which looks for a VERTEX as
    // the very next group.
    readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
        if (code == 70)
            polyline.flags = dxf_clamp_int<std::uint16_t>(dxf_parse_int(value));
    });
    // The vertices follow; the SEQEND that ends them is left for the next entity.
    while (dxffile_takegroup(file, 0, "VERTEX")) {
        DxfVertex vertex;
        // Here readPoint comes first, and only a group that is not part of the point is tested for
        // the bulge. Groups such as the vertex's own layer are ignored.
        dxffile_readrecord(file, [&](int code, const std::string& value) {
            if (!readPoint(code, 10, value, vertex.x, vertex.y, vertex.z) && code == 42)
                vertex.bulge = real(value);
        });
        polyline.vertices.push_back(vertex);
    }
}

// Reads the entity named `name`; false for a kind the store does not hold.
bool readKnown(DxfFileHandle* file, const std::string& name, DxfReadEntity& entity, DxfPayload& payload)
{
    // Each branch fills a local record that starts from its defaults, so a group absent from the
    // file keeps the default. Kind and payload are set only after the record is read, and an
    // unknown name leaves both untouched.
    if (name == "LINE") {
        DxfLine line;
        readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
            if (!readPoint(code, 10, value, line.x1, line.y1, line.z1))
                readPoint(code, 11, value, line.x2, line.y2, line.z2);
        });
        entity.kind = DXF_LINE;
        payload = line;
    } else if (name == "POINT") {
        DxfPoint point;
        readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
            readPoint(code, 10, value, point.x, point.y, point.z);
        });
        entity.kind = DXF_POINT;
        payload = point;
    } else if (name == "CIRCLE") {
        DxfCircle circle;
        readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
            if (!readPoint(code, 10, value, circle.x, circle.y, circle.z) && code == 40)
                circle.radius = real(value);
        });
        entity.kind = DXF_CIRCLE;
        payload = circle;
    } else if (name == "ELLIPSE") {
        DxfEllipse ellipse;
        // The second point is the end of the major axis. The groups 40 to 42 mean other things in
        // other kinds, which is why each kind has its own reader.
        readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
            if (readPoint(code, 10, value, ellipse.x, ellipse.y, ellipse.z) ||
                readPoint(code, 11, value, ellipse.majorX, ellipse.majorY, ellipse.majorZ))
                return;
            if (code == 40) ellipse.ratio = real(value);
            else if (code == 41) ellipse.startParam = real(value);
            else if (code == 42) ellipse.endParam = real(value);
        });
        entity.kind = DXF_ELLIPSE;
        payload = ellipse;
    } else if (name == "TEXT") {
        DxfText text;
        readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
            if (readPoint(code, 10, value, text.x, text.y, text.z) ||
                readPoint(code, 11, value, text.alignX, text.alignY, text.alignZ))
                return;
            switch (code) {
            case 1: text.text = dxf_read_text(value, DXF_TEXT_MAX); break;
            case 7: entity.styleName = dxf_read_text(value, DXF_NAME_MAX); break;
            case 40: text.height = real(value); break;
            case 41: text.widthFactor = real(value); break;
            case 50: text.rotation = real(value); break;
            case 72:
                // Replaces the low byte and keeps the high one, while group 73 does the reverse,
                // so their order in the file does not matter: 72 = 1 and 73 = 2 give 0x0201 either
                // way. Clamping to eight bits first keeps a large value from spilling into the
                // other byte.
                text.justification = static_cast<std::uint16_t>((text.justification & 0xFF00) |
                                                                dxf_clamp_int<std::uint8_t>(dxf_parse_int(value)));
                break;
            case 73:
                text.justification = static_cast<std::uint16_t>(
                    (text.justification & 0x00FF) | (dxf_clamp_int<std::uint8_t>(dxf_parse_int(value)) << 8));
                break;
            default: break;
            }
        });
        entity.kind = DXF_TEXT;
        payload = text;
    } else if (name == "ARC") {
        DxfArc arc;
        readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
            if (readPoint(code, 10, value, arc.x, arc.y, arc.z))
                return;
            if (code == 40) arc.radius = real(value);
            else if (code == 50) arc.startAngle = real(value);
            else if (code == 51) arc.endAngle = real(value);
        });
        entity.kind = DXF_ARC;
        payload = arc;
    } else if (name == "SOLID") {
        DxfSolid solid;
        readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
            // The code picks the corner: 32 fits only i = 2 and sets that corner's z. The return
            // leaves just the lambda, once a corner has taken the group.
            for (int i = 0; i < 4; ++i) {
                auto& corner = solid.corners[static_cast<std::size_t>(i)];
                if (readPoint(code, 10 + i, value, corner.x, corner.y, corner.z))
                    return;
            }
        });
        entity.kind = DXF_SOLID;
        payload = solid;
    } else if (name == "INSERT") {
        DxfInsert insert;
        insert.xScale = insert.yScale = insert.zScale = 1.0; // when the file gives none
        // Passing false keeps thickness and line type scale out of the entity. The block arrives
        // only as a name in entity.blockName; insert.block is not set here, so the name still has
        // to be turned into a handle.
        readEntityGroups(file, entity, false, [&](int code, const std::string& value) {
            if (readPoint(code, 10, value, insert.x, insert.y, insert.z))
                return;
            switch (code) {
            case 2: entity.blockName = dxf_read_text(value, DXF_NAME_MAX); break;
            case 41: insert.xScale = real(value); break;
            case 42: insert.yScale = real(value); break;
            case 43: insert.zScale = real(value); break;
            case 50: insert.rotation = real(value); break;
            default: break;
            }
        });
        entity.kind = DXF_INSERT;
        payload = insert;
    } else if (name == "POLYLINE") {
        DxfPolyline polyline;
        readPolyline(file, entity, polyline);
        entity.kind = DXF_POLYLINE;
        // Moving hands over the vertex list without copying it, and polyline is not used again.
        payload = std::move(polyline);
    } else if (name == "DIMENSION") {
        DxfDimension dimension;
        // Group 10 is a point on the dimension line, 13 and 14 are the two measured points. Block
        // and style are kept as names in the entity, like those of INSERT and TEXT.
        readEntityGroups(file, entity, true, [&](int code, const std::string& value) {
            if (readPoint(code, 10, value, dimension.dimLineX, dimension.dimLineY, dimension.dimLineZ) ||
                readPoint(code, 13, value, dimension.x1, dimension.y1, dimension.z1) ||
                readPoint(code, 14, value, dimension.x2, dimension.y2, dimension.z2))
                return;
            switch (code) {
            case 1: dimension.text = dxf_read_text(value, DXF_DIMENSION_TEXT_MAX); break;
            case 2: entity.blockName = dxf_read_text(value, DXF_NAME_MAX); break;
            case 3: entity.styleName = dxf_read_text(value, DXF_NAME_MAX); break;
            case 53: dimension.angle = real(value); break;
            default: break;
            }
        });
        entity.kind = DXF_DIMENSION;
        payload = dimension;
    } else {
        return false;
    }
    return true;
}

// After an entity (or at the ENDBLK or ENDSEC that ends a run of unknown
// ones): the end of the block, and the end of the section.
void readEnd(DxfFileHandle* file)
{
    // In a block, ENDBLK has to come first: if another group is next, the block goes on and ENDSEC
    // is not looked for.
    if (file->inBlock) {
        if (!dxffile_takegroup(file, 0, "ENDBLK"))
            return;
        file->inBlock = 0;
        // ENDBLK can carry groups of its own, such as a layer. They are passed over so that an
        // ENDSEC behind them is the next group.
        dxffile_readrecord(file, [](int, const std::string&) {});
    }
    // Clearing the section makes the next dxfread_entity answer 0 at once.
    if (dxffile_takegroup(file, 0, "ENDSEC"))
        file->readSection = 0;
}

} // namespace

// Answers 1 with the next entity of a known kind, or 0 when the block or section has no more. In a
// run of LINE, an unknown kind and CIRCLE, the second call skips the unknown one and delivers the
// circle.
int dxfread_entity(DxfFileHandle* file, DxfReadEntity& entity, DxfPayload& payload)
{
    if (!file)
        return 0;
    // Entities are read in two places only, the ENTITIES section and an open block; elsewhere the
    // call answers 0 and leaves the position and both outputs alone.
    const bool inEntities = file->readSection == DXF_SECTION_ENTITIES;
    const bool inBlock = file->readSection == DXF_SECTION_BLOCKS && file->inBlock;
    if (!inEntities && !inBlock)
        return 0;
    int code = 0;
    std::string name;
    // The mark allows a step back: an entity must begin with group 0, and any other group is put
    // back for whoever reads next.
    dxffile_mark(file);
    dxffile_getgroup(file, code, name);
    if (code != 0) {
        dxffile_restore(file);
        return 0;
    }
    // Both outputs are reset so that nothing from the previous entity shows through. They also
    // stay empty when only unknown kinds follow and 0 is answered.
    entity = DxfReadEntity{};
    payload = std::monostate{};
    while (!readKnown(file, name, entity, payload)) {
        // Another kind: its groups are passed over up to the next entity.
        dxffile_readrecord(file, [](int, const std::string&) {});
        // Ends the loop for a file cut off before its ENDBLK or ENDSEC, where no closing name
        // would ever turn up.
        const bool ended = dxffile_eof(file);
        dxffile_mark(file);
        dxffile_getgroup(file, code, name);
        if (ended || name == "ENDBLK" || name == "ENDSEC") {
            // The closing group was read only to look at its name. Going back lets readEnd take it
            // again and update the block and section state.
            dxffile_restore(file);
            readEnd(file);
            return 0;
        }
    }
    // Looks ahead right after the entity, so the call that delivers a block's last LINE also takes
    // the ENDBLK and the next call answers 0. After a POLYLINE the SEQEND is still in the way; the
    // next call skips it as an unknown kind, meets ENDBLK and answers 0.
    readEnd(file);
    return 1;
}
