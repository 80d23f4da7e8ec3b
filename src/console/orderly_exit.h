#pragma once

namespace varnek {

// Legacy names, in plain words (RUN_: the run-time system):
//   RUN_Exit         ends the program in the orderly way with a status
//   RUN_ExitZero     the same with status 0

/// An orderly end of the program in progress: it abandons all work up to
/// start-up's trap, which ends the program with `status()` and reports nothing.
/// Raised only through RUN_Exit and RUN_ExitZero (the break key, a closed output).
/// It is no std::exception on purpose, so that no handler meant for errors takes it.
class OrderlyExit {
 public:
  explicit OrderlyExit(int status) : status_(status) {}

  int status() const { return status_; }

 private:
  int status_;
};

/// Ends the program in the orderly way with exit status `status`.
[[noreturn]] inline void RUN_Exit(int status) { throw OrderlyExit(status); }

/// Ends the program in the orderly way with exit status 0, as the break key does.
[[noreturn]] inline void RUN_ExitZero() { RUN_Exit(0); }

}  // namespace varnek
