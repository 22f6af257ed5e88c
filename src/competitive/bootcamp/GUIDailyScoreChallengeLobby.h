#pragma once
// The bootcamp lobby screen: it binds its widgets to the lobby flow, the tabs and the run entry, runs
// the one-second ticker of the countdowns and checks every frame whether a due return to the start
// screen may begin.
//
// The flow's services the screen can answer itself are filled at Init (the controller, the context's
// overlay, the ticker, the delays, the tab switches and the list widgets); the rest comes from
// SetServices, else from the service locator.
//
// Main thread only.

#include <memory>
#include <optional>

#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeLeaderboards.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyScreen.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"
#include "competitive/bootcamp/DailyScoreChallengeRewardOverlay.h"
#include "competitive/bootcamp/DailyScoreChallengeRunEntry.h"
#include "competitive/bootcamp/DailyScoreChallengeTabWidgets.h"
#include "competitive/bootcamp/ExtraCardPanel.h"
#include "competitive/bootcamp/GUIPlayerInfoRows.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/ScrollView.h"
#include "runtime/Event.h"
#include "store/shop/GUIPriceLabel.h"
#include "ui/widgets/Countdowns.h"
#include "ui/core/NotificationBadges.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Commons::Tick {
class ITimeTicker;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::FreeUsage {
class IFreeUsageLabelPresenter;
}
namespace Brask::Tezra::AdUsage {
class IAdUsageLabelPresenter;
}
namespace Brask::Tezra::Player {
class IWallet;
}

namespace Brask::Tezra::ScoreTournament {

class GUIDailyScoreChallengeLobby final : public GUIDailyScoreChallengeScreenBase {
public:
    struct Services {
        DailyScoreChallengeLobbyFlow::Services Flow;
        DailyScoreChallengeLobbyTabs::Services Tabs;
        DailyScoreChallengeRunEntry::Services RunEntry;
        // A ticker on the real-time clock by default.
        std::shared_ptr<Commons::Tick::ITimeTicker> Ticker;
        // The wallet the price label reads, the localised text of a key, and the cooldown label
        // presenters of the free play and the ad play over their labels.
        std::function<std::shared_ptr<Player::IWallet>()> Wallet;
        std::function<std::string(const std::string& key)> Localize;
        std::function<std::shared_ptr<FreeUsage::IFreeUsageLabelPresenter>(Engine::Widgets::Label* label)>
            CreateFreePlayLabel;
        std::function<std::shared_ptr<AdUsage::IAdUsageLabelPresenter>(Engine::Widgets::Label* label)>
            CreateAdPlayLabel;
        // The hooks the service locator's services answer: clock, preferences, Director flags, frame
        // experience, texts, error popup, tutorial and message popups, season analytics, advisor,
        // sounds, tweak values, wallet, gem shop, spending confirmation, inventory event and save.
        static Services FromServiceLocator();
    };
    static constexpr const char* TutorialTemplate = "UI/DailyScoreChallenge/GUIDailyScoreChallengeTutorial";
    static constexpr const char* AquilorMessageTemplate = "UI/DailyScoreChallenge/GUIDailyScoreChallengeAquilorMessage";

    // Hooks still empty at Init are the service locator's; a needed one that stays empty is logged.
    void SetServices(Services services) { m_services = std::move(services); }
    const Services& GetServices() const noexcept { return m_services; }
    void Init(std::shared_ptr<DailyScoreChallengeBaseContext> baseContext,
              std::shared_ptr<IScoreTournamentController> controller,
              std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter) override;
    void Exit() override;

    std::shared_ptr<UI::AsyncOperation> OnClaimPressed();
    std::shared_ptr<UI::AsyncOperation> OnPlayPressed();
    std::shared_ptr<UI::AsyncOperation> OnNextPressed();
    // The gem bar's get-more button.
    std::shared_ptr<UI::AsyncOperation> OnGemShopPressed();

