/*
 * Passes the hub's own initialised flag on to the connectivity check.
 */
#include "backend/session/BackendHubStatus.h"

#include "backend/session/TEZRACloud.h"

namespace Brask::Tezra::Backend {

bool BackendHubStatus::IsBackendHubInitialized() const {
    // An empty function counts as no hub; the local pointer keeps the hub alive during the call.
    std::shared_ptr<Commons::Vantor::TEZRACloud> hub = m_hub ? m_hub() : nullptr;
    return hub && hub->IsInitialized();
}

}  // namespace Brask::Tezra::Backend
