#include "web/database_pool.h"

#include <poll.h>

#include <algorithm>
#include <climits>

namespace varnek::web {
namespace {

// The server cancels a statement at its timeout; this wait gives up a little
// later, for a server that does not answer at all.
constexpr int kGraceSeconds = 5;

class PollWait : public SocketWait {
 public:
  explicit PollWait(int seconds)
      : milliseconds_(static_cast<int>(std::min<long long>(seconds * 1000LL, INT_MAX))) {}

  bool readable(int fd) override {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds_) > 0;
  }

 private:
  int milliseconds_;
};

}  // namespace

std::unique_ptr<Database> DatabasePool::take(std::string& error) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!free_.empty()) {
      std::unique_ptr<Database> database = std::move(free_.back());
      free_.pop_back();
      return database;
    }
  }
  auto database = std::make_unique<Database>();
  if (!database->connect(conninfo_, error)) return nullptr;
  database->set_timeout(timeout_seconds_);
  return database;
}

void DatabasePool::give_back(std::unique_ptr<Database> database) {
  std::lock_guard<std::mutex> lock(mutex_);
  free_.push_back(std::move(database));
}

StatementResult DatabasePool::run(std::string_view sql) {
  StatementResult result;
  std::string error;
  std::unique_ptr<Database> database = take(error);
  if (!database) {
    result.error = error;
    return result;
  }
  PollWait wait(timeout_seconds_ + kGraceSeconds);
  result = database->run(sql, wait);
  if (result.cancelled && !result.error) result.error = "no answer from the database in time";
  give_back(std::move(database));
  return result;
}

}  // namespace varnek::web
