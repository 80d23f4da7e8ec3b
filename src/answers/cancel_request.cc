#include "answers/cancel_request.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace varnek {
namespace {

// The most cancel requests under way at once. Each one left waiting on a
// server that does not answer keeps a thread; a hung server cannot make more.
constexpr int kMaxRequestsUnderWay = 8;

// The process's count of requests under way: the one piece of state that all
// connections share.
std::atomic<int> requests_under_way{0};

// What the requesting thread and the waiting caller share; the last of them
// to let go frees it.
struct Request {
  std::mutex mutex;
  std::condition_variable done_changed;
  bool done = false;
  bool taken = false;
};

void send(const PqLibrary& pq, PGcancel* cancel, const std::shared_ptr<Request>& request) {
  char error[256];
  bool taken = pq.PQcancel(cancel, error, sizeof error) == 1;
  pq.PQfreeCancel(cancel);
  --requests_under_way;
  std::lock_guard<std::mutex> lock(request->mutex);
  request->done = true;
  request->taken = taken;
  request->done_changed.notify_all();
}

}  // namespace

bool cancel_statement(const PqLibrary& pq, PGconn* connection, std::chrono::milliseconds limit) {
  if (++requests_under_way > kMaxRequestsUnderWay) {
    --requests_under_way;
    return false;
  }
  PGcancel* cancel = pq.PQgetCancel(connection);
  if (cancel == nullptr) {
    --requests_under_way;
    return false;
  }
  std::shared_ptr<Request> request;
  try {
    request = std::make_shared<Request>();
    std::thread(send, std::cref(pq), cancel, request).detach();
  } catch (...) {
    // No thread (or no memory for one): the request is not sent.
    pq.PQfreeCancel(cancel);
    --requests_under_way;
    return false;
  }
  std::unique_lock<std::mutex> lock(request->mutex);
  request->done_changed.wait_for(lock, limit, [&] { return request->done; });
  return request->taken;
}

}  // namespace varnek
