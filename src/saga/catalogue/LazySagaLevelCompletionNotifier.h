#pragma once
// The saga level callbacks of the player controller, looked up at each subscription, so services
// can be made (and subscribe) before the player controller is a service. Holds no state.
//
// Main thread only.

#include "player/controller/PlayerDataController.h"

namespace Brask::Tezra::Saga {

class LazySagaLevelCompletionNotifier final : public Player::ISagaLevelCompletionNotifier {
public:
    using Interfaces = std::tuple<Player::ISagaLevelCompletionNotifier>;

    // The service locator's player controller's events; InvalidOperationException without one.
    Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() override;
    Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() override;
};

}  // namespace Brask::Tezra::Saga
