// What no server on libmicrohttpd goes below on this machine: the same
// threads and options as varnek-web, answering every request with one fixed
// JSON body once its body is read. Listens on 127.0.0.1 on a free port, says
// "web_floor: port N" on standard error, and serves until SIGTERM or SIGINT.
#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>

namespace {

constexpr std::string_view kBody =
    R"({"question":"Which shops has good beer?","sql":"SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = 'beer'  and goods.shop_id = shops.id","messages":""})";

MHD_Result answer(void* response, MHD_Connection* connection, const char*, const char*, const char*,
                  const char*, std::size_t* upload_data_size, void** state) {
  static int begun;
  if (*state == nullptr) {
    *state = &begun;
    return MHD_YES;
  }
  if (*upload_data_size > 0) {
    *upload_data_size = 0;
    return MHD_YES;
  }
  return MHD_queue_response(connection, MHD_HTTP_OK, static_cast<MHD_Response*>(response));
}

}  // namespace

int main() {
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  MHD_Response* response = MHD_create_response_from_buffer(
      kBody.size(), const_cast<char*>(kBody.data()), MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  MHD_Daemon* daemon = MHD_start_daemon(
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr, &answer, response,
      MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_THREAD_POOL_SIZE, threads,
      MHD_OPTION_CONNECTION_TIMEOUT, 10u, MHD_OPTION_CONNECTION_LIMIT, 256u, MHD_OPTION_END);
  if (daemon == nullptr) {
    std::fputs("web_floor: cannot listen\n", stderr);
    return 1;
  }
  std::fprintf(stderr, "web_floor: port %u\n",
               MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port);
  int signal_number = 0;
  sigwait(&stopping, &signal_number);
  MHD_stop_daemon(daemon);
  MHD_destroy_response(response);
  return 0;
}
