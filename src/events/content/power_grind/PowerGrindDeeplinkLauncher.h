#pragma once
// Opens the tower-climb event screen from the deep link "featherQuest"="launch": the first running
// tower-climb event (its grace period included) whose MinimumSagaLevel the player's last unlocked
// saga level reaches, through the start-screen launcher. Without such an event it cannot launch,
// and the start screen's deep-link action leaves the link unhandled.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "events/tower_climb/PowerGrindEventEntry.h"
#include "ui/ports/shell/DeeplinkFeatureLauncher.h"

namespace Brask::Tezra::Player {
class IPlayerDocumentProvider;
}

namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::PowerGrind {

class PowerGrindDeeplinkLauncher final : public StartScreen::IDeeplinkFeatureLauncher {
public:
    static constexpr const char* DEEPLINK_KEY = "featherQuest";
    static constexpr const char* DEEPLINK_VALUE = "launch";

    using Dependencies = std::tuple<std::shared_ptr<EventController>, std::shared_ptr<Player::IPlayerDocumentProvider>>;
    using Interfaces = std::tuple<StartScreen::IDeeplinkFeatureLauncher>;

    // Without events nothing launches; without the player document the last unlocked level reads
    // 0. Makers left empty: the defaults of OpenPowerGrindScreen.
    PowerGrindDeeplinkLauncher(std::shared_ptr<EventController> events,
                               std::shared_ptr<Player::IPlayerDocumentProvider> player,
                               PowerGrindScreenMaker createScreen = nullptr, PowerGrindLeftoverClaim claim = nullptr);

    std::string DeeplinkKey() const override { return DEEPLINK_KEY; }
    std::string DeeplinkValue() const override { return DEEPLINK_VALUE; }
    bool CanLaunch() override { return GetLaunchableEventOrDefault() != nullptr; }
    // Completed at once when no event qualifies.
    Runtime::Task<void> Launch() override;

    std::shared_ptr<const PowerGrindEvent> GetLaunchableEventOrDefault();

private:
    std::shared_ptr<EventController> m_events;
    std::shared_ptr<Player::IPlayerDocumentProvider> m_player;
    PowerGrindScreenMaker m_createScreen;
    PowerGrindLeftoverClaim m_claim;
};

}  // namespace Brask::Tezra::Events::PowerGrind
