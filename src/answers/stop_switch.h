#pragma once

namespace varnek {

/// A switch that a program pulls once to stop: from then on its file
/// descriptor is readable for good, so that every wait that watches it (see
/// PollWait) gives up, on any thread.
class StopSwitch {
 public:
  StopSwitch();
  ~StopSwitch();
  StopSwitch(const StopSwitch&) = delete;
  StopSwitch& operator=(const StopSwitch&) = delete;

  /// Pulls the switch. Safe in a signal handler and from any thread.
  void pull();

  /// The descriptor that turns readable when the switch is pulled; -1 when the
  /// system could not make one (the switch then does nothing).
  int fd() const { return ends_[0]; }

 private:
  int ends_[2] = {-1, -1};
};

}  // namespace varnek
