#pragma once
// The clan climb's member leaderboard: one row per member in place order (place, top badge,
// avatar, name, floors and the placement rewards of the rewarded places), the local player's row
// in its own colours and font and kept in view by the sticky list, and empty filler rows up to
// a minimum count. The same row view shows the player's own entry in the progress widget.
//
// Rows are built once, when the event popup opens, and live as long as its view. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "server/model/events/LeaderboardEventConfigurations.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Font;
class Grid;
class Label;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::GameServer::Common::Models::Players {
class PublicPlayer;
}
namespace Brask::Tezra::UI::Components {
class StickyPlayerLeaderboard;
}
namespace Brask::Tezra::Events::ClanClimb {
class ClanClimbProvider;
class ClanClimbLeaderboardPlayer;
}  // namespace Brask::Tezra::Events::ClanClimb

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard {

using ClanClimbPlacementReward = ::Brask::Tezra::GameServer::Common::Models::Events::ClanClimb::PlacementReward;
using ClanClimbRewardQuantity = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity;

// One member row.
class ClanClimbLeaderboardEntryView final : public Engine::Behaviour {
public:
    void SetPositionLabel(const std::string& text);
    void SetPlayerNameLabel(const std::string& text);
    void SetScoreLabel(const std::string& text);
    // Hands the member to the clan avatar widget among the row's descendants (inactive ones too);
    // a row without one is logged.
    void SetAvatar(const GameServer::Common::Models::Players::PublicPlayer& player);
    // Shows the badge tinted with the index's colour for the badged places; other places leave it
    // as authored.
    void SetBadge(int32_t index);
    // Scales the colour channels of both background halves; alpha stays.
    void SetBackgroundColorMultiplier(float multiplier);
    void SetTextColors(Engine::Color color);
    // The reward's art under the reward grid, which is then laid out again.
    void SetReward(const ClanClimbRewardQuantity& reward);
    void SetPlayerVisuals();
    void SetPlayerFont(std::shared_ptr<Engine::Widgets::Font> font) { playerFont = std::move(font); }

    float EvenMultiplier() const { return evenMultiplier; }
    float NonSubmittedMultiplier() const { return nonSubmittedMultiplier; }
    Engine::Color SubmittedTextColor() const { return submittedTextColor; }
    Engine::Color NonSubmittedTextColor() const { return nonSubmittedTextColor; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("evenMultiplier", s.evenMultiplier);
        v("nonSubmittedMultiplier", s.nonSubmittedMultiplier);
        v("submittedTextColor", s.submittedTextColor);
        v("nonSubmittedTextColor", s.nonSubmittedTextColor);
        v("playerBackgroundColorRight", s.playerBackgroundColorRight);
        v("playerBackgroundColorLeft", s.playerBackgroundColorLeft);
        v("playerTextColor", s.playerTextColor);
        v("playerNameLabel", s.playerNameLabel);
        v("top3Badge", s.top3Badge);
        v("top3Sprite", s.top3Sprite);
        v("positionLabel", s.positionLabel);
        v("scoreLabel", s.scoreLabel);
        v("backgroundSpriteLeft", s.backgroundSpriteLeft);
        v("backgroundSpriteRight", s.backgroundSpriteRight);
        v("top3BadgeColors", s.top3BadgeColors);
        v("rewardGrid", s.rewardGrid);
    }

private:
    float evenMultiplier = 0.8f;
    float nonSubmittedMultiplier = 0.6f;
    Engine::Color submittedTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color nonSubmittedTextColor{0.8f, 0.8f, 0.8f, 0.8f};
    Engine::Color playerBackgroundColorRight = Engine::Color::White();
    Engine::Color playerBackgroundColorLeft = Engine::Color::White();
    Engine::Color playerTextColor = Engine::Color::White();
    std::shared_ptr<Engine::Widgets::Font> playerFont;
    Engine::Ref<Engine::Widgets::Label> playerNameLabel;
    Engine::Ref<Engine::GameObject> top3Badge;
    Engine::Ref<Engine::Widgets::Sprite> top3Sprite;
    Engine::Ref<Engine::Widgets::Label> positionLabel;
    Engine::Ref<Engine::Widgets::Label> scoreLabel;
    Engine::Ref<Engine::Widgets::Sprite> backgroundSpriteLeft;
    Engine::Ref<Engine::Widgets::Sprite> backgroundSpriteRight;
    std::vector<Engine::Color> top3BadgeColors;
    Engine::Ref<Engine::Widgets::Grid> rewardGrid;
};

class ClanClimbLeaderboardEntryPresenter {
public:
    explicit ClanClimbLeaderboardEntryPresenter(ClanClimbLeaderboardEntryView* view);

    void Initialize(const ClanClimbLeaderboardPlayer& leaderboardPlayer, int32_t index);
    // The primary reward of each entry, in order (replacements are not shown).
    void SetPlacementReward(const ClanClimbPlacementReward& placementReward);
    void SetPlayerColor();
    Engine::Transform* GetTransform() const;
    // 1, or the row's non-submitted factor below one floor; times the even factor on even places.
    float GetBackgroundMultiplier(int32_t floorsClimbed, int32_t index) const;
    static bool HasSubmitted(int32_t floorsClimbed) { return floorsClimbed > 0; }

private:
    Engine::Ref<ClanClimbLeaderboardEntryView> m_view;
};

class ClanClimbLeaderboardEntryFactory {
public:
    // Instantiates a row from the template (a template without a row view is an error).
    std::shared_ptr<ClanClimbLeaderboardEntryPresenter> Create(Engine::GameObject* entryTemplate);
};

class ClanClimbLeaderboardView final : public Engine::Behaviour {
public:
    Engine::GameObject* GetLeaderboardEntryPrefab() const { return leaderBoardEntryViewTemplate.Get(); }
    Engine::GameObject* GetEmptyLeaderboardEntryPrefab() const { return emptyLeaderboardTemplate.Get(); }
    void SetLeaderboardEntries(const std::vector<Engine::Transform*>& entries, int32_t playerIndex);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("leaderBoard", s.leaderBoard);
        v("leaderBoardEntryViewTemplate", s.leaderBoardEntryViewTemplate);
        v("emptyLeaderboardTemplate", s.emptyLeaderboardTemplate);
    }

private:
    Engine::Ref<Brask::Tezra::UI::Components::StickyPlayerLeaderboard> leaderBoard;
    Engine::Ref<Engine::GameObject> leaderBoardEntryViewTemplate;
    Engine::Ref<Engine::GameObject> emptyLeaderboardTemplate;
};

