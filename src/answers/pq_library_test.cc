#include "answers/pq_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace varnek {
namespace {

TEST(PqLibraryTest, TheClientLibraryLoadsWithEveryFunctionCallable) {
  PqLibrary pq;
  std::string error;
  ASSERT_TRUE(load_pq_library(kPqLibraryFile, pq, error)) << error;
  EXPECT_EQ(error, "");
  // libpq's own answer for no connection at all.
  EXPECT_EQ(pq.PQstatus(nullptr), CONNECTION_BAD);

  const PqLibrary* kept = pq_library(error);
  ASSERT_NE(kept, nullptr) << error;
  EXPECT_EQ(kept, pq_library(error));
  EXPECT_EQ(kept->PQconnectStartParams, pq.PQconnectStartParams);
}

// The list's names, in order.
std::vector<std::string> listed_functions() {
  std::vector<std::string> names;
#define VARNEK_PQ_NAME(name) names.emplace_back(#name);
  VARNEK_PQ_FUNCTIONS(VARNEK_PQ_NAME)
#undef VARNEK_PQ_NAME
  return names;
}

// Every listed function is found in the real client library and kept in its
// member: the one dlsym finds there.
TEST(PqLibraryTest, EveryListedFunctionIsLoadedFromTheClientLibrary) {
  PqLibrary pq;
  std::string error;
  ASSERT_TRUE(load_pq_library(kPqLibraryFile, pq, error)) << error;
  void* library = dlopen(kPqLibraryFile, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  std::size_t checked = 0;
#define VARNEK_PQ_CHECK(name)           \
  ++checked;                            \
  EXPECT_NE(pq.name, nullptr) << #name; \
  EXPECT_EQ(reinterpret_cast<void*>(pq.name), dlsym(library, #name)) << #name;
  VARNEK_PQ_FUNCTIONS(VARNEK_PQ_CHECK)
#undef VARNEK_PQ_CHECK
  dlclose(library);
  EXPECT_EQ(checked, listed_functions().size());
  EXPECT_EQ(sizeof(PqLibrary), checked * sizeof(void (*)()))
      << "PqLibrary has a member the list does not name";
}

// The code (the connection and its cancel requests) calls the client library
// only through the loader (a call of a function not in the list does not
// compile), and the list names no function that the code no longer calls.
TEST(PqLibraryTest, TheListNamesExactlyTheFunctionsTheCodeCalls) {
  std::set<std::string> called;
  const std::regex call(R"((?:\.|->)(PQ[A-Za-z]+)\()");
  for (const char* file : {"database.cc", "cancel_request.cc"}) {
    std::ifstream in(std::string(VARNEK_SOURCE_DIR) + "/src/answers/" + file);
    ASSERT_TRUE(in) << file << " not found";
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call);
         it != std::sregex_iterator(); ++it) {
      called.insert((*it)[1]);
    }
  }
  std::vector<std::string> listed = listed_functions();
  EXPECT_EQ(called, std::set<std::string>(listed.begin(), listed.end()));
}

TEST(PqLibraryTest, WhatCannotBeLoadedGivesTheLoadersReason) {
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::string text_file =
      dir.write("libpq.so.5", std::string(200, 'x') + " is text, not a library\n").string();
  const struct {
    std::string file;
    std::string reason;
  } kCases[] = {
      {"libvarnek-absent.so.1", "libvarnek-absent.so.1: cannot open shared object file"},
      {text_file, text_file + ": invalid ELF header"},
      // A library that loads but has none of the client's functions.
      {"libc.so.6", "undefined symbol: PQcancel"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    PqLibrary pq;
    std::string error;
    EXPECT_FALSE(load_pq_library(c.file.c_str(), pq, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace varnek
