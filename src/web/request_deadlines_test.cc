#include "web/request_deadlines.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace varnek::web {
namespace {

using namespace std::chrono_literals;

// A connected pair of sockets: the server's end, watched, and the client's.
struct SocketPair {
  int server = -1;
  int client = -1;
  SocketPair() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
      server = fds[0];
      client = fds[1];
    }
  }
  ~SocketPair() {
    close(server);
    close(client);
  }
  // True iff the client's end reads the end of the stream now.
  bool client_sees_end() const {
    pollfd p{client, POLLIN, 0};
    char byte;
    return poll(&p, 1, 0) == 1 && recv(client, &byte, 1, MSG_DONTWAIT) == 0;
  }
};

// With a limit of 400 ms, only the connection whose request runs on without a
// new start or a pause is shut down; one that was closed is left alone.
TEST(RequestDeadlinesTest, ShutsDownOnlyRequestsPastTheLimit) {
  SocketPair slow, paused, restarted, gone;
  ASSERT_GE(gone.server, 0);
  int a, b, c, d;  // the connections' addresses
  {
    RequestDeadlines deadlines(400ms);
    deadlines.opened(&a, slow.server);
    deadlines.opened(&b, paused.server);
    deadlines.opened(&c, restarted.server);
    deadlines.opened(&d, gone.server);
    deadlines.pause(&b);
    deadlines.closed(&d);
    for (int i = 0; i < 10; ++i) {
      std::this_thread::sleep_for(100ms);
      deadlines.restart(&c);
    }
    EXPECT_TRUE(slow.client_sees_end());
    EXPECT_FALSE(paused.client_sees_end());
    EXPECT_FALSE(restarted.client_sees_end());
    EXPECT_FALSE(gone.client_sees_end());
    // A paused request has the whole limit again once it goes on.
    deadlines.restart(&b);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(paused.client_sees_end());
    std::this_thread::sleep_for(900ms);
    EXPECT_TRUE(paused.client_sees_end());
  }
}

}  // namespace
}  // namespace varnek::web
