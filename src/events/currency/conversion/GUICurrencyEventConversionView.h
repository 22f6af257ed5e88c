#pragma once
// The conversion popup's widgets: the description, the converted amount, the OK button and the
// animator. Its wallet-emptying sequence runs in game time: the coin wait, the bar counting down
// to 0 (EventCurrencyChanged on the global bus) with the coin sound, the conversion wait, the
// coins-arrived state, half a second, then the presenter's EmptyWalletFlowComplete. OK takes
// presses only after that.
//
// The view holds its presenter; the presenter reaches the view through an adapter that holds it
// by Engine::Ref, so a destroyed view is never touched. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Label.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "events/currency/conversion/CurrencyEventConversionPresenter.h"
#include "server/model/events/Event.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::UI {
class IPopupView;
}
namespace Brask::Tezra::Events::Currency {
class ICurrencyEventData;
}

namespace Brask::Tezra::Events::Currency::Conversion {

class GUICurrencyEventConversionView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    static constexpr const char* WelcomeSound = "Interface/RezidEdUrereru/WelcomePopup";
    static constexpr const char* CoinSound = "Interface/DsC/Shop/AquilorCoin";
    static constexpr const char* SmokeSound = "Interface/Smoke";

    ~GUICurrencyEventConversionView() override;

    // The popup side of the same object; the popup stack calls it when it creates the view.
    void Initialize(UI::IPopupView& popupView) override;
    // Binds OK to the presenter on the popup's layer.
    void SetPresenter(std::shared_ptr<ICurrencyEventConversionPresenter> presenter);
    // Shows the popup (the open animation) and starts the presenter with this view.
    void Show();

    void StartWalletEmptying(int32_t amount, const std::string& description);
    // The reward's art (large, with its art) under the item parent, and the amount text.
    void ShowConvertedReward(Rewards::RewardPtr reward, const std::string& amountText);
    void SetOkButtonEnabled(bool enabled);
    void Hide();
    Runtime::Task<void> Back();

    const std::shared_ptr<ICurrencyEventConversionPresenter>& Presenter() const { return m_presenter; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_okButton", s.m_okButton);
        v("m_animator", s.m_animator);
        v("m_waitBeforeCoinAnimation", s.m_waitBeforeCoinAnimation);
        v("m_waitBeforeConversionAnimation", s.m_waitBeforeConversionAnimation);
        v("m_coinsArrivedStateName", s.m_coinsArrivedStateName);
        v("m_conversionStateName", s.m_conversionStateName);
        v("m_convertedAmountLabel", s.m_convertedAmountLabel);
        v("m_descriptionLabel", s.m_descriptionLabel);
        v("m_itemParent", s.m_itemParent);
    }

    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<Engine::Animator> m_animator;
    float m_waitBeforeCoinAnimation = 0.5f;
    float m_waitBeforeConversionAnimation = 1.0f;
    std::string m_coinsArrivedStateName;
    std::string m_conversionStateName;
    Engine::Ref<Engine::Widgets::Label> m_convertedAmountLabel;
    Engine::Ref<Engine::Widgets::Label> m_descriptionLabel;
    Engine::Ref<Engine::Transform> m_itemParent;

protected:
    void OnDestroy() override;

private:
    static Engine::Routine EmptyWallet(Engine::Ref<GUICurrencyEventConversionView> self, int32_t amount);

    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<ICurrencyEventConversionPresenter> m_presenter;
};

// The presenter's side of the view, over a reference that reads empty once the view is destroyed.
class CurrencyEventConversionViewAdapter final : public ICurrencyEventConversionView {
public:
    explicit CurrencyEventConversionViewAdapter(Engine::Ref<GUICurrencyEventConversionView> view)
        : m_view(std::move(view)) {}
    void StartWalletEmptying(int32_t amount, const std::string& description,
                             std::shared_ptr<::Engine::Sprite> icon) override;
    void ShowConvertedReward(Rewards::RewardPtr reward, const std::string& amountText) override;
    void SetOkButtonEnabled(bool enabled) override;
    void Hide() override;
    Runtime::Task<void> Back() override;

private:
    Engine::Ref<GUICurrencyEventConversionView> m_view;
};

// Builds the conversion of the event's wallet, shows its popup on the UI's popup stack and ends
// when the conversion flow has completed or the popup is gone. Ends at once, logged, when it
// cannot be shown.
Engine::Routine ShowCurrencyConversion(std::shared_ptr<const GameServer::Common::Models::Events::Event> currencyEvent,
                                       std::shared_ptr<ICurrencyEventData> wallet);

// Builds the conversion of the running event with the id and shows its popup; nothing, logged,
// when it cannot be built or shown.
void OpenCurrencyConversion(const Runtime::Guid& eventId);

void RegisterCurrencyConversionSceneComponents();

}  // namespace Brask::Tezra::Events::Currency::Conversion
