#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "kb/knowledge_base.h"
#include "kb/term.h"
#include "kb/term_reader.h"
#include "text/char_class.h"

namespace varnek::testing {

/// A temporary directory, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnek-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// Writes `content` to the file `name` in the directory; returns its path.
  std::filesystem::path write(const std::string& name, std::string_view content) const {
    std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

/// A knowledge base loaded from fact-file text, one fact per line.
inline KnowledgeBase kb_from_facts(std::string_view facts) {
  CH_Init();
  TempDir dir;
  KnowledgeBase kb;
  RNT_Consult(fact_type(), dir.write("facts.dba", facts).string(), kb);
  return kb;
}

/// The shipped sample fact file.
inline std::string sample_fact_file() {
  return std::string(VARNEK_SOURCE_DIR) + "/sample/varnek.dba";
}

/// The knowledge base of the shipped sample fact file.
inline KnowledgeBase sample_kb() {
  std::ifstream in(sample_fact_file(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return kb_from_facts(text);
}

}  // namespace varnek::testing
