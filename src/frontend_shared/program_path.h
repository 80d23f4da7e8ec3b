#pragma once

#include <filesystem>
#include <string>

namespace varnek {

/// The full path of the program's own file, or an empty path when the system
/// does not tell it.
std::filesystem::path program_file();

/// The directory of the program's own file, or an empty path when unknown.
std::filesystem::path program_directory();

/// The value of the PATH environment variable, or "" when it is not set.
std::string search_path_variable();

}  // namespace varnek
