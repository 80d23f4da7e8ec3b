#pragma once

namespace varnek {

/// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that
/// no file the program opens later takes the place of its standard input, output
/// or error: a closed input then reads as an ended one, a closed output takes
/// everything. Call first thing, before anything opens a file.
void open_closed_standard_files();

}  // namespace varnek
