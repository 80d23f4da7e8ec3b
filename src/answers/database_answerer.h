#pragma once

#include <string_view>

#include "answers/database.h"
#include "answers/socket_wait.h"
#include "driver/answerer.h"

namespace varnek {

/// Answers each question by running its statement on `database`, waiting
/// through `wait`, and writing the rows or the error line (result_text). A
/// statement whose wait was given up ends the program in the orderly way, as
/// the break key does.
class DatabaseAnswerer : public Answerer {
 public:
  DatabaseAnswerer(Database& database, SocketWait& wait) : database_(database), wait_(wait) {}

  void answer(std::string_view sql, Console& console) override;

 private:
  Database& database_;
  SocketWait& wait_;
};

}  // namespace varnek
