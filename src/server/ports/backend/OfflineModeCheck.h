#pragma once
// What the clan-event REST service asks of the backend session before it calls the server:
// whether the game runs offline (offline mode enabled and no backend login in this run, or no
// internet). The backend services implement it over their offline-mode checker (the composition
// root adapts it). Main thread only.

namespace Brask::Tezra::Backend::Vantor {

class IOfflineModeQuery {
public:
    virtual ~IOfflineModeQuery() = default;
    virtual bool IsOfflineMode() = 0;
};

}  // namespace Brask::Tezra::Backend::Vantor
