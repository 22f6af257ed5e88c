#pragma once
// What the application root calls of the start screen and app shell, which
// builds on the game module: declared here, implemented there and put into
// the service locator.

namespace Brask::Tezra::StartScreen {

// Advances the running automation plan; called once a frame.
class IAutomationService {
public:
    virtual ~IAutomationService() = default;
    virtual void Update(float deltaTime) = 0;
};

// Compares the platform identity with the last known one and handles a change.
class INetworkIdentity {
public:
    virtual ~INetworkIdentity() = default;
    virtual void CheckUserChanged() = 0;
};

}  // namespace Brask::Tezra::StartScreen
