// Records of an in-memory DXF drawing: table records, the entity header and
// one payload per entity kind. Every field starts at zero, as in a freshly
// cleared record. Names and texts are held as UTF-8 strings; the writer turns
// them into the file's single-byte encoding.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// Entity kinds.
inline constexpr std::uint16_t DXF_LINE = 1;
inline constexpr std::uint16_t DXF_POINT = 2;
inline constexpr std::uint16_t DXF_CIRCLE = 3;
inline constexpr std::uint16_t DXF_ELLIPSE = 5;
inline constexpr std::uint16_t DXF_TEXT = 7;
inline constexpr std::uint16_t DXF_ARC = 8;
inline constexpr std::uint16_t DXF_SOLID = 11;
inline constexpr std::uint16_t DXF_INSERT = 14;
inline constexpr std::uint16_t DXF_POLYLINE = 19;
inline constexpr std::uint16_t DXF_DIMENSION = 23;

// Table kinds (also the bits of the writer's table state).
inline constexpr int DXF_TABLE_DIMSTYLE = 4;
inline constexpr int DXF_TABLE_LAYER = 8;
inline constexpr int DXF_TABLE_LTYPE = 16;
inline constexpr int DXF_TABLE_STYLE = 32;

// Seek flags of tables, blocks and entity stores.
inline constexpr int DXF_SEEK_FIRST = 1;
inline constexpr int DXF_SEEK_LAST = 2;
inline constexpr int DXF_SEEK_NEXT = 4;
inline constexpr int DXF_SEEK_PREV = 8;
inline constexpr int DXF_SEEK_BYNAME = 0x200;
inline constexpr int DXF_SEEK_BYHANDLE = 0x400;

// Colour numbers with a meaning of their own.
inline constexpr std::int16_t DXF_COLOR_BYBLOCK = 0;
inline constexpr std::int16_t DXF_COLOR_BYLAYER = 256;

// Field sizes of the drawing's records, counted without a terminating zero.
inline constexpr std::size_t DXF_NAME_MAX = 511;
inline constexpr std::size_t DXF_ARROW_NAME_MAX = 15;
inline constexpr std::size_t DXF_DESCRIPTION_MAX = 512;
inline constexpr std::size_t DXF_FONT_FILE_MAX = 513;
inline constexpr std::size_t DXF_TEXT_MAX = 2047;
inline constexpr std::size_t DXF_DIMENSION_TEXT_MAX = 1023;
inline constexpr std::size_t DXF_DASH_MAX = 30;

struct DxfLayer {
    std::uint32_t handle = 0;
    std::string name;
    std::uint8_t flags = 0;     // group 70
    std::int16_t color = 0;     // group 62; negative: the layer is off
    std::uint32_t lineType = 0; // handle of a DxfLineType
};

struct DxfLineType {
    std::uint32_t handle = 0;
    std::string name;
    std::uint8_t flags = 0;      // group 70
    std::string description;     // group 3
    std::uint16_t dashCount = 0; // group 73
    std::array<double, DXF_DASH_MAX> dashes{}; // group 49, one per element
    double patternLength = 0;    // group 40
};

struct DxfTextStyle {
    std::uint32_t handle = 0;
    std::string name;
    std::uint8_t flags = 0;           // group 70
    std::uint8_t generationFlags = 0; // group 71
    std::string fontFile;             // group 3
    double obliqueAngle = 0;          // group 50
    double height = 0;                // group 40, fixed height (0: none)
    double widthFactor = 0;           // group 41
    double lastHeight = 0;            // group 42
};

struct DxfDimStyle {
    std::uint32_t handle = 0;
    std::string name;
    std::uint8_t flags = 0;
    double dimasz = 0;       // arrow size
    std::string dimblk1;     // arrow kind at the first end ("ClosedFilled", "Oblique")
    std::string dimblk2;     // arrow kind at the second end
    std::int16_t dimclrd = 0; // colour of the dimension line and arrows
    std::int16_t dimclre = 0; // colour of the extension lines
    std::int16_t dimclrt = 0; // colour of the text
    double dimdle = 0;       // dimension line extension (not drawn)
    double dimexe = 0;       // extension line beyond the dimension line
    double dimexo = 0;       // gap between measured point and extension line
    double dimgap = 0;       // gap around the text
    double dimtxt = 0;       // text height
    std::uint8_t dimtad = 0; // 0 text in the broken line, 1 text above it
    std::uint32_t dimtxsty = 0; // handle of a DxfTextStyle
};

