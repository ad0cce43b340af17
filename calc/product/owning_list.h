#pragma once
// Lists that own their items: clearing or destroying the list frees them.

#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class TClassList {
public:
    TClassList() = default;
    TClassList(const TClassList&) = delete;
    TClassList& operator=(const TClassList&) = delete;
    virtual ~TClassList() = default;

    // Appends a new item made from Args and returns it.
    template <class... A>
    T* Add(A&&... Args)
    {
        FItems.push_back(std::make_unique<T>(std::forward<A>(Args)...));
        return FItems.back().get();
    }
    // Item I, counted from 0; an index outside the list throws std::out_of_range.
    T* GetItem(std::size_t I) const { return FItems.at(I).get(); }
    std::size_t Count() const { return FItems.size(); }
    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

// The owning list base of the description data; the same container.
template <class T>
using TMyList = TClassList<T>;
