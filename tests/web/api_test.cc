// varnek-web on a loopback port, asked through HTTP as a browser or a script
// would, and as no well-behaved client would.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_output.h"
#include "support/run_binary.h"
#include "web/json_reader.h"
#include "web/json_writer.h"
#include "web/raw_client.h"
#include "web/web_server.h"

namespace varnek {
namespace {

using support::WebServer;
using namespace std::string_literals;

web::JsonValue read_json(const std::string& text) {
  web::JsonValue value;
  std::string error;
  EXPECT_TRUE(web::parse_json(text, value, error)) << error << " in " << text;
  return value;
}

httplib::Result ask(httplib::Client& client, std::string_view question) {
  return client.Post("/api/question", "{\"question\":" + web::json_string(question) + "}",
                     "application/json");
}

TEST(WebApiTest, ServesThePageWithItsPolicyAndNoCookie) {
  WebServer server;
  ASSERT_NE(server.port(), 0) << server.errors();
  EXPECT_EQ(server.output(), support::read_file(VARNEK_SOURCE_DIR "/tests/golden/self_test.txt")
                                 .substr(0, server.output().size()));
  EXPECT_TRUE(server.output().ends_with("\nSuccssefully comleted!\n")) << server.output();
  httplib::Client client("127.0.0.1", server.port());
  for (const char* path : {"/", "/varnek.js", "/varnek.css", "/nothing"}) {
    auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, std::string(path) == "/nothing" ? 404 : 200) << path;
    EXPECT_EQ(res->get_header_value("Content-Security-Policy"),
              "default-src 'self'; frame-ancestors 'none'")
        << path;
    EXPECT_FALSE(res->has_header("Set-Cookie")) << path;
  }
  auto page = client.Get("/");
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->body.find("<li><b><bdi>shops</bdi></b>: <bdi>name</bdi>, <bdi>INN</bdi></li>"),
            std::string::npos);
  EXPECT_EQ(server.stop(SIGTERM), 0);
}

// The statement is byte for byte what varnek prints for the same line typed as
// the first question after the self-test, or null when varnek prints none.
TEST(WebApiTest, StatementIsWhatVarnekPrints) {
  const std::string kLines[] = {
      "Which shops has good beer?",
      "How much shops has good beer?",
      "Which shops has\t good\x01 beer?",
      "Which shops has good " + std::string(70, 'x') + "?",
      "Which shops has good 'quoted' \"double\"?",
      "Which shops has good caf\xC3\xA9?",
      "Which shops has good with color red?",
      "quit",
      "Nonsense",
  };
  WebServer server;
  httplib::Client client("127.0.0.1", server.port());
  support::TempDir dir;
  dir.write("varnek.dba", WebServer::sample_facts());
  for (const std::string& line : kLines) {
    SCOPED_TRACE(line);
    std::vector<std::string> printed =
        support::sql_lines(support::run_varnek(dir.path(), line + "\n").output);
    auto res = ask(client, line);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    web::JsonValue answer = read_json(res->body);
    if (printed.size() == 14) {
      EXPECT_EQ(answer.member("sql")->text, printed.back());
    } else {
      EXPECT_EQ(printed.size(), 13u);
      EXPECT_EQ(answer.member("sql")->kind, web::JsonValue::Kind::kNull);
    }
  }
}

// In the extended language too the answer is what varnek prints for the line:
// its statement, or else the one line saying why, as the messages.
TEST(WebApiTest, InTheExtendedLanguageTheAnswerIsWhatVarnekPrints) {
  const std::string facts = WebServer::sample_facts() + "language(\"extended\")\n";
  const std::string kLines[] = {
      "Which shops has good beer?",   "Which shops?", "How many goods with price over 300?",
      "Which shosp with name zorka?", "xyzzy",
  };
  support::TempDir dir;
  dir.write("varnek.dba", facts);
  std::string typed;
  for (const std::string& line : kLines) typed += line + "\n";
  const std::string printed = support::run_varnek(dir.path(), typed).output;
  WebServer server({}, facts);
  httplib::Client client("127.0.0.1", server.port());
  int statements = 0, lines = 0;
  for (const std::string& line : kLines) {
    SCOPED_TRACE(line);
    const std::string echo = "\nQuestion : " + line + "\n";
    std::size_t at = printed.find(echo);
    ASSERT_NE(at, std::string::npos) << printed;
    at += echo.size();
    const std::string after_echo = printed.substr(at, printed.find('\n', at) - at);
    auto res = ask(client, line);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    web::JsonValue answer = read_json(res->body);
    if (after_echo.starts_with("SQL query: ")) {
      ++statements;
      EXPECT_EQ(answer.member("sql")->text, after_echo.substr(11));
      EXPECT_EQ(answer.member("messages")->text, "");
    } else {
      ++lines;
      EXPECT_EQ(answer.member("sql")->kind, web::JsonValue::Kind::kNull);
      EXPECT_EQ(answer.member("messages")->text, after_echo);
    }
  }
  EXPECT_GE(statements, 3);
  EXPECT_GE(lines, 1);
}

