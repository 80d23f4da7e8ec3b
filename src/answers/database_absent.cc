// The database connection of a program built without the PostgreSQL client
// library: it cannot connect.
#include "answers/database.h"

namespace varnek {
namespace {

constexpr const char* kNotBuiltIn = "this program was built without PostgreSQL support (libpq)";

}  // namespace

bool Database::built_in() { return false; }

Database::~Database() = default;

bool Database::connect(std::string_view, SocketWait&, std::string& error) {
  error = kNotBuiltIn;
  return false;
}

StatementResult Database::run(std::string_view, SocketWait&) {
  StatementResult result;
  result.error = kNotBuiltIn;
  return result;
}

}  // namespace varnek
