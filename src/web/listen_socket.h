#pragma once

#include <httplib.h>

#include <string>

namespace varnek::web {

/// Binds `server` to `host`:`port` (port 0: any free one) and returns the
/// port it listens on, or -1 when it cannot. The socket reuses a recent
/// address and keeps a queue of as many connections as the system allows
/// waiting to be accepted, so that a burst of clients connecting at once is
/// not refused at the door.
int bind_server(httplib::Server& server, const std::string& host, int port);

}  // namespace varnek::web
