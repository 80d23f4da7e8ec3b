#include "web/routes.h"

#include "web/answer_json.h"
#include "web/page.h"

namespace varnek::web {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

void serve_text(httplib::Server& server, std::string_view path, std::string_view text,
                const char* type) {
  server.Get(std::string(path), [text, type](const httplib::Request&, httplib::Response& res) {
    res.set_content(text.data(), text.size(), type);
  });
}

// What an answer that no route gave says.
std::string refusal(int status) {
  switch (status) {
    case 413:
      return "request body over " + std::to_string(kMaxBodyBytes) + " bytes";
    case 400:
      return "bad request";
    case 404:
      return "no such page";
    default:
      return "request refused with status " + std::to_string(status);
  }
}

}  // namespace

void add_routes(httplib::Server& server, const QuestionService& service, const std::string& page) {
  server.set_default_headers({
      {"Content-Security-Policy", "default-src 'self'"},
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"Cache-Control", "no-store"},
  });
  server.set_read_timeout(kClientTimeoutSeconds, 0);
  server.set_write_timeout(kClientTimeoutSeconds, 0);
  server.set_keep_alive_timeout(kClientTimeoutSeconds);
  server.set_keep_alive_max_count(1000);
  // Answers are small: each goes out at once instead of waiting to be joined.
  server.set_tcp_nodelay(true);
  // One byte more than the API takes, so that the API itself sees an
  // oversized body and answers it; anything longer is refused unread.
  server.set_payload_max_length(kMaxBodyBytes + 1);
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };

  serve_text(server, "/", page, "text/html; charset=utf-8");
  serve_text(server, kScriptPath, page_script(), "text/javascript; charset=utf-8");
  serve_text(server, kStylePath, page_style(), "text/css; charset=utf-8");
  server.Post("/api/question", [&service](const httplib::Request& req, httplib::Response& res) {
    Reply reply = service.answer(req.body);
    res.status = reply.status;
    res.set_content(reply.body, kJson);
  });
  // Whatever else went wrong (no such page, a body far too large, a bad
  // request line) is answered in JSON too, an oversized body as a bad request.
  server.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // The API's own refusals already say why.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        res.set_content(error_json(refusal(res.status)), kJson);
        if (res.status == 413) res.status = 400;
        return httplib::Server::HandlerResponse::Handled;
      }));
}

}  // namespace varnek::web
