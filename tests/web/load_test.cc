// Many questions at once over loopback: every answer equals the one the same
// question gets alone, in-process, on one thread.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "driver/self_test.h"
#include "support/kb_fixture.h"
#include "web/json_writer.h"
#include "web/question_service.h"
#include "web/web_server.h"

namespace varnek {
namespace {

// The sample self-test questions, then inputs that end in error answers: an empty one, "quit", an
// unfinished question, markup, control bytes and a line past 79 bytes. Each answer must still
// match byte for byte.
std::vector<std::string> mixed_questions() {
  std::vector<std::string> questions(kSelfTestQuestions.begin(), kSelfTestQuestions.end());
  for (const char* q :
       {"Which shops has good with color red?", "quit", "", "Nonsense here", "Which shops with",
        "Which peoples has factorys?", "Which shops has good <b>&amp;</b>?",
        "Which shops has good \t\x01 beer and goods with vendor tuborg?",
        "How much goods are in shop zorka? and a tail past the seventy-ninth byte"}) {
    questions.push_back(q);
  }
  return questions;
}

TEST(WebLoadTest, TenThousandQuestionsOverSixteenConnections) {
  constexpr int kConnections = 16;
  constexpr int kRequests = 10000;
  constexpr auto kTimeLimit = std::chrono::seconds(120);
  const std::vector<std::string> questions = mixed_questions();

  // The answers of one thread alone, in-process.
  KnowledgeBase kb = support::sample_kb();
  MessageCatalogue catalogue;
  web::QuestionService alone(kb, catalogue);
  std::vector<std::string> bodies, expected;
  for (const std::string& q : questions) {
    // json_string escapes quotes and control bytes, so every question is sent as valid JSON. The
    // same body is used later for the loopback request.
    bodies.push_back("{\"question\":" + web::json_string(q) + "}");
    // The expected answers are computed once, on this thread, before the server starts, and are
    // only read afterwards.
    expected.push_back(alone.answer(bodies.back()).body);
  }

  support::WebServer server;
  // A port of 0 means the server never printed its listening line; its standard error shows why.
  ASSERT_NE(server.port(), 0) << server.errors();
  // Each next++ hands out one index from 0 upward, so no request is sent twice and the threads
  // together send requests 0 to 9999.
  std::atomic<int> next{0}, errors{0}, mismatches{0};
  // Each thread pushes only to its own vector, so no lock is needed.
  std::vector<std::vector<double>> latencies(kConnections);
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kConnections; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_keep_alive(true);
      client.set_read_timeout(10, 0);
      client.set_tcp_nodelay(true);
      for (int i = next++; i < kRequests; i = next++) {
        // A thread that stops here leaves its remaining indices unsent; the size check after the
        // join reports this.
        if (std::chrono::steady_clock::now() - start > kTimeLimit) return;
        // The questions are reused in a cycle: request i gets question i modulo their count.
        std::size_t k = static_cast<std::size_t>(i) % questions.size();
        auto sent = std::chrono::steady_clock::now();
        auto res = client.Post("/api/question", bodies[k], "application/json");
        latencies[c].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                .count());
        if (!res || res->status != 200) {
          // Only the first failure is printed; the rest are only counted.
          if (errors++ == 0) {
            std::printf("first failed request: %s\n",
                        res ? std::to_string(res->status).c_str()
                            : httplib::to_string(res.error()).c_str());
          }
        } else if (res->body != expected[k]) {
          ++mismatches;
        }
      }
    });
  }
  for (std::thread& t : clients) t.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  // Every index taken records exactly one latency, so the total reaches 10000 only if no thread
  // hit the time limit.
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kRequests)) << "time limit reached";
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(mismatches, 0);
  std::sort(all.begin(), all.end());
  // With 10000 samples, these are the sorted entries at index 5000 and 9900.
  double p50 = all[all.size() / 2], p99 = all[all.size() * 99 / 100];
  std::printf(
      "%d requests over %d connections in %.2f s: %.0f requests/s, p50 %.2f ms, "
      "p99 %.2f ms\n",
      kRequests, kConnections, seconds, kRequests / seconds, p50, p99);
  // stop() sends SIGTERM and waits for a status; 0 means the server ended cleanly within ten
  // seconds.
  EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace varnek
