#pragma once

#include <httplib.h>

#include <string>

#include "web/question_service.h"

namespace varnek::web {

/// How long a client may take to send a request or to take an answer, and to
/// send its next request on a kept-alive connection, in seconds.
inline constexpr int kClientTimeoutSeconds = 5;

/// The number of requests served at once; more wait for a free worker.
inline constexpr int kWorkers = 32;

/// Sets `server` up to serve `page` at "/", its script and style sheet, and
/// the API of `service` at POST /api/question, with the timeouts and the body
/// limit above. Every answer carries the content security policy
/// "default-src 'self'" and sets no cookie; an error answer is JSON.
/// `service` and `page` must outlive the server.
void add_routes(httplib::Server& server, const QuestionService& service, const std::string& page);

}  // namespace varnek::web
