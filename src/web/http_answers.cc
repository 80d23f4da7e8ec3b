/*
 * Builds libmicrohttpd responses that all carry the same security and no-caching headers, and
 * queues JSON answers with them. `refuse` wraps a message as an error object and always asks for
 * the connection to close.
 */
#include "web/http_answers.h"

#include <string>

#include "web/answer_json.h"

namespace varnek::web {

MHD_Response* make_response(std::string_view body, const char* type, bool lasting, bool close) {
  MHD_Response* response =
      MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()),
                                      lasting ? MHD_RESPMEM_PERSISTENT : MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) return nullptr;
  // The policy is copied into a std::string to get a NUL-terminated pointer, which a string_view's
  // data need not give.
  const std::string policy(kContentSecurityPolicy);
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type);
  MHD_add_response_header(response, "Content-Security-Policy", policy.c_str());
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
  MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
  if (close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  return response;
}

MHD_Result send_json(MHD_Connection* connection, unsigned status, std::string_view body,
                     bool close) {
  MHD_Response* response = make_response(body, "application/json; charset=utf-8", false, close);
  // If no response could be built, the library is told MHD_NO.
  if (response == nullptr) return MHD_NO;
  MHD_Result queued = MHD_queue_response(connection, status, response);
  // Destroying it drops only this reference; the queued response stays with the connection until
  // it is sent.
  MHD_destroy_response(response);
  return queued;
}

MHD_Result refuse(MHD_Connection* connection, unsigned status, std::string_view message) {
  return send_json(connection, status, error_json(message), true);
}

}  // namespace varnek::web
