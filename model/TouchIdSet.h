#pragma once
// The touches on the canvas that have begun and not yet ended, by touch id, in the order they
// began. A touch is held once however many handlers add it, and removing it drops it for good;
// ids rather than touch objects, so that nothing here keeps a finished touch alive.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/views/Touch.h"

namespace wm {

class TouchIdSet {
  public:
    void add(int touchId) {
        if (!contains(touchId)) ids_.push_back(touchId);
    }
    void add(const ui::TouchSet& touches) {
        for (const auto& t : touches) add(t->touchId);
    }
    void remove(int touchId) { ids_.erase(std::remove(ids_.begin(), ids_.end(), touchId), ids_.end()); }
    void remove(const ui::TouchSet& touches) {
        for (const auto& t : touches) remove(t->touchId);
    }
    bool contains(int touchId) const { return std::find(ids_.begin(), ids_.end(), touchId) != ids_.end(); }
    void clear() { ids_.clear(); }
    bool empty() const { return ids_.empty(); }
    std::size_t size() const { return ids_.size(); }
    // The earliest touch still down; call only when not empty.
    int front() const { return ids_.front(); }
    const std::vector<int>& ids() const { return ids_; }

  private:
    std::vector<int> ids_;
};

}  // namespace wm
