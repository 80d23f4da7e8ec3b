// The database connection when the server hangs: every wait ends within its
// limit, and a wait given up ends at once. tests/postgres/hung_test.sh starts
// the server and names it in VARNEK_TEST_CONNINFO and VARNEK_TEST_SERVER_PID.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "answers/database.h"
#include "answers/database_errors.h"
#include "postgres/admin.h"
#include "postgres/stopped_server.h"
#include "postgres/timed_wait.h"

namespace varnek {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;
using support::StoppedServer;
using support::test_conninfo;
using support::TimedWait;

// A TCP port on loopback that takes connections and never says a word: the
// system completes them in the listen queue, and nothing reads.
class SilentListener {
 public:
  SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() {
    if (fd_ >= 0) close(fd_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  /// The connection options that reach it; 0 as the port when it failed.
  std::string conninfo() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=shop sslmode=disable";
  }
  bool ok() const { return port_ != 0; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(HungServerTest, AConnectionAttemptEndsAtItsTimeout) {
  SilentListener listener;
  ASSERT_TRUE(listener.ok());
  StoppedServer stopped;
  ASSERT_TRUE(stopped.ok());
  const struct {
    std::string conninfo;
    double seconds;  // the attempt's limit
  } kCases[] = {
      {test_conninfo() + " connect_timeout=2", 2},
      {listener.conninfo() + " connect_timeout=3", 3},
      {listener.conninfo(), kDefaultConnectTimeoutSeconds},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.conninfo);
    Database database;
    std::string error;
    TimedWait wait;
    auto start = Clock::now();
    EXPECT_FALSE(database.connect(c.conninfo, wait, error));
    double took = seconds_since(start);
    EXPECT_GE(took, c.seconds - 0.1);
    EXPECT_LT(took, c.seconds + 1);
    EXPECT_NE(
        error.find("no answer within " + std::to_string(static_cast<int>(c.seconds)) + " seconds"),
        std::string::npos)
        << error;
  }
}

TEST(HungServerTest, AConnectionAttemptGivenUpEndsAtOnce) {
  StoppedServer stopped;
  ASSERT_TRUE(stopped.ok());
  Database database;
  std::string error;
  TimedWait wait(milliseconds(300));
  auto start = Clock::now();
  EXPECT_FALSE(database.connect(test_conninfo(), wait, error));
  EXPECT_LT(seconds_since(start), 1);
  EXPECT_EQ(error, "the connection attempt was given up");
}

class HungStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test_conninfo().empty()) << "VARNEK_TEST_CONNINFO names no database";
    std::string error;
    TimedWait wait;
    ASSERT_TRUE(database_.connect(test_conninfo() + " connect_timeout=2", wait, error)) << error;
    database_.set_timeout(1);
  }

  // Leaves the connection to be made anew by the next statement: a statement
  // whose wait was given up.
  void leave_a_statement() {
    TimedWait wait(milliseconds(200));
    ASSERT_TRUE(database_.run("SELECT pg_sleep(30)", wait).cancelled);
  }

  StatementResult run(const std::string& sql) {
    TimedWait wait;
    return database_.run(sql, wait);
  }

  Database database_;
};

// On a stopped server, the server's own statement timeout cannot act: the
// program's deadline, a little later, does; a connection made anew ends at
// the connect timeout. Once the server goes on, the next statement runs.
TEST_F(HungStatementTest, AStatementOrAReconnectionEndsInTime) {
  const struct {
    const char* name;
    bool reconnecting;
    std::string_view error;
    const char* detail;
    double least, most;  // seconds
  } kCases[] = {
      {"statement", false, kNoAnswerInTime, "", 1, 1 + kTimeoutGraceMilliseconds / 1000.0 + 1},
      {"connection made anew", true, kDatabaseUnreachable, "no answer within 2 seconds", 2, 3.5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.reconnecting) leave_a_statement();
    {
      StoppedServer stopped;
      ASSERT_TRUE(stopped.ok());
      auto start = Clock::now();
      StatementResult result = run("SELECT 1");
      double took = seconds_since(start);
      EXPECT_EQ(result.error, c.error);
      EXPECT_NE(result.detail.find(c.detail), std::string::npos) << result.detail;
      EXPECT_FALSE(result.cancelled);
      EXPECT_GE(took, c.least);
      EXPECT_LT(took, c.most);
    }
    EXPECT_EQ(run("SELECT 'after'").rows, (std::vector<ResultRow>{{"after"}}));
  }
}

// A wait given up, or left by an exception, ends at once, whether it waits
// for a statement or for a connection made anew.
TEST_F(HungStatementTest, AWaitGivenUpEndsAtOnce) {
  for (bool reconnecting : {false, true}) {
    for (TimedWait::Ending ending : {TimedWait::kGiveUp, TimedWait::kThrow}) {
      SCOPED_TRACE(std::string(reconnecting ? "reconnecting, " : "statement, ") +
                   (ending == TimedWait::kGiveUp ? "given up" : "exception"));
      database_.set_timeout(60);
      if (reconnecting) {
        leave_a_statement();
      } else {
        // The connection is made anew if the case before left it.
        ASSERT_EQ(run("SELECT 'ready'").rows, (std::vector<ResultRow>{{"ready"}}));
      }
      StoppedServer stopped;
      ASSERT_TRUE(stopped.ok());
      TimedWait wait(milliseconds(300), ending);
      auto start = Clock::now();
      try {
        EXPECT_TRUE(database_.run("SELECT 1", wait).cancelled);
        EXPECT_EQ(ending, TimedWait::kGiveUp);
      } catch (const TimedWait::Stop&) {
        EXPECT_EQ(ending, TimedWait::kThrow);
      }
      EXPECT_LT(seconds_since(start), 1.2);
    }
  }
}

}  // namespace
}  // namespace varnek
