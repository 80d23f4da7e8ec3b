#include "answers/pq_library.h"

#include <gtest/gtest.h>

#include <string>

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