// One record of any table; the alternative held says which table it belongs to.
using DxfTableRecord = std::variant<DxfDimStyle, DxfLayer, DxfLineType, DxfTextStyle>;

struct DxfBlock {
    std::uint32_t handle = 0;
    std::string name;
    std::uint8_t flags = 0; // 1: anonymous
    double baseX = 0, baseY = 0, baseZ = 0;
    std::uint32_t layer = 0; // handle of a DxfLayer
};

// The properties every entity has. prevOffset and nextOffset are positions of
// records in their store, kept by the store.
struct EntityHeader {
    std::uint16_t kind = 0;
    std::uint32_t handle = 0;
    std::uint32_t layer = 0;    // handle of a DxfLayer
    std::uint32_t lineType = 0; // handle of a DxfLineType, 0 = BYLAYER
    std::uint32_t erased = 0;
    std::int16_t color = 0;     // 0 BYBLOCK, 1..255, 256 BYLAYER
    double thickness = 0;       // group 39
    double lineTypeScale = 0;   // group 48
    std::array<double, 3> extrusion{};
    std::uint32_t prevOffset = 0;
    std::uint32_t nextOffset = 0;
};

struct DxfPoint3 {
    double x = 0, y = 0, z = 0;
};

struct DxfLine {
    double x1 = 0, y1 = 0, z1 = 0;
    double x2 = 0, y2 = 0, z2 = 0;
};

struct DxfPoint {
    double x = 0, y = 0, z = 0;
};

struct DxfCircle {
    double x = 0, y = 0, z = 0;
    double radius = 0;
};

struct DxfEllipse {
    double x = 0, y = 0, z = 0;
    double majorX = 0, majorY = 0, majorZ = 0; // end of the major axis, relative to the center
    double ratio = 0;
    double startParam = 0, endParam = 0;
};

struct DxfText {
    double x = 0, y = 0, z = 0;
    double height = 0;
    double rotation = 0;    // degrees
    double widthFactor = 0; // 0: not given
    std::uint16_t justification = 0; // low byte group 72, high byte group 73
    double alignX = 0, alignY = 0, alignZ = 0;
    std::uint32_t style = 0; // handle of a DxfTextStyle, 0 = none
    std::string text;
};

struct DxfArc {
    double x = 0, y = 0, z = 0;
    double radius = 0;
    double startAngle = 0, endAngle = 0; // degrees
};

struct DxfSolid {
    std::array<DxfPoint3, 4> corners{};
};

struct DxfInsert {
    double x = 0, y = 0, z = 0;
    double xScale = 0, yScale = 0, zScale = 0;
    double rotation = 0;     // degrees
    std::uint32_t block = 0; // handle of a DxfBlock
};

struct DxfVertex {
    double x = 0, y = 0, z = 0;
    double bulge = 0;
};

// The vertices are the entity's own copy.
struct DxfPolyline {
    std::vector<DxfVertex> vertices;
    std::uint16_t flags = 0; // group 70; bit 0 closed
};

struct DxfDimension {
    double x1 = 0, y1 = 0, z1 = 0; // first measured point
    double x2 = 0, y2 = 0, z2 = 0; // second measured point
    double angle = 0;              // rotation of the dimension line, degrees
    double dimLineX = 0, dimLineY = 0, dimLineZ = 0; // a point on the dimension line
    std::uint32_t block = 0;       // its anonymous block, 0 = none yet
    std::uint32_t dimStyle = 0;    // handle of a DxfDimStyle
    std::string text;
};

using DxfPayload = std::variant<std::monostate, DxfLine, DxfPoint, DxfCircle, DxfEllipse, DxfText,
                                DxfArc, DxfSolid, DxfInsert, DxfPolyline, DxfDimension>;

// The entity kind whose payload the variant holds, 0 for none.
std::uint16_t dxf_payload_kind(const DxfPayload& payload);
