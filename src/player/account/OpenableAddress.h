#pragma once
// Which addresses that came from outside (the server's configuration, consent data, a mailbox
// image) the account screens open or fetch: https ones, and plain http only on the loopback
// host, where nothing leaves the device. Anything else is refused and logged by the caller.

#include <string>

namespace Brask::Tezra::Player::Account {

bool IsOpenableAddress(const std::string& address);

}  // namespace Brask::Tezra::Player::Account
