/*
 * Finds the program's own file by reading the /proc/self/exe link; when that read fails, the file
 * and its directory both come back as empty paths.
 */
#include "frontend_shared/program_path.h"

#include <cstdlib>
#include <system_error>

namespace varnek {

std::filesystem::path program_file() {
  std::error_code error;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : file;
}

std::filesystem::path program_directory() { return program_file().parent_path(); }

std::string search_path_variable() {
  const char* value = std::getenv("PATH");
  return value != nullptr ? value : "";
}

}  // namespace varnek
