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
#include "competitive/bootcamp/ExtraCardPanel.h"
#include "competitive/bootcamp/GUIPlayerInfoRows.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "runtime/Event.h"
#include "ui/core/NotificationBadges.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Commons::Tick {
class ITimeTicker;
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
        v("m_topPlayersButton", s.m_topPlayersButton);
        v("m_foreground", s.m_foreground);
        v("m_playBadge", s.m_playBadge);
        v("m_rewardOverlay", s.m_rewardOverlay);
        v("m_aquilorPointsPanel", s.m_aquilorPointsPanel);
        v("m_playerAvatarPanel", s.m_playerAvatarPanel);
        v("m_eaglePointsPlayTween", s.m_eaglePointsPlayTween);
        v("m_avatarPlayTween", s.m_avatarPlayTween);
        v("m_playerInfoHandler", s.m_playerInfoHandler);
        v("m_extraCardPanel", s.m_extraCardPanel);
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
    Engine::Ref<Engine::GameObject> m_topPlayersButton;
    Engine::Ref<Engine::GameObject> m_foreground;
    Engine::Ref<UI::NotificationBadgeView> m_playBadge;
    Engine::Ref<GUIDailyScoreChallengeRewardOverlay> m_rewardOverlay;
    Engine::Ref<Engine::Widgets::Panel> m_aquilorPointsPanel;
    Engine::Ref<Engine::Widgets::Panel> m_playerAvatarPanel;
    Engine::Ref<Engine::PlayTween> m_eaglePointsPlayTween;
    Engine::Ref<Engine::PlayTween> m_avatarPlayTween;
    // The player's own row under the leaderboards; none in a lobby without one.
    Engine::Ref<GUIPlayerInfoHandler> m_playerInfoHandler;
    // The extra-card panel; its presenter is the located one.
    Engine::Ref<ExtraCardPanelView> m_extraCardPanel;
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
    IDailyScoreChallengeLeaderboard* Leaderboard(LeaderboardDisplay display) const;

    Services m_services;
    std::unique_ptr<DailyScoreChallengeLobbyFlow> m_flow;
    std::unique_ptr<DailyScoreChallengeLobbyTabs> m_tabs;
    std::unique_ptr<DailyScoreChallengeRunEntry> m_runEntry;
    std::optional<Runtime::Connection> m_tick;
    std::shared_ptr<UI::INotificationBadgePresenter> m_playBadgePresenter;
};

// The bootcamp lobby's scene components: the screen handler, its overlay and back button, the lobby
// screen, its top-player places and reward overlay, and the tutorial and Aquilor message popups.
void RegisterBootcampLobbySceneComponents();

}  // namespace Brask::Tezra::ScoreTournament
