#include "web/question_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/kb_fixture.h"
#include "support/sample_answers.h"
#include "web/answer_json.h"
#include "web/json_reader.h"
#include "web/json_writer.h"

namespace varnek::web {
namespace {

using namespace std::string_literals;

const std::string kExtendedFact = "language(\"extended\")\n";

class QuestionServiceTest : public ::testing::Test {
 protected:
  KnowledgeBase kb_ = support::sample_kb();
  MessageCatalogue catalogue_;
  QuestionService service_{kb_, catalogue_};
};

TEST_F(QuestionServiceTest, AnswersWithStatementOrMessages) {
  const struct {
    std::string body;
    std::string answer;
  } kCases[] = {
      {R"({"question": "Which shops has good beer?"})",
       R"({"question":"Which shops has good beer?","sql":)" + json_string(support::kBeerSql) +
           R"(,"messages":""})"},
      // Other members are allowed; control bytes go, as the line reader drops them.
      {R"({"extra": [1, {"x": null}], "question": "How much \tshops has\u0007 good beer?\n"})",
       R"({"question":"How much shops has good beer?","sql":)" + json_string(support::kCountSql) +
           R"(,"messages":""})"},
      {R"({"question": "quit"})", R"({"question":"quit","sql":null,"messages":""})"},
      {R"({"question": "<script>x</script>"})",
       R"({"question":"\u003cscript\u003ex\u003c/script\u003e","sql":null,"messages":"Unknown question: \"\u003c\".\nFormat of question is not corect!."})"},
  };
  for (const auto& c : kCases) {
    Reply reply = service_.answer(c.body);
    EXPECT_EQ(reply.status, 200) << c.body;
    EXPECT_EQ(reply.body, c.answer) << c.body;
  }
}

// A question is cut where a typed line would be: at 79 bytes in classic, at
// 500 in extended, after the control bytes are dropped.
TEST(QuestionServiceCutTest, QuestionIsCutLikeATypedLine) {
  const std::string classic = "Which shops has good " + std::string(57, 'b') + "? and the rest";
  const std::string extended = "Which goods with name " + std::string(600, 'e') + "?";
  const struct {
    std::string facts;
    std::string question;
    std::string taken;
    std::string sql;
  } kCases[] = {
      {support::sample_fact_text(), classic, classic.substr(0, 79),
       "SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = '" + std::string(57, 'b') +
           "'  and goods.shop_id = shops.id"},
      {support::sample_fact_text() + kExtendedFact, "\t" + extended, extended.substr(0, 500),
       "SELECT DISTINCT goods.* FROM goods WHERE goods.name = '" + std::string(478, 'e') + "'"},
  };
  MessageCatalogue catalogue;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.facts.size());
    KnowledgeBase kb = support::kb_from_facts(c.facts);
    Reply reply =
        QuestionService(kb, catalogue).answer("{\"question\":" + json_string(c.question) + "}");
    JsonValue answer;
    std::string error;
    ASSERT_TRUE(parse_json(reply.body, answer, error)) << error;
    EXPECT_EQ(answer.member("question")->text, c.taken);
    EXPECT_EQ(answer.member("sql")->text, c.sql);
  }
}

TEST_F(QuestionServiceTest, RefusesBadBodiesWithAReason) {
  const struct {
    std::string body;
    const char* error;
  } kCases[] = {
      {"", "not JSON: byte 0: not a JSON value"},
      {"question=beer", "not JSON: byte 0: not a JSON value"},
      {"[\"Which shops has good beer?\"]", "the body must be a JSON object"},
      {"{}", "no \"question\" in the body"},
      {R"({"Question": "x"})", "no \"question\" in the body"},
      {R"({"question": 5})", "\"question\" must be a string"},
      {R"({"question": null})", "\"question\" must be a string"},
      {R"({"question": ["x"]})", "\"question\" must be a string"},
      {R"({"question": "a", "question": "b"})", "not JSON: byte 28: duplicate member name"},
      {"{\"question\": \"\xff\"}", "not JSON: byte 14: not UTF-8"},
      {R"({"question": ")" + std::string(kMaxBodyBytes, 'a') + "\"}",
       "request body over 4096 bytes"},
  };
  for (const auto& c : kCases) {
    Reply reply = service_.answer(c.body);
    EXPECT_EQ(reply.status, 400) << c.body;
    EXPECT_EQ(reply.body, error_json(c.error)) << c.body;
  }
}

