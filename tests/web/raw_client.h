#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace varnek::support {

/// A well-formed question request for `body`, with `headers` (each ending in
/// CRLF) after the usual ones.
inline std::string question_request(std::string_view body, std::string_view headers = "") {
  return "POST /api/question HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n" + std::string(headers) + "\r\n" + std::string(body);
}

/// A plain TCP connection to a loopback port, for requests that no HTTP
/// client would send: cut short, sent slowly, or left half done.
class RawClient {
 public:
  /// Connects to 127.0.0.1:`port`, from the loopback address `from` (any
  /// of 127.0.0.0/8 stands for a client of its own).
  explicit RawClient(int port, const char* from = "127.0.0.1") {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RawClient() {
    if (fd_ >= 0) close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return fd_ >= 0; }

  bool send_text(std::string_view text) {
    return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }

  /// Reads until the server has sent `answers` whole HTTP answers (each with
  /// a Content-Length), closed the connection, or `seconds` pass.
  std::string read_answers(int answers, int seconds, bool& closed) {
    return read_until(seconds, closed,
                      [answers](std::string_view text) { return count_answers(text) >= answers; });
  }

  /// Reads until the server closes the connection or `seconds` pass. Returns
  /// what came; `closed` tells whether the server closed it.
  std::string read_all(int seconds, bool& closed) {
    return read_until(seconds, closed, [](std::string_view) { return false; });
  }

 private:
  // Reads until `enough` holds for what came, the server closes the
  // connection, or `seconds` pass.
  template <typename Enough>
  std::string read_until(int seconds, bool& closed, Enough enough) {
    std::string text;
    closed = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!enough(text)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return text;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return text;
      char buffer[65536];
      ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closed = true;
        return text;
      }
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

  // The number of whole answers at the start of `text`.
  static int count_answers(std::string_view text) {
    int answers = 0;
    for (;;) {
      std::size_t end = text.find("\r\n\r\n");
      if (end == std::string_view::npos) return answers;
      std::size_t at = text.find("Content-Length: ");
      if (at == std::string_view::npos || at > end) return answers;
      std::size_t length = std::stoul(std::string(text.substr(at + 16, 20)));
      if (text.size() < end + 4 + length) return answers;
      ++answers;
      text.remove_prefix(end + 4 + length);
    }
  }

  int fd_ = -1;
};

}  // namespace varnek::support
