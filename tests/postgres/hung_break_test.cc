// varnek --database at a terminal while the server hangs (its processes
// stopped): Ctrl+C ends the program at once, whether it waits for a statement
// or for a connection made anew, and a statement past its timeout is answered
// as an error soon after it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "postgres/admin.h"
#include "postgres/stopped_server.h"
#include "support/kb_fixture.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using support::PtySession;
using support::shown;

constexpr const char* kQuestion = "Which shops has good beer?\r";
const std::string kStatementShown = shown("and goods.shop_id = shops.id\n");
const std::string kPrompt = shown("\nWrite your query: ");

class HungTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(support::sample_fact_file(), dir_.path() / "varnek.dba");
  }

  // varnek on the test database with the statement timeout `timeout`, at its
  // first prompt. A connection made anew may take long, but not past the test.
  std::unique_ptr<PtySession> start(const std::string& timeout) {
    auto session = std::make_unique<PtySession>(
        std::filesystem::canonical(VARNEK_BINARY).string(), dir_.path(), nullptr,
        std::vector<std::string>{"--database", support::test_conninfo() + " connect_timeout=60",
                                 "--timeout", timeout});
    EXPECT_TRUE(session->wait_for(shown("Succssefully comleted!\n") + kPrompt))
        << session->output();
    return session;
  }

  support::TempDir dir_;
};

TEST_F(HungTerminalTest, CtrlCEndsTheWaitForAStatementOrAConnection) {
  for (bool reconnecting : {false, true}) {
    SCOPED_TRACE(reconnecting ? "connection made anew" : "statement");
    auto session = start("120");
    if (reconnecting) {
      // The server ends the program's connection: the next question makes one anew.
      support::Admin admin;
      ASSERT_NE(admin.value("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                            "WHERE application_name = 'varnek'"),
                "0");
      ASSERT_TRUE(admin.eventually(
          "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'varnek'", "0"));
    }
    support::StoppedServer stopped;
    ASSERT_TRUE(stopped.ok());
    std::size_t from = session->output().size();
    session->type(kQuestion);
    ASSERT_TRUE(session->wait_for(kStatementShown, from)) << session->output();
    // Time for the program to be deep in its wait.
    std::this_thread::sleep_for(milliseconds(500));
    session->type("\x03");
    std::optional<int> status = session->wait_end(seconds(2));
    ASSERT_TRUE(status.has_value()) << session->output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_TRUE(support::same_settings(session->settings(), session->initial_settings()));
  }
}

TEST_F(HungTerminalTest, AStatementPastItsTimeoutIsAnsweredAsAnError) {
  auto session = start("1");
  {
    support::StoppedServer stopped;
    ASSERT_TRUE(stopped.ok());
    std::size_t from = session->output().size();
    auto asked = std::chrono::steady_clock::now();
    session->type(kQuestion);
    // The timeout, the grace, and the cancel's wait.
    ASSERT_TRUE(session->wait_for(
        kStatementShown + shown("Database error: no answer from the database in time\n") + kPrompt,
        from, seconds(4)))
        << session->output();
    EXPECT_GE(std::chrono::steady_clock::now() - asked, seconds(1));
  }
  // The server goes on: the next question is answered on a new connection.
  std::size_t from = session->output().size();
  session->type(kQuestion);
  EXPECT_TRUE(session->wait_for(shown("(3 rows)\n") + kPrompt, from)) << session->output();
  session->type("\x03");
  EXPECT_TRUE(session->wait_end(seconds(5)).has_value());
}

}  // namespace
}  // namespace varnek
