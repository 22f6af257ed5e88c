#pragma once
// The panel under the bootcamp lobby's leaderboards that shows the player's own place for the
// open tab: the generic row (place, score, XP or coins, bracket), the global season row (season
// XP and the coins it earns) and the clan row. GUIPlayerInfoHandler picks the row for the tab and
// binds the avatar buttons to the logged-in player's profile popup.
//
// Numbers are the locale's; places are shown 1-based. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "server/model/clans/Clan.h"
#include "server/model/common/ScoreTournamentConfiguration.h"
#include "server/model/tournaments/ScoreTournamentClanLeaderboard.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::ScoreTournament {

class EagleCoinGlowView;
class IScoreTournamentController;

// What the rows read outside the lobby; left empty, each comes from the service locator.
struct PlayerInfoRowServices {
    std::function<std::string(int32_t value)> FormatNumber;
    std::function<std::string(const std::string& key)> Localize;
    // The localised pattern of `key` formatted with one argument.
    std::function<std::string(const std::string& key, const std::string& argument)> Format;
    // The game-server player record's season XP; 0 without a record.
    std::function<int32_t()> SeasonXp;
    std::function<std::string()> LocalPlayerId;
    std::function<std::shared_ptr<GameServer::Common::Models::Configs::ScoreTournamentConfiguration>()>
        TournamentConfig;
    // The player's current clan; none without one.
    std::function<std::optional<GameServer::Common::Models::Clans::Clan>()> PlayerClan;
    // Opens the logged-in player's profile popup from `origin` bound to `op`.
    std::function<void(std::shared_ptr<UI::AsyncOperation> op, Engine::Transform* origin)> OpenOwnProfile;

    static PlayerInfoRowServices FromServiceLocator();
    void FillFrom(const PlayerInfoRowServices& other);
};

// The row texts as shown, for a row given by the server's answer.
struct GenericPlayerInfoTexts {
    std::string Position = "-";
    std::string Points = "0";
    std::string Coins = "0";
    std::string Highscore = "0";
    // None keeps the bracket's text as it was.
    std::optional<std::string> Bracket = std::string();
};

class GUIGenericPlayerInfo final : public ::KXBehaviour {
public:
    static constexpr int32_t FIRST_TIME_LOBBY_OPEN_PLAY_TWEEN = 1116;
    static constexpr int32_t NORMAL_OPEN_PLAY_TWEEN = 1113;
    static constexpr const char* BracketKey = "Daily-Score-Challenge-Position";

    using Response = GameServer::Common::Http::Tournaments::ScoreTournamentResponse;

    void SetServices(PlayerInfoRowServices services) { m_services = std::move(services); }
    void Show(bool isFirstTimeLobbyOpen);
    void Hide();
    void ShowBlank(bool isFirstTimeLobbyOpen);
    void ShowOverSeason(bool isFirstTimeLobbyOpen);
    void ShowLocalDaily(const Response& response, bool isFirstTimeLobbyOpen);
    void ShowGlobalDaily(const Response& response, bool isFirstTimeLobbyOpen);
    void ShowLocalSeasonal(const Response& response, bool isFirstTimeLobbyOpen);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playerPosition", s.m_playerPosition);
        v("m_playerPoints", s.m_playerPoints);
        v("m_playerCoins", s.m_playerCoins);
        v("m_bracket", s.m_bracket);
        v("m_playerHighscore", s.m_playerHighscore);
        v("m_pointsRoot", s.m_pointsRoot);
        v("m_coinsRoot", s.m_coinsRoot);
        v("m_highscoreRoot", s.m_highscoreRoot);
        v("m_eagleCoinGlowView", s.m_eagleCoinGlowView);
        v("m_avatarButton", s.m_avatarButton);
        v("m_playTween", s.m_playTween);
        v("m_activeSeasonInfo", s.m_activeSeasonInfo);
        v("m_overSeasonInfo", s.m_overSeasonInfo);
        v("m_xpBar", s.m_xpBar);
    }
    Engine::Ref<Engine::Widgets::Label> m_playerPosition;
    Engine::Ref<Engine::Widgets::Label> m_playerPoints;
    Engine::Ref<Engine::Widgets::Label> m_playerCoins;
    Engine::Ref<Engine::Widgets::Label> m_bracket;
    Engine::Ref<Engine::Widgets::Label> m_playerHighscore;
    Engine::Ref<Engine::GameObject> m_pointsRoot;
    Engine::Ref<Engine::GameObject> m_coinsRoot;
    Engine::Ref<Engine::GameObject> m_highscoreRoot;
    Engine::Ref<EagleCoinGlowView> m_eagleCoinGlowView;
    Engine::Ref<UI::Button> m_avatarButton;
    Engine::Ref<Engine::PlayTween> m_playTween;
    Engine::Ref<Engine::GameObject> m_activeSeasonInfo;
    Engine::Ref<Engine::GameObject> m_overSeasonInfo;
    Engine::Ref<Engine::GameObject> m_xpBar;

