// Reading a DXF file pair by pair: a read handle over a file or a byte
// buffer, one line or one group pair at a time through a 32 KB buffer, with
// a mark to go back to. Lines may end in CR LF, CR or LF. Reading at or
// beyond the end yields group code 0 with an empty value.
#pragma once

#include "dxf/dxf_file.h"

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t DXF_READ_BUFFER_SIZE = 32768;
// The characters kept of a group-code line and of a value line; the rest of
// a longer line is skipped.
inline constexpr std::size_t DXF_CODE_LINE_MAX = 31;
inline constexpr std::size_t DXF_VALUE_LINE_MAX = 2047;

// Opens the file for reading ("rb"); null when it cannot be opened.
DxfFileHandle* dxffile_openread(const char* path);
// Reads the bytes in memory, which must outlive the handle.
DxfFileHandle* dxffile_openmemory(const void* data, std::size_t size);

// 1 once the read position has reached the end.
int dxffile_eof(const DxfFileHandle* file);
// Reads one line into `line`, keeping at most maxChars characters; 0 (and an
// empty line) at the end.
int dxffile_getline(DxfFileHandle* file, std::string& line, std::size_t maxChars);
// Reads one pair; 0 with code 0 and an empty value at the end.
int dxffile_getgroup(DxfFileHandle* file, int& code, std::string& value);
// The mark becomes the read position; restoring goes back to it.
void dxffile_mark(DxfFileHandle* file);
void dxffile_restore(DxfFileHandle* file);
// Marks, then reads pairs until one has this code and value (1, positioned
// after it) or the file ends (0, back at the mark). A search that failed is
// not run again from a later position: the readers move from pair to pair.
int dxffile_findgroup(DxfFileHandle* file, int code, std::string_view value);

// Reads the pairs of one record up to the next group 0, which is left
// unread, handing each to onGroup(code, value).
template <typename OnGroup>
void dxffile_readrecord(DxfFileHandle* file, OnGroup&& onGroup)
{
    int code = 0;
    std::string value;
    for (;;) {
        dxffile_mark(file);
        dxffile_getgroup(file, code, value);
        if (code == 0) {
            dxffile_restore(file);
            return;
        }
        onGroup(code, value);
    }
}

// Reads the next pair when it is this one (1); otherwise leaves it unread (0).
int dxffile_takegroup(DxfFileHandle* file, int code, std::string_view value);
