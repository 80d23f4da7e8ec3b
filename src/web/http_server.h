#pragma once

#include <microhttpd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "web/question_service.h"
#include "web/request_deadlines.h"
#include "web/worker_pool.h"

namespace varnek::web {

/// A connection that sends nothing for this long is closed, in seconds.
inline constexpr unsigned kIdleSeconds = 10;
/// A request that takes longer than this to come in, or its answer to go
/// out, has its connection closed, however slowly bytes keep coming; the wait
/// for a database worker does not count.
inline constexpr std::chrono::seconds kRequestTime{30};
/// The most bytes a request's header lines may take; more are answered 431.
inline constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
/// The most connections at once, and from one client address.
inline constexpr unsigned kMaxConnections = 256;
inline constexpr unsigned kMaxConnectionsPerAddress = 32;
/// The memory each connection may take for its request line, header lines
/// and buffers, in bytes.
inline constexpr std::size_t kConnectionMemory = 32 * 1024;
/// The questions run against the database at once, and the most that wait
/// for their turn; more are answered 503 at once.
inline constexpr int kDatabaseWorkers = 32;
inline constexpr std::size_t kMaxWaitingQuestions = 64;

/// What the server serves.
struct Site {
  const QuestionService& service;
  /// The page at "/".
  std::string page;
  /// The names a request's Host header may give: the listening address,
  /// "localhost" and those of --allow-host.
  std::vector<std::string> hosts;
  /// True when answering a question may wait on a database: questions are
  /// then answered on a pool of their own, apart from the threads that
  /// handle connections, so that the page, refusals and a stop never wait.
  bool questions_may_wait = false;
};

/// The HTTP server of varnek-web, on libmicrohttpd: a few threads watch every
/// connection at once, with the limits above; requests are refused before
/// their body is read when their Host, method, path, type or length is
/// wrong, and any malformed request is answered 400 and its connection
/// closed. The API answers POST /api/question; the page, its script and its
/// style sheet are served with GET or HEAD.
class HttpServer {
 public:
  /// `site` must outlive the server.
  explicit HttpServer(const Site& site);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// Serves on the listening socket `listen_fd`, which the server takes.
  /// Returns false when the server cannot start.
  bool start(int listen_fd);

  /// Asks serve_until_stopped() to stop; from any thread, at any time.
  void request_stop();

  /// Returns once a stop has been asked for and done: no new connection is
  /// taken, requests in flight get up to kStopGrace to finish, questions still
  /// waiting then are answered 503, and every connection is closed. Returns
  /// false when a question's work had not ended: the program should then end
  /// without destroying what that work uses.
  bool serve_until_stopped();

  /// How long a stop waits for the requests in flight.
  static constexpr std::chrono::seconds kStopGrace{1};

 private:
  struct Job;
  struct Exchange;
  static MHD_Result on_request(void* self, MHD_Connection* connection, const char* url,
                               const char* method, const char* version, const char* upload_data,
                               std::size_t* upload_data_size, void** request_state);
  static void on_completed(void* self, MHD_Connection* connection, void** request_state,
                           MHD_RequestTerminationCode code);
  static void on_connection(void* self, MHD_Connection* connection, void** socket_state,
                            MHD_ConnectionNotificationCode code);
  MHD_Result begin(MHD_Connection* connection, std::string_view url, std::string_view method,
                   std::string_view version, Exchange& exchange);
  MHD_Result answer_question(MHD_Connection* connection, Exchange& exchange);
  void finish(Job& job, Reply reply);
  void finish_waiting_jobs();

  const Site& site_;
  MHD_Daemon* daemon_ = nullptr;
  std::vector<MHD_Response*> files_;  // the page, script and style sheet, by file_index()
  std::unique_ptr<WorkerPool> pool_;
  std::atomic<int> in_progress_{0};  // requests whose headers are in and that are not over
  RequestDeadlines deadlines_{kRequestTime};

  std::mutex jobs_mutex_;
  std::list<std::shared_ptr<Job>> jobs_;  // questions not answered yet
  bool closing_ = false;                  // no more jobs are taken

  std::mutex stop_mutex_;
  std::condition_variable stop_wake_;
  bool stop_requested_ = false;
};

}  // namespace varnek::web