class ClanClimbLeaderboardPresenter {
public:
    static constexpr int32_t MIN_LEADERBOARD_ENTRIES = 6;

    ClanClimbLeaderboardPresenter(std::shared_ptr<ClanClimbLeaderboardEntryFactory> entryFactory,
                                  std::shared_ptr<ClanClimbProvider> provider, ClanClimbLeaderboardView* view);

    void Initialize();
    static void SetPlacementRewards(const std::vector<std::shared_ptr<ClanClimbLeaderboardEntryPresenter>>& entries,
                                    const std::vector<ClanClimbPlacementReward>& placementRewards);
    static void SetCurrentPlayer(const std::vector<std::shared_ptr<ClanClimbLeaderboardEntryPresenter>>& entries,
                                 int32_t playerIndex);
    void FillWithEmptyLeaderboardEntries(std::vector<Engine::Transform*>& entries);
    std::shared_ptr<ClanClimbLeaderboardEntryPresenter> CreateLeaderboardEntry(
        const ClanClimbLeaderboardPlayer& leaderboardPlayer, int32_t index);

private:
    std::shared_ptr<ClanClimbLeaderboardEntryFactory> m_entryFactory;
    std::shared_ptr<ClanClimbProvider> m_provider;
    Engine::Ref<ClanClimbLeaderboardView> m_view;
    std::vector<std::shared_ptr<ClanClimbLeaderboardEntryPresenter>> m_entries;
};

class ClanClimbLeaderboardFactory {
public:
    ClanClimbLeaderboardFactory(std::shared_ptr<ClanClimbProvider> provider,
                                std::shared_ptr<ClanClimbLeaderboardEntryFactory> entryFactory);
    std::shared_ptr<ClanClimbLeaderboardPresenter> Create(ClanClimbLeaderboardView* view);

private:
    std::shared_ptr<ClanClimbProvider> m_provider;
    std::shared_ptr<ClanClimbLeaderboardEntryFactory> m_entryFactory;
};

// Registers the row and list views with the component registry.
void RegisterClanClimbLeaderboardSceneComponents();

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard
