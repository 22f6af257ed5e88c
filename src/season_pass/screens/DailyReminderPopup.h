#pragma once
// The daily reminder popup: the season's title, avatar (or its replacement), sparkle pack icon,
// decorations and countdown, with a go button into the season pass and a close (check-mark)
// button. When the previous season's grace period runs and its grace claim is still due, the popup
// comes in its season-over form instead: the ended season's art, no go button, and the grace claim
// while it is open, after which the check mark shows.
//
// A presenter serves one showing: InitializeAsync hooks its handlers on the view (the view binds
// the handlers present when it opens), opens the popup and completes once it has closed. A season
// whose skin configuration cannot be found keeps the template's art (logged) and still opens.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/screens/ClickHandlerList.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
class IGameStateMachine;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::UI {
class IPopupView;
class ITimeLabelView;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
class TimeLabelView;
}  // namespace Brask::Tezra::UI::Components
namespace Brask::Tezra::UI::GUI {
class Button;
class Label;
class Sprite;
}  // namespace Brask::Tezra::UI::GUI
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass::Assets {
class SeasonPassAssetProvider;
}
namespace Brask::Tezra::SeasonPass::Grace {
class GracePeriodRewardsController;
}
namespace Brask::Tezra::SeasonPass::Blueprints {
class SeasonalBlueprintProvider;
}
namespace Brask::Tezra::SeasonPass::Quests {
class SeasonPassLocalizationProvider;
}
namespace Brask::Tezra::SeasonPass::Services {
class IBackButtonHandler;
}
namespace Brask::Tezra::SeasonPass::Reporting {
class SeasonPassDailyPopupAnalytics;
}

namespace Brask::Tezra::SeasonPass::Screens {

// Sprite names.
struct SeasonalSprites {
    std::string SparklePackIcon;
    std::string Background;
    std::string LeftDecoration;
    std::string RightDecoration;
};

class IDailyReminderView {
public:
    virtual ~IDailyReminderView() = default;
    virtual ClickHandlerList& CloseButtonClicked() = 0;
    virtual ClickHandlerList& GoButtonClicked() = 0;
    virtual void ApplyRewardClaimed() = 0;
    virtual void ApplySeasonTimerExpired() = 0;
    // Binds the buttons to the handlers present now, shows the form's elements and opens the popup.
    virtual Runtime::Task<void> InitializeAsync(bool isSeasonOver) = 0;
    virtual void SetSeasonTitleLabel(const std::string& text) = 0;
    virtual void SetDecorationsAndBackground(const SeasonalSprites& sprites) = 0;
    // -1: the season has no avatar; the replacement shows.
    virtual void SetAvatarWidget(int32_t avatarId) = 0;
    virtual void SetSparklePackIcon(const std::string& sprite) = 0;
    // Animated when the view is active in the scene, else at once.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

// The reminder popup and the pass purchase popup as the start-up reminder drives them.
class IDailyReminderPresenter {
public:
    virtual ~IDailyReminderPresenter() = default;
    // Shows the popup; completes when it has closed.
    virtual Runtime::Task<void> InitializeAsync() = 0;
    // Closes the popup; completes when its closing tween has ended.
    virtual Runtime::Task<void> Destroy() = 0;
};

class ISeasonPassLauncher {
public:
    virtual ~ISeasonPassLauncher() = default;
    virtual void Launch() = 0;
};

// Enters the season pass from the reminder or the deep link: a connection check first (the
// checker's retry prompt, no connecting popup; offline, the advisor's no-connection line), then the
// game state SeasonPass, or the start screen when the season pass is the current state already.
// The state request goes on the event bus, as every game-state request does.
class DailyReminderSeasonPassLauncher : public ISeasonPassLauncher {
public:
    static constexpr const char* NO_CONNECTION_LOCA_KEY = "No-Connection-Window-Message";
    static constexpr float ADVISORY_BIRD_DURATION = 2.0f;
    static constexpr const char* ADVISORY_BIRD_CHARACTER = "DarEzid";

    // Without a state machine the current state reads as not the season pass.
    DailyReminderSeasonPassLauncher(std::shared_ptr<Tezra::StartScreen::IAdvisoryBirdPresenter> advisoryBirdPresenter,
                                    std::shared_ptr<Online::IConnectionChecker> connectionChecker,
                                    std::shared_ptr<GameStates::IGameStateMachine> gameStates,
                                    std::shared_ptr<GameStates::IEventManager> eventManager,
                                    std::shared_ptr<Services::IBackButtonHandler> backButtonHandler);

    virtual Runtime::Task<bool> CanLaunchAsync();
    void Launch() override;

private:
    std::shared_ptr<Tezra::StartScreen::IAdvisoryBirdPresenter> m_advisoryBirdPresenter;
    std::shared_ptr<Online::IConnectionChecker> m_connectionChecker;
    std::shared_ptr<GameStates::IGameStateMachine> m_gameStates;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Services::IBackButtonHandler> m_backButtonHandler;
};

class DailyReminderPresenter final : public IDailyReminderPresenter,
                                     public std::enable_shared_from_this<DailyReminderPresenter> {
public:
    struct Services {
        std::shared_ptr<Assets::SeasonPassAssetProvider> AssetProvider;
        std::shared_ptr<DailyReminderSeasonPassLauncher> Launcher;
        std::shared_ptr<IDailyReminderView> View;
        std::shared_ptr<Grace::GracePeriodRewardsController> GracePeriodRewardsController;
        std::shared_ptr<UI::Components::ITimeLabelPresenter> TimeLabelPresenter;
        std::shared_ptr<Blueprints::SeasonalBlueprintProvider> SeasonalBlueprintProvider;
        std::shared_ptr<Reporting::SeasonPassDailyPopupAnalytics> Analytics;
        std::shared_ptr<Quests::SeasonPassLocalizationProvider> LocalizationKeyProvider;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    // ArgumentNullException naming the first missing service.
    explicit DailyReminderPresenter(Services services);

    Runtime::Task<void> InitializeAsync() override;
    Runtime::Task<void> Destroy() override;

    bool IsPreviousSeasonOver() const noexcept { return m_isPreviousSeasonOver; }

private:
    Runtime::Task<void> OnGoButtonClickedAsync();
    Runtime::Task<void> OnCloseButtonClicked();
    void OnSeasonTimerExpired();
    void Dispose();
    void SetTimer();
    Runtime::Task<void> SetSeasonalElements(int32_t avatarId);

    Services m_services;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    bool m_isPreviousSeasonOver = false;
    int32_t m_closeHandler = 0;
    int32_t m_goHandler = 0;
};

}  // namespace Brask::Tezra::SeasonPass::Screens
