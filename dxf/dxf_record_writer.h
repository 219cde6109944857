// Writers of the table records, blocks and entities of a DXF file. Each
// answers 1 when all its lines were written and 0 otherwise; one offered
// outside its section or table writes nothing.
#pragma once

#include "dxf/drawing_store.h"
#include "dxf/dxf_file.h"

// Table records, only while their table is open.
int dxffile_writeltype(DxfFileHandle* file, const DxfLineType& lineType);
int dxffile_writelayer(DxfFileHandle* file, const DxfLayer& layer, const char* lineTypeName);
int dxffile_writestyle(DxfFileHandle* file, const DxfTextStyle& style);
// Keeps a copy of the style for the DIMENSION entities; writes nothing.
int dxffile_cachedimstyle(DxfFileHandle* file, const DxfDimStyle& style, const char* textStyleName);

// BLOCK only inside BLOCKS with no block open; ENDBLK only with one open.
int dxffile_writeblock(DxfFileHandle* file, const char* name, const char* layerName, double baseX,
                       double baseY, int flags);
int dxffile_writeendblock(DxfFileHandle* file);

// Entities, only in ENTITIES or inside a block, with the file's current
// layer, line type and colour.
int dxffile_writeline(DxfFileHandle* file, const DxfLine& line);
int dxffile_writepoint(DxfFileHandle* file, const DxfPoint& point, double thickness);
int dxffile_writecircle(DxfFileHandle* file, const DxfCircle& circle);
int dxffile_writearc(DxfFileHandle* file, const DxfArc& arc, double thickness);
int dxffile_writesolid(DxfFileHandle* file, const DxfSolid& solid);
// A null or empty style name leaves out the style line.
int dxffile_writetext(DxfFileHandle* file, const DxfText& text, const char* styleName);
int dxffile_writeinsert(DxfFileHandle* file, const DxfInsert& insert, const char* blockName);
int dxffile_writepolyline(DxfFileHandle* file, const DxfPolyline& polyline);
int dxffile_writeellipse(DxfFileHandle* file, const DxfEllipse& ellipse);
// A DIMENSION is written as its parts; no DIMENSION record is written.
int dxffile_writedimension(Drawing& drawing, DxfFileHandle* file, const EntityHeader& header,
                           const DxfDimension& dimension);

// Takes the layer, line type and colour from the header and writes the entity
// by its kind. An ELLIPSE, or any other kind, writes nothing.
int dxffile_writeentity(Drawing& drawing, DxfFileHandle* file, const EntityHeader& header,
                        const DxfPayload& payload);
