#pragma once
// The standard jetpack run's screens after a crash: the respawn offer (its message by how close
// the bird came to its record, the price against the wallet, the gem shop when the gems do not
// reach), the reward screen that hands the run's apples to the pet, and the game's side of the
// end-of-run screens that shows them and the cloud wipe.
//
// Both popups borrow a bar of the player-info (gems, food) while open and give it back however
// they close.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "pet/jetpack/JetpackRunEndOfRun.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunRespawnPopupViewModel;
class JetpackRunDebriefScreenViewModel;

class GUIJetpackRunRespawnPopup final : public UI::GUIPopup {
public:
    static constexpr const char* TemplatePath = "UI/JetpackRun/GUIJetpackRunRespawnPopup";

    struct InitContext : UI::GUIPopup::InitContextBase {
        explicit InitContext(std::shared_ptr<JetpackRunRespawnPopupViewModel> viewModel)
            : ViewModel(std::move(viewModel)) {}
        std::shared_ptr<JetpackRunRespawnPopupViewModel> ViewModel;
    };

    // "Flappy-Hatchling-Respawn4" for a new record, "...Respawn3" when almost, else "...Respawn5".
    static const char* MessageKey(int32_t distanceStatus);

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void TearDown() override;
    // Buys the respawn and closes, or opens the gem shop and stays; the operation ends when the
    // closing or the shop has ended.
    std::shared_ptr<UI::UIOperation> Respawn();
    // The decline button.
    std::shared_ptr<UI::UIOperation> Close();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIPopup::SceneFields(v, s);
        v("m_buttonRespawn", s.m_buttonRespawn);
        v("m_messageLabel", s.m_messageLabel);
        v("m_priceLabel", s.m_priceLabel);
        v("collect", s.collect);
    }

    Engine::Ref<UI::GUI::Button> m_buttonRespawn;
    Engine::Ref<Engine::Widgets::Label> m_messageLabel;
    Engine::Ref<Shop::GUIPriceLabel> m_priceLabel;
    Engine::Ref<UI::GUI::Button> collect;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitForShop(std::shared_ptr<UI::AsyncOperation> operation);
    void ReleaseCurrencyBar();

    std::shared_ptr<JetpackRunRespawnPopupViewModel> m_viewModel;
    Engine::Ref<Profile::IGemsBarView> m_currencyBar;
    // A shop still open when the popup goes must not leave its layer locked.
    std::shared_ptr<UI::AsyncOperation> m_shopOperation;
};

class GUIJetpackRunRewardScreen final : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* TemplatePath = "UI/JetpackRun/GUIJetpackRunRewardScreen";
    static constexpr const char* REWARD_SOUND = "Interface/Arena/WinScreen/GainStars";

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        explicit InitContext(std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel)
            : InitContextBase(nullptr, false, true), ViewModel(std::move(viewModel)) {}
        std::shared_ptr<JetpackRunDebriefScreenViewModel> ViewModel;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    // The apples went to the pet.
    bool FoodClaimed() const { return m_foodClaimed; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_appleGraphicsSingular", s.m_appleGraphicsSingular);
        v("m_appleGraphicsPlural", s.m_appleGraphicsPlural);
        v("m_labelRewardMessage", s.m_labelRewardMessage);
        v("m_claimFoodDelay", s.m_claimFoodDelay);
        v("m_closeDelay", s.m_closeDelay);
    }

    Engine::Ref<Engine::GameObject> m_appleGraphicsSingular;
    Engine::Ref<Engine::GameObject> m_appleGraphicsPlural;
    Engine::Ref<Engine::Widgets::Label> m_labelRewardMessage;
    // Seconds of game time.
    float m_claimFoodDelay = 1.0f;
    float m_closeDelay = 1.0f;

private:
    Engine::Routine RewardSequence();
    void ClaimFood();
    void ReleaseFoodBar();

    std::shared_ptr<JetpackRunDebriefScreenViewModel> m_viewModel;
    Engine::Ref<Profile::IInfoBarView> m_foodBar;
    bool m_foodClaimed = false;
};

// The game's end-of-run screens: the two popups on the UI's full-screen stack and the cloud wipe
// under the UI root, from their templates. A screen that cannot be shown is logged; the reward
// screen's apples then still go to the pet, and a wipe that cannot be made resets at once.
class JetpackRunEndOfRunScreens final : public IJetpackRunEndOfRunScreens {
public:
    static constexpr const char* ResetTransitionTemplatePath = "UI/JetpackRun/GUIJetpackRunResetTransition";

    Engine::Routine ShowRespawnPopup(std::shared_ptr<JetpackRunRespawnPopupViewModel> viewModel) override;
    Engine::Routine ShowRewardScreen(std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel) override;
    void ShowResetTransition(std::function<void()> onResetRun) override;

private:
    std::vector<Runtime::Connection> m_transitions;
};

}  // namespace Brask::Tezra::Pet::Jetpack
