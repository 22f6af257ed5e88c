#pragma once
// The bootcamp lobby's leaderboard rows: the row records built from the server's entries
// (DailyScoreLeaderboardExtensions) and the two row widgets, player rows (daily and season lists)
// and clan rows. Every Refresh rewrites the row's texts and colours, as rows are reused.
//
// A player row whose player did not load shows no name, logs "Player not loaded" and its avatar
// press opens nothing and answers a finished operation. A player fetch that fails faults the
// row's task with the fetch's log line.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "competitive/bootcamp/DailyScoreChallengeLeaderboards.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/tournaments/ScoreTournamentClanLeaderboard.h"
#include "server/model/tournaments/ScoreTournamentLeaderboard.h"
#include "ui/widgets/InfiniteListPopulator.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::ScoreTournament {

class DailyScoreLeaderboardExtensions {
public:
    using PlayerFetch = std::function<Runtime::Task<std::optional<GameServer::Common::Models::Players::PublicPlayer>>(
        std::string playerId)>;
    // A server reward as the game's reward; the reward factory of the service locator by default.
    using RewardConverter = std::function<Rewards::RewardPtr(const GameServer::Common::Models::Rewards::Reward& reward,
                                                             GameServer::Common::Models::Rewards::RewardSource source)>;
    struct Services {
        // The cached player; DailyScoreChallengeHelper::GetCachedPlayer by default.
        PlayerFetch FetchPlayer;
        RewardConverter ToReward;
    };

    static std::shared_ptr<ClanDailyScoreChallengeLeaderboardElement> CreateLeaderboardElement(
        const GameServer::Common::Models::Tournaments::ScoreTournamentClanLeaderboardEntry& entry);
    // A global daily entry: its attempt's place and score, its eagle points as the reward.
    static Runtime::Task<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>> CreateLeaderboardElementAsync(
        GameServer::Common::Models::Tournaments::ScoreTournamentEntry entry, Services services = {});
    // A local daily entry: its attempt's reward, multiplied when the multiplier is above 1.
    static Runtime::Task<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>> CreateLeaderboardElementAsync(
        GameServer::Common::Models::Tournaments::LocalScoreTournamentEntry entry, Services services = {});
    // A season entry: the given 0-based index as its place and its season experience as score.
    static Runtime::Task<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>> CreateLeaderboardElementAsync(
        GameServer::Common::Models::Tournaments::ScoreTournamentSeasonEntry entry, int32_t index,
        Services services = {});
};

class GUIDailyScoreChallengeLeaderboardElement final : public UI::Widgets::InfiniteItemBehavior {
public:
    static constexpr const char* NotLoaded = "Player not loaded";
    static constexpr const char* ClickSound = "Menu/Button/Plop";

    void SetServices(DailyScoreChallengeRowServices services) { m_services = std::move(services); }
    void Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) override;
    // Opens the player's profile; without a player: logged, and a finished operation.
    std::shared_ptr<UI::UIOperation> OnAvatarPressed();
    void OnClick();

    // Shows or hides the coin glow of a multiplied reward; set by the glow view's owner, none
    // when the row has no glow.
    std::function<void(bool visible)> SetCoinGlowVisibility;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::Widgets::InfiniteItemBehavior::SceneFields(v, s);
        v("m_positionLabel", s.m_positionLabel);
        v("m_nameLabel", s.m_nameLabel);
        v("m_scoreLabel", s.m_scoreLabel);
        v("m_rewardLabel", s.m_rewardLabel);
        v("m_avatarButton", s.m_avatarButton);
        v("m_backgroundLeft", s.m_backgroundLeft);
        v("m_backgroundRight", s.m_backgroundRight);
        v("m_oddPositionLeftColour", s.m_oddPositionLeftColour);
        v("m_evenPositionLeftColour", s.m_evenPositionLeftColour);
        v("m_oddPositionRightColour", s.m_oddPositionRightColour);
        v("m_evenPositionRightColour", s.m_evenPositionRightColour);
        v("m_isPlayerLeftColour", s.m_isPlayerLeftColour);
        v("m_isPlayerRightColour", s.m_isPlayerRightColour);
        v("m_isPlayerTextColour", s.m_isPlayerTextColour);
        v("m_isNotPlayerTextColour", s.m_isNotPlayerTextColour);
    }
    Engine::Ref<Engine::Widgets::Label> m_positionLabel;
    Engine::Ref<Engine::Widgets::Label> m_nameLabel;
    Engine::Ref<Engine::Widgets::Label> m_scoreLabel;
    Engine::Ref<Engine::Widgets::Label> m_rewardLabel;
    Engine::Ref<UI::Button> m_avatarButton;
    Engine::Ref<Engine::Widgets::Sprite> m_backgroundLeft;
    Engine::Ref<Engine::Widgets::Sprite> m_backgroundRight;
    Engine::Color m_oddPositionLeftColour;
    Engine::Color m_evenPositionLeftColour;
    Engine::Color m_oddPositionRightColour;
    Engine::Color m_evenPositionRightColour;
    Engine::Color m_isPlayerLeftColour;
    Engine::Color m_isPlayerRightColour;
    Engine::Color m_isPlayerTextColour;
    Engine::Color m_isNotPlayerTextColour;

