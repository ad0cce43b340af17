/*
 * Keeps a growable two-level bitset of paragraph indexes: each bit of words_ marks one index, and
 * each bit of summary_ marks a word of words_ that is not zero, so next() can pass over 64 empty
 * words per summary bit. setBit and clearBit are the only writers, and they keep summary_ in step
 * with words_. The gap operations first gather members with next(), then clear them all, then set
 * their shifted positions.
 */
#include "docx/paragraph_set.h"

#include <bit>

namespace {

constexpr std::size_t kBits = 64;

} // namespace

void ParagraphSet::setBit(std::size_t index)
{
    const std::size_t word = index / kBits;
    if (word >= words_.size()) {
        // Grows past the needed word by half the current size, so repeated growth is amortised;
        // e.g. 10 words and index 700 (word 10) give 11 + 5 = 16 words and 16 / 64 + 1 = 1 summary
        // word.
        words_.resize(word + 1 + words_.size() / 2, 0);
        summary_.resize(words_.size() / kBits + 1, 0);
    }
    words_[word] |= std::uint64_t{1} << (index % kBits);
    summary_[word / kBits] |= std::uint64_t{1} << (word % kBits);
}

void ParagraphSet::clearBit(std::size_t index)
{
    const std::size_t word = index / kBits;
    if (word >= words_.size()) return;
    words_[word] &= ~(std::uint64_t{1} << (index % kBits));
    // The summary bit goes only when the whole word has become empty, keeping the rule that a
    // summary bit is set exactly when its word is not zero.
    if (words_[word] == 0) summary_[word / kBits] &= ~(std::uint64_t{1} << (word % kBits));
}

void ParagraphSet::insert(std::size_t index)
{
    setBit(index);
}

void ParagraphSet::erase(std::size_t index)
{
    clearBit(index);
}

bool ParagraphSet::contains(std::size_t index) const
{
    const std::size_t word = index / kBits;
    return word < words_.size() && (words_[word] >> (index % kBits)) & 1;
}

std::size_t ParagraphSet::next(std::size_t from) const
{
    std::size_t word = from / kBits;
    if (word >= words_.size()) return npos;
    // Masks off the bits below `from` in its own word; e.g. from 70 keeps bits 6 and up of word 1.
    const std::uint64_t here = words_[word] & (~std::uint64_t{0} << (from % kBits));
    if (here) return word * kBits + static_cast<std::size_t>(std::countr_zero(here));
    // The next non-empty word: first within this summary block, then by blocks.
    ++word;
    std::size_t block = word / kBits;
    if (block >= summary_.size()) return npos;
    // A word that starts a new summary block takes the whole block; otherwise the summary bits of
    // earlier words in the block are masked off.
    std::uint64_t bits = word % kBits == 0 ? summary_[block] : summary_[block] & (~std::uint64_t{0} << (word % kBits));
    while (!bits) {
        if (++block >= summary_.size()) return npos;
        bits = summary_[block];
    }
    const std::size_t found = block * kBits + static_cast<std::size_t>(std::countr_zero(bits));
    // The found word is not zero by the summary rule, so countr_zero gives its lowest member.
    return found * kBits + static_cast<std::size_t>(std::countr_zero(words_[found]));
}

void ParagraphSet::openGap(std::size_t at, std::size_t count)
{
    if (count == 0) return;
    std::vector<std::size_t> moving;
    for (std::size_t i = next(at); i != npos; i = next(i + 1)) moving.push_back(i);
    for (std::size_t i : moving) clearBit(i);
    // Every old bit is cleared before any new one is set, so a shifted member is never wiped out
    // as another member's old position.
    for (std::size_t i : moving) setBit(i + count);
}

void ParagraphSet::closeGap(std::size_t at, std::size_t count)
{
    if (count == 0) return;
    std::vector<std::size_t> moving;
    for (std::size_t i = next(at); i != npos; i = next(i + 1)) moving.push_back(i);
    for (std::size_t i : moving) clearBit(i);
    for (std::size_t i : moving) {
        // Members inside the closed range are dropped; e.g. at 10 and count 3, member 11 goes and
        // 15 becomes 12.
        if (i >= at + count) setBit(i - count);
    }
}

void ParagraphSet::clear()
{
    // Both levels are emptied, so contains() is false and next() gives npos for every index.
    words_.clear();
    summary_.clear();
}
