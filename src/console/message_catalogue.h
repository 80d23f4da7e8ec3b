#pragma once

#include <filesystem>
#include <string>

namespace varnek {

// Legacy names, in plain words (ERR_: the error messages):
//   ERR_Init         finds the message catalogue at start-up

/// What looking up one error number in the catalogue gave.
struct CatalogueLookup {
  enum class Outcome {
    kText,         // the catalogue holds a text for the number: `text`
    kNoText,       // the catalogue was read through without finding the number
    kCannotOpen,   // the file at `path` could not be opened
    kCannotRead,   // the file at `path` opened, but reading it failed
    kOutOfMemory,  // too little memory was left to read it
  };
  Outcome outcome = Outcome::kCannotOpen;
  std::string text;
  std::string path;  // the path that was finally tried
};

/// The error-message catalogue: a text file of lines "NUMBER TEXT", one per
/// error number, lying outside the program. Holds where it was found at start-up
/// and where else to look for it when a report is made.
class MessageCatalogue {
 public:
  /// A catalogue that was never located: it is looked for under its bare name only.
  explicit MessageCatalogue(std::string name = VARNEK_CATALOGUE_NAME);

  /// Locates the catalogue `name` at start-up: `working_dir` if it holds the file;
  /// else the first of `program_dir`, its parent and its grandparent that holds it;
  /// else `program_dir`. `path_list` is the PATH variable's value (directories
  /// separated by ':'), searched at report time.
  static MessageCatalogue locate(const std::filesystem::path& working_dir,
                                 const std::filesystem::path& program_dir, std::string name,
                                 std::string path_list);

  /// The directory chosen at start-up.
  const std::filesystem::path& located_dir() const { return located_dir_; }

  /// The path to read at report time: the file in the located directory if it is
  /// there; else in the program's directory; else in each PATH directory in turn;
  /// else the bare name.
  std::filesystem::path find() const;

  /// Looks up the text of error `number` in the file that find() gives.
  CatalogueLookup lookup(int number) const;

 private:
  std::filesystem::path located_dir_;
  std::filesystem::path program_dir_;
  std::string name_;
  std::string path_list_;
};

/// Locates the catalogue at start-up, taking the process's working directory.
/// `program_dir` is the directory of the program's own file; `path_list` the
/// value of PATH. See MessageCatalogue::locate.
MessageCatalogue ERR_Init(const std::filesystem::path& program_dir, std::string catalogue_name,
                          std::string path_list);

}  // namespace varnek
