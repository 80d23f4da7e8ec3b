#include "web/http_server.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "web/answer_json.h"
#include "web/http_answers.h"
#include "web/page.h"
#include "web/request_guards.h"

namespace varnek::web {
namespace {

constexpr std::string_view kQuestionPath = "/api/question";

// The files served with GET, in the order of HttpServer::files_.
struct File {
  std::string_view path;
  const char* type;
};
constexpr File kFiles[] = {
    {"/", "text/html; charset=utf-8"},
    {kScriptPath, "text/javascript; charset=utf-8"},
    {kStylePath, "text/css; charset=utf-8"},
};

std::optional<std::size_t> file_index(std::string_view path) {
  for (std::size_t i = 0; i < std::size(kFiles); ++i) {
    if (kFiles[i].path == path) return i;
  }
  return std::nullopt;
}

// What the header lines of a request hold that decides whether it is taken.
struct HeaderScan {
  bool malformed = false;
  std::size_t bytes = 0;
  int hosts = 0;
  std::string_view host;
  std::optional<std::string_view> length;
  bool transfer_encoding = false;
  std::string_view type;
  const char* previous_end = nullptr;  // just past the value of the header before
};

// libmicrohttpd ends a header value at a NUL byte without a word, so that
// "Content-Length: 4<NUL>2" reads as 4 here and may read as 42 or be refused
// elsewhere. It keeps the header lines where they were read, one after the
// other: between the end of one value and the next name there are only the
// bytes of a line end and of trailing blanks, unless a NUL cut the value.
bool cut_by_nul(const char* previous_end, const char* key) {
  constexpr std::ptrdiff_t kLineEndBytes = 8;
  if (previous_end == nullptr || key <= previous_end || key - previous_end > kLineEndBytes) {
    return false;
  }
  for (const char* at = previous_end; at < key; ++at) {
    if (*at != '\0' && *at != '\r' && *at != '\n' && *at != ' ' && *at != '\t') return true;
  }
  return false;
}

MHD_Result scan_header(void* into, MHD_ValueKind, const char* key, std::size_t key_size,
                       const char* value, std::size_t value_size) {
  HeaderScan& scan = *static_cast<HeaderScan*>(into);
  std::string_view name(key, key_size);
  std::string_view text(value == nullptr ? "" : value, value == nullptr ? 0 : value_size);
  scan.bytes += name.size() + text.size() + 4;
  bool nul = cut_by_nul(scan.previous_end, key);
  scan.previous_end = value == nullptr ? nullptr : value + value_size;
  // A NUL inside a name or a value ends it early for some readers and not
  // for others: such a request is refused, as are repeated framing headers.
  // A blank in a name ("Content-Length : 5") is read as the header by some
  // proxies and as another one here.
  if (nul || name.find_first_of(std::string_view(" \t\0", 3)) != std::string_view::npos ||
      text.find('\0') != std::string_view::npos) {
    scan.malformed = true;
  } else if (equal_ignoring_case(name, MHD_HTTP_HEADER_HOST)) {
    ++scan.hosts;
    scan.host = text;
  } else if (equal_ignoring_case(name, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
    if (scan.length || !content_length(text)) scan.malformed = true;
    scan.length = text;
  } else if (equal_ignoring_case(name, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
    scan.transfer_encoding = true;
  } else if (equal_ignoring_case(name, MHD_HTTP_HEADER_CONTENT_TYPE)) {
    scan.type = text;
  }
  return MHD_YES;
}

}  // namespace

// A question handed to the pool; its connection is suspended until it is
// answered. `done` and `reply` are guarded by HttpServer::jobs_mutex_.
struct HttpServer::Job {
  MHD_Connection* connection = nullptr;
  std::string body;
  bool done = false;
  Reply reply;
  bool listed = false;  // in jobs_, at `place`
  std::list<std::shared_ptr<Job>>::iterator place;
};

// One request on a connection, from its header lines to its answer.
struct HttpServer::Exchange {
  std::optional<std::size_t> file;  // a GET of kFiles[*file]
  std::string body;
  std::shared_ptr<Job> job;
};

HttpServer::HttpServer(const Site& site) : site_(site) {
  const std::string_view bodies[] = {site_.page, page_script(), page_style()};
  for (std::size_t i = 0; i < std::size(kFiles); ++i) {
    files_.push_back(make_response(bodies[i], kFiles[i].type, true, false));
  }
  if (site_.questions_may_wait) {
    pool_ = std::make_unique<WorkerPool>(kDatabaseWorkers, kMaxWaitingQuestions);
  }
}

HttpServer::~HttpServer() {
  if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
  for (MHD_Response* file : files_) MHD_destroy_response(file);
}

bool HttpServer::start(int listen_fd) {
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // The library's strict mode would only add refusals of its own for HTTP/1.1
  // without Host (its answer comes with its header lines twice) and for a
  // blank in the path: begin() refuses both with the server's header lines.
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
  daemon_ = MHD_start_daemon(
      flags, 0, nullptr, nullptr, &HttpServer::on_request, this, MHD_OPTION_LISTEN_SOCKET,
      listen_fd, MHD_OPTION_THREAD_POOL_SIZE, threads, MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
      MHD_OPTION_CONNECTION_LIMIT, kMaxConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      kMaxConnectionsPerAddress, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
      MHD_OPTION_STRICT_FOR_CLIENT, 0, MHD_OPTION_NOTIFY_COMPLETED, &HttpServer::on_completed, this,
      MHD_OPTION_NOTIFY_CONNECTION, &HttpServer::on_connection, this, MHD_OPTION_END);
  if (daemon_ == nullptr) close(listen_fd);
  return daemon_ != nullptr;
}

void HttpServer::request_stop() {
  {
    std::lock_guard<std::mutex> lock(stop_mutex_);
    stop_requested_ = true;
  }
  stop_wake_.notify_all();
}

bool HttpServer::serve_until_stopped() {
  {
    std::unique_lock<std::mutex> lock(stop_mutex_);
    stop_wake_.wait(lock, [this] { return stop_requested_; });
  }
  int listen_fd = MHD_quiesce_daemon(daemon_);
  if (listen_fd >= 0) close(listen_fd);
  auto deadline = std::chrono::steady_clock::now() + kStopGrace;
  while (in_progress_ > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  finish_waiting_jobs();
  // The questions just answered 503 get a moment to be sent.
  deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (in_progress_ > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  return pool_ == nullptr || pool_->stop(std::chrono::milliseconds(200));
}

MHD_Result HttpServer::on_request(void* self, MHD_Connection* connection, const char* url,
                                  const char* method, const char* version, const char* upload_data,
                                  std::size_t* upload_data_size, void** request_state) {
  HttpServer& server = *static_cast<HttpServer*>(self);
  if (*request_state == nullptr) {
    *request_state = new Exchange;
    ++server.in_progress_;
    return server.begin(connection, url, method, version, *static_cast<Exchange*>(*request_state));
  }
  Exchange& exchange = *static_cast<Exchange*>(*request_state);
  if (*upload_data_size > 0) {
    // The length was checked against kMaxBodyBytes before the body came.
    std::size_t room = kMaxBodyBytes + 1 - std::min(exchange.body.size(), kMaxBodyBytes + 1);
    exchange.body.append(upload_data, std::min(*upload_data_size, room));
    *upload_data_size = 0;
    return MHD_YES;
  }
  // An answer queued before this point would close the connection.
  if (exchange.file) {
    return MHD_queue_response(connection, MHD_HTTP_OK, server.files_[*exchange.file]);
  }
  return server.answer_question(connection, exchange);
}

void HttpServer::on_completed(void* self, MHD_Connection* connection, void** request_state,
                              MHD_RequestTerminationCode) {
  HttpServer& server = *static_cast<HttpServer*>(self);
  // The next request on the connection has its own time.
  server.deadlines_.restart(connection);
  if (*request_state == nullptr) return;
  delete static_cast<Exchange*>(*request_state);
  *request_state = nullptr;
  --server.in_progress_;
}

void HttpServer::on_connection(void* self, MHD_Connection* connection, void**,
                               MHD_ConnectionNotificationCode code) {
  RequestDeadlines& deadlines = static_cast<HttpServer*>(self)->deadlines_;
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info != nullptr) deadlines.opened(connection, info->connect_fd);
  } else {
    deadlines.closed(connection);
  }
}

// Decides on a request once its header lines are in: a refusal is answered
// at once, before any body is read, and the connection closed after it; a
// file or a question goes on to read the body.
MHD_Result HttpServer::begin(MHD_Connection* connection, std::string_view url,
                             std::string_view method, std::string_view version,
                             Exchange& exchange) {
  HeaderScan scan;
  MHD_get_connection_values_n(connection, MHD_HEADER_KIND, &scan_header, &scan);
  bool host_missing = scan.hosts == 0 && version == MHD_HTTP_VERSION_1_1;
  if (scan.malformed || scan.hosts > 1 || host_missing || (scan.length && scan.transfer_encoding) ||
      url.find(' ') != std::string_view::npos) {
    return refuse(connection, MHD_HTTP_BAD_REQUEST, "bad request");
  }
  if (scan.bytes > kMaxHeaderBytes) {
    return refuse(connection, MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE,
                  "header lines over " + std::to_string(kMaxHeaderBytes) + " bytes");
  }
  if (!host_allowed(scan.host, site_.hosts)) {
    return refuse(connection, MHD_HTTP_MISDIRECTED_REQUEST,
                  "this server does not answer for the host the request names");
  }
  bool get = method == MHD_HTTP_METHOD_GET || method == MHD_HTTP_METHOD_HEAD;
  if (std::optional<std::size_t> file = file_index(url)) {
    if (!get) return refuse(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed");
    exchange.file = file;
    return MHD_YES;
  }
  if (url != kQuestionPath) return refuse(connection, MHD_HTTP_NOT_FOUND, "no such page");
  if (method != MHD_HTTP_METHOD_POST) {
    return refuse(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed");
  }
  if (!scan.length) {
    return refuse(connection, MHD_HTTP_LENGTH_REQUIRED, "a question needs a Content-Length");
  }
  if (!is_json_type(scan.type)) {
    return refuse(connection, MHD_HTTP_UNSUPPORTED_MEDIA_TYPE,
                  "a question's Content-Type must be application/json");
  }
  if (*content_length(*scan.length) > kMaxBodyBytes) {
    return refuse(connection, MHD_HTTP_BAD_REQUEST,
                  "request body over " + std::to_string(kMaxBodyBytes) + " bytes");
  }
  return MHD_YES;
}

// Answers a question whose body is in: at once when that cannot wait long,
// otherwise on the pool, with the connection suspended until then. A
// connection resumed comes back here with its job done.
MHD_Result HttpServer::answer_question(MHD_Connection* connection, Exchange& exchange) {
  if (exchange.job) {
    std::lock_guard<std::mutex> lock(jobs_mutex_);
    const Reply& reply = exchange.job->reply;
    return send_json(connection, static_cast<unsigned>(reply.status), reply.body,
                     reply.status == MHD_HTTP_SERVICE_UNAVAILABLE);
  }
  if (!pool_) {
    Reply reply = site_.service.answer(exchange.body);
    return send_json(connection, static_cast<unsigned>(reply.status), reply.body, false);
  }
  auto job = std::make_shared<Job>();
  job->connection = connection;
  job->body = std::move(exchange.body);
  exchange.job = job;
  // Suspended before the job can end and resume it; the wait for a worker
  // is bounded by the database's timeouts, not the request's time.
  deadlines_.pause(connection);
  MHD_suspend_connection(connection);
  bool taken = false;
  {
    std::lock_guard<std::mutex> lock(jobs_mutex_);
    if (!closing_) {
      jobs_.push_front(job);
      job->place = jobs_.begin();
      job->listed = true;
      taken = pool_->submit([this, job] { finish(*job, site_.service.answer(job->body)); });
      if (!taken) {
        jobs_.erase(job->place);
        job->listed = false;
      }
    }
  }
  if (!taken) finish(*job, {MHD_HTTP_SERVICE_UNAVAILABLE, error_json("too many questions wait")});
  return MHD_YES;
}

// The first answer given for a job is the one sent; the connection is resumed
// under the lock, so that a stop never sees a job done whose connection is
// still to be resumed.
void HttpServer::finish(Job& job, Reply reply) {
  std::lock_guard<std::mutex> lock(jobs_mutex_);
  if (job.done) return;
  job.done = true;
  job.reply = std::move(reply);
  if (job.listed) jobs_.erase(job.place);
  job.listed = false;
  deadlines_.restart(job.connection);
  MHD_resume_connection(job.connection);
}

void HttpServer::finish_waiting_jobs() {
  std::lock_guard<std::mutex> lock(jobs_mutex_);
  closing_ = true;
  for (const std::shared_ptr<Job>& job : jobs_) {
    job->done = true;
    job->listed = false;
    job->reply = {MHD_HTTP_SERVICE_UNAVAILABLE, error_json("the server is stopping")};
    deadlines_.restart(job->connection);
    MHD_resume_connection(job->connection);
  }
  jobs_.clear();
}

}  // namespace varnek::web
