#pragma once
// The login to a network account of the maker (the sign-in tab's second button). No such account
// service exists here: UnavailableNetworkLogin reports no network, so the tab hides its button.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Authentication {

class INetworkLogin {
public:
    virtual ~INetworkLogin() = default;
    // The account service can be reached.
    virtual bool IsNetworkAvailable() = 0;
    virtual bool IsConnected() = 0;
    // Whether the account was connected.
    virtual Runtime::Task<bool> Connect() = 0;
};

class UnavailableNetworkLogin final : public INetworkLogin {
public:
    bool IsNetworkAvailable() override { return false; }
    bool IsConnected() override { return false; }
    Runtime::Task<bool> Connect() override { co_return false; }
};

}  // namespace Brask::Tezra::Player::Authentication
