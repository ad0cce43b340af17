#pragma once
// A set of paragraph indexes as a bitset with a summary level, so that the
// first member at or after a position is found in a few word steps even in
// a document of a million paragraphs. Indexes can be opened up and closed
// when paragraphs are inserted or removed.

#include <cstddef>
#include <cstdint>
#include <vector>

class ParagraphSet {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void insert(std::size_t index);
    void erase(std::size_t index);
    bool contains(std::size_t index) const;
    // The first member at or after `from`, or npos.
    std::size_t next(std::size_t from) const;
    // Members at or after `at` move up by `count`.
    void openGap(std::size_t at, std::size_t count);
    // Members in [at, at + count) leave; those after move down by `count`.
    void closeGap(std::size_t at, std::size_t count);
    void clear();

private:
    void setBit(std::size_t index);
    void clearBit(std::size_t index);

    std::vector<std::uint64_t> words_;    // bit i: paragraph i
    std::vector<std::uint64_t> summary_;  // bit w: words_[w] is not zero
};
