#pragma once
// The out-of-birds popup's scene component on its template object, and the factory and offer that
// put it up for a run. The view only shows what its presenter decides; its continue buttons hand
// their purchases to the presenter.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "game/screens/out_of_birds/OutOfBirdsPopup.h"
#include "game/screens/out_of_birds/TimeoutCountdown.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class GUIGiftBox;
}

namespace Brask::Tezra::RunScreens {

class OutOfBirdsPopupView : public KXBehaviour,
                            public IOutOfBirdsPopupScreen,
                            public IOutOfBirdsPopupView,
                            public UI::IPopupViewInitializable {
public:
    static constexpr const char* TemplatePath = "UI/OutOfBirdsPopup";

    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }

    void SetContinueHandler(ContinueHandler handler) override { m_continueHandler = std::move(handler); }
    Runtime::EventSource<>& Closed() override { return m_closed; }
    TimeoutCountdown* Countdown() override { return m_timeoutCountdown.Get(); }
    void SetDifficulty(PopupVisualDifficulty difficulty) override;
    void SetLostGift(const std::optional<OutOfBirdsLostGift>& gift) override;
    void SetAftermath(const OutOfBirdsAftermathTexts& texts) override;
    void SetEnergyDeductionBubble(bool visible, int32_t energyCost) override;
    void SetCurrencyBar(OutOfBirdsCurrencyBar bar) override { m_currencyBar = bar; }
    void HideExitButton() override;
    void SetLayout(const std::string& layout) override;
    void SetBottomText(const std::string& text) override;
    Runtime::Task<void> ShowAsync() override;
    void InitContent(bool showDefaultContent) override;
    void ShowContinueButton(const OutOfBirdsContinueOffer& offer) override;
    void ShowSelectBirdsButton(const OutOfBirdsContinueOffer& offer) override;
    Runtime::Task<void> BackAfterTweenAsync() override;

    // IOutOfBirdsPopupView: the continue buttons' hand-over and the gem shop's opening.
    Runtime::Task<void> ContinueButtonPressed(int32_t cost, int32_t numberOfCards, bool includeAdditionalChili,
                                              bool selectBirds, OutOfBirdsCurrencyType currencyUsed) override;
    void OnShopOpened() override;
    void OnShopClosed() override;

    OutOfBirdsCurrencyBar CurrencyBar() const noexcept { return m_currencyBar; }
    OutOfBirdsContinueButton* ContinueButtonView() const { return m_continueButton.Get(); }
    OutOfBirdsContinueButton* SelectBirdsButtonView() const { return m_selectBirdsButton.Get(); }
    Engine::GameObject* GiftsLost() const { return m_giftsLost.Get(); }
    Engine::Widgets::Widget* PopupBackground() const { return m_popupBackground.Get(); }
    Engine::Color HardColor() const noexcept { return m_hardColor; }
    Engine::Color BossColor() const noexcept { return m_bossColor; }
    void SetLocalization(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
        m_localization = std::move(localization);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonGrid", s.m_buttonGrid);
        v("m_giftsLost", s.m_giftsLost);
        v("m_giftsLostLabel", s.m_giftsLostLabel);
        v("m_characterContainer", s.m_characterContainer);
        v("m_hardVisuals", s.m_hardVisuals);
        v("m_bossVisuals", s.m_bossVisuals);
        v("m_popupBackground", s.m_popupBackground);
        v("m_hardColor", s.m_hardColor);
        v("m_bossColor", s.m_bossColor);
        v("m_timeoutCountdown", s.m_timeoutCountdown);
        v("m_energyDeductionSpeechBubble", s.m_energyDeductionSpeechBubble);
        v("m_energyDeductionMessageLabel", s.m_energyDeductionMessageLabel);
        v("m_layoutSwitcher", s.m_layoutSwitcher);
        v("m_contentRoot", s.m_contentRoot);
        v("m_titleLabel", s.m_titleLabel);
        v("m_aftermathInformationLabel", s.m_aftermathInformationLabel);
        v("m_bottomMessage", s.m_bottomMessage);
    }

protected:
    void OnDestroy() override;

private:
    std::string Localize(const std::string& key, const std::optional<std::string>& argument);
    OutOfBirdsContinueButton* CreateButton(std::shared_ptr<IAssetPathProvider> pathProvider);
    void Show(OutOfBirdsContinueButton& button, const OutOfBirdsContinueOffer& offer);

    Engine::Ref<Engine::Widgets::Grid> m_buttonGrid;
    Engine::Ref<Engine::GameObject> m_giftsLost;
    Engine::Ref<Engine::Widgets::Label> m_giftsLostLabel;
    Engine::Ref<Engine::GameObject> m_characterContainer;
    Engine::Ref<Engine::GameObject> m_hardVisuals;
    Engine::Ref<Engine::GameObject> m_bossVisuals;
    // Tinted for a hard or a boss level.
    Engine::Ref<Engine::Widgets::Widget> m_popupBackground;
    Engine::Color m_hardColor{1.0f, 0.55f, 0.1f, 1.0f};
    Engine::Color m_bossColor{0.8f, 0.1f, 0.1f, 1.0f};
    Engine::Ref<TimeoutCountdown> m_timeoutCountdown;
    Engine::Ref<Engine::GameObject> m_energyDeductionSpeechBubble;
    Engine::Ref<Engine::Widgets::Label> m_energyDeductionMessageLabel;
    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;
    Engine::Ref<Engine::GameObject> m_contentRoot;
    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_aftermathInformationLabel;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;

    Engine::Ref<OutOfBirdsContinueButton> m_continueButton;
    Engine::Ref<OutOfBirdsContinueButton> m_selectBirdsButton;
    // The popup side on the same object; it lives as long as the view.
    UI::IPopupView* m_popupView = nullptr;
    ContinueHandler m_continueHandler;
    Runtime::Event<> m_closed;
    OutOfBirdsCurrencyBar m_currencyBar = OutOfBirdsCurrencyBar::None;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// The daily challenge's form of the popup: none of the default content, and in a run with an
// alternative layout its own warning and aftermath texts (elsewhere the template's stay).
class OutOfBirdsDailyChallengePopupView final : public OutOfBirdsPopupView {
public:
    void InitContent(bool showDefaultContent) override;
    void SetAftermath(const OutOfBirdsAftermathTexts& texts) override;
    // Replaces the master configuration's (tests).
    void SetConfiguration(std::shared_ptr<const OutOfBirdsConfiguration> configuration) {
        m_configuration = std::move(configuration);
    }

private:
    std::shared_ptr<const OutOfBirdsConfiguration> m_configuration;
};

// The run's out-of-birds popup: each showing makes the view hidden on the UI core's popup stack
// and its presenter, and yields the presenter's result. A popup that cannot be made answers a
// close (logged), so the run fails instead of waiting.
class OutOfBirdsPopupOffer final : public GameStates::IOutOfBirdsOffer {
public:
    using Interfaces = std::tuple<GameStates::IOutOfBirdsOffer>;

    // The popup stack of the UI core, looked up at each showing, unless one is given.
    explicit OutOfBirdsPopupOffer(std::shared_ptr<UI::IPopupStack> popupStack = nullptr);
    Runtime::Task<OutOfBirdsResult> ShowAsync(GameStates::OutOfBirdsOfferContext context) override;

    // Replaces the service locator's services (tests).
    void SetServices(std::function<OutOfBirdsPopupServices()> services) { m_services = std::move(services); }

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::function<OutOfBirdsPopupServices()> m_services;
};

void RegisterOutOfBirdsPopupSceneComponents();

}  // namespace Brask::Tezra::RunScreens