TEST_F(QuestionServiceTest, BodyOfExactlyTheLimitIsTaken) {
  std::string head = R"({"question": "Which shops has good beer?")";
  std::string body = head + std::string(kMaxBodyBytes - head.size() - 1, ' ') + "}";
  ASSERT_EQ(body.size(), kMaxBodyBytes);
  EXPECT_EQ(service_.answer(body).status, 200);
}

// Threads answering `bodies` at once with `service` get what one thread gets
// alone with `reference`, a service on another knowledge base of the same
// facts: so `service` has answered nothing before the threads start.
void expect_concurrent_answers_equal_one_thread_answers(const QuestionService& service,
                                                        const QuestionService& reference,
                                                        const std::vector<std::string>& bodies) {
  std::vector<Reply> alone;
  for (const std::string& body : bodies) alone.push_back(reference.answer(body));
  constexpr int kThreads = 8;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
          std::size_t k = (i + static_cast<std::size_t>(t + round)) % bodies.size();
          Reply reply = service.answer(bodies[k]);
          if (reply.status != alone[k].status || reply.body != alone[k].body) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

const std::vector<std::string> kConcurrentBodies = {
    R"({"question": "Which shops has good beer?"})",
    R"({"question": "Which shops has good with color red?"})",
    R"({"question": "How much factorys supply for shops with INN 1234567890?"})",
    R"({"question": "quit"})",
    R"({"question": 1})",
    "not json",
};

// Built with ThreadSanitizer (scripts/test.sh), this also shows that requests
// share nothing they write.
TEST_F(QuestionServiceTest, ConcurrentAnswersEqualOneThreadAnswers) {
  KnowledgeBase reference_kb = support::sample_kb();
  QuestionService reference(reference_kb, catalogue_);
  expect_concurrent_answers_equal_one_thread_answers(service_, reference, kConcurrentBodies);
}

// The extended language's first question builds what its rules look words up
// in: threads that all ask first must still agree.
TEST(QuestionServiceExtendedTest, ConcurrentAnswersEqualOneThreadAnswers) {
  const std::string facts = support::sample_fact_text() + kExtendedFact;
  KnowledgeBase kb = support::kb_from_facts(facts);
  KnowledgeBase reference_kb = support::kb_from_facts(facts);
  MessageCatalogue catalogue;
  std::vector<std::string> bodies = kConcurrentBodies;
  bodies.push_back(R"({"question": "Which shops?"})");
  bodies.push_back(R"({"question": "How many goods with price over 300?"})");
  bodies.push_back(R"({"question": "Which shosp with name zorka?"})");
  expect_concurrent_answers_equal_one_thread_answers(
      QuestionService(kb, catalogue), QuestionService(reference_kb, catalogue), bodies);
}

// In the extended language the classic rules answer first, exactly as ever;
// what neither language reads has the dialogue's one line as its messages.
TEST(QuestionServiceExtendedTest, AnswersLikeTheDialogue) {
  KnowledgeBase kb = support::kb_from_facts(support::sample_fact_text() + kExtendedFact);
  MessageCatalogue catalogue;
  QuestionService service(kb, catalogue);
  const struct {
    std::string question;
    std::string answer;
  } kCases[] = {
      {"Which shops has good beer?", R"({"question":"Which shops has good beer?","sql":)" +
                                         json_string(support::kBeerSql) + R"(,"messages":""})"},
      {"xyzzy", R"({"question":"xyzzy","sql":null,"messages":"Unknown word \"xyzzy\"."})"},
      {"quit", R"({"question":"quit","sql":null,"messages":""})"},
      {"", R"({"question":"","sql":null,"messages":"Format of question is not corect!."})"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.question);
    Reply reply = service.answer("{\"question\":" + json_string(c.question) + "}");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, c.answer);
  }
}

// Runs nothing: answers every statement with the result it was given, and
// notes the statements.
class FixedRunner : public StatementRunner {
 public:
  explicit FixedRunner(StatementResult result) : result_(std::move(result)) {}
  StatementResult run(std::string_view sql) override {
    statements.emplace_back(sql);
    return result_;
  }
  std::vector<std::string> statements;

 private:
  StatementResult result_;
};

