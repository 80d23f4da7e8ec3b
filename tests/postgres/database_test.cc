// The database connection on a live server: tests/postgres/answers_test.sh
// starts one, loads examples/shop.sql into the database shop and names it in
// VARNEK_TEST_CONNINFO.
#include "answers/database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "answers/database_errors.h"
#include "postgres/admin.h"
#include "postgres/timed_wait.h"

namespace varnek {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using support::Admin;
using support::test_conninfo;
using support::TimedWait;

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test_conninfo().empty()) << "VARNEK_TEST_CONNINFO names no database";
    std::string error;
    TimedWait wait;
    ASSERT_TRUE(database_.connect(test_conninfo(), wait, error)) << error;
    ASSERT_TRUE(admin_.ok());
  }

  StatementResult run(const std::string& sql) {
    TimedWait wait;
    return database_.run(sql, wait);
  }

  Database database_;
  Admin admin_;
};

TEST_F(DatabaseTest, ColumnsRowsAndNulls) {
  StatementResult result = run("SELECT id, name, NULL::text AS nothing FROM shops ORDER BY id");
  ASSERT_FALSE(result.error) << *result.error;
  ASSERT_EQ(result.columns.size(), 3u);
  EXPECT_EQ(result.columns[0].name, "id");
  EXPECT_TRUE(result.columns[0].numeric);
  EXPECT_EQ(result.columns[1].name, "name");
  EXPECT_FALSE(result.columns[1].numeric);
  ASSERT_EQ(result.rows.size(), 5u);
  EXPECT_EQ(result.rows[0], (ResultRow{"1", "zorka", std::nullopt}));
  EXPECT_EQ(result.rows[4], (ResultRow{"5", "zorka", std::nullopt}));
  EXPECT_EQ(result.more_rows, 0u);
  EXPECT_FALSE(result.cancelled);
}

TEST_F(DatabaseTest, KeepsAHundredRowsAndCountsTheRest) {
  StatementResult result = run("SELECT g, g::text AS t FROM generate_series(1, 250) AS g");
  ASSERT_FALSE(result.error) << *result.error;
  ASSERT_EQ(result.rows.size(), kMaxShownRows);
  EXPECT_EQ(result.rows.back(), (ResultRow{"100", "100"}));
  EXPECT_EQ(result.more_rows, 150u);
  EXPECT_FALSE(result.cut);
  StatementResult none = run("SELECT id FROM shops WHERE name = 'nowhere'");
  ASSERT_EQ(none.columns.size(), 1u);
  EXPECT_EQ(none.row_count(), 0u);
}

// The rows kept hold at most kMaxKeptBytes of cells; from the first row that
// would pass it on, the rows are only counted, and the result says so.
TEST_F(DatabaseTest, RowsPastAMegabyteAreCountedNotKept) {
  const struct {
    const char* sql;
    std::size_t kept;
    std::size_t last_kept_bytes;  // of the last kept row's first cell
    std::size_t more;
    bool cut;
  } kCases[] = {
      {"SELECT repeat('x', 10485760) || g AS t FROM generate_series(1, 10) AS g", 0, 0, 10, true},
      // 2 + 600,000 bytes are kept; the next 600,000 would pass the megabyte.
      {"SELECT CASE WHEN g < 3 THEN 'a' ELSE repeat('y', 600000) END AS t, NULL AS n "
       "FROM generate_series(1, 5) AS g",
       3, 600000, 2, true},
      {"SELECT repeat('z', 10000) AS t FROM generate_series(1, 104) AS g", 100, 10000, 4, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sql);
    StatementResult result = run(c.sql);
    ASSERT_FALSE(result.error) << *result.error;
    ASSERT_FALSE(result.columns.empty());
    EXPECT_EQ(result.columns[0].name, "t");
    ASSERT_EQ(result.rows.size(), c.kept);
    if (c.kept > 0) {
      EXPECT_EQ(result.rows.back()[0]->size(), c.last_kept_bytes);
    }
    EXPECT_EQ(result.more_rows, c.more);
    EXPECT_EQ(result.cut, c.cut);
  }
}

