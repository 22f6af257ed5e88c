#pragma once
// The season-pass main screen: MainScreenPresenter wires the header (title, decorations,
// countdown, back and info buttons), the two tabs and the season's end, over the view behind
// IMainScreenView. The screen shows the season current when it was made.
//
// A skin that cannot be found is logged and the screen keeps the template's decorations; every
// later step of the start still runs, so the screen keeps its way back. Any other start-up
// failure is logged and returns to the start screen. A screen closed while it opens (its view
// destroyed during the skin lookup or the decorations' fade-in) ends its opening quietly: nothing
// more is set up, and a failure raised after the close is only logged, since the player is
// already on the way elsewhere. The season-end flow waits for the rewards tab's reward flow
// (polled every 100 ms), refreshes the player's pass and leaves for the start screen; the reward
// flows give input back on every path, and a screen closed during the flow ends it there.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/game_state/SeasonPassGameState.h"
#include "season_pass/main_screen/RewardsTab.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}
namespace Brask::Tezra::Social {
class IInfoPopupLauncher;
}
namespace Brask::Tezra::SeasonPass::Assets {
struct SeasonSkinConfiguration;
}
namespace Brask::Tezra::SeasonPass::Services {
class IBackButtonHandler;
}
namespace Brask::Tezra::SeasonPass::Screens {
class IDailyReminderPresenter;
class ISeasonPassLauncher;
}  // namespace Brask::Tezra::SeasonPass::Screens

namespace Brask::Tezra::SeasonPass::MainScreen {

class IMainScreenView {
public:
    virtual ~IMainScreenView() = default;
    std::function<void()> ViewDisposed;
    std::function<void()> OnBackButtonClicked;
    std::function<void()> OnInfoButtonClicked;
    // Run before a tab's switch starts (lazy content) and after it has completed (refresh).
    std::function<void()> OnRewardsToggleActiveBegin;
    std::function<void()> OnQuestToggleActiveBegin;
    std::function<void()> OnRewardsToggleActive;
    std::function<void()> OnQuestsToggleActive;