TEST_F(QuestionServiceTest, AnswersWithRowsOrTheDatabaseError) {
  StatementResult rows;
  rows.columns = {{"id", true}, {"name \"<x>\"", false}};
  rows.rows = {{"1", "zorka"}, {"2", std::nullopt}};
  rows.more_rows = 7;
  // Rows the database connection left out for their size: the answer says
  // that it was cut though what was kept fits.
  StatementResult cut = rows;
  cut.cut = true;
  StatementResult failed;
  failed.error = "relation \"shops\" does not exist";
  const struct {
    StatementResult result;
    std::string tail;
  } kCases[] = {
      {rows,
       R"(,"columns":["id","name \"\u003cx\u003e\""],"numeric":[true,false],"rows":[["1","zorka"],["2",null]],"more":7})"},
      {cut,
       R"(,"columns":["id","name \"\u003cx\u003e\""],"numeric":[true,false],"rows":[["1","zorka"],["2",null]],"more":7,"cut":true})"},
      {StatementResult{}, R"(,"columns":[],"numeric":[],"rows":[],"more":0})"},
      {failed, R"(,"error":"relation \"shops\" does not exist"})"},
  };
  for (const auto& c : kCases) {
    FixedRunner runner(c.result);
    QuestionService service(kb_, catalogue_, &runner);
    Reply reply = service.answer(R"({"question": "Which shops has good beer?"})");
    EXPECT_EQ(reply.body, R"({"question":"Which shops has good beer?","sql":)" +
                              json_string(support::kBeerSql) + R"(,"messages":"")" + c.tail);
    EXPECT_EQ(runner.statements, std::vector<std::string>{support::kBeerSql});
    // A question that does not translate runs nothing and has no rows.
    reply = service.answer(R"({"question": "quit"})");
    EXPECT_EQ(reply.body, R"({"question":"quit","sql":null,"messages":""})");
    EXPECT_EQ(runner.statements.size(), 1u);
  }
}

// Rows of large cells: the answer keeps the rows that fit in kMaxAnswerBytes,
// counts the others in "more" beside the rows the database held back, and says
// that it was cut. Control bytes, six bytes each once escaped, count as sent.
TEST(QuestionServiceCapTest, RowsPastTheAnswerLimitAreCounted) {
  KnowledgeBase kb = support::sample_kb();
  MessageCatalogue catalogue;
  StatementResult result;
  result.columns = {{"name", false}};
  for (int i = 0; i < 10; ++i) result.rows.push_back({std::string(40 * 1024, '\x01')});
  result.more_rows = 5;
  FixedRunner runner(result);
  QuestionService service(kb, catalogue, &runner);
  Reply reply = service.answer(R"({"question": "Which shops has good beer?"})");
  EXPECT_LE(reply.body.size(), kMaxAnswerBytes);
  JsonValue answer;
  std::string error;
  ASSERT_TRUE(parse_json(reply.body, answer, error)) << error;
  ASSERT_EQ(answer.member("rows")->items.size(), 4u);  // 4 x 240 KiB escaped
  EXPECT_EQ(answer.member("rows")->items[3].items[0].text, result.rows[3][0]);
  EXPECT_EQ(answer.member("more")->text, "11");
  EXPECT_EQ(answer.member("cut")->text, "true");
}

// With twenty more default columns for goods, this question makes the
// condition step write over a megabyte of messages: the answer keeps the first
// kMaxMessageBytes and says how many more there were.
TEST(QuestionServiceCapTest, MessagesAreCutAndTheAnswerSaysSo) {
  std::ifstream in(support::sample_fact_file(), std::ios::binary);
  std::string facts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (int i = 1; i <= 20; ++i)
    facts += "default_column(\"goods\",\"d" + std::to_string(i) + "\")\n";
  KnowledgeBase kb = support::kb_from_facts(facts);
  MessageCatalogue catalogue;
  QuestionService service(kb, catalogue);
  Reply reply = service.answer(
      R"({"question": "Which shops has good a and good b and good d and goods with color c?"})");
  ASSERT_EQ(reply.status, 200);
  JsonValue answer;
  std::string error;
  ASSERT_TRUE(parse_json(reply.body, answer, error)) << error;
  EXPECT_EQ(answer.member("sql")->kind, JsonValue::Kind::kNull);
  const std::string& messages = answer.member("messages")->text;
  EXPECT_EQ(messages.size(), kMaxMessageBytes);
  EXPECT_TRUE(messages.starts_with("Unknown table with column: where(\"goods\",\"color\",\"c\""));
  const JsonValue* omitted = answer.member("messages_omitted");
  ASSERT_NE(omitted, nullptr);
  EXPECT_GT(std::stoul(omitted->text), 1000000u);
}

}  // namespace
}  // namespace varnek::web
