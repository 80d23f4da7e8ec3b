#pragma once

#include <termios.h>

#include <string_view>

namespace varnek {

/// Sets up how the program meets signals, once, at the start:
/// - SIGPIPE is ignored: a closed output shows as a failed write (OutputBuffer);
/// - SIGINT is the break key: it is only noted (break_requested), and the console
///   ends the program in the orderly way at its next write or read;
/// - SIGTERM, SIGHUP, SIGQUIT and SIGABRT put back what restore_terminal_on_signal
///   and write_on_signal name, then end the program by the same signal, so that
///   the parent sees how it ended;
/// - SIGCONT, after a stop, puts on again what reapply_terminal_on_continue and
///   write_on_continue name, as the shell may have changed them meanwhile.
/// A signal that the parent made the program ignore stays ignored.
void install_signal_handlers();

/// True iff the break key (SIGINT) has come since install_signal_handlers.
bool break_requested();

/// A file descriptor that turns readable when the break key comes, so that a wait
/// for input can watch it too; -1 before install_signal_handlers.
int break_wakeup_fd();

/// Names the settings to put back on the terminal `fd` if a signal ends the program,
/// or, with `settings` null, forgets them.
void restore_terminal_on_signal(int fd, const termios* settings);

/// Names the bytes to write to standard output if a signal ends the program; ""
/// forgets them. Longer texts are cut to 511 bytes.
void write_on_signal(std::string_view text);

/// Names the settings to put on the terminal `fd` when the program continues
/// after a stop, or, with `settings` null, forgets them.
void reapply_terminal_on_continue(int fd, const termios* settings);

/// Names the bytes to write to standard output when the program continues after
/// a stop; "" forgets them. Longer texts are cut to 511 bytes.
void write_on_continue(std::string_view text);

}  // namespace varnek
