#pragma once
// InsertionSort: a stable sort in place, for the short lists a frame sorts (cameras, canvases,
// see-through meshes). std::stable_sort borrows a buffer from the heap on every call; this
// borrows nothing and is quickest on a handful of items, or on a list already nearly in order
// from the frame before.
#include <iterator>
#include <utility>

namespace tg {

template <class It, class Less>
void InsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

}  // namespace tg
