#pragma once
// The connectivity check's view of the backend services' hub: initialised once the hub is.
//
// Main thread only.

#include <functional>
#include <memory>
#include <utility>

#include "platform/connectivity/InternetChecker.h"

namespace Brask::Tezra::Commons::Vantor {
class TEZRACloud;
}

namespace Brask::Tezra::Backend {

class BackendHubStatus final : public Platform::IBackendHubStatus {
public:
    // `hub` is asked at every call; no hub is not initialised.
    explicit BackendHubStatus(std::function<std::shared_ptr<Commons::Vantor::TEZRACloud>()> hub)
        : m_hub(std::move(hub)) {}
    bool IsBackendHubInitialized() const override;

private:
    std::function<std::shared_ptr<Commons::Vantor::TEZRACloud>()> m_hub;
};

}  // namespace Brask::Tezra::Backend
