// varnek-web: the dialogue's translation served to browsers. Start-up is the
// terminal program's (catalogue, fact file, self-test on standard output);
// then a page and a JSON API answer questions until Ctrl+C or SIGTERM.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "answers/poll_wait.h"
#include "answers/shown_text.h"
#include "answers/stop_switch.h"
#include "console/message_catalogue.h"
#include "console/start_trap.h"
#include "driver/dialogue.h"
#include "frontend_shared/command_line.h"
#include "frontend_shared/database_connection.h"
#include "frontend_shared/database_outline.h"
#include "frontend_shared/front_end_options.h"
#include "frontend_shared/program_line.h"
#include "frontend_shared/program_path.h"
#include "kb/knowledge_base.h"
#include "text/char_class.h"
#include "web/database_pool.h"
#include "web/http_server.h"
#include "web/listen_socket.h"
#include "web/options.h"
#include "web/page.h"
#include "web/question_service.h"
#include "web/stop_signals.h"

namespace {

constexpr int kOk = 0;

// The start-up transcript goes to standard output as it is written.
class StdoutConsole : public varnek::Console {
 public:
  void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  bool read_line(std::string&) override { return false; }
};

// A line on standard error.
void say(const std::string& sentence) { varnek::write_program_line("varnek-web", sentence); }

}  // namespace

int main(int argc, char** argv) {
  using namespace varnek;
  web::Options options;
  ProgramCommandLine command_line{"varnek-web", web::web_syntax(options), &options.shared.help,
                                  &options.shared.version, [] { return web::usage_text(); }};
  if (std::optional<int> status = read_command_line(argc, argv, command_line)) return *status;
  // From here on Ctrl+C and SIGTERM stop the server once it runs, or keep it
  // from starting. `signals` goes before `server` on every way out of main.
  std::unique_ptr<web::HttpServer> server;
  std::mutex server_mutex;
  // Every wait on the database watches it: none can hold the stop.
  StopSwitch stopping;
  web::StopSignals signals([&] {
    stopping.pull();
    std::lock_guard<std::mutex> lock(server_mutex);
    if (server) server->request_stop();
    return true;
  });
  // The database is reached before the fact file is read, as the dialogue
  // programs do: an unreachable one ends the program with one line and status 1.
  std::unique_ptr<web::DatabasePool> database;
  if (options.shared.database) {
    auto first = std::make_unique<Database>();
    PollWait wait(stopping.fd());
    if (!connect_database("varnek-web", options.shared, *first, wait)) {
      return signals.requested() ? kOk : kExitFailed;
    }
    database = std::make_unique<web::DatabasePool>(*options.shared.database,
                                                   options.shared.timeout_seconds, stopping.fd());
    database->give_back(std::move(first));
  }

  MessageCatalogue catalogue =
      ERR_Init(program_directory(), VARNEK_CATALOGUE_NAME, search_path_variable());
  CH_Init();
  KnowledgeBase kb;
  bool ready = false;
  StdoutConsole transcript;
  int status = run_under_trap(transcript, catalogue,
                              [&](Console& console) { ready = load_and_self_test(console, kb); });
  std::fflush(stdout);
  if (status != 0) return status;
  if (!ready) {
    // The terminal program ends here too, with the same transcript and status.
    say("the self-test failed; not starting");
    return kOk;
  }

  if (signals.requested()) return kOk;
  // The page names the database and leaves out the tables it lacks; its
  // statements wait no longer than the questions' own.
  std::optional<DatabaseOutline> outline;
  if (database) {
    outline = ask_database_outline(kb, [&](std::string_view sql) { return database->run(sql); });
  }
  const web::QuestionService service(kb, catalogue, database.get());
  web::Site site{service, web::render_page(kb, outline ? &*outline : nullptr),
                 options.allowed_hosts, database != nullptr};
  site.hosts.push_back(options.host);
  site.hosts.push_back("localhost");
  if (signals.requested()) return kOk;
  int port = 0;
  int listen_fd = web::open_listen_socket(options.host, options.port, port);
  if (listen_fd < 0) {
    say("cannot listen on " + options.host + ":" + std::to_string(options.port));
    return kExitFailed;
  }
  {
    std::lock_guard<std::mutex> lock(server_mutex);
    server = std::make_unique<web::HttpServer>(site);
    if (!server->start(listen_fd)) {
      say("cannot serve on " + options.host + ":" + std::to_string(options.port));
      return kExitFailed;
    }
    if (signals.requested()) server->request_stop();
  }
  std::string shown_host =
      options.host.find(':') == std::string::npos ? options.host : "[" + options.host + "]";
  say("listening on http://" + shown_host + ":" + std::to_string(port) + "/");
  if (!server->serve_until_stopped()) {
    // A question's work still waits on the database: the process ends
    // without waiting for it, or destroying what it uses.
    std::fflush(stdout);
    _exit(kOk);
  }
  return kOk;
}
