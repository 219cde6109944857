// Weak stand-ins for the kernel area's movable memory (see
// internal_global_memory.h): plain heap blocks behind a table of live handles.
#include "platform/internal_global_memory.h"

#include <cstring>
#include <map>
#include <memory>

namespace {
struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
};

std::map<HGLOBAL, Block>& blocks()
{
    static std::map<HGLOBAL, Block> live;
    return live;
}

Block* find(HGLOBAL handle)
{
    auto it = blocks().find(handle);
    return it == blocks().end() ? nullptr : &it->second;
}
}  // namespace

__attribute__((weak)) HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    static std::uintptr_t next = 0x7F000000;
    Block block;
    block.bytes.reset(new unsigned char[bytes == 0 ? 1 : bytes]);
    block.size = bytes;
    if (flags & 0x0040)  // zero-initialised
        std::memset(block.bytes.get(), 0, bytes == 0 ? 1 : bytes);
    auto handle = reinterpret_cast<HGLOBAL>(next);
    next += 16;
    blocks().emplace(handle, std::move(block));
    return handle;
}

__attribute__((weak)) void* GlobalLock(HGLOBAL handle)
{
    Block* block = find(handle);
    return block ? block->bytes.get() : nullptr;
}

// No lock count is kept: a block never moves, so unlocking only answers "no longer locked".
__attribute__((weak)) BOOL GlobalUnlock(HGLOBAL) { return FALSE; }

__attribute__((weak)) std::size_t GlobalSize(HGLOBAL handle)
{
    Block* block = find(handle);
    return block ? block->size : 0;
}

__attribute__((weak)) HGLOBAL GlobalFree(HGLOBAL handle)
{
    return blocks().erase(handle) ? nullptr : handle;
}