// A question is taken as varnek takes the typed line: cut at 79 bytes on a
// classic fact file, whole up to 500 bytes on an extended one; the statement
// is what varnek prints for it.
TEST(WebApiTest, AQuestionIsCutWhereATypedLineIsCut) {
  const std::string name(278, 'n');
  const std::string question = "Which goods with name " + name + "?";
  const struct {
    std::string facts;
    std::string taken;
    std::string sql;  // "" for none
  } kCases[] = {
      {WebServer::sample_facts(), question.substr(0, 79), ""},
      {WebServer::sample_facts() + "language(\"extended\")\n", question,
       "SELECT DISTINCT goods.* FROM goods WHERE goods.name = '" + name + "'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.taken.size());
    support::TempDir dir;
    dir.write("varnek.dba", c.facts);
    std::vector<std::string> printed =
        support::sql_lines(support::run_varnek(dir.path(), question + "\n").output);
    ASSERT_EQ(printed.size(), c.sql.empty() ? 13u : 14u);
    WebServer server({}, c.facts);
    httplib::Client client("127.0.0.1", server.port());
    auto res = ask(client, question);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    web::JsonValue answer = read_json(res->body);
    EXPECT_EQ(answer.member("question")->text, c.taken);
    if (c.sql.empty()) {
      EXPECT_EQ(answer.member("sql")->kind, web::JsonValue::Kind::kNull);
    } else {
      EXPECT_EQ(answer.member("sql")->text, c.sql);
      EXPECT_EQ(printed.back(), c.sql);
    }
  }
}

TEST(WebApiTest, BadRequestsGetAReasonInJson) {
  WebServer server;
  httplib::Client client("127.0.0.1", server.port());
  const struct {
    std::string body;
    const char* error;
  } kCases[] = {
      {"Which shops has good beer?", "not JSON: byte 0: not a JSON value"},
      {R"({"question": 1})", "\"question\" must be a string"},
  };
  for (const auto& c : kCases) {
    auto res = client.Post("/api/question", c.body, "application/json");
    ASSERT_TRUE(res) << c.error;
    EXPECT_EQ(res->status, 400) << c.error;
    EXPECT_EQ(res->body, web::json_string(c.error).insert(0, "{\"error\":") + "}");
  }
  // The server goes on answering.
  auto res = ask(client, "Which shops has good beer?");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // A body too long is refused before it is sent, and the connection closed.
  for (std::size_t length : {std::size_t{4097}, std::size_t{1} << 20}) {
    support::RawClient raw(server.port());
    std::string request = support::question_request(std::string(length, ' '));
    ASSERT_TRUE(raw.send_text(request.substr(0, request.find("\r\n\r\n") + 4)));
    bool closed = false;
    std::string answer = raw.read_all(5, closed);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400 ")) << answer;
    EXPECT_TRUE(answer.ends_with("\r\n\r\n{\"error\":\"request body over 4096 bytes\"}")) << answer;
    EXPECT_TRUE(closed);
  }
}

// The fact file names a default column and a join column with markup; the
// question holds markup too. All of it comes back as text: escaped in the
// page, \u003c-escaped in the JSON, and unchanged once the JSON is read.
TEST(WebApiTest, MarkupInNamesAndQuestionsComesBackAsText) {
  const std::string kScript = "<script>alert(1)</script>";
  const std::string kImage = "\"><img src=x onerror=alert(1)>";
  std::string facts = WebServer::sample_facts();
  auto replace = [&](const std::string& from, const std::string& to) {
    facts.replace(facts.find(from), from.size(), to);
  };
  replace("default_column(\"goods\",\"name\")",
          "default_column(\"goods\",\"\\\"><img src=x onerror=alert(1)>\")");
  replace("bind(\"goods\",\"shop_id\"", "bind(\"goods\",\"" + kScript + "\"");
  facts += "column(\"goods\",\"\\\"><img src=x onerror=alert(1)>\")\n";
  WebServer server({}, facts);
  ASSERT_NE(server.port(), 0) << server.errors();
  httplib::Client client("127.0.0.1", server.port());
  auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_EQ(page->body.find("<img"), std::string::npos);

  auto res = ask(client, "Which shops has good beer?");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body.find('<'), std::string::npos) << res->body;
  // The names are quoted identifiers in the statement, and text in the JSON.
  EXPECT_EQ(read_json(res->body).member("sql")->text,
            "SELECT DISTINCT shops.* FROM shops, goods WHERE goods.\"\"\"><img src=x "
            "onerror=alert(1)>\" = 'beer'  and goods.\"" +
                kScript + "\" = shops.id");

  const std::string question = "Which " + kScript + kImage + "?";
  res = ask(client, question);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body.find('<'), std::string::npos) << res->body;
  web::JsonValue answer = read_json(res->body);
  EXPECT_EQ(answer.member("question")->text, question);
  EXPECT_NE(answer.member("messages")->text, "");
}