private:
    void SetColours(const PlayerDailyScoreChallengeLeaderboardElement& entry);
    Runtime::Task<void> OpenProfilePopup(std::shared_ptr<UI::AsyncOperation> op, std::string playerId);

    DailyScoreChallengeRowServices m_services;
    std::shared_ptr<DailyScoreChallengeLeaderboardElementData> m_data;
};

class GUIDailyScoreChallengeClanLeaderboardElement final : public UI::Widgets::InfiniteItemBehavior {
public:
    static constexpr int32_t MaxMembers = 50;
    static constexpr float TagSpacing = 10.0f;

    struct Services {
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        // The local player's clan, none without one.
        std::function<std::optional<Runtime::Guid>()> LocalClanId;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }
    void Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) override;
    // Does nothing.
    std::shared_ptr<UI::UIOperation> OnClanPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::Widgets::InfiniteItemBehavior::SceneFields(v, s);
        v("m_positionLabel", s.m_positionLabel);
        v("m_nameLabel", s.m_nameLabel);
        v("m_tagLabel", s.m_tagLabel);
        v("m_memberCountLabel", s.m_memberCountLabel);
        v("m_pointsLabel", s.m_pointsLabel);
        v("m_clanBadge", s.m_clanBadge);
        v("m_backgroundLeft", s.m_backgroundLeft);
        v("m_backgroundRight", s.m_backgroundRight);
        v("m_clanButton", s.m_clanButton);
        v("m_isPlayerLeftColour", s.m_isPlayerLeftColour);
        v("m_isPlayerRightColour", s.m_isPlayerRightColour);
        v("m_oddPositionLeftColour", s.m_oddPositionLeftColour);
        v("m_evenPositionLeftColour", s.m_evenPositionLeftColour);
        v("m_oddPositionRightColour", s.m_oddPositionRightColour);
        v("m_evenPositionRightColour", s.m_evenPositionRightColour);
        v("m_isNotPlayerClanTextColour", s.m_isNotPlayerClanTextColour);
        v("m_isPlayerClanTextColour", s.m_isPlayerClanTextColour);
        v("m_isNotPlayerClanTextColourTag", s.m_isNotPlayerClanTextColourTag);
        v("m_isPlayerClanTextColourTag", s.m_isPlayerClanTextColourTag);
    }
    Engine::Ref<Engine::Widgets::Label> m_positionLabel;
    Engine::Ref<Engine::Widgets::Label> m_nameLabel;
    Engine::Ref<Engine::Widgets::Label> m_tagLabel;
    Engine::Ref<Engine::Widgets::Label> m_memberCountLabel;
    Engine::Ref<Engine::Widgets::Label> m_pointsLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_clanBadge;
    Engine::Ref<Engine::Widgets::Sprite> m_backgroundLeft;
    Engine::Ref<Engine::Widgets::Sprite> m_backgroundRight;
    Engine::Ref<UI::Button> m_clanButton;
    Engine::Color m_isPlayerLeftColour;
    Engine::Color m_isPlayerRightColour;
    Engine::Color m_oddPositionLeftColour;
    Engine::Color m_evenPositionLeftColour;
    Engine::Color m_oddPositionRightColour;
    Engine::Color m_evenPositionRightColour;
    Engine::Color m_isNotPlayerClanTextColour;
    Engine::Color m_isPlayerClanTextColour;
    Engine::Color m_isNotPlayerClanTextColourTag;
    Engine::Color m_isPlayerClanTextColourTag;

private:
    Services m_services;
    std::shared_ptr<DailyScoreChallengeClanLeaderboardElementData> m_data;
};

}  // namespace Brask::Tezra::ScoreTournament
