// The pool single CutPoints are made from: slots carved from large blocks,
// a dropped point's slot kept on its thread's free list for the next point.
// Blocks are kept for the life of the program (listed, so that they stay
// reachable), which bounds the pool by the most points alive at once.
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include "geometry/cut_point.h"

// Under the address sanitizer every point is its own heap block, so that
// the sanitizer still sees each point freed twice or used once dropped.
#if defined(__SANITIZE_ADDRESS__)
#define TUBRIX_POINTS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUBRIX_POINTS_FROM_HEAP 1
#endif
#endif

#ifdef TUBRIX_POINTS_FROM_HEAP

void* CutPoint::operator new(std::size_t size) { return ::operator new(size); }

void CutPoint::operator delete(void* p, std::size_t size) noexcept { ::operator delete(p, size); }

#else

namespace {

struct Slot {
    Slot* next;
};

constexpr std::size_t SLOT_SIZE = 32;  // a point, rounded up to keep a Slot aligned
constexpr std::size_t SLOTS_PER_BLOCK = 2048;
static_assert(sizeof(CutPoint) <= SLOT_SIZE && sizeof(Slot) <= SLOT_SIZE);
static_assert(alignof(CutPoint) <= alignof(std::max_align_t));

thread_local Slot* freeSlots = nullptr;

std::mutex blocksLock;
std::vector<void*>* blocks = nullptr;  // never freed: points may outlive static destruction

void refill()
{
    auto* block = static_cast<unsigned char*>(::operator new(SLOT_SIZE * SLOTS_PER_BLOCK));
    {
        const std::lock_guard<std::mutex> lock(blocksLock);
        if (!blocks)
            blocks = new std::vector<void*>;
        blocks->push_back(block);
    }
    for (std::size_t i = SLOTS_PER_BLOCK; i-- > 0;) {
        Slot* s = reinterpret_cast<Slot*>(block + i * SLOT_SIZE);
        s->next = freeSlots;
        freeSlots = s;
    }
}

}  // namespace

void* CutPoint::operator new(std::size_t size)
{
    if (size != sizeof(CutPoint))
        return ::operator new(size);
    if (!freeSlots)
        refill();
    Slot* s = freeSlots;
    freeSlots = s->next;
    return s;
}

void CutPoint::operator delete(void* p, std::size_t size) noexcept
{
    if (!p)
        return;
    if (size != sizeof(CutPoint)) {
        ::operator delete(p);
        return;
    }
    Slot* s = static_cast<Slot*>(p);
    s->next = freeSlots;
    freeSlots = s;
}

#endif
