#pragma once

#include <memory>
#include <mutex>

namespace varnek {

/// Room for one thing that a later stage derives from the facts of a knowledge
/// base: built by the first caller that needs it, while any others wait (so
/// threads may ask at once), and kept while the knowledge base lives.
///
/// A copy starts empty, since the copy may still be given facts; a move takes
/// what was built along.
class LazySlot {
 public:
  LazySlot() = default;
  LazySlot(const LazySlot&) : LazySlot() {}
  LazySlot& operator=(const LazySlot&) {
    state_ = std::make_shared<State>();
    return *this;
  }
  LazySlot(LazySlot&&) noexcept = default;
  LazySlot& operator=(LazySlot&&) noexcept = default;

  /// The thing held, built by `build()` (returning a std::shared_ptr<const T>)
  /// on the first call. Every call must ask for the same T.
  template <class T, class Build>
  const T& get(Build build) const {
    std::call_once(state_->once, [&] { state_->value = build(); });
    return *static_cast<const T*>(state_->value.get());
  }

 private:
  struct State {
    std::once_flag once;
    std::shared_ptr<const void> value;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace varnek
