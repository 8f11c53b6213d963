#pragma once
// ScratchBuffers: vectors lent out for the length of one call and kept for the next, so a loop
// that snapshots a list every frame allocates nothing once the list has reached its size. Calls
// may nest (an Update that sends an event walking the same lists): each depth has its own
// vector. Single-threaded, like the frame loop.
#include <memory>
#include <vector>

namespace tg {

template <class T>
class ScratchBuffers {
public:
    class Lease {
    public:
        explicit Lease(ScratchBuffers& owner) : _owner(owner) {
            if (_owner._depth == _owner._buffers.size())
                _owner._buffers.push_back(std::make_unique<std::vector<T>>());
            _items = _owner._buffers[_owner._depth++].get();
        }
        ~Lease() {
            _items->clear();  // keeps the capacity, lets go of what the items hold
            --_owner._depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return *_items; }
        std::vector<T>* operator->() { return _items; }

    private:
        ScratchBuffers& _owner;
        std::vector<T>* _items;
    };

    Lease Take() { return Lease(*this); }

private:
    std::vector<std::unique_ptr<std::vector<T>>> _buffers;
    std::size_t _depth = 0;
};

}  // namespace tg
