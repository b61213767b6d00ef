// A run of push-down slots that a routine uses as its own explicit stack
// (the reader's open lists, the printer's pending rests). The slots are
// visible to the collector and dropped when the frame ends, also when an
// exception passes. No Root may be made above the frame while it is in use:
// Roots and frame slots must nest.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

class PdlFrame {
 public:
  explicit PdlFrame(Heap& h) : h_(h), depth_(static_cast<Word>(h.pdl_top - h.list_base())) {}
  ~PdlFrame() { h_.pdl_top = static_cast<Word>(h_.list_base() + depth_); }
  PdlFrame(const PdlFrame&) = delete;
  PdlFrame& operator=(const PdlFrame&) = delete;

  bool empty() const { return h_.pdl_top == h_.list_base() + depth_; }
  void push(Obj o) { h_.push(o); }
  Obj pop() { return h_.pop(); }
  Obj top() const { return h_.ds[widx((h_.pdl_top - kWordBytes))]; }
  void set_top(Obj o) { h_.ds[widx((h_.pdl_top - kWordBytes))] = o; }

 private:
  Heap& h_;
  Word depth_;
};

}  // namespace kai
