#include "web/listen_socket.h"

#include <sys/socket.h>

namespace varnek::web {

int bind_server(httplib::Server& server, const std::string& host, int port) {
  // The library listens with a queue of five connections; the socket is
  // noted as it is made, so that its queue can be made longer once bound.
  socket_t socket_fd = INVALID_SOCKET;
  server.set_socket_options([&socket_fd](socket_t fd) {
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    socket_fd = fd;
  });
  int bound =
      port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound >= 0 && socket_fd != INVALID_SOCKET) ::listen(socket_fd, SOMAXCONN);
  return bound;
}

}  // namespace varnek::web
