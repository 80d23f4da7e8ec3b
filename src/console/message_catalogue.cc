#include "console/message_catalogue.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

namespace varnek {
namespace fs = std::filesystem;
namespace {

using Outcome = CatalogueLookup::Outcome;

// Whether `dir` holds the catalogue. An unknown (empty) directory holds nothing;
// a directory of the catalogue's name is not the catalogue, so the search goes on.
bool holds(const fs::path& dir, const std::string& name) {
  if (dir.empty()) return false;
  std::error_code error;
  fs::file_status status = fs::status(dir / name, error);
  return fs::exists(status) && !fs::is_directory(status);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Skips the rest of the current line. Returns the byte that ended it (EOF or '\n').
int skip_line(std::FILE* file) {
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') {
  }
  return c;
}

// Reads the line's text after its number into `text`, without a carriage return
// before the line end, so that catalogues written with CR LF lines read the same.
void read_text(std::FILE* file, std::string& text) {
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') text.push_back(static_cast<char>(c));
  if (!text.empty() && text.back() == '\r') text.pop_back();
}

// Reads the catalogue line by line for the first line "NUMBER TEXT" whose number
// is `number`. Only that line's text is kept, so an odd file costs no memory.
Outcome read_message(std::FILE* file, int number, std::string& text) {
  for (;;) {
    long value = 0;
    int digits = 0;
    int c;
    while ((c = std::fgetc(file)) >= '0' && c <= '9') {
      // More digits than any error number has: the line cannot match.
      if (++digits <= 9) value = value * 10 + (c - '0');
    }
    bool matches = digits > 0 && digits <= 9 && value == number;
    if (matches && c == ' ') {
      read_text(file, text);
      return std::ferror(file) ? Outcome::kCannotRead : Outcome::kText;
    }
    if (matches && (c == '\n' || c == EOF)) return Outcome::kText;  // a number without text
    if (c != '\n' && c != EOF) c = skip_line(file);
    if (c == EOF) return std::ferror(file) ? Outcome::kCannotRead : Outcome::kNoText;
  }
}

}  // namespace

MessageCatalogue::MessageCatalogue(std::string name) : name_(std::move(name)) {}

MessageCatalogue MessageCatalogue::locate(const fs::path& working_dir, const fs::path& program_dir,
                                          std::string name, std::string path_list) {
  MessageCatalogue catalogue(std::move(name));
  catalogue.program_dir_ = program_dir;
  catalogue.path_list_ = std::move(path_list);
  catalogue.located_dir_ = program_dir;
  if (holds(working_dir, catalogue.name_)) {
    catalogue.located_dir_ = working_dir;
    return catalogue;
  }
  fs::path dir = program_dir;
  for (int level = 0; level < 3; ++level, dir = dir.parent_path()) {
    if (holds(dir, catalogue.name_)) {
      catalogue.located_dir_ = dir;
      break;
    }
  }
  return catalogue;
}

fs::path MessageCatalogue::find() const {
  if (holds(located_dir_, name_)) return located_dir_ / name_;
  if (holds(program_dir_, name_)) return program_dir_ / name_;
  std::string_view rest = path_list_;
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry would mean the working directory; the bare name below covers it.
    if (!dir.empty() && holds(fs::path(dir), name_)) return fs::path(dir) / name_;
  }
  return fs::path(name_);
}

CatalogueLookup MessageCatalogue::lookup(int number) const {
  CatalogueLookup result;
  try {
    result.path = find().string();
    File file(std::fopen(result.path.c_str(), "rb"));
    if (!file) {
      result.outcome = Outcome::kCannotOpen;
      return result;
    }
    result.outcome = read_message(file.get(), number, result.text);
  } catch (const std::bad_alloc&) {
    result.outcome = Outcome::kOutOfMemory;
    result.text.clear();
  }
  return result;
}

MessageCatalogue ERR_Init(const fs::path& program_dir, std::string catalogue_name,
                          std::string path_list) {
  // A working directory that cannot be determined stays empty and holds nothing.
  std::error_code error;
  fs::path working_dir = fs::current_path(error);
  return MessageCatalogue::locate(working_dir, program_dir, std::move(catalogue_name),
                                  std::move(path_list));
}

}  // namespace varnek
