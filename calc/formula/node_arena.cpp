/*
 * Hands out TOperand nodes from slots in blocks doubling up to LargestBlock, the last released
 * slot first. When the last live node goes, the free list is dropped and slots are taken in order
 * from block 0 again, through the blocks already held before a new one is allocated.
 */
#include "calc/formula/node_arena.h"

#include <algorithm>
#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

TNodeArena::TSlot* TNodeArena::newSlot()
{
    TSlot* slot = free_;
    if (slot != nullptr) {
        ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(TSlot));
        free_ = slot->NextFree;
        return slot;
    }
    // After such a restart a full block passes on to the next one already held: with blocks of 32
    // and 64, the 33rd node goes to the second block.
    if (!blocks_.empty() && used_ == blocks_[current_].Size && current_ + 1 < blocks_.size()) {
        ++current_;
        used_ = 0;
    }
    if (blocks_.empty() || used_ == blocks_[current_].Size) {
        const std::size_t size = blocks_.empty() ? FirstBlock : std::min(blocks_.back().Size * 2, LargestBlock);
        blocks_.push_back({std::make_unique_for_overwrite<TSlot[]>(size), size});
        ASAN_POISON_MEMORY_REGION(blocks_.back().Slots.get(), size * sizeof(TSlot));
        capacity_ += size;
        current_ = blocks_.size() - 1;
        used_ = 0;
    }
    slot = &blocks_[current_].Slots[used_++];
    ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(TSlot));
    return slot;
}

TOperand* TNodeArena::make()
{
    TOperand* node = ::new (static_cast<void*>(newSlot()->Room)) TOperand;
    ++alive_;
    return node;
}

void TNodeArena::release(TOperand* Node)
{
    Node->~TOperand();
    // The node was built at the start of its slot, so the two addresses are equal.
    auto* slot = reinterpret_cast<TSlot*>(Node);
    if (--alive_ == 0) {
        // every slot is free: take them in order again, from the first block
        free_ = nullptr;
        current_ = 0;
        used_ = 0;
    } else {
        slot->NextFree = free_;
        free_ = slot;
    }
    ASAN_POISON_MEMORY_REGION(slot, sizeof(TSlot));
}
