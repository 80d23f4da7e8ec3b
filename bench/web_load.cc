// Asks a running varnek-web a fixed mix of questions over loopback and prints
// the rate and the latency percentiles, as
// "requests/s p50_ms p99_ms errors".
//
// usage: web_load PORT REQUESTS CONNECTIONS
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Translated and failing questions, as people type them.
const char* const kBodies[] = {
    R"({"question": "Which shops has good beer?"})",
    R"({"question": "How much shops has good beer?"})",
    R"({"question": "Which shops with name zorka has good tuborg with price 300 or baltica with price 500?"})",
    R"({"question": "Which factorys supply for shops MosMart?"})",
    R"({"question": "Which shops has good with color red?"})",
    R"({"question": "Nonsense"})",
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: web_load PORT REQUESTS CONNECTIONS\n", stderr);
    return 2;
  }
  int port = std::atoi(argv[1]);
  int requests = std::atoi(argv[2]);
  int connections = std::atoi(argv[3]);
  // Each thread takes request indices from `next`, so faster connections serve more requests.
  // `errors` counts requests that got no answer or a status other than 200.
  std::atomic<int> next{0}, errors{0};
  // Each connection has its own latency vector, so threads append without sharing one. The vectors
  // are merged after every thread has joined.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < connections; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      // Every index below `requests` is taken exactly once across all threads. With REQUESTS 10,
      // indices 0 to 9 are shared among the connections.
      for (int i = next++; i < requests; i = next++) {
        auto sent = std::chrono::steady_clock::now();
        // The bodies cycle by index. For example, index 7 sends `kBodies[1]`, because 7 % 6 = 1.
        auto res =
            client.Post("/api/question", kBodies[i % std::size(kBodies)], "application/json");
        // A latency is recorded for every request, failed ones included.
        latencies[c].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                .count());
        if (!res || res->status != 200) ++errors;
      }
    });
  }
  for (std::thread& t : clients) t.join();
  // The elapsed time runs from before the threads start until the last join, so the rate includes
  // connection setup.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  // Percentiles are read by index from the sorted samples. With 1000 samples, p50 is `all[500]`
  // and p99 is `all[990]`.
  std::printf("%.0f %.3f %.3f %d\n", all.size() / seconds, all[all.size() / 2],
              all[all.size() * 99 / 100], errors.load());
  // The exit status is 1 when any request failed.
  return errors == 0 ? 0 : 1;
}
