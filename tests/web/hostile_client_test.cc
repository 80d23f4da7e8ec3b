// varnek-web asked as a hostile client or a hostile page would: malformed and
// refused requests, pipelining, ranges, slow and idle connections, floods of
// header lines, requests trickled in. Raw sockets send what no HTTP client
// library would.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/run_binary.h"
#include "web/raw_client.h"
#include "web/web_server.h"

namespace varnek {
namespace {

using support::question_request;
using support::RawClient;
using support::WebServer;
using namespace std::chrono_literals;

const std::string kBody = R"({"question": "Which shops has good beer?"})";

// What one connection gets for `request` within `seconds`, and whether the
// server closed it.
struct Exchange {
  std::string answer;
  bool closed = false;
};
Exchange exchange(int port, const std::string& request, int seconds = 3) {
  RawClient client(port);
  Exchange got;
  if (!client.send_text(request)) return got;
  got.answer = client.read_all(seconds, got.closed);
  return got;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Whatever a proxy in front might read differently, or a page of another site
// might send through a browser, is refused before the body is read, with the
// connection closed at once.
TEST(WebHostileClientTest, RefusesMalformedAndForeignRequestsAndCloses) {
  const std::string good = question_request(kBody);
  const std::string length = "Content-Length: " + std::to_string(kBody.size()) + "\r\n";
  const struct {
    const char* name;
    std::string request;
    const char* status;
    // The library refuses it and words the answer itself, without the
    // server's header lines (and for a bad length, its header lines twice).
    bool library_answer = false;
  } kCases[] = {
      {"a length that is no number", replaced(good, length, "Content-Length: abc\r\n"), "400",
       true},
      {"two lengths", replaced(good, length, length + "Content-Length: 5\r\n"), "400"},
      {"a length and chunks", replaced(good, length, length + "Transfer-Encoding: chunked\r\n"),
       "400"},
      {"a NUL in a header", replaced(good, "Host:", "X-A: a" + std::string(1, '\0') + "b\r\nHost:"),
       "400"},
      {"a NUL in the length",
       replaced(good, length, "Content-Length: 4" + std::string(1, '\0') + "2\r\nX-B: c\r\n"),
       "400"},
      {"a header line without a colon", replaced(good, "Host:", "No colon here\r\nHost:"), "400",
       true},
      {"HTTP/1.1 without Host", replaced(good, "Host: 127.0.0.1\r\n", ""), "400"},
      {"a blank before a colon", replaced(good, "Content-Length:", "Content-Length :"), "400"},
      {"a blank in the path", replaced(good, "/api/question", "/api/ question"), "400"},
      {"no length", replaced(good, length, ""), "411"},
      {"chunks instead of a length", replaced(good, length, "Transfer-Encoding: chunked\r\n"),
       "411"},
      {"another site's name", replaced(good, "127.0.0.1", "rebound.example:8080"), "421"},
      {"a name ending like ours", replaced(good, "127.0.0.1", "localhost.example"), "421"},
      {"a page of another site", "GET / HTTP/1.1\r\nHost: rebound.example\r\n\r\n", "421"},
      {"HTTP/1.0 without Host", "GET / HTTP/1.0\r\n\r\n", "421"},
      {"a form", replaced(good, "application/json", "application/x-www-form-urlencoded"), "415"},
      {"plain text", replaced(good, "application/json", "text/plain"), "415"},
      {"no type", replaced(good, "Content-Type: application/json\r\n", ""), "415"},
  };
  WebServer server;
  ASSERT_NE(server.port(), 0) << server.errors();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto start = std::chrono::steady_clock::now();
    Exchange got = exchange(server.port(), c.request);
    EXPECT_TRUE(got.answer.starts_with("HTTP/1.1 " + std::string(c.status) + " ")) << got.answer;
    if (!c.library_answer) {
      EXPECT_EQ(got.answer.find("HTTP/1.1 ", 1), std::string::npos) << "one answer: " << got.answer;
      EXPECT_NE(got.answer.find("\r\nContent-Security-Policy: "), std::string::npos) << got.answer;
    }
    EXPECT_TRUE(got.closed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(got.answer.find("goods.name"), std::string::npos) << got.answer;
  }
  // The names the server answers for: its address, localhost, --allow-host.
  WebServer named({"--allow-host", "varnek.example"});
  for (const char* host : {"127.0.0.1", "LOCALHOST:1", "varnek.example:8080"}) {
    Exchange got = exchange(named.port(), replaced(good, "127.0.0.1", host), 1);
    EXPECT_TRUE(got.answer.starts_with("HTTP/1.1 200 OK\r\n")) << host << got.answer;
    EXPECT_NE(
        got.answer.find("Content-Security-Policy: default-src 'self'; frame-ancestors 'none'"),
        std::string::npos);
  }
}

// Three requests in one write get three answers, in their order.
TEST(WebHostileClientTest, PipelinedRequestsAreAnsweredInOrder) {
  WebServer server;
  RawClient client(server.port());
  const char* kQuestions[] = {"Which shops has good beer?", "How much shops has good cat?", "quit"};
  std::string requests;
  for (const char* q : kQuestions) {
    requests += question_request("{\"question\": \"" + std::string(q) + "\"}");
  }
  requests += "GET /varnek.css HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_TRUE(client.send_text(requests));
  bool closed = false;
  std::string answers = client.read_answers(4, 5, closed);
  std::size_t at = 0;
  for (const char* q : kQuestions) {
    at = answers.find("{\"question\":\"" + std::string(q) + "\"", at);
    EXPECT_NE(at, std::string::npos) << q << " in " << answers;
  }
  EXPECT_NE(answers.find("text/css", at), std::string::npos) << answers;
  EXPECT_FALSE(closed);
}

// A Range header changes nothing: an answer or a refusal comes whole.
TEST(WebHostileClientTest, RangesAreIgnored) {
  WebServer server;
  std::string ranges = "Range: bytes=0-4";
  for (int i = 1; i < 1300; ++i) {
    ranges += ',';
    ranges += std::to_string(i);
    ranges += '-';
    ranges += std::to_string(i + 4);
  }
  for (std::string range : {std::string("Range: bytes=0-4"), ranges}) {
    range += "\r\n";
    Exchange api = exchange(server.port(), question_request(kBody, range), 1);
    EXPECT_TRUE(api.answer.starts_with("HTTP/1.1 200 OK\r\n")) << api.answer;
    EXPECT_TRUE(api.answer.ends_with("shops.id\",\"messages\":\"\"}")) << api.answer;
    EXPECT_LT(api.answer.size(), 1000u);
    Exchange missing =
        exchange(server.port(), "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n" + range + "\r\n", 1);
    EXPECT_TRUE(missing.answer.starts_with("HTTP/1.1 404 ")) << missing.answer;
    EXPECT_TRUE(missing.answer.ends_with("{\"error\":\"no such page\"}")) << missing.answer;
  }
}

// 32 connections from one address that send a header line now and then, and
// 196 idle ones from seven others, delay no one from an address of its own.
TEST(WebHostileClientTest, SlowAndIdleClientsDelayNoOneElse) {
  WebServer server;
  std::vector<std::unique_ptr<RawClient>> slow, idle;
  for (int i = 0; i < 32; ++i) {
    slow.push_back(std::make_unique<RawClient>(server.port()));
    ASSERT_TRUE(slow.back()->send_text("POST /api/question HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  for (int i = 0; i < 196; ++i) {
    std::string from = "127.0.0." + std::to_string(3 + i % 7);
    idle.push_back(std::make_unique<RawClient>(server.port(), from.c_str()));
  }
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 32; ++i) {
      slow[i]->send_text("X-Slow-" + std::to_string(round) + ": " + std::to_string(i) + "\r\n");
    }
    auto start = std::chrono::steady_clock::now();
    RawClient other(server.port(), "127.0.0.2");
    ASSERT_TRUE(other.send_text(question_request(kBody)));
    bool closed = false;
    std::string answer = other.read_answers(1, 5, closed);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << round << answer;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms) << round;
    std::this_thread::sleep_for(500ms);
  }
}

// A request that trickles in, a header line every two seconds so that the
// connection is never idle for long, is cut off after 30 seconds; meanwhile a
// connection that asks a question every two seconds stays open, as each
// request has a time of its own.
TEST(WebHostileClientTest, ARequestTrickledInIsCutOffAfterThirtySeconds) {
  WebServer server;
  RawClient slow(server.port()), steady(server.port(), "127.0.0.2");
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(slow.send_text("POST /api/question HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  bool closed = false;
  int answered = 0;
  for (int line = 0; !closed && line < 25; ++line) {
    ASSERT_TRUE(slow.send_text("X-Slow: " + std::to_string(line) + "\r\n"));
    bool steady_closed = false;
    ASSERT_TRUE(steady.send_text(question_request(kBody)));
    std::string answer = steady.read_answers(1, 2, steady_closed);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << line << answer;
    EXPECT_FALSE(steady_closed) << line;
    answered += answer.starts_with("HTTP/1.1 200 OK\r\n") && !steady_closed;
    slow.read_all(2, closed);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(closed);
  EXPECT_GT(seconds, 29.5);
  // The limit is looked at four times a second; the rest is room for busy cores.
  EXPECT_LT(seconds, 35.0);
  EXPECT_GE(answered, 14);
}

// Header lines past 16 KiB are refused with 431; a flood of them on many
// connections at once leaves the server's memory as it was.
TEST(WebHostileClientTest, HeaderFloodsAreRefusedAndLeaveNoMemory) {
  WebServer server;
  const std::string line = "X-Flood: " + std::string(4000, 'f') + "\r\n";
  auto request_with_lines = [&](int lines) {
    std::string request = question_request(kBody);
    std::string flood;
    for (int i = 0; i < lines; ++i) flood += line;
    return replaced(request, "Host:", flood + "Host:");
  };
  Exchange fits = exchange(server.port(), request_with_lines(3), 1);
  EXPECT_TRUE(fits.answer.starts_with("HTTP/1.1 200 OK\r\n")) << fits.answer.substr(0, 100);
  Exchange over = exchange(server.port(), request_with_lines(5));
  EXPECT_TRUE(over.answer.starts_with("HTTP/1.1 431 ")) << over.answer.substr(0, 100);
  EXPECT_TRUE(over.closed);

  auto resident_kib = [&] {
    std::string status = support::read_file("/proc/" + std::to_string(server.pid()) + "/status");
    return std::stol(status.substr(status.find("VmRSS:") + 6));
  };
  long before = resident_kib();
  std::vector<std::thread> floods;
  for (int c = 0; c < 16; ++c) {
    floods.emplace_back([&] {
      RawClient client(server.port());
      client.send_text("POST /api/question HTTP/1.1\r\nHost: 127.0.0.1\r\n");
      for (int i = 0; i < 20000 && client.send_text(line); ++i) {
      }
    });
  }
  for (std::thread& flood : floods) flood.join();
  std::this_thread::sleep_for(200ms);
  long after = resident_kib();
  EXPECT_LT(after - before, 16 * 1024) << before << " KiB before, " << after << " KiB after";
  Exchange still = exchange(server.port(), question_request(kBody), 1);
  EXPECT_TRUE(still.answer.starts_with("HTTP/1.1 200 OK\r\n")) << still.answer;
}

}  // namespace
}  // namespace varnek
