#pragma once

#include <microhttpd.h>

#include <string_view>

namespace varnek::web {

/// What every answer says beside its body: its content security policy
/// (nothing but the server's own files, never inside a frame), no guessing of
/// types, no referrer, no caching.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; frame-ancestors 'none'";

/// A response holding `body`, of the media type `type`, with the headers every
/// answer carries. `body` is copied unless `lasting`, when it must outlive the
/// response. With `close`, the connection is closed once it is sent.
MHD_Response* make_response(std::string_view body, const char* type, bool lasting, bool close);

/// Queues `body`, a JSON text, as the answer with `status` on `connection`.
MHD_Result send_json(MHD_Connection* connection, unsigned status, std::string_view body,
                     bool close);

/// Queues {"error": `message`} with `status`, and closes the connection after
/// it: what the client sent next is not read.
MHD_Result refuse(MHD_Connection* connection, unsigned status, std::string_view message);

}  // namespace varnek::web