// Whatever text reaches the connection, nothing but reading runs. A statement
// that loosens the session or its own transaction changes nothing for the
// next one, which has a read-only transaction of its own.
TEST_F(DatabaseTest, NothingCanBeChanged) {
  const std::string update_error = "cannot execute UPDATE in a read-only transaction";
  const struct {
    const char* sql;
    std::string error;  // "" for a statement that runs
  } kCases[] = {
      {"UPDATE goods SET price = '1'", update_error},
      {"WITH gone AS (DELETE FROM goods RETURNING id) SELECT count(*) FROM gone",
       "cannot execute SELECT in a read-only transaction"},
      {"SELECT 1; UPDATE goods SET price = '1'",
       "cannot insert multiple commands into a prepared statement"},
      {"CREATE TABLE intruder (id integer)",
       "cannot execute CREATE TABLE in a read-only transaction"},
      {"SELECT set_config('transaction_read_only', 'off', true)",
       "transaction read-write mode must be set before any query"},
      {"SET TRANSACTION READ WRITE", ""},
      {"UPDATE goods SET price = '1'", update_error},
      {"SELECT set_config('default_transaction_read_only', 'off', false)", ""},
      {"SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE", ""},
      {"UPDATE goods SET price = '1'", update_error},
  };
  // Cut at its zero byte, this would be another statement.
  EXPECT_EQ(run(std::string("SELECT count(*) FROM goods\0 WHERE price = '1'", 45)).error,
            "the statement holds a zero byte, which PostgreSQL cannot take");
  std::string before = admin_.value("SELECT string_agg(price, ',' ORDER BY id) FROM goods");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sql);
    StatementResult result = run(c.sql);
    EXPECT_EQ(result.error.value_or(""), c.error);
    EXPECT_TRUE(result.rows.size() <= 1);
  }
  EXPECT_EQ(admin_.value("SELECT string_agg(price, ',' ORDER BY id) FROM goods"), before);
  EXPECT_EQ(admin_.value("SELECT to_regclass('intruder') IS NULL"), "t");
  // The connection goes on answering.
  EXPECT_EQ(run("SELECT count(*) FROM goods").rows,
            (std::vector<ResultRow>{{admin_.value("SELECT count(*) FROM goods")}}));
}

TEST_F(DatabaseTest, AStatementOverTheTimeoutIsCancelled) {
  database_.set_timeout(1);
  auto start = Clock::now();
  StatementResult result = run("SELECT pg_sleep(20)");
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  ASSERT_TRUE(result.error);
  EXPECT_EQ(*result.error, "canceling statement due to statement timeout");
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(run("SELECT 'after'").rows, (std::vector<ResultRow>{{"after"}}));
}

TEST_F(DatabaseTest, AnUnknownTableIsAnErrorAndTheNextStatementRuns) {
  StatementResult result = run("SELECT sleepers.* FROM sleepers");
  ASSERT_TRUE(result.error);
  EXPECT_EQ(*result.error, "relation \"sleepers\" does not exist");
  EXPECT_EQ(run("SELECT name FROM shops WHERE id = 4").rows, (std::vector<ResultRow>{{"Zoomir"}}));
}

