/*
 * Fills the popup in two steps: Init takes the board row from the context and writes the pet's
 * side, then SetToUser writes the owner's side from a player record. Init should come first,
 * because SetToUser reads the row and the services that Init stored. Every widget and service is
 * optional, and a missing one skips its part or selects a fallback value.
 */
#include "events/content/jetpack_run/GUIJetPackRunHatchlingPopup.h"

#include <string>
#include <utility>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "flock/ports/pet/HatchlingVisuals.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/Exception.h"
#include "server/model/hatchlings/HatchlingState.h"
#include "server/model/players/PublicPlayer.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// The provider has priority and the controller is asked only when no provider is registered. A
// provider that has no player yet gives no id; it does not fall through to the controller.
std::optional<std::string> HatchlingPopupLocalPlayerId() {
    const std::optional<Player::BackendPlayers::GameServerPlayer>* player = nullptr;
    if (auto provider = ::ServiceLocator<Player::BackendPlayers::IBackendPlayerProvider>::Service()) {
        player = &provider->Player();
    } else if (auto controller = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service()) {
        player = &controller->Player();
    }
    if (player == nullptr || !player->has_value()) return std::nullopt;
    return (*player)->PlayerId;
}

}  // namespace

// The id is passed as a function rather than a value, so each call sees the player of that moment.
GUIJetPackRunHatchlingPopup::Services GUIJetPackRunHatchlingPopup::Services::FromServiceLocator() {
    return Services{::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::Service(),
                    ::ServiceLocator<UI::BirdPowerIconSpriteHelper>::Service(),
                    ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service(), &HatchlingPopupLocalPlayerId};
}

void GUIJetPackRunHatchlingPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                       std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    // Thrown before any member changes, so a wrong context leaves the popup as it was.
    if (!own) throw Runtime::InvalidCastException();
    const Services located = Services::FromServiceLocator();
    // Only gaps are filled: a service given through SetServices wins over the located one.
    if (!m_services.Hatchling) m_services.Hatchling = located.Hatchling;
    if (!m_services.PowerIcons) m_services.PowerIcons = located.PowerIcons;
    if (!m_services.FlockPower) m_services.FlockPower = located.FlockPower;
    if (!m_services.LocalPlayerId) m_services.LocalPlayerId = located.LocalPlayerId;
    m_context = own;

    const Content::Leaderboards::LeaderboardElementData& row = m_context->Data;
    if (Engine::Widgets::Label* name = m_hatchlingName.Get()) name->SetText(row.Name);
    const int32_t fever = m_services.Hatchling ? m_services.Hatchling->GetBonusScoreMultiplier() : 0;
    // A multiplier below 1, including the 0 used without a provider, leaves the level as it is.
    // Level 3 with a multiplier of 2 shows 6; with 0 it shows 3.
    const int32_t level = fever >= 1 ? row.HatchlingLevel * fever : row.HatchlingLevel;
    if (Engine::Widgets::Label* levelLabel = m_hatchlingLevel.Get()) levelLabel->SetText(std::to_string(level));
    if (Engine::Widgets::Sprite* boost = m_hatchlingBoostSprite.Get()) {
        const bool feverRuns = m_services.Hatchling && m_services.Hatchling->IsGettingFeverMultiplier();
        // The fever flag matters only in the fallback; with a helper present, the helper alone
        // picks the sprite.
        boost->SetSpriteName(m_services.PowerIcons ? m_services.PowerIcons->GetSpriteNameHatchling()
                                                   : UI::BirdPowerIconSpriteHelper::GetSpriteName(feverRuns));
    }
    // The base Init runs last, when the row's texts and icon are already in place.
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator));
}

void GUIJetPackRunHatchlingPopup::SetToUser(const GameServer::Common::Models::Players::PublicPlayer& player) {
    // The visuals get the row's plain level, not the multiplied one on the label; the fever
    // reaches them as a separate flag. Before Init there is no row and the level is 0.
    const int32_t hatchlingLevel = m_context ? m_context->Data.HatchlingLevel : 0;
    if (Engine::GameObject* visuals = m_hatchlingHandler.Get()) {
        if (auto* handler = visuals->GetComponent<Hatchlings::IHatchlingVisualsHandler>()) {
            const bool feverEffect = m_services.Hatchling && m_services.Hatchling->IsGettingFeverMultiplier();
            handler->SetVisuals(GameServer::Common::Models::Hatchlings::HatchlingState::Fed, hatchlingLevel, true,
                                feverEffect);
        }
    }
    if (Engine::Widgets::Label* name = m_playerName.Get()) name->SetText(player.Name.value_or(""));
    // Calling an empty std::function would throw, hence the test first.
    const std::optional<std::string> localId = m_services.LocalPlayerId ? m_services.LocalPlayerId() : std::nullopt;
    int32_t power = player.FlockPower;
    // The power in the player record is the default. It is replaced only when the local id is
    // known, matches this player and a calculator can be made, so other players' rows keep the
    // recorded figure.
    if (localId && player.PlayerId == localId && m_services.FlockPower) {
        if (std::shared_ptr<Flock::ITotalFlockPowerCalculator> total =
                m_services.FlockPower->CreateTotalFlockPowerCalculator())
            power = total->Calculate();
    }
    if (Engine::Widgets::Label* powerLabel = m_playerPower.Get()) powerLabel->SetText(std::to_string(power));
}

}  // namespace Brask::Tezra::Events::JetpackRun
