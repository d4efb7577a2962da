#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Event.h"

namespace vantry {

// A growable list that tells when items are added or removed through Add and Remove. Every other
// list operation (insert, clear, indexed set, ...) stays available and raises nothing.
template <class T>
class ObservableList : public std::vector<T> {
public:
    engine::Event<> Added;
    engine::Event<> Removed;

    // Raises Added first, so a handler sees the list without the new item.
    void Add(const T& item) {
        Added.Raise();
        this->push_back(item);
    }
    // Removes the first occurrence, if any, then raises Removed either way.
    void Remove(const T& item) {
        auto it = std::find(this->begin(), this->end(), item);
        if (it != this->end()) this->erase(it);
        Removed.Raise();
    }
};

}  // namespace vantry
