// The read handle of a DXF file: buffered bytes from a file or from memory,
// lines and group pairs, mark and restore.
#include "dxf/dxf_read_file.h"

#include "dxf/dxf_read_values.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

DxfFileHandle* newReadHandle()
{
    auto* handle = new (std::nothrow) DxfFileHandle;
    if (!handle)
        return nullptr;
    handle->writing = 0;
    try {
        handle->buffer.resize(DXF_READ_BUFFER_SIZE);
    } catch (const std::bad_alloc&) {
        delete handle;
        return nullptr;
    }
    return handle;
}

// Fills the buffer with the bytes from bufferStart on.
void fillBuffer(DxfFileHandle* file)
{
    file->bufferCount = 0;
    if (file->bufferStart >= file->fileLength)
        return;
    const auto wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(file->buffer.size(), file->fileLength - file->bufferStart));
    if (file->file) {
        if (std::fseek(file->file, static_cast<long>(file->bufferStart), SEEK_SET) != 0)
            return;
        file->bufferCount = std::fread(file->buffer.data(), 1, wanted, file->file);
    } else {
        std::memcpy(file->buffer.data(), file->memory + file->bufferStart, wanted);
        file->bufferCount = wanted;
    }
}

// The byte at the read position, or -1 at the end. A position outside the
// buffer refills it from there.
int peek(DxfFileHandle* file)
{
    if (file->readPos >= file->fileLength)
        return -1;
    if (file->readPos < file->bufferStart || file->readPos >= file->bufferStart + file->bufferCount) {
        file->bufferStart = file->readPos;
        fillBuffer(file);
        if (file->bufferCount == 0) {
            // The file gave no more bytes (it shrank, or a read failed): it ends here.
            file->fileLength = file->readPos;
            return -1;
        }
    }
    return file->buffer[static_cast<std::size_t>(file->readPos - file->bufferStart)];
}

} // namespace

DxfFileHandle* dxffile_openread(const char* path)
{
    if (!path)
        return nullptr;
    std::FILE* opened = std::fopen(path, "rb");
    if (!opened)
        return nullptr;
    long length = -1;
    if (std::fseek(opened, 0, SEEK_END) == 0)
        length = std::ftell(opened);
    DxfFileHandle* handle = length >= 0 ? newReadHandle() : nullptr;
    if (!handle) {
        std::fclose(opened);
        return nullptr;
    }
    std::rewind(opened);
    handle->file = opened;
    handle->fileLength = static_cast<std::uint64_t>(length);
    fillBuffer(handle);
    return handle;
}

DxfFileHandle* dxffile_openmemory(const void* data, std::size_t size)
{
    if (!data && size != 0)
        return nullptr;
    DxfFileHandle* handle = newReadHandle();
    if (!handle)
        return nullptr;
    handle->memory = static_cast<const unsigned char*>(data);
    handle->fileLength = size;
    fillBuffer(handle);
    return handle;
}

int dxffile_eof(const DxfFileHandle* file)
{
    return !file || file->readPos >= file->fileLength ? 1 : 0;
}

int dxffile_getline(DxfFileHandle* file, std::string& line, std::size_t maxChars)
{
    line.clear();
    if (!file || peek(file) < 0)
        return 0;
    for (int c = peek(file); c >= 0; c = peek(file)) {
        ++file->readPos;
        if (c == '\n')
            break;
        if (c == '\r') {
            if (peek(file) == '\n')
                ++file->readPos;
            break;
        }
        if (line.size() < maxChars)
            line += static_cast<char>(c);
    }
    return 1;
}

int dxffile_getgroup(DxfFileHandle* file, int& code, std::string& value)
{
    std::string codeLine;
    if (!dxffile_getline(file, codeLine, DXF_CODE_LINE_MAX)) {
        code = 0;
        value.clear();
        return 0;
    }
    code = dxf_parse_int(codeLine);
    dxffile_getline(file, value, DXF_VALUE_LINE_MAX);
    return 1;
}

void dxffile_mark(DxfFileHandle* file)
{
    if (file)
        file->mark = file->readPos;
}

void dxffile_restore(DxfFileHandle* file)
{
    if (file)
        file->readPos = file->mark;
}

int dxffile_findgroup(DxfFileHandle* file, int code, std::string_view value)
{
    if (!file)
        return 0;
    // The reader moves from pair to pair, so a pair missing from some
    // position to the end is missing from every later position too: a
    // file of many empty tables costs one search per kind, not one per table.
    for (const auto& miss : file->misses) {
        if (miss.code == code && miss.value == value && miss.from <= file->readPos) {
            dxffile_mark(file);
            return 0;
        }
    }
    dxffile_mark(file);
    int readCode = 0;
    std::string readValue;
    while (!dxffile_eof(file)) {
        dxffile_getgroup(file, readCode, readValue);
        if (readCode == code && readValue == value)
            return 1;
    }
    dxffile_restore(file);
    try {
        file->misses.push_back({code, std::string(value), file->mark});
    } catch (const std::bad_alloc&) {
        // Only the shortcut is lost.
    }
    return 0;
}

int dxffile_takegroup(DxfFileHandle* file, int code, std::string_view value)
{
    if (!file)
        return 0;
    dxffile_mark(file);
    int readCode = 0;
    std::string readValue;
    if (dxffile_getgroup(file, readCode, readValue) && readCode == code && readValue == value)
        return 1;
    dxffile_restore(file);
    return 0;
}
