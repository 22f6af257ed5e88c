/*
 * Finds the local player's row in the data handed to Init and passes the popup's layer to the
 * scroll view. The id comes from the service locator, and without one no row is matched. Init
 * marks the list initialized as its last step.
 */
#include "events/content/leaderboards/LeaderboardBase.h"

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "player/account/BackendPlayerController.h"
#include "server/model/players/PublicPlayer.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Events::Content::Leaderboards {

namespace {

// The controller is looked up only when there is no provider, so the provider wins if both exist.
// The pointer refers to a player held by the service, and the id is copied out before return.
std::optional<std::string> LeaderboardBaseLocalPlayerId() {
    const std::optional<Player::BackendPlayers::GameServerPlayer>* player = nullptr;
    auto provider = ::ServiceLocator<Player::BackendPlayers::IBackendPlayerProvider>::Service();
    auto controller = provider ? nullptr : ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    if (provider) {
        player = &provider->Player();
    } else if (controller) {
        player = &controller->Player();
    }
    if (!player || !player->has_value()) return std::nullopt;
    return (*player)->PlayerId;
}

}  // namespace

void LeaderboardBase::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                           const std::vector<LeaderboardElementData>& data) {
    m_layer = std::move(layer);
    const std::optional<std::string> localId = LeaderboardBaseLocalPlayerId();
    std::vector<LeaderboardElement> elements;
    elements.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        elements.push_back(LeaderboardElement{data[i], m_layer, m_scrollView});
        // This is the index in data, not the row's Position field, which counts from 1: a match in
        // the third row stores 2. If an id occurs twice, the later row wins.
        if (localId && data[i].PlayerId == *localId) m_playerPosition = static_cast<int32_t>(i);
    }
    if (m_scrollView) m_scrollView->SetInteractionLayer(m_layer);
    m_isInitialized = true;
}

void LeaderboardBase::ScrollToElement(int32_t elementIndex, bool instant) {
    (void)elementIndex;
    const Engine::Vector3 target = Engine::Vector3::Zero();
    if (m_scrollView) {
        if (instant) {
            m_scrollView->MoveRelative(target);
        } else {
            Engine::Widgets::SpringPanel::Begin(m_scrollView->GameObject(), target, SpringStrength);
        }
    }
    m_oldTargetPosition.y = target.y;
}

}  // namespace Brask::Tezra::Events::Content::Leaderboards
