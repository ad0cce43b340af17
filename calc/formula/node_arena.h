#pragma once
// The room of one calculator's formula nodes. Nodes are made in blocks that
// the arena keeps until it goes; a released node's room serves the next node
// made, so compiling a formula again reuses the room of the last one and
// allocates nothing, however long the formula. The room held is what the
// most nodes alive at one time needed, plus at most one block: it never grows
// when the same formulas are compiled and freed again. Once every node is
// released, nodes are made from the first block on again, side by side in the
// order they are made, as the walks of a tree then read them.
// Every node must be released before the arena goes (a node's own heap parts,
// its text and numeric program, are freed when it is released). Under
// AddressSanitizer the room of a released node is poisoned, so that a use
// after release is reported as with the heap.

#include "calc/formula/operand.h"

#include <cstddef>
#include <memory>
#include <vector>

class TNodeArena {
public:
    TNodeArena() = default;
    TNodeArena(const TNodeArena&) = delete;
    TNodeArena& operator=(const TNodeArena&) = delete;

    // A node as `new TOperand` makes it.
    TOperand* make();
    // Destroys the node; its room serves a later make().
    void release(TOperand* Node);

    // The nodes the arena has room for, alive or not.
    std::size_t capacity() const { return capacity_; }

    // The first block's nodes; each further block doubles, up to the last.
    static constexpr std::size_t FirstBlock = 32;
    static constexpr std::size_t LargestBlock = 1024;

private:
    union TSlot {
        TSlot* NextFree;
        alignas(TOperand) std::byte Room[sizeof(TOperand)];
    };
    struct TBlock {
        std::unique_ptr<TSlot[]> Slots;
        std::size_t Size;
    };

    TSlot* newSlot();

    std::vector<TBlock> blocks_;
    TSlot* free_ = nullptr;        // released slots, the last released first
    std::size_t current_ = 0;      // the block new slots are taken from
    std::size_t used_ = 0;         // slots of it taken since it became current
    std::size_t alive_ = 0;
    std::size_t capacity_ = 0;
};
