#pragma once

#include <optional>
#include <string_view>

namespace varnek {

/// The seconds a connection attempt may take when the connection string
/// gives no `connect_timeout`.
inline constexpr int kDefaultConnectTimeoutSeconds = 10;

/// The seconds a connection attempt may take, for the `connect_timeout` value
/// `given` of the connection options ("" when none): a whole number of seconds
/// as the client library reads it, blanks around it allowed, and at least 2
/// as the library makes it. Zero, a negative number or none gives
/// kDefaultConnectTimeoutSeconds: every attempt ends. Nothing when `given` is
/// no number.
std::optional<int> connect_timeout_seconds(std::string_view given);

}  // namespace varnek
