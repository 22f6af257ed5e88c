#pragma once
// The bootcamp lobby's leaderboard lists: the entry records the lobby builds from the server's
// leaderboards, the row data of the lists, the player list (daily and season) and the clan list
// over an infinite-list populator, the season row and the top-player widget of the ceremony.
//
// A list shows its "no entries" object exactly when it has no entry. Season and clan lists stay
// populated until cleared; a daily list is rebuilt each time it is shown. A daily build that
// fails is logged and leaves the list as it was.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "runtime/Guid.h"
#include "server/model/clans/Clan.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/tournaments/ScoreTournamentLeaderboard.h"
#include "ui/widgets/InfiniteListPopulator.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::GameServer::Common::Models::Configs {
class ScoreTournamentConfiguration;
}
namespace Brask::Tezra::PlayerProfile {
class IPlayerProfilePopupLauncher;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
class AsyncOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::ScoreTournament {

class GUIDailyScoreChallengeOverlayHandler;

struct DailyScoreChallengeLeaderboardElement {
    virtual ~DailyScoreChallengeLeaderboardElement() = default;
    // 0-based: rows show it plus one.
    int32_t Position = 0;
    int32_t Score = 0;
    Rewards::RewardPtr Reward;
    bool RewardIsMultiplied = false;
};

struct PlayerDailyScoreChallengeLeaderboardElement : DailyScoreChallengeLeaderboardElement {
    // None while not loaded.
    std::optional<GameServer::Common::Models::Players::PublicPlayer> Player;
};

struct ClanDailyScoreChallengeLeaderboardElement {
    int32_t Position = 0;
    int32_t Score = 0;
    Rewards::RewardPtr Reward;
    Runtime::Guid ClanId;
    int32_t SeasonId = 0;
    std::optional<GameServer::Common::Models::Clans::Clan> Clan;
};

using PlayerLeaderboardEntries = std::vector<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>>;
using ClanLeaderboardEntries = std::vector<std::shared_ptr<ClanDailyScoreChallengeLeaderboardElement>>;

struct DailyScoreChallengeSeasonLeaderboardElementData final : UI::Widgets::BaseInfiniteElementData {
    std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement> Entry;
    int32_t Position = 0;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    Engine::Ref<GUIDailyScoreChallengeOverlayHandler> Handler;
};

struct DailyScoreChallengeLeaderboardElementData final : UI::Widgets::BaseInfiniteElementData {
    std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement> Entry;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    Engine::Ref<GUIDailyScoreChallengeOverlayHandler> Handler;
};

struct DailyScoreChallengeClanLeaderboardElementData final : UI::Widgets::BaseInfiniteElementData {
    std::shared_ptr<ClanDailyScoreChallengeLeaderboardElement> Entry;
    int32_t Position = 0;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    Engine::Ref<GUIDailyScoreChallengeOverlayHandler> Handler;
};

class IDailyScoreChallengeLeaderboard {
public:
    virtual ~IDailyScoreChallengeLeaderboard() = default;
    virtual void ClearLeaderboard() = 0;
    virtual void SetActive(bool active) = 0;
    virtual void ShowLeaderboard(bool enable) = 0;
};

class PlayerDailyScoreChallengeLeaderboard final : public KXBehaviour, public IDailyScoreChallengeLeaderboard {
public:
    // Rebuilt at each show: leaves IsPopulated as it was. A failure is logged ("AQB Daily: message:
    // ...") and leaves the list as it was; `entries` may be null (logged the same way).
    void CreateDailyLeaderboard(const PlayerLeaderboardEntries* entries, GUIDailyScoreChallengeOverlayHandler* handler,
                                std::shared_ptr<UI::UIInteractionLayer> layer);
    // Rows take the entries' positions; the list counts as populated.
    void CreateSeasonLeaderboard(const PlayerLeaderboardEntries& entries, GUIDailyScoreChallengeOverlayHandler* handler,
                                 std::shared_ptr<UI::UIInteractionLayer> layer);

