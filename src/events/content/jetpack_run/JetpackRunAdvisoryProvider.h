#pragma once
// The advisor bird's hint when the player taps the jetpack run's start without tickets: it names
// the places where tickets can be earned, the reward sources of the running reward-replacement
// event's configurations in their order ("A, B"), in the localised
// "JetpackRun-Event-Out-Of-Tickets-Generic", and the bird "DarEzid" speaks it on the right for
// 3 s. Without a running reward-replacement event nothing is shown.
//
// Main thread only.

#include <memory>

#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
}

namespace Brask::Tezra::Events::JetpackRun {

using RewardReplacementEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<
    GameServer::Common::Models::Events::RewardReplacementEventConfiguration>>;

class JetpackRunAdvisoryProvider {
public:
    static constexpr const char* OUT_OF_TICKETS_KEY = "JetpackRun-Event-Out-Of-Tickets-Generic";
    static constexpr const char* CHARACTER = "DarEzid";
    static constexpr float DISPLAY_SECONDS = 3.0f;

    JetpackRunAdvisoryProvider(RewardReplacementEventPtr rewardReplacementEvent,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                               std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> advisoryBirdFactory);

    void ShowOutOfTicketsAdvisory();

private:
    RewardReplacementEventPtr m_rewardReplacementEvent;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> m_advisoryBirdFactory;
};

}  // namespace Brask::Tezra::Events::JetpackRun
