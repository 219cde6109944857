// Global memory as plain heap blocks. A handle is a token looked up in a
// table, so GlobalLock on a freed or foreign handle yields null instead of
// touching freed memory.
#include "platform/win_kernel.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <vector>

namespace {
struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

struct Blocks {
    std::uintptr_t next = 0x20000;
    std::map<std::uintptr_t, Block> live;
};

Blocks& blocks()
{
    static Blocks table;
    return table;
}

Block* findBlock(HGLOBAL handle)
{
    auto& live = blocks().live;
    auto it = live.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == live.end() ? nullptr : &it->second;
}
}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    // Always zero-filled: the cost is small and no caller may see stale bytes.
    Block block;
    try {
        block.bytes.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Blocks& table = blocks();
    std::uintptr_t id = table.next;
    table.next += 0x10;
    table.live.emplace(id, std::move(block));
    return reinterpret_cast<HGLOBAL>(id);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT)
{
    Block* block = findBlock(handle);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    try {
        block->bytes.resize(bytes, 0);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return handle;
}

void* GlobalLock(HGLOBAL handle)
{
    Block* block = findBlock(handle);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++block->locks;
    // A block of zero bytes still yields a usable (non-null) address.
    if (block->bytes.empty())
        block->bytes.reserve(1);
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    Block* block = findBlock(handle);
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle)
{
    Block* block = findBlock(handle);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    if (!blocks().live.erase(reinterpret_cast<std::uintptr_t>(handle)))
        return handle;
    return nullptr;
}
