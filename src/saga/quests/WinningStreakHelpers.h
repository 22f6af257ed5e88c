#pragma once
// The saga winning streak's helpers on the map side: the factory of the overlay that announces an
// activated booster, the boosters text of the run analytics, and the launcher of the streak's
// information popup.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "flock/ports/social/InfoPopups.h"
#include "player/sections/game/run/RunType.h"
#include "saga/streak/BoosterOverlay.h"

namespace Brask::Tezra::Cards::Advice {
class IHasSeenRepository;
}
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Saga::Streak {

class BoosterActivatedOverlayFactory final : public IBoosterActivatedOverlayFactory {
public:
    using Interfaces = std::tuple<IBoosterActivatedOverlayFactory>;

    // The UI core, the game data and a localisation of the service locator, read at each Create.
    BoosterActivatedOverlayFactory() = default;
    explicit BoosterActivatedOverlayFactory(std::shared_ptr<UI::IUICore> uiCore) : m_uiCore(std::move(uiCore)) {}

    // The overlay made on the UI core's full-screen popup stack, initialised and not shown; null
    // (logged) without the stack or the overlay's template.
    std::shared_ptr<BoosterActivatedOverlayPresenter> Create(Booster booster) override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
};

class BoosterAnalyticsStringProvider {
public:
    BoosterAnalyticsStringProvider() = delete;
    // The empty text for every level and run type.
    static std::string GetAvailableBoostersStringForLevel(const std::string& levelId, Run::RunType runType);
};

class SagaWinningStreakInfoPopupLauncher final : public Social::IInfoPopupLauncher {
public:
    static constexpr const char* INFO_POPUP_ANALYTICS_EVENT_KEY = "saga_streak_ftue";
    static constexpr const char* INFO_POPUP_HEADER_LOCA_KEY = "Saga-Winning-Streak-Header";
    static constexpr const char* HAS_SEEN_SAGA_WINNING_STREAK_INFO = "hasSeenSagaWinningStreakInfo";

    // The more-info popups and the Director's flags of the service locator.
    SagaWinningStreakInfoPopupLauncher();
    SagaWinningStreakInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups,
                                       std::shared_ptr<Commons::Repositories::IRepository<bool>> flags);

    // Shows the streak's more-info popup (first-time mode for `isFtue`), sets the has-seen flag as
    // soon as it is shown and ends when it has closed; ends at once (logged) without the popups.
    Runtime::Task<void> Launch(bool isFtue) override;

    // The has-seen flag over the Director's flag store.
    static std::shared_ptr<Cards::Advice::IHasSeenRepository> CreateHasSeenPopupRepository(
        std::shared_ptr<Commons::Repositories::IRepository<bool>> flags);

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Cards::Advice::IHasSeenRepository> m_hasSeen;
};

}  // namespace Brask::Tezra::Saga::Streak