    virtual IRewardsTabView& RewardsTabView() = 0;
    virtual void PlayEnterAnimation() = 0;
    virtual void SetupButtonCallbacks() = 0;
    virtual void SetBackButtonEnabled(bool enabled) = 0;
    virtual void SetButtonsVisibility(bool visible) = 0;
    virtual Runtime::CancellationToken GetViewCancellationToken() = 0;
    // Sprite names; completes when the background has faded in.
    virtual Runtime::Task<void> SetSeasonalDecorations(std::string left, std::string right, std::string background) = 0;
    virtual void SetSeasonTitle(const std::string& text) = 0;
    // Switches the starting tab's toggle on, which runs its switch.
    virtual void SetupTabs(bool isRewardTabDefault) = 0;
    virtual void SetEndSeasonPoints(int32_t points) = 0;
    // The scene's event system.
    virtual void SetEventSystemInput(bool enabled) = 0;
};

// One tab as the main screen drives it.
class IMainScreenTab {
public:
    virtual ~IMainScreenTab() = default;
    virtual void InitNotificationBadges() {}
    virtual void Initialize() = 0;
    virtual void Refresh() = 0;
    virtual void SetUpdateEndChestPoints(std::function<void()> callback) = 0;
};

class RewardsTabAdapter final : public IMainScreenTab {
public:
    explicit RewardsTabAdapter(std::shared_ptr<RewardsTabPresenter> presenter) : m_presenter(std::move(presenter)) {}
    void Initialize() override { m_presenter->Initialize(); }
    void Refresh() override { m_presenter->OnRefresh(); }
    void SetUpdateEndChestPoints(std::function<void()> callback) override {
        m_presenter->UpdateEndChestPoints = std::move(callback);
    }
    const std::shared_ptr<RewardsTabPresenter>& Presenter() const noexcept { return m_presenter; }

private:
    std::shared_ptr<RewardsTabPresenter> m_presenter;
};

// The tab the screen opens on: a forced quest tab wins; else the rewards tab when the configuration
// makes it the default, when this season's premium unlock is owned and not yet seen, or while the
// end-chest hint has not been seen; else the quest tab.
class StartingTabEvaluator {
public:
    StartingTabEvaluator(bool forcedQuestTabLaunch, bool isRewardTabDefault, bool isPremiumAvailable,
                         std::shared_ptr<const SeasonPassData> data, Blueprints::SeasonPtr season);
    bool ShouldSpawnQuestTab() const;
    bool CanTriggerVipUnlockSequence() const;
    bool CanSeeEndChestTutorial() const;

private:
    bool m_forcedQuestTabLaunch;
    bool m_isRewardTabDefault;
    bool m_isPremiumAvailable;
    std::shared_ptr<const SeasonPassData> m_data;
    Blueprints::SeasonPtr m_season;
};

class MainScreenPresenter final : public Screens::IMainScreenPresenter,
                                  public std::enable_shared_from_this<MainScreenPresenter> {
public:
    static constexpr const char* TIMER_LOCALIZATION_KEY = "SeasonPass-Main-Screen-Time";
    static constexpr int32_t REWARD_FLOW_POLL_MILLISECONDS = 100;

    using SkinLookup = std::function<Runtime::Task<std::optional<Assets::SeasonSkinConfiguration>>(std::string skin)>;

    struct Services {
        std::shared_ptr<IMainScreenView> View;
        std::shared_ptr<IMainScreenTab> RewardsTab;
        std::shared_ptr<IMainScreenTab> QuestTab;
        std::shared_ptr<Social::IInfoPopupLauncher> InfoPopupLauncher;
        std::shared_ptr<Screens::IDailyReminderPresenter> DailyReminderPresenter;
        std::shared_ptr<Screens::ISeasonPassLauncher> SeasonPassLauncher;
        std::shared_ptr<::Brask::Tezra::SeasonPass::Services::IBackButtonHandler> BackButtonHandler;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        // Made over the view's timer view.
        std::function<std::shared_ptr<UI::Components::ITimeLabelPresenter>()> MakeTimer;
        SkinLookup FindSkin;
        // The season's screen title, localised.
        std::function<std::string()> Title;
        // The collected end-season points, or none while the season's end chest is not available.
        std::function<std::optional<int32_t>()> EndSeasonPoints;
        std::function<Runtime::Task<void>(Runtime::CancellationToken)> RefreshCache;
        // Run when the screen closes (the sprite maps' release).
        std::function<void()> OnDisposed;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    // ArgumentNullException naming the first missing service (the end-season points, the info
    // launcher and the disposal may be empty).
    MainScreenPresenter(Services services, Blueprints::SeasonPtr season, StartingTabEvaluator startingTab);
    ~MainScreenPresenter() override;

    // Hooks the view's and tabs' callbacks; Create does it once it holds the presenter.
    void SubscribeCallbacks();
    Runtime::Task<void> InitializeAsync() override;
    Runtime::Task<void> OnSeasonPassTimerExpireAsync();
    bool IsSeasonOver() const;
    void DisposePresenter();

private:
    Runtime::Task<void> SetSeasonalDecorations();
    Runtime::Task<void> ShowDailyReminderGraceRewardsPopupAsync();
    void SetTimer();
    void SetupTabs();
    void InitializeRewardsTab();
    void InitializeQuestTab();
    void OnBackButtonClicked();
    void OnInfoButtonClicked();
    void OnUpdateEndChestPoints();
    void OnRewardTabAnimation(bool isPlaying);
    void UnsubscribeCallbacks();

    Services m_services;
    Blueprints::SeasonPtr m_season;
    StartingTabEvaluator m_startingTabEvaluator;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_timerLabelPresenter;
    bool m_disposed = false;
    bool m_backClicked = false;
};

}  // namespace Brask::Tezra::SeasonPass::MainScreen
