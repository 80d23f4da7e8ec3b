// varnek-window --database on a virtual X server: the rows under the SQL line,
// and Ctrl+Break while a statement runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "postgres/admin.h"
#include "postgres/stopped_server.h"
#include "support/kb_fixture.h"
#include "support/temp_dir.h"
#include "support/window_session.h"
#include "support/xvfb.h"

namespace varnek {
namespace {

using support::Admin;
using support::WindowSession;

constexpr const char* kPrompt = "\nWrite your query: ";

class WindowAnswersTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb_.ok()) << "Xvfb did not start";
    std::filesystem::copy_file(support::sample_fact_file(), dir_.path() / "varnek.dba");
  }

  // Starts the program on the test database and waits for its first prompt.
  std::unique_ptr<WindowSession> start() {
    auto session = std::make_unique<WindowSession>(
        program_, dir_.path(), xvfb_.display(),
        std::vector<std::string>{"--database", support::test_conninfo(), "--timeout", "120"});
    EXPECT_TRUE(session->x().ok());
    EXPECT_TRUE(session->wait_for_window()) << session->errors();
    std::string text = session->wait_for_text_end(kPrompt);
    EXPECT_TRUE(text.ends_with("Succssefully comleted!\n" + std::string(kPrompt))) << text;
    return session;
  }

  std::string inactive() { return "[Inactive " + program_ + "]"; }

  support::XvfbServer xvfb_;
  support::TempDir dir_;
  std::string program_ = std::filesystem::canonical(VARNEK_WINDOW_BINARY).string();
};

TEST_F(WindowAnswersTest, TheRowsStandUnderTheSqlLine) {
  auto session = start();
  session->x().type("Which shops has good beer?\r");
  const std::string answer =
      "SQL query: SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = 'beer'  and "
      "goods.shop_id = shops.id\n"
      " id |  name   |    inn     \n"
      "----+---------+------------\n"
      "  1 | zorka   | 1234567890\n"
      "  2 | MosMart | 7701234567\n"
      "  3 | Lenta   | 7802345678\n"
      "(3 rows)\n" +
      std::string(kPrompt);
  std::string text = session->wait_for_text_end(answer);
  EXPECT_TRUE(text.ends_with(answer)) << text;
  // A click drops the selection that reading the text made.
  session->x().click(session->window(), 400, 440);
  ASSERT_TRUE(
      session->x().screenshot(std::string(VARNEK_ARTIFACT_DIR) + "/window_database_rows.png"));
  session->x().type("\x1b");
  EXPECT_TRUE(session->wait_for_title(inactive()));
  session->x().request_close(session->window());
  EXPECT_EQ(session->wait_exit(), 0);
  EXPECT_EQ(session->errors(), "");
}

TEST_F(WindowAnswersTest, CtrlBreakCancelsARunningStatement) {
  Admin locker;
  ASSERT_TRUE(locker.ok());
  ASSERT_EQ(locker.value("BEGIN"), "");
  ASSERT_EQ(locker.value("LOCK TABLE goods IN ACCESS EXCLUSIVE MODE"), "");
  Admin observer;
  auto session = start();
  session->x().type("How much shops has good beer?\r");
  ASSERT_TRUE(observer.eventually(support::lock_waits_of("varnek"), "1", std::chrono::seconds(20)));
  session->x().key(XK_Pause, true);
  EXPECT_TRUE(session->wait_for_title(inactive()));
  // Cancelled while the lock is still held: nothing else could end the wait.
  EXPECT_TRUE(observer.eventually(support::active_statements_of("varnek"), "0"));
  EXPECT_EQ(locker.value("ROLLBACK"), "");
  std::string text = session->wait_for_text_end("shops.id\n");
  EXPECT_EQ(text.find("Database error"), std::string::npos) << text;
  session->x().type("\x1b");
  EXPECT_EQ(session->wait_exit(), 0);
}

// The same on a server that hangs (its processes stopped), run by
// hung_test.sh: Ctrl+Break ends the wait at once, though no cancel reaches
// the server.
using HungWindowTest = WindowAnswersTest;

TEST_F(HungWindowTest, CtrlBreakEndsTheWaitAtOnce) {
  auto session = start();
  support::StoppedServer stopped;
  ASSERT_TRUE(stopped.ok());
  session->x().type("How much shops has good beer?\r");
  session->wait_for_text_end("shops.id\n");
  // Time for the program to be deep in its wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto pressed = std::chrono::steady_clock::now();
  session->x().key(XK_Pause, true);
  EXPECT_TRUE(session->wait_for_title(inactive()));
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(2));
  session->x().type("\x1b");
  EXPECT_EQ(session->wait_exit(), 0);
}

}  // namespace
}  // namespace varnek