    void ClearLeaderboard() override;
    void SetActive(bool active) override;
    void ShowLeaderboard(bool enable) override;
    bool IsPopulated = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_noEntries", s.m_noEntries);
        v("m_populator", s.m_populator);
        v("m_tweenAlpha", s.m_tweenAlpha);
    }
    Engine::Ref<Engine::GameObject> m_noEntries;
    Engine::Ref<UI::Widgets::InfiniteListPopulator> m_populator;
    Engine::Ref<Engine::AlphaTween> m_tweenAlpha;

private:
    void InitPopulator(const UI::Widgets::InfiniteElementList& rows);
    void LogException(const PlayerLeaderboardEntries* entries, const std::exception_ptr& error) const;
};

class ClanDailyScoreChallengeLeaderboard final : public KXBehaviour, public IDailyScoreChallengeLeaderboard {
public:
    // Rows take their index as position; the list counts as populated.
    void CreateLeaderboard(const ClanLeaderboardEntries& entries, GUIDailyScoreChallengeOverlayHandler* handler,
                           std::shared_ptr<UI::UIInteractionLayer> layer);
    void ClearLeaderboard() override;
    void SetActive(bool active) override;
    void ShowLeaderboard(bool enable) override;
    bool IsPopulated = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_noEntries", s.m_noEntries);
        v("m_populator", s.m_populator);
        v("m_tweenAlpha", s.m_tweenAlpha);
    }
    Engine::Ref<Engine::GameObject> m_noEntries;
    Engine::Ref<UI::Widgets::InfiniteListPopulator> m_populator;
    Engine::Ref<Engine::AlphaTween> m_tweenAlpha;
};

// What the leaderboard rows reach outside the list; the service locator's fills what is empty.
struct DailyScoreChallengeRowServices {
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    std::function<std::shared_ptr<GameServer::Common::Models::Configs::ScoreTournamentConfiguration>()>
        TournamentConfig;
    std::function<std::string()> LocalPlayerId;
    std::shared_ptr<PlayerProfile::IPlayerProfilePopupLauncher> Profiles;
    static DailyScoreChallengeRowServices FromServiceLocator();
    void FillFrom(const DailyScoreChallengeRowServices& other);
};

class GUIDailyScoreChallengeSeasonLeaderboardElement final : public UI::Widgets::InfiniteItemBehavior {
public:
    static constexpr const char* NotLoaded = "Player not loaded";
    static constexpr const char* ClickSound = "Menu/Button/Plop";

    void SetServices(DailyScoreChallengeRowServices services) { m_services = std::move(services); }
    void Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) override;
    void SetInfo();
    void SetColours();
    bool IsEven() const;
    // Opens the player's profile; without a player: logged, and a finished operation.
    std::shared_ptr<UI::UIOperation> OnAvatarPressed();
    void OnClick();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::Widgets::InfiniteItemBehavior::SceneFields(v, s);
        v("m_positionLabel", s.m_positionLabel);
        v("m_nameLabel", s.m_nameLabel);
        v("m_avatarButton", s.m_avatarButton);
        v("m_xpLabel", s.m_xpLabel);
        v("m_rewardAmount", s.m_rewardAmount);
        v("m_background", s.m_background);
        v("m_oddPosition", s.m_oddPosition);
        v("m_evenPosition", s.m_evenPosition);
        v("m_isNotPlayerTextColour", s.m_isNotPlayerTextColour);
        v("m_isPlayerColour", s.m_isPlayerColour);
        v("m_isPlayerTextColour", s.m_isPlayerTextColour);
    }
    Engine::Ref<Engine::Widgets::Label> m_positionLabel;
    Engine::Ref<Engine::Widgets::Label> m_nameLabel;
    Engine::Ref<UI::Button> m_avatarButton;
    Engine::Ref<Engine::Widgets::Label> m_xpLabel;
    Engine::Ref<Engine::Widgets::Label> m_rewardAmount;
    Engine::Ref<Engine::Widgets::Sprite> m_background;
    Engine::Color m_oddPosition;
    Engine::Color m_evenPosition;
    Engine::Color m_isNotPlayerTextColour;
    Engine::Color m_isPlayerColour;
    Engine::Color m_isPlayerTextColour;

    const std::shared_ptr<DailyScoreChallengeSeasonLeaderboardElementData>& EntryData() const noexcept {
        return m_entryData;
    }

private:
    void ResolveServices();
    Runtime::Task<void> OpenProfilePopup(std::shared_ptr<UI::AsyncOperation> op, std::string playerId);

    DailyScoreChallengeRowServices m_services;
    std::shared_ptr<DailyScoreChallengeSeasonLeaderboardElementData> m_entryData;
};

// One place of the lobby's top-players ceremony.
class GUIDailyScoreTopPlayer final : public KXBehaviour {
public:
    // The entry is not read.
    void Init(const GameServer::Common::Models::Tournaments::ScoreTournamentEntry& entry, const std::string& name,
              const std::string& highScore, const std::string& score);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playerName", s.m_playerName);
        v("m_playerHighScore", s.m_playerHighScore);
        v("m_playerScore", s.m_playerScore);
    }
    Engine::Ref<Engine::Widgets::Label> m_playerName;
    Engine::Ref<Engine::Widgets::Label> m_playerHighScore;
    Engine::Ref<Engine::Widgets::Label> m_playerScore;
};

}  // namespace Brask::Tezra::ScoreTournament
