// The state of one open DXF file, being written or read, and the layer of
// pair writers and section and table bookkeeping below the drawing writer. A
// record offered where it does not belong writes nothing. A failed write is
// remembered, so the file is never presented as complete after one. The
// reader's own operations are in dxf/dxf_read_file.h.
#pragma once

#include "dxf/dxf_records.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Section bits; while a block is open inside BLOCKS the open section is
// BLOCKS + ENTITIES.
inline constexpr int DXF_SECTION_HEADER = 1;
inline constexpr int DXF_SECTION_TABLES = 4;
inline constexpr int DXF_SECTION_BLOCKS = 8;
inline constexpr int DXF_SECTION_ENTITIES = 16;

struct CachedDimStyle {
    DxfDimStyle style;
    std::string textStyleName;
};

// A pair a reader searched for in vain from an offset to the end of the file.
struct DxfSearchMiss {
    int code = 0;
    std::string value;
    std::uint64_t from = 0;
};

struct DxfFileHandle {
    std::FILE* file = nullptr;
    std::string path;     // where the file appears once it is complete
    std::string tempPath; // where it is written until then
    // The names and colour written into the next entity records.
    std::string layerName = "0";
    std::string lineTypeName;
    std::string textStyleName;
    std::string dimStyleName = "ClosedFilled";
    std::int32_t color = DXF_COLOR_BYLAYER;
    int doneSections = 0;
    int section = 0;
    int doneTables = 0;
    int table = 0;
    int writing = 1;
    bool failed = false; // a write went wrong
    std::vector<CachedDimStyle> dimStyles; // for writing DIMENSION entities

    // Reading (writing 0): the bytes come from `file`, or from `memory` when
    // there is no file. Positions are offsets from the start.
    const unsigned char* memory = nullptr;
    std::uint64_t fileLength = 0;
    std::uint64_t readPos = 0;      // the next byte to read
    std::uint64_t mark = 0;         // a position the reader can go back to
    std::vector<unsigned char> buffer;
    std::uint64_t bufferStart = 0;  // the offset of the buffer's first byte
    std::size_t bufferCount = 0;    // valid bytes in the buffer
    int readSection = 0;            // the section being read
    int readTable = 0;              // the table being read, 0 after ENDTAB
    int inBlock = 0;                // 1 while the entities of a block are read
    std::vector<DxfSearchMiss> misses; // so that no search runs to the end twice
};

// Reals are written with six decimals in the C format, whatever the locale;
// a value that is not finite is written as 0.
std::string dxf_format_real(double value);

DxfFileHandle* dxffile_open(const char* path);
// Writes "0 EOF" and closes; refused (0, file left open) while a section is
// open. Answers 1 only when every line reached the file and it closed
// cleanly; otherwise the partial file is removed. A handle that reads is
// closed and released; 1 when its file closed cleanly.
int dxffile_close(DxfFileHandle* file);

int dxffile_beginsection(DxfFileHandle* file, int section);
int dxffile_endsection(DxfFileHandle* file);
int dxffile_begintable(DxfFileHandle* file, int kind);
int dxffile_endtable(DxfFileHandle* file);

int dxffile_writestring(DxfFileHandle* file, int code, std::string_view value);
int dxffile_writeint(DxfFileHandle* file, int code, int value);
int dxffile_writereal(DxfFileHandle* file, int code, double value);

// Current names: a null layer changes nothing; a null line type clears it.
int dxffile_setlayer(DxfFileHandle* file, const char* layer, const char* lineType);
int dxffile_settextstyle(DxfFileHandle* file, const char* name);
// Taken only when a cached dimension style has that name.
int dxffile_setdimstyle(DxfFileHandle* file, const char* name);
int dxffile_setcolor(DxfFileHandle* file, std::int32_t color);
