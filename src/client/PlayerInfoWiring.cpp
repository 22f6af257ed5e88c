#include "client/PlayerInfoWiring.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerController.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIConnectingPopup.h"

namespace Brask::Tezra::Client {

using ProfileScreens::InfoBars::PlayerInfoPanel;

namespace {

PlayerInfoPanel::PopupStackView ReadPopupStack(const std::weak_ptr<const UI::UICore>& weakCore) {
    PlayerInfoPanel::PopupStackView view;
    const std::shared_ptr<const UI::UICore> core = weakCore.lock();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) return view;
    view.count = static_cast<std::size_t>(stack->Count());
    view.onlyPopupIsConnecting = view.count == 1 && dynamic_cast<UI::GUIConnectingPopup*>(stack->Peek()) != nullptr;
    return view;
}

// The player's star rank rule, read through the player controller at each use (the panel may
// outlive a container). No rank-up popup is bound yet: a rank gained counts on without one.
Profile::InfoBars::GUIStarLevelBar::Services StarLevelBarServices() {
    Profile::InfoBars::GUIStarLevelBar::Services services;
    services.starsRequiredForRank = [](int32_t rank) {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        return player ? player->GetTotalStarsRequiredForStarRank(rank) : 0;
    };
    services.currentRank = [] {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        return player ? player->CalculateCurrentStarRank() : 0;
    };
    services.totalStars = [] {
        const auto player = ::ServiceLocator<Player::PlayerController>::Service();
        const auto progress = player ? player->GetProgress() : nullptr;
        return progress ? progress->RecalculateAndGetTotalStarCount() : 0;
    };
    return services;
}

}  // namespace

Profile::PlayerInfoFactory MakePlayerInfoFactory(std::weak_ptr<const UI::UICore> core) {
    return [core = std::move(core)](Engine::Transform* parent) -> Profile::IGUIPlayerInfo* {
        PlayerInfoPanel* panel = UI::UI::Create<PlayerInfoPanel>(parent);
        if (panel == nullptr) return nullptr;
        PlayerInfoPanel::Services services;
        services.popupStack = [core] { return ReadPopupStack(core); };
        PlayerInfoPanel::Bars bars = panel->GetBars();
        if (bars.starLevel != nullptr) bars.starLevel->SetServices(StarLevelBarServices());
        panel->Configure(std::move(bars), std::move(services));
        return panel;
    };
}

Profile::IGUIPlayerInfo* GameplayPlayerInfoInitializer::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (!m_core) return nullptr;
    m_core->CreatePlayerInfo(Profile::GUIPlayerInfoState::InRun, std::move(layer));
    Profile::IGUIPlayerInfo* info = m_core->PlayerInfo();
    Profile::IGemsBarView* gems = info != nullptr ? info->GemsBar() : nullptr;
    UI::GUI::Button* getMore = gems != nullptr ? gems->GetMoreButton() : nullptr;
    if (getMore != nullptr) {
        const std::shared_ptr<UI::UICoordinator>& coordinator = m_core->Coordinator();
        getMore->SetClickDelegate(
            coordinator ? coordinator->GlobalLayer : nullptr,
            [] { return std::shared_ptr<UI::UIOperation>(std::make_shared<UI::FinishedOperation>()); }, coordinator);
    }
    return info;
}

void GameplayPlayerInfoInitializer::Destroy() {
    if (m_core) m_core->DestroyPlayerInfo();
}

}  // namespace Brask::Tezra::Client