    DailyScoreChallengeLobbyFlow* Flow() const noexcept { return m_flow.get(); }
    DailyScoreChallengeLobbyTabs* Tabs() const noexcept { return m_tabs.get(); }
    DailyScoreChallengeRunEntry* RunEntry() const noexcept { return m_runEntry.get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIDailyScoreChallengeScreenBase::SceneFields(v, s);
        v("m_playButton", s.m_playButton);
        v("m_payPlayButton", s.m_payPlayButton);
        v("m_claimRewardButton", s.m_claimRewardButton);
        v("m_nextButton", s.m_nextButton);
        v("m_timeLeftLabel", s.m_timeLeftLabel);
        v("m_seasonTimeLeftLabel", s.m_seasonTimeLeftLabel);
        v("m_xpMeter", s.m_xpMeter);
        v("m_lobby", s.m_lobby);
        v("m_eventCompleted", s.m_eventCompleted);
        v("m_switchTabTween", s.m_switchTabTween);
        v("m_dailyLocalLeaderboard", s.m_dailyLocalLeaderboard);
        v("m_dailyGlobalLeaderboard", s.m_dailyGlobalLeaderboard);
        v("m_seasonLocalLeaderboard", s.m_seasonLocalLeaderboard);
        v("m_seasonGlobalLeaderboard", s.m_seasonGlobalLeaderboard);
        v("m_clanLeaderboard", s.m_clanLeaderboard);
        v("m_playerOne", s.m_playerOne);
        v("m_playerTwo", s.m_playerTwo);
        v("m_playerThree", s.m_playerThree);
        v("m_overlayBackground", s.m_overlayBackground);
        v("m_topPlayersHeader", s.m_topPlayersHeader);
        v("m_topPlayersSubHeader", s.m_topPlayersSubHeader);
        v("m_trumpets", s.m_trumpets);
        v("m_trumpetsAnimator", s.m_trumpetsAnimator);
        v("m_tabDailyEffect", s.m_tabDailyEffect);
        v("m_tabSeasonEffect", s.m_tabSeasonEffect);
        v("m_dailySeasonPanel", s.m_dailySeasonPanel);
        v("m_clanDecorationPanel", s.m_clanDecorationPanel);
        v("m_topPlayersButton", s.m_topPlayersButton);
        v("m_foreground", s.m_foreground);
        v("m_playBadge", s.m_playBadge);
        v("m_rewardOverlay", s.m_rewardOverlay);
        v("m_aquilorPointsPanel", s.m_aquilorPointsPanel);
        v("m_playerAvatarPanel", s.m_playerAvatarPanel);
        v("m_eaglePointsPlayTween", s.m_eaglePointsPlayTween);
        v("m_avatarPlayTween", s.m_avatarPlayTween);
        v("m_playerInfoPanel", s.m_playerInfoPanel);
        v("m_extraCardPanel", s.m_extraCardPanel);
        v("m_button", s.m_button);
        v("m_scrollArea", s.m_scrollArea);
        v("m_graphicalBits", s.m_graphicalBits);
        v("m_timeContainer", s.m_timeContainer);
        v("m_rays", s.m_rays);
        v("m_clanLbScrollView", s.m_clanLbScrollView);
        v("m_clanLbLabel", s.m_clanLbLabel);
        v("m_dailyGlobalTabTween", s.m_dailyGlobalTabTween);
        v("m_dailyLocalTabTween", s.m_dailyLocalTabTween);
        v("m_seasonGlobalTabTween", s.m_seasonGlobalTabTween);
        v("m_seasonLocalTabTween", s.m_seasonLocalTabTween);
        v("m_clanTabTween", s.m_clanTabTween);
        v("m_localTab", s.m_localTab);
        v("m_globalTab", s.m_globalTab);
        v("m_clanTab", s.m_clanTab);
        v("m_dailyButton", s.m_dailyButton);
        v("m_seasonButton", s.m_seasonButton);
        v("m_priceLabel", s.m_priceLabel);
        v("m_countdown", s.m_countdown);
        v("m_freePlayAvailable", s.m_freePlayAvailable);
        v("m_adPlayAvailable", s.m_adPlayAvailable);
        v("m_lobbyUpdateDelay", s.m_lobbyUpdateDelay);
        v("m_topPlayersLeaveDelay", s.m_topPlayersLeaveDelay);
        v("m_subHeaderDelay", s.m_subHeaderDelay);
        v("m_playersDelay", s.m_playersDelay);
        v("m_trumpetsDelay", s.m_trumpetsDelay);
        v("m_buttonDelay", s.m_buttonDelay);
    }
    Engine::Ref<UI::AnimatedButton> m_playButton;
    Engine::Ref<UI::AnimatedButton> m_payPlayButton;
    Engine::Ref<UI::AnimatedButton> m_claimRewardButton;
    Engine::Ref<UI::AnimatedButton> m_nextButton;
    Engine::Ref<Engine::Widgets::Label> m_timeLeftLabel;
    Engine::Ref<Engine::Widgets::Label> m_seasonTimeLeftLabel;
    // Found on the two time labels at Init; none when a label has no tween.
    Engine::Ref<Engine::Tweener> m_timeLeftTween;
    Engine::Ref<Engine::Tweener> m_seasonTimeLeftTween;
    Engine::Ref<Engine::Widgets::ProgressBar> m_xpMeter;
    Engine::Ref<Engine::GameObject> m_lobby;
    Engine::Ref<Engine::GameObject> m_eventCompleted;
    Engine::Ref<Engine::PlayTween> m_switchTabTween;
    Engine::Ref<PlayerDailyScoreChallengeLeaderboard> m_dailyLocalLeaderboard;
    Engine::Ref<PlayerDailyScoreChallengeLeaderboard> m_dailyGlobalLeaderboard;
    Engine::Ref<PlayerDailyScoreChallengeLeaderboard> m_seasonLocalLeaderboard;
    Engine::Ref<PlayerDailyScoreChallengeLeaderboard> m_seasonGlobalLeaderboard;
    Engine::Ref<ClanDailyScoreChallengeLeaderboard> m_clanLeaderboard;
    Engine::Ref<GUIDailyScoreTopPlayer> m_playerOne;
    Engine::Ref<GUIDailyScoreTopPlayer> m_playerTwo;
    Engine::Ref<GUIDailyScoreTopPlayer> m_playerThree;
    Engine::Ref<Engine::GameObject> m_overlayBackground;
    Engine::Ref<Engine::GameObject> m_topPlayersHeader;
    Engine::Ref<Engine::GameObject> m_topPlayersSubHeader;
    Engine::Ref<Engine::GameObject> m_trumpets;
    Engine::Ref<Engine::Animator> m_trumpetsAnimator;
    // Restarted by a tab switch; the season one also for the global and clan tabs.
    Engine::Ref<Engine::ParticleSystem> m_tabDailyEffect;
    Engine::Ref<Engine::ParticleSystem> m_tabSeasonEffect;
    // Shown outside the clan list, and on it.
    Engine::Ref<Engine::GameObject> m_dailySeasonPanel;
    Engine::Ref<Engine::GameObject> m_clanDecorationPanel;
    Engine::Ref<Engine::GameObject> m_topPlayersButton;
    Engine::Ref<Engine::GameObject> m_foreground;
    Engine::Ref<UI::NotificationBadgeView> m_playBadge;
    Engine::Ref<GUIDailyScoreChallengeRewardOverlay> m_rewardOverlay;
    Engine::Ref<Engine::Widgets::Panel> m_aquilorPointsPanel;
    Engine::Ref<Engine::Widgets::Panel> m_playerAvatarPanel;
    Engine::Ref<Engine::PlayTween> m_eaglePointsPlayTween;
    Engine::Ref<Engine::PlayTween> m_avatarPlayTween;
    // The player's own rows under the leaderboards; none in a lobby without them.
    Engine::Ref<GUIPlayerInfoHandler> m_playerInfoPanel;
    // The extra-card panel; its presenter is the located one.
    Engine::Ref<ExtraCardPanelView> m_extraCardPanel;
    // Shown with the lobby.
    Engine::Ref<Engine::GameObject> m_button;
    Engine::Ref<Engine::GameObject> m_scrollArea;
    Engine::Ref<Engine::GameObject> m_graphicalBits;
    Engine::Ref<Engine::GameObject> m_timeContainer;
    Engine::Ref<Engine::GameObject> m_rays;
    // The clan list's scroll view; it takes drags on the lobby's layer once the list is built.
    Engine::Ref<Engine::Widgets::ScrollView> m_clanLbScrollView;
    Engine::Ref<Engine::Widgets::Label> m_clanLbLabel;
    // Each shows or hides its list's scroll view.
    Engine::Ref<Engine::PlayTween> m_dailyGlobalTabTween;
    Engine::Ref<Engine::PlayTween> m_dailyLocalTabTween;
    Engine::Ref<Engine::PlayTween> m_seasonGlobalTabTween;
    Engine::Ref<Engine::PlayTween> m_seasonLocalTabTween;
    Engine::Ref<Engine::PlayTween> m_clanTabTween;
    Engine::Ref<GUIDailyScoreChallengeTab> m_localTab;
    Engine::Ref<GUIDailyScoreChallengeTab> m_globalTab;
    Engine::Ref<GUIDailyScoreChallengeTab> m_clanTab;
    Engine::Ref<GUIDailyScoreChallengeTabButton> m_dailyButton;
    Engine::Ref<GUIDailyScoreChallengeTabButton> m_seasonButton;
    Engine::Ref<Shops::UI::GUIPriceLabel> m_priceLabel;
    Engine::Ref<UI::Countdown> m_countdown;
    Engine::Ref<Engine::Widgets::Label> m_freePlayAvailable;
    Engine::Ref<Engine::Widgets::Label> m_adPlayAvailable;
    float m_lobbyUpdateDelay = 0;
    float m_topPlayersLeaveDelay = 0;
    float m_subHeaderDelay = 0;
    float m_playersDelay = 0;
    float m_trumpetsDelay = 0;
    float m_buttonDelay = 0;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Render();
    void ResolveServices();
    void BindSwitches();
    void StartCooldownLabels();
    void BindPanels(DailyScoreChallengeLobbyFlow::Services& flow, DailyScoreChallengeLobbyTabs::Services& tabs);
    // The steps of Init, in order.
    void BindBarsAndBadge(DailyScoreChallengeLobbyFlow::Services& flow, const std::shared_ptr<UI::IUICore>& core);
    void BindFlowViews(DailyScoreChallengeLobbyFlow::Services& flow, const std::shared_ptr<UI::IUICore>& core);
    void MakeFlow(DailyScoreChallengeLobbyFlow::Services flow);
    void MakeTabs();
    void BindTabViews(DailyScoreChallengeLobbyTabs::Services& tabs);
    void MakeRunEntry();
    void BindButtons(const std::shared_ptr<UI::IUICore>& core);
    void PlaySwitchTabGroup(int32_t group, bool forward);
    IDailyScoreChallengeLeaderboard* Leaderboard(LeaderboardDisplay display) const;

    Services m_services;
    std::unique_ptr<DailyScoreChallengeLobbyFlow> m_flow;
    std::unique_ptr<DailyScoreChallengeLobbyTabs> m_tabs;
    std::unique_ptr<DailyScoreChallengeRunEntry> m_runEntry;
    std::optional<Runtime::Connection> m_tick;
    std::shared_ptr<UI::INotificationBadgePresenter> m_playBadgePresenter;
    std::shared_ptr<FreeUsage::IFreeUsageLabelPresenter> m_freePlayLabelPresenter;
    std::shared_ptr<AdUsage::IAdUsageLabelPresenter> m_adPlayLabelPresenter;
};

// The bootcamp lobby's scene components: the screen handler, its overlay and back button, the lobby
// screen, its top-player places and reward overlay, and the tutorial and Aquilor message popups.
void RegisterBootcampLobbySceneComponents();

}  // namespace Brask::Tezra::ScoreTournament