private:
    void ApplyTexts(const GenericPlayerInfoTexts& texts);
    void SetActiveSeason();
    // XP mode shows the points, coins mode the coins.
    void SetMode(bool xp);
    std::string Number(int32_t value) const;

    PlayerInfoRowServices m_services;
};

class GUIGlobalSeasonalPlayerInfo final : public ::KXBehaviour {
public:
    void SetServices(PlayerInfoRowServices services) { m_services = std::move(services); }
    void Show(const GUIGenericPlayerInfo::Response& response);
    void Hide();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_seasonTotalXp", s.m_seasonTotalXp);
        v("m_seasonReward", s.m_seasonReward);
        v("m_avatarSeasonButton", s.m_avatarSeasonButton);
        v("m_playTween", s.m_playTween);
    }
    Engine::Ref<Engine::Widgets::Label> m_seasonTotalXp;
    Engine::Ref<Engine::Widgets::Label> m_seasonReward;
    Engine::Ref<UI::Button> m_avatarSeasonButton;
    Engine::Ref<Engine::PlayTween> m_playTween;

private:
    PlayerInfoRowServices m_services;
};

class GUIClanPlayerInfo final : public ::KXBehaviour {
public:
    static constexpr const char* NoClanKey = "Daily-Score-Challenge-No-Clan";
    static constexpr const char* NoClanBanner = "clan_badge_unselected";
    static constexpr const char* BannerPrefix = "clan_badge_";

    void SetServices(PlayerInfoRowServices services) { m_services = std::move(services); }
    void Show(
        const std::optional<GameServer::Common::Http::Tournaments::ScoreTournamentClanLeaderboardResponse>& board);
    void Hide();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_clanName", s.m_clanName);
        v("m_clanBanner", s.m_clanBanner);
        v("m_clanPoints", s.m_clanPoints);
        v("m_clanPosition", s.m_clanPosition);
        v("m_playTween", s.m_playTween);
    }
    Engine::Ref<Engine::Widgets::Label> m_clanName;
    Engine::Ref<Engine::Widgets::Sprite> m_clanBanner;
    Engine::Ref<Engine::Widgets::Label> m_clanPoints;
    Engine::Ref<Engine::Widgets::Label> m_clanPosition;
    Engine::Ref<Engine::PlayTween> m_playTween;

private:
    PlayerInfoRowServices m_services;
};

class GUIPlayerInfoHandler final : public ::KXBehaviour {
public:
    void SetServices(PlayerInfoRowServices services) { m_services = std::move(services); }
    // Keeps the layer and binds the generic and the season rows' avatar buttons.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer);
    void ShowBlankInfo(bool isFirstTimeLobbyOpen);
    void ShowPlayerInfoByOpenTab(const IScoreTournamentController& controller, LeaderboardTab tab, LeaderboardType type,
                                 bool isFirstTimeLobbyOpen, bool isTrainingOverForTheSeason);
    // Opens the logged-in player's profile popup and answers its operation.
    std::shared_ptr<UI::UIOperation> OnAvatarPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_genericPlayerInfo", s.m_genericPlayerInfo);
        v("m_globalSeasonalPlayerInfo", s.m_globalSeasonalPlayerInfo);
        v("m_clanPlayerInfo", s.m_clanPlayerInfo);
    }
    Engine::Ref<GUIGenericPlayerInfo> m_genericPlayerInfo;
    Engine::Ref<GUIGlobalSeasonalPlayerInfo> m_globalSeasonalPlayerInfo;
    Engine::Ref<GUIClanPlayerInfo> m_clanPlayerInfo;

private:
    void ResolveServices();
    void HideSeasonal();
    void HideClan();
    void ShowDaily(const GUIGenericPlayerInfo::Response* response, bool global, bool firstTime, bool trainingOver);

    PlayerInfoRowServices m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
};

// Registers the four rows' components.
void RegisterPlayerInfoRowSceneComponents();

}  // namespace Brask::Tezra::ScoreTournament
