#pragma once

#include <string>

namespace varnek::web {

/// A socket listening on `host`:`port` (an IPv4 or IPv6 address or a name;
/// port 0: any free one). Returns its descriptor and sets `bound_port` to the
/// port it listens on, or returns -1 when it cannot. The socket reuses a
/// recent address and keeps a queue of as many connections as the system
/// allows waiting to be accepted, so that a burst of clients connecting at
/// once is not refused at the door.
int open_listen_socket(const std::string& host, int port, int& bound_port);

}  // namespace varnek::web