// A client that sends part of a request and then nothing is cut off after ten
// idle seconds; others are answered meanwhile.
TEST(WebApiTest, SlowClientIsCutOff) {
  WebServer server;
  support::RawClient slow(server.port());
  ASSERT_TRUE(slow.connected());
  ASSERT_TRUE(slow.send_text("POST /api/question HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le"));
  auto start = std::chrono::steady_clock::now();
  httplib::Client client("127.0.0.1", server.port());
  auto res = ask(client, "Which shops has good beer?");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  bool closed = false;
  slow.read_all(20, closed);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(closed);
  EXPECT_GT(seconds, 9.5);
  // A connection idle for 10 s is closed; the rest is room for busy cores.
  EXPECT_LT(seconds, 16.0);
}

// The connections that the system has dropped because a listening socket's
// queue of connections not yet accepted was full (TcpExt ListenOverflows and
// ListenDrops of /proc/net/netstat), or -1 when it does not say.
long dropped_connections() {
  std::ifstream in("/proc/net/netstat");
  std::string names, values;
  while (std::getline(in, names) && std::getline(in, values)) {
    if (!names.starts_with("TcpExt:")) continue;
    std::istringstream name_words(names), value_words(values);
    std::string name, value;
    long dropped = 0;
    while (name_words >> name && value_words >> value) {
      if (name == "ListenOverflows" || name == "ListenDrops") dropped += std::stol(value);
    }
    return dropped;
  }
  return -1;
}

// Many clients connecting at the same moment are all let in and answered at
// once: the server's queue of connections is long enough that the system
// drops none of them, so none waits for a retry (a second or more). The
// system's count of dropped connections tells this however busy the cores are,
// which the time taken would not.
TEST(WebApiTest, ABurstOfConnectionsIsAnsweredAtOnce) {
  WebServer server;
  constexpr int kClients = 64;
  std::vector<std::unique_ptr<support::RawClient>> clients;
  long dropped_before = dropped_connections();
  // From four addresses, as one address may hold only 32 connections.
  const char* kFrom[] = {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<support::RawClient>(server.port(), kFrom[i % 4]));
  }
  std::string body = R"({"question": "Which shops has good beer?"})";
  std::string request = support::question_request(body, "Connection: close\r\n");
  for (auto& client : clients) ASSERT_TRUE(client->connected() && client->send_text(request));
  int answered = 0;
  for (auto& client : clients) {
    bool closed = false;
    answered += client->read_all(5, closed).starts_with("HTTP/1.1 200 OK\r\n") ? 1 : 0;
  }
  EXPECT_EQ(answered, kClients);
  ASSERT_NE(dropped_before, -1) << "/proc/net/netstat does not count dropped connections";
  EXPECT_EQ(dropped_connections(), dropped_before);
}

// SIGTERM stops new connections but lets a request in flight finish.
TEST(WebApiTest, StopFinishesTheRequestInFlight) {
  WebServer server;
  support::RawClient client(server.port());
  std::string body = R"({"question": "Which shops has good beer?"})";
  std::string request = support::question_request(body);
  ASSERT_TRUE(client.send_text(request.substr(0, request.size() - body.size() + 10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int status = -2;
  std::thread stopper([&] { status = server.stop(SIGTERM, 15); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(client.send_text(body.substr(10)));
  bool closed = false;
  std::string answer = client.read_all(10, closed);
  stopper.join();
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
  EXPECT_NE(answer.find("goods.name = 'beer'"), std::string::npos) << answer;
  EXPECT_EQ(status, 0);
  support::RawClient late(server.port());
  EXPECT_FALSE(late.connected());
}

// Start-up is varnek's: a fact file that does not load gives varnek's report
// and exit status; a failing self-test gives its transcript, and no server.
TEST(WebApiTest, RefusesToStartWhereVarnekWouldEnd) {
  const std::string kFactFiles[] = {
      "question(\"Which\"\n",
      "table(\"shops\")\n",
  };
  for (const std::string& facts : kFactFiles) {
    SCOPED_TRACE(facts);
    support::TempDir dir;
    dir.write("varnek.dba", facts);
    support::RunResult varnek = support::run_varnek(dir.path(), "");
    WebServer server({}, facts);
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(server.wait(10), varnek.status);
    EXPECT_EQ(server.output(), varnek.output);
  }
}

}  // namespace
}  // namespace varnek
