#include "client/TowerScreenAdapters.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/store/GemShop.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Wirework {

namespace {

namespace Tower = RezidEdUrereru;
using Tower::UI::BadCardPopup::GUICasinoBadCardPopup;

class BadCardPromptAdapter final : public Tower::UI::IBadCardPrompt {
public:
    explicit BadCardPromptAdapter(GUICasinoBadCardPopup* popup) : m_popup(popup) {}
    ~BadCardPromptAdapter() override {
        if (GUICasinoBadCardPopup* popup = m_popup.Get(); popup != nullptr && m_exitedId != 0)
            popup->Exited.Remove(m_exitedId);
    }

    void SetCallbacks(std::function<void()> onContinue, std::function<void()> onForfeit,
                      std::function<void()> onVideo) override {
        if (GUICasinoBadCardPopup* popup = m_popup.Get())
            popup->SetCallbacks(std::move(onContinue), std::move(onForfeit), std::move(onVideo));
    }
    void SetExited(std::function<void()> exited) override {
        GUICasinoBadCardPopup* popup = m_popup.Get();
        if (popup == nullptr) return;
        if (m_exitedId != 0) popup->Exited.Remove(m_exitedId);
        m_exitedId = popup->Exited.Add(std::move(exited));
    }
    void AddExited(std::function<void()> exited) override {
        if (GUICasinoBadCardPopup* popup = m_popup.Get()) popup->Exited.Add(std::move(exited));
    }
    std::shared_ptr<Tezra::UI::UIInteractionLayer> Layer() const override {
        GUICasinoBadCardPopup* popup = m_popup.Get();
        return popup != nullptr ? popup->GetInteractionLayer() : nullptr;
    }
    void Close() override {
        if (GUICasinoBadCardPopup* popup = m_popup.Get()) popup->BackAfterTween();
    }

private:
    Engine::Ref<GUICasinoBadCardPopup> m_popup;
    int32_t m_exitedId = 0;
};

// The UI core's popup stack at the time of the call; null (logged) without one.
Tezra::UI::IFullScreenPopupStack* PopupStack(const std::shared_ptr<Tezra::UI::IUICore>& core, const char* what) {
    std::shared_ptr<Tezra::UI::IUICore> found = core ? core : ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Tezra::UI::IFullScreenPopupStack* stack = found ? found->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) Engine::Debug::LogError(std::string("There is no popup stack for ") + what + ".");
    return stack;
}

}  // namespace

std::shared_ptr<Tower::UI::IBadCardPrompt> MakeBadCardPrompt(GUICasinoBadCardPopup* popup) {
    if (popup == nullptr) return nullptr;
    return std::make_shared<BadCardPromptAdapter>(popup);
}

void BindTowerScreenPopups(Tower::UI::EntryViewServices& services, TowerGameModelSource model) {
    std::shared_ptr<Tezra::UI::IUICore> core = services.UICore;
    std::shared_ptr<Player::IPlayerTransactions> player = services.Player;
    if (!services.ShowBadCardPopup) {
        services.ShowBadCardPopup =
            [core, model = std::move(model)](
                const Tower::UI::BadCardPopup::InitContext& popup) -> std::shared_ptr<Tower::UI::IBadCardPrompt> {
            std::shared_ptr<Tower::RezidEdUrereruGameModel> game = model ? model() : nullptr;
            if (!game) {
                Engine::Debug::LogError("The bad-card question has no running tower game.");
                return nullptr;
            }
            Tezra::UI::IFullScreenPopupStack* stack = PopupStack(core, "the bad-card question");
            if (stack == nullptr) return nullptr;
            auto context = std::make_shared<GUICasinoBadCardPopup::InitContext>();
            context->model = std::move(game);
            context->popup = popup;
            return MakeBadCardPrompt(stack->Show<GUICasinoBadCardPopup>(context));
        };
    }
    if (!services.ShowLeavePopup) {
        services.ShowLeavePopup = [core, player](bool showPlayOnButton, int32_t continueCost,
                                                 std::function<void()> onLeave, std::function<void()> onContinue) {
            Tezra::UI::IFullScreenPopupStack* stack = PopupStack(core, "the leave question");
            if (stack == nullptr) return;
            auto context = std::make_shared<Tower::UI::GUILeaveRezidEdUrereru::InitContext>();
            context->context.showPlayOnButton = showPlayOnButton;
            context->context.continueCost = continueCost;
            context->context.playerController =
                player ? player : ::ServiceLocator<Player::IPlayerTransactions>::Service();
            context->context.gemShopFactory = ::ServiceLocator<Shop::IGemShopFactory>::Service();
            auto* leave = stack->Show<Tower::UI::GUILeaveRezidEdUrereru>(context);
            Tower::UI::LeaveTowerPresenter* presenter = leave != nullptr ? leave->Presenter() : nullptr;
            if (presenter == nullptr) {
                Engine::Debug::LogError("The leave question could not be shown.");
                return;
            }
            presenter->LeaveCallback = std::move(onLeave);
            presenter->ContinueCallback = std::move(onContinue);
        };
    }
    if (!services.ShowPigDetectorExitView) {
        services.ShowPigDetectorExitView =
            [core](std::shared_ptr<Tower::PigDetector::UI::PigDetectorExitPresenter> presenter)
            -> Tower::PigDetector::UI::PigDetectorExitView* {
            Tezra::UI::IFullScreenPopupStack* stack = PopupStack(core, "the pig-detector question");
            if (stack == nullptr) return nullptr;
            return stack->Show<Tower::PigDetector::UI::PigDetectorExitView>(
                std::make_shared<Tower::PigDetector::UI::PigDetectorExitView::InitContext>(std::move(presenter)));
        };
    }
}

}  // namespace Brask::Tezra::Wirework
