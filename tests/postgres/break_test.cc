// The break key while varnek --database waits for a statement: the statement
// is cancelled on the server and the program ends in order.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "postgres/admin.h"
#include "support/kb_fixture.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

using support::Admin;

using support::shown;

TEST(BreakDuringAStatementTest, CtrlCOrSigintCancelsItAndEndsTheProgram) {
  for (bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "Ctrl+C typed" : "SIGINT");
    // The statement waits for the lock on goods, which only a cancel ends.
    Admin locker;
    ASSERT_TRUE(locker.ok());
    ASSERT_EQ(locker.value("BEGIN"), "");
    ASSERT_EQ(locker.value("LOCK TABLE goods IN ACCESS EXCLUSIVE MODE"), "");
    Admin observer;

    support::TempDir dir;
    std::filesystem::copy_file(support::sample_fact_file(), dir.path() / "varnek.dba");
    support::PtySession session(std::filesystem::canonical(VARNEK_BINARY).string(), dir.path(),
                                nullptr,
                                {"--database", support::test_conninfo(), "--timeout", "120"});
    ASSERT_TRUE(session.wait_for(shown("Succssefully comleted!\n\nWrite your query: ")))
        << session.output();
    session.type("Which shops has good beer?\r");
    ASSERT_TRUE(session.wait_for(shown("and goods.shop_id = shops.id\n"))) << session.output();
    ASSERT_TRUE(observer.eventually(support::lock_waits_of("varnek"), "1"));

    if (typed) {
      session.type("\x03");
    } else {
      session.send(SIGINT);
    }
    std::optional<int> status = session.wait_end(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << session.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_TRUE(support::same_settings(session.settings(), session.initial_settings()));
    EXPECT_EQ(session.output().find("Database error"), std::string::npos) << session.output();
    // Cancelled while the lock is still held: nothing else could end the wait.
    EXPECT_TRUE(observer.eventually(support::active_statements_of("varnek"), "0"));
    EXPECT_EQ(locker.value("ROLLBACK"), "");
  }
}

}  // namespace
}  // namespace varnek