// A wait given up, or left by an exception, cancels the statement on the
// server; the next statement gets a fresh connection.
TEST_F(DatabaseTest, LeavingTheWaitCancelsTheStatement) {
  const std::string active =
      "SELECT count(*) FROM pg_stat_activity WHERE query = 'SELECT pg_sleep(30)' "
      "AND state = 'active'";
  for (TimedWait::Ending ending : {TimedWait::kGiveUp, TimedWait::kThrow}) {
    SCOPED_TRACE(ending == TimedWait::kGiveUp ? "given up" : "exception");
    TimedWait wait(milliseconds(300), ending);
    auto start = Clock::now();
    bool thrown = false;
    try {
      StatementResult result = database_.run("SELECT pg_sleep(30)", wait);
      EXPECT_TRUE(result.cancelled);
    } catch (const TimedWait::Stop&) {
      thrown = true;
    }
    EXPECT_EQ(thrown, ending == TimedWait::kThrow);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(admin_.eventually(active, "0"));
    EXPECT_EQ(run("SELECT 'next'").rows, (std::vector<ResultRow>{{"next"}}));
  }
}

TEST_F(DatabaseTest, ALostConnectionIsMadeAnewOnce) {
  std::string first = run("SELECT pg_backend_pid()").rows.at(0).at(0).value();
  EXPECT_EQ(admin_.value("SELECT pg_terminate_backend(" + first + ")"), "t");
  StatementResult after = run("SELECT pg_backend_pid()");
  ASSERT_FALSE(after.error) << *after.error;
  EXPECT_NE(after.rows.at(0).at(0).value(), first);

  // When the database is gone, making the connection anew fails, each time.
  ASSERT_EQ(admin_.value("CREATE DATABASE doomed"), "");
  Database doomed;
  std::string error;
  TimedWait connecting;
  ASSERT_TRUE(doomed.connect(test_conninfo() + " dbname=doomed", connecting, error)) << error;
  ASSERT_EQ(admin_.value("DROP DATABASE doomed WITH (FORCE)"), "");
  for (int attempt = 0; attempt < 2; ++attempt) {
    TimedWait wait;
    StatementResult result = doomed.run("SELECT 1", wait);
    // The client gets a fixed text; the reason is for the log.
    EXPECT_EQ(result.error, kDatabaseUnreachable);
    EXPECT_NE(result.detail.find("database \"doomed\" does not exist"), std::string::npos)
        << result.detail;
    EXPECT_EQ(result.detail.find('\n'), std::string::npos);
  }
}

// On a server whose default still reads backslashes in quoted values as
// escapes, a value with one is the same value: the statement stays well formed.
TEST_F(DatabaseTest, ABackslashInAValueIsAPlainCharacterOnAnyServer) {
  ASSERT_EQ(admin_.value("CREATE DATABASE old_strings"), "");
  ASSERT_EQ(admin_.value("ALTER DATABASE old_strings SET standard_conforming_strings = off"), "");
  Database old_strings;
  std::string error;
  TimedWait connecting;
  ASSERT_TRUE(old_strings.connect(test_conninfo() + " dbname=old_strings", connecting, error))
      << error;
  TimedWait wait;
  StatementResult result =
      old_strings.run("SELECT 'C:\\' AS path, 'a\\'' OR ''x''=''x' AS quoted", wait);
  ASSERT_FALSE(result.error) << *result.error;
  EXPECT_EQ(result.rows, (std::vector<ResultRow>{{"C:\\", "a\\' OR 'x'='x"}}));
  EXPECT_EQ(old_strings.run("SHOW standard_conforming_strings", wait).rows,
            (std::vector<ResultRow>{{"on"}}));
}

TEST(DatabaseConnectTest, AnUnreachableServerGivesTheReasonOnOneLine) {
  Database database;
  std::string error;
  TimedWait wait;
  EXPECT_FALSE(
      database.connect("host=/nonexistent/socket/dir port=1 connect_timeout=5", wait, error));
  EXPECT_NE(error.find("/nonexistent/socket/dir"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_FALSE(database.connect("dbname='unclosed", wait, error));
  EXPECT_NE(error.find("unterminated quoted string"), std::string::npos) << error;
  EXPECT_FALSE(database.connect(test_conninfo() + " connect_timeout=soon", wait, error));
  EXPECT_NE(error.find("\"connect_timeout\""), std::string::npos) << error;
}

}  // namespace
}  // namespace varnek
