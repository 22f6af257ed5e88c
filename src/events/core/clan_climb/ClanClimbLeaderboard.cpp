/*
 * Builds the member rows of the clan climb leaderboard and hands them to the sticky list.
 * ClanClimbLeaderboardPresenter reads the members, the local player's index and the placement
 * rewards from the provider, and has the entry factory clone one row per member. Each row's
 * presenter turns the member's data into texts and colours, which its view applies to the widgets.
 * Order matters: general styling comes first, then rewards and the local player's look, and filler
 * rows are appended last. The zero-based index in the provider's list decides place, shading,
 * badge and reward throughout.
 */
#include "events/core/clan_climb/ClanClimbLeaderboard.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "server/model/clans/Clan.h"
#include "social/ports/IGUIClanAvatar.h"
#include "ui/components/StickyPlayerLeaderboard.h"

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard {

namespace {

constexpr const char* ClanClimbLeaderboardLogTag = "[ClanClimbLeaderboard] ";

// A label left unassigned in the row's asset is skipped, so a row may omit any of its texts.
void ClanClimbLeaderboardSetLabel(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Works on the sprite's current colour, so repeated calls compound: 0.8 followed by 0.6 leaves
// 0.48 of the original brightness.
void ClanClimbLeaderboardScaleColor(const Engine::Ref<Engine::Widgets::Sprite>& sprite, float multiplier) {
    if (!sprite) return;
    Engine::Color color = sprite->Color();
    color.r *= multiplier;
    color.g *= multiplier;
    color.b *= multiplier;
    sprite->SetColor(color);
}

}  // namespace

void ClanClimbLeaderboardEntryView::SetPositionLabel(const std::string& text) {
    ClanClimbLeaderboardSetLabel(positionLabel, text);
}

void ClanClimbLeaderboardEntryView::SetPlayerNameLabel(const std::string& text) {
    ClanClimbLeaderboardSetLabel(playerNameLabel, text);
}

void ClanClimbLeaderboardEntryView::SetScoreLabel(const std::string& text) {
    ClanClimbLeaderboardSetLabel(scoreLabel, text);
}

void ClanClimbLeaderboardEntryView::SetAvatar(const GameServer::Common::Models::Players::PublicPlayer& player) {
    auto* avatar = GameObject()->GetComponentInChildren<Social::IGUIClanAvatar>(true);
    // Only the avatar is given up here; the rest of the row is still filled in.
    if (!avatar) {
        Engine::Debug::LogWarning(std::string(ClanClimbLeaderboardLogTag) + "The row has no clan avatar widget");
        return;
    }
    avatar->Init(player);
}

void ClanClimbLeaderboardEntryView::SetBadge(int32_t index) {
    // The number of configured colours decides how many places get a badge. With three colours,
    // indexes 0 to 2 are badged and index 3 returns here; with none, no row is.
    if (index < 0 || index >= static_cast<int32_t>(top3BadgeColors.size())) return;
    if (top3Badge) top3Badge->SetActive(true);
    if (top3Sprite) top3Sprite->SetColor(top3BadgeColors[static_cast<size_t>(index)]);
}

void ClanClimbLeaderboardEntryView::SetBackgroundColorMultiplier(float multiplier) {
    ClanClimbLeaderboardScaleColor(backgroundSpriteLeft, multiplier);
    ClanClimbLeaderboardScaleColor(backgroundSpriteRight, multiplier);
}

void ClanClimbLeaderboardEntryView::SetTextColors(Engine::Color color) {
    for (auto* label : {playerNameLabel.Get(), positionLabel.Get(), scoreLabel.Get()}) {
        if (label) label->SetColor(color);
    }
}

// Adds to the grid without clearing it, so several calls show several rewards side by side. Art
// factory, locale and grid are all required; lacking one, only this reward is dropped.
void ClanClimbLeaderboardEntryView::SetReward(const ClanClimbRewardQuantity& reward) {
    auto art = ::ServiceLocator<Rewards::UI::IRewardArtFactory>::Service();
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (!art || !locale || !rewardGrid) {
        Engine::Debug::LogError(std::string(ClanClimbLeaderboardLogTag) +
                                "No reward art, locale or reward grid: a placement reward is not shown");
        return;
    }
    art->Create(reward, GameServer::Common::Models::Rewards::RewardSource::ClanEvent, Rewards::Size::Medium,
                Rewards::RewardContainerType::WithArtAndLowerHeaderNumberLessSpace, *locale, rewardGrid->Transform());
    rewardGrid->Reposition();
}

// Sets the backgrounds outright instead of scaling them, which discards the shading from
// Initialize. It therefore has to run after Initialize, which would otherwise recolour the texts
// and darken the player's background. Without a player font the labels keep their own.
void ClanClimbLeaderboardEntryView::SetPlayerVisuals() {
    SetTextColors(playerTextColor);
    if (playerFont) {
        for (auto* label : {scoreLabel.Get(), playerNameLabel.Get(), positionLabel.Get()}) {
            if (label) label->SetFont(playerFont);
        }
    }
    if (backgroundSpriteLeft) backgroundSpriteLeft->SetColor(playerBackgroundColorLeft);
    if (backgroundSpriteRight) backgroundSpriteRight->SetColor(playerBackgroundColorRight);
}

ClanClimbLeaderboardEntryPresenter::ClanClimbLeaderboardEntryPresenter(ClanClimbLeaderboardEntryView* view)
    : m_view(view) {}

// Shading goes by the zero-based index, so it is places 1, 3 and 5 that get the even factor. With
// the default factors, a member with 0 floors at index 2 gets 0.6 * 0.8 = 0.48, and one with 5
// floors at index 1 gets 1. The view must be present; Initialize checks that before calling.
float ClanClimbLeaderboardEntryPresenter::GetBackgroundMultiplier(int32_t floorsClimbed, int32_t index) const {
    float multiplier = HasSubmitted(floorsClimbed) ? 1.0f : m_view->NonSubmittedMultiplier();
    if (index % 2 == 0) multiplier *= m_view->EvenMultiplier();
    return multiplier;
}

// Meant for a freshly cloned row, since the background factor is applied on top of the current
// colour. Index 0 shows as place 1. A member without floors gets a dash instead of a zero, and one
// without a name an empty label.
void ClanClimbLeaderboardEntryPresenter::Initialize(const ClanClimbLeaderboardPlayer& leaderboardPlayer,
                                                    int32_t index) {
    if (!m_view) return;
    const auto& player = leaderboardPlayer.Player;
    const int32_t floors = leaderboardPlayer.FloorsClimbed;
    const bool submitted = HasSubmitted(floors);
    m_view->SetBackgroundColorMultiplier(GetBackgroundMultiplier(floors, index));
    m_view->SetTextColors(submitted ? m_view->SubmittedTextColor() : m_view->NonSubmittedTextColor());
    m_view->SetPlayerNameLabel(player.Name.value_or(""));
    m_view->SetScoreLabel(submitted ? std::to_string(floors) : "-");
    m_view->SetPositionLabel(std::to_string(index + 1));
    m_view->SetAvatar(player);
    m_view->SetBadge(index);
}

// An entry without a reward list adds nothing; otherwise the view is called once per reward.
void ClanClimbLeaderboardEntryPresenter::SetPlacementReward(const ClanClimbPlacementReward& placementReward) {
    if (!m_view || !placementReward.Rewards) return;
    for (const auto& reward : *placementReward.Rewards) m_view->SetReward(reward.Reward);
}

void ClanClimbLeaderboardEntryPresenter::SetPlayerColor() {
    if (m_view) m_view->SetPlayerVisuals();
}

Engine::Transform* ClanClimbLeaderboardEntryPresenter::GetTransform() const {
    return m_view ? m_view->Transform() : nullptr;
}

// The clone is made without a parent; its transform reaches the list later, through
// SetLeaderboardEntries.
std::shared_ptr<ClanClimbLeaderboardEntryPresenter> ClanClimbLeaderboardEntryFactory::Create(
    Engine::GameObject* entryTemplate) {
    if (!entryTemplate) throw Runtime::ArgumentNullException("entryTemplate");
    Engine::GameObject* row = Engine::Object::Instantiate(entryTemplate);
    auto* view = row->GetComponent<ClanClimbLeaderboardEntryView>();
    if (!view) {
        // The clone already exists in the scene at this point, so it is destroyed before the throw
        // and no stray row is left behind.
        Engine::Object::Destroy(row);
        throw Runtime::InvalidOperationException(std::string(ClanClimbLeaderboardLogTag) +
                                                 "The row template has no ClanClimbLeaderboardEntryView");
    }
    return std::make_shared<ClanClimbLeaderboardEntryPresenter>(view);
}

void ClanClimbLeaderboardView::SetLeaderboardEntries(const std::vector<Engine::Transform*>& entries,
                                                     int32_t playerIndex) {
    if (leaderBoard) {
        leaderBoard->Initialize(entries, playerIndex);
        return;
    }
    Engine::Debug::LogError(std::string(ClanClimbLeaderboardLogTag) + "No leaderboard list: the rows stay unplaced");
}

ClanClimbLeaderboardPresenter::ClanClimbLeaderboardPresenter(
    std::shared_ptr<ClanClimbLeaderboardEntryFactory> entryFactory, std::shared_ptr<ClanClimbProvider> provider,
    ClanClimbLeaderboardView* view)
    : m_entryFactory(std::move(entryFactory)), m_provider(std::move(provider)), m_view(view) {}

// Does nothing without a view. The player index must refer to the same order as GetLeaderboard,
// because it is used directly as a position among the rows.
void ClanClimbLeaderboardPresenter::Initialize() {
    if (!m_view) return;
    const int32_t playerIndex = m_provider->GetPlayerLeaderboardIndex();
    m_entries.clear();
    int32_t index = 0;
    for (const auto& leaderboardPlayer : m_provider->GetLeaderboard()) {
        m_entries.push_back(CreateLeaderboardEntry(leaderboardPlayer, index++));
    }
    if (auto placementRewards = m_provider->GetPlacementRewards()) SetPlacementRewards(m_entries, *placementRewards);
    // Comes after every row's Initialize, so that the player's colours replace the general ones.
    SetCurrentPlayer(m_entries, playerIndex);

    std::vector<Engine::Transform*> transforms;
    transforms.reserve(m_entries.size());
    for (const auto& entry : m_entries) transforms.push_back(entry->GetTransform());
    // Fillers go only into the transforms, behind the members. The player index thus stays valid,
    // and m_entries holds real members alone.
    FillWithEmptyLeaderboardEntries(transforms);
    m_view->SetLeaderboardEntries(transforms, playerIndex);
}

void ClanClimbLeaderboardPresenter::SetPlacementRewards(
    const std::vector<std::shared_ptr<ClanClimbLeaderboardEntryPresenter>>& entries,
    const std::vector<ClanClimbPlacementReward>& placementRewards) {
    // The shorter list sets the limit: ten members and three rewards fill the first three rows,
    // while two members and three rewards leave the third reward unshown.
    const size_t count = std::min(entries.size(), placementRewards.size());
    for (size_t i = 0; i < count; ++i) entries[i]->SetPlacementReward(placementRewards[i]);
}

void ClanClimbLeaderboardPresenter::SetCurrentPlayer(
    const std::vector<std::shared_ptr<ClanClimbLeaderboardEntryPresenter>>& entries, int32_t playerIndex) {
    // An index outside the rows, such as -1, highlights nobody.
    if (playerIndex < 0 || playerIndex >= static_cast<int32_t>(entries.size())) return;
    entries[static_cast<size_t>(playerIndex)]->SetPlayerColor();
}

// Four members get two fillers; six or more get none. The template is checked before the count, so
// its absence is logged even for a full list.
void ClanClimbLeaderboardPresenter::FillWithEmptyLeaderboardEntries(std::vector<Engine::Transform*>& entries) {
    Engine::GameObject* emptyTemplate = m_view->GetEmptyLeaderboardEntryPrefab();
    if (!emptyTemplate) {
        Engine::Debug::LogError(std::string(ClanClimbLeaderboardLogTag) + "No empty row template: no filler rows");
        return;
    }
    while (static_cast<int32_t>(entries.size()) < MIN_LEADERBOARD_ENTRIES) {
        entries.push_back(Engine::Object::Instantiate(emptyTemplate)->Transform());
    }
}

// Relies on the view check in Initialize. A view without a row template makes the entry factory
// throw, which ends the building of the whole list.
std::shared_ptr<ClanClimbLeaderboardEntryPresenter> ClanClimbLeaderboardPresenter::CreateLeaderboardEntry(
    const ClanClimbLeaderboardPlayer& leaderboardPlayer, int32_t index) {
    auto entry = m_entryFactory->Create(m_view->GetLeaderboardEntryPrefab());
    entry->Initialize(leaderboardPlayer, index);
    return entry;
}

ClanClimbLeaderboardFactory::ClanClimbLeaderboardFactory(std::shared_ptr<ClanClimbProvider> provider,
                                                         std::shared_ptr<ClanClimbLeaderboardEntryFactory> entryFactory)
    : m_provider(std::move(provider)), m_entryFactory(std::move(entryFactory)) {}

// Gives a new, still empty presenter per call; the rows appear only once its Initialize runs.
std::shared_ptr<ClanClimbLeaderboardPresenter> ClanClimbLeaderboardFactory::Create(ClanClimbLeaderboardView* view) {
    return std::make_shared<ClanClimbLeaderboardPresenter>(m_entryFactory, m_provider, view);
}

// The views are registered under these strings, not under their C++ class names, so renaming a
// class leaves its registered name as it was.
void RegisterClanClimbLeaderboardSceneComponents() {
    Engine::ComponentRegistry::Register<ClanClimbLeaderboardEntryView>("Events.ClanClimbLeaderboardEntryView");
    Engine::ComponentRegistry::Register<ClanClimbLeaderboardView>("Events.ClanClimbLeaderboardView");
}

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard
