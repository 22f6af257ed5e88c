#pragma once
// The start-up units of the run, rooms and scoring, each in its place in the start-up order (its
// group and the units it runs after). The saga energy and streak units are in setup/EnergyRules.h;
// the others do no work yet: each completes at once until the run, rooms and scoring fill it in.

#include <cstdint>
#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/directors/Director.h"
#include "game/run/setup/EnergyRules.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Code::State {

// Reports the player's starting currency and first bird once the game is ready, at most once
// per start of the application and only while level zero had not been completed at start-up.
class StartingCurrencyAnalyticsEventSender final : public Brask::Tezra::Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Brask::Tezra::Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Brask::Tezra::GameStates::IEventManager>,
                                    std::shared_ptr<Brask::Tezra::GameStates::Director>>;

    StartingCurrencyAnalyticsEventSender(std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManager,
                                         std::shared_ptr<Brask::Tezra::GameStates::Director> director);
    ~StartingCurrencyAnalyticsEventSender() override;
    StartingCurrencyAnalyticsEventSender(const StartingCurrencyAnalyticsEventSender&) = delete;
    StartingCurrencyAnalyticsEventSender& operator=(const StartingCurrencyAnalyticsEventSender&) = delete;

    static void DescribeType(Runtime::TypeDescription<StartingCurrencyAnalyticsEventSender>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    void OnAllSystemsReady();

    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Brask::Tezra::GameStates::Director> m_director;
    bool m_shouldSendStartingCurrencyEvent = false;
    uint64_t m_readyKey = 0;
    bool m_listening = false;
};

}  // namespace Code::State

namespace Brask::Tezra::Run {
class IBossInfoPopupActivator;
}

namespace Brask::Tezra::Run::Initializers {

// Start-up of the boss information popup: starts its activator.
class BossInfoInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<IBossInfoPopupActivator>>;

    explicit BossInfoInitializer(std::shared_ptr<IBossInfoPopupActivator> activator)
        : m_activator(std::move(activator)) {}

    static void DescribeType(Runtime::TypeDescription<BossInfoInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<IBossInfoPopupActivator> m_activator;
};

}  // namespace Brask::Tezra::Run::Initializers
