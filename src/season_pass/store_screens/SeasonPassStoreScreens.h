#pragma once
// The season pass's small pieces that the shop and the season pass's screens build: the pass's
// purchase availability over the application's services, the launcher of the pass's info popup,
// the completion screen of a gameplay event shown inside the pass, and the pass's fields in the
// player state of every analytics event.
//
// The info popup shares its has-seen flag with the deck-building info popup: both are kept in the
// Director's flags under "hasSeenBuildYourDeckFeature", so seeing either marks both seen.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "engine/scene/Ref.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/tasks/Task.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "ui/widgets/VisualBirdFlock.h"
#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassTierController;
}
namespace Brask::Tezra::SeasonPass::Configuration {
class SeasonPassProductIdProvider;
}
namespace Brask::Tezra::Cards::Advice {
class IHasSeenRepository;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}

namespace Brask::Tezra::SeasonPass::Purchases {

class SeasonPassPurchaseAvailabilityProviderFactory {
public:
    // Over the season pass's configuration, the seasons and the player's resources of the service
    // locator. InvalidOperationException naming the first one that is missing.
    static std::shared_ptr<SeasonPassPurchaseAvailabilityProvider> Create();
};

}  // namespace Brask::Tezra::SeasonPass::Purchases

namespace Brask::Tezra::SeasonPass::PlayerState {

class SeasonPassPlayerStateAppenderFactory {
public:
    // The analytics' appender of the season pass's player-state fields, over the season pass's
    // configuration, the player's resources, the seasons and the server clock of the service
    // locator. InvalidOperationException naming the first one that is missing.
    static std::shared_ptr<Reporting::SeasonPassPlayerStateAppender> Create();
};

}  // namespace Brask::Tezra::SeasonPass::PlayerState

namespace Brask::Tezra::SeasonPass::StoreScreens {

class SeasonPassInfoPopupLauncher final : public Social::IInfoPopupLauncher {
public:
    static constexpr const char* INFO_POPUP_HEADER_LOCA_KEY = "SeasonPass-Information-Popup-Title";

    // The more-info popups and the Director's flags of the service locator.
    SeasonPassInfoPopupLauncher();
    SeasonPassInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups,
                                std::shared_ptr<Commons::Repositories::IRepository<bool>> directorFlags);

    // Shows the pass's info popup (first-time mode for `isFtue`) with a page tracker of its own,
    // marks the shared flag seen once it is shown, and ends when it has closed. Faults without
    // the more-info popups.
    Runtime::Task<void> Launch(bool isFtue) override;

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Cards::Advice::IHasSeenRepository> m_hasSeen;
};

// Shows a gameplay event's completion screen, then the bird line-up, and ends once the screen
// has exited.
class SeasonPassCompletionScreen : public KXBehaviour {
public:
    static constexpr int32_t BIRD_FLOCK_RENDER_QUEUE = 3610;

    // Ends at once (logged) without a completion screen; a missing line-up is skipped.
    Runtime::Task<void> Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                             std::shared_ptr<const GameServer::Common::Models::Events::Event> evt);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("visualBirdFlock", s.visualBirdFlock);
        v("completionScreen", s.completionScreen);
        v("delayInBirdsLineup", s.delayInBirdsLineup);
    }

    Engine::Ref<UI::VisualBirdFlock> visualBirdFlock;
    // A component that is the gameplay completion screen.
    Engine::Ref<KXBehaviour> completionScreen;
    float delayInBirdsLineup = 0.1f;
};

void RegisterSeasonPassStoreScreenComponents();

}  // namespace Brask::Tezra::SeasonPass::StoreScreens
