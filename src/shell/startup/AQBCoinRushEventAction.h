#pragma once
// The bootcamp coin rush's start-up action. It runs only for a coin rush that really multiplies
// (a configured multiplier of 1 or less is not announced), when the player may see the coin rush,
// and not while the clans introduction is still due (clans open, the clan button enabled and the
// introduction not yet seen). It shows the coin rush's own announcement, whose go-to ends the
// start-up flow and opens the bootcamp lobby; when that announcement cannot be made it falls back
// to the generic event popup (logged).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "events/content/aqb_coin_rush/AQBCoinRushAccess.h"
#include "events/content/aqb_coin_rush/AQBCoinRushEventPopup.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "shell/startup/EventPopupActions.h"

namespace Brask::Tezra::StartScreen {

struct AQBCoinRushActionServices {
    // None: the coin rush is not accessible.
    std::shared_ptr<Tezra::Events::AQBCoinRush::IAQBCoinRushAccessProvider> Access;
    // None: clans count as closed / the introduction as seen.
    std::function<bool()> ClansAccessible;
    std::function<bool()> HasSeenClansIntroAnnouncement;
    // Opens the bootcamp lobby; none: nothing opens.
    std::function<void()> GoToLobby;
    // Shows the announcement and ends when it has closed; none (or an answer of none): the
    // announcement cannot be made.
    std::function<std::optional<Runtime::Task<void>>(Runtime::DateTime eventEndTime,
                                                     Tezra::Events::AQBCoinRush::AQBCoinRushEventContext context,
                                                     int32_t multiplier)>
        ShowPopup;

    static AQBCoinRushActionServices FromServiceLocator();
};

class ActionAQBCoinRushEvent final : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "Events.AQBCoinRushEvent.StartupAction.ActionAQBCoinRushEvent";
    static constexpr const char* EntryPoint = "start_screen";

    // The service locator's services, read when first needed.
    ActionAQBCoinRushEvent() : ActionHandleEventPopup(EventType::AQBCoinRushEvent) {}
    explicit ActionAQBCoinRushEvent(AQBCoinRushActionServices services)
        : ActionHandleEventPopup(EventType::AQBCoinRushEvent), m_coinRush(std::move(services)) {}

    bool ConditionPassed() override;
    bool ShouldNotDisplayClanLeagueFtue();
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;

private:
    const AQBCoinRushActionServices& CoinRush();
    std::optional<int32_t> Multiplier() const;

    std::optional<AQBCoinRushActionServices> m_coinRush;
};

}  // namespace Brask::Tezra::StartScreen
