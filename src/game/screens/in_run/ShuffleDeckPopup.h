#pragma once
// The shuffle-deck popup: lifts the hand's card panel into itself, shows the
// price of the next shuffle, takes the gems (or a free use, or the first
// shuffle ever as the guided tutorial) and trades the hand for a fresh draw.
// It stays open for further shuffles at the next price and closes with its
// back button, which puts the card panel back into the HUD; the back button
// (and so the back key) is disabled while a shuffle runs.
//
// Game time stands while it is open (ShuffleDeckToggledEventArgs, also heard
// by the hand and the card views, which switch to real time); its waits
// count real time. The toggled event goes false once at tear-down.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/ports/shell/InGameActionTutorial.h"
#include "game/screens/in_run/InGameActionPayment.h"
#include "game/screens/in_run/PaidActionPresenter.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Brask::Tezra::RunScreens {

class ICardPanelHolder;

// One shuffle done; Cost is the gems paid, 0 for a free or tutorial shuffle.
struct ShuffleDeckEventArgs {
    int32_t Cost = 0;
};

// What the presenter asks of the popup's widgets besides the price.
class IShuffleDeckPopupView : public IPaidActionView {
public:
    virtual void EnableShuffleButton(bool enable) = 0;
    virtual void EnableBackButton(bool enable) = 0;
    virtual void SetShuffleLabel(const std::string& text) = 0;
    virtual Engine::Transform* ShuffleButtonTransform() = 0;
    virtual Engine::Transform* CardPanelParent() = 0;
};

class ShuffleDeckPopupPresenter final : public PaidActionPresenter {
public:
    static constexpr float kDelayBeforeMulligan = 0.25f;
    static constexpr float kMulliganDrawingPause = 1.0f;

    struct Settings {
        int32_t CardsStartRenderQueue = 3120;
        int32_t StepsBetweenCards = 5;
        float DelayBetweenShuffles = 0.4f;
    };

    ShuffleDeckPopupPresenter(IShuffleDeckPopupView& view, InGameActionServices services, ICardPanelHolder* holder,
                              int32_t shuffleCount, Settings settings);
    ~ShuffleDeckPopupPresenter() override;

    void Open();
    std::shared_ptr<UI::UIOperation> OnShufflePressed() { return Purchase(); }
    // The back button's close: the card panel goes back into the HUD.
    void OnClosing();
    void TearDown();

    int32_t ShuffleCount() const noexcept { return m_shuffleCount; }
    bool IsShuffling() const noexcept { return m_shuffling; }

    void EnableButton(bool enable) override { m_view.EnableShuffleButton(enable); }
    Engine::Transform* GetButtonTransform() override { return m_view.ShuffleButtonTransform(); }

private:
    int32_t Uses() const override { return m_shuffleCount; }
    std::string PurchaseDetails() const override { return std::string(); }
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase> ConfirmationStrategy()
        const override;
    void Perform(std::shared_ptr<UI::AsyncOperation> operation, int32_t gemsPaid) override;
    Engine::Routine Shuffle(std::shared_ptr<UI::AsyncOperation> operation, int32_t gemsPaid);

    IShuffleDeckPopupView& m_view;
    ICardPanelHolder* m_cardPanelHolder;
    Settings m_settings;
    int32_t m_shuffleCount = 0;
    bool m_shuffling = false;
    bool m_tornDown = false;
    ToggledEventGuard m_toggled;
};

class GUIShuffleDeck : public UI::GUIFullscreenPopup, public IShuffleDeckPopupView {
public:
    struct InitContext : InitContextBase {
        InitContext(ICardPanelHolder* cardPanelHolder, int32_t shuffleCount)
            : InitContextBase(nullptr, false, true), CardPanelHolder(cardPanelHolder), ShuffleCount(shuffleCount) {}
        ICardPanelHolder* CardPanelHolder;
        int32_t ShuffleCount;
        // None: the service locator's.
        std::optional<InGameActionServices> Services;
    };

    GUIShuffleDeck();
    ~GUIShuffleDeck() override;

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    using UI::GUIFullscreenPopup::Show;
    void Show(std::function<void()> onDone) override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void TearDown() override;
    ShuffleDeckPopupPresenter* Presenter() const noexcept { return m_presenter.get(); }
    // A rewarded video watched to the end: a shuffle without any charge, its
    // operation tracked on the popup's layer.
    void OnFullVideoAdWatched();

    void ShowCost(bool shown, int32_t cost) override;
    void ShowZeroCostIcon(bool shown) override;
    void EnableShuffleButton(bool enable) override;
    void EnableBackButton(bool enable) override;
    void SetShuffleLabel(const std::string& text) override;
    Engine::Transform* ShuffleButtonTransform() override;
    Engine::Transform* CardPanelParent() override { return m_cardPanelParent.Get(); }
    Engine::Widgets::Label* FreeUsageLabel() override { return m_freeUsageStatusLabel.Get(); }
    Engine::Behaviour* RoutineHost() override { return this; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_shuffleButton", s.m_shuffleButton);
        v("m_shuffleLabel", s.m_shuffleLabel);
        v("m_costLabel", s.m_costLabel);
        v("m_zeroCostIcon", s.m_zeroCostIcon);
        v("m_freeUsageStatusLabel", s.m_freeUsageStatusLabel);
        v("m_cardPanelParent", s.m_cardPanelParent);
        v("m_cardsStartRenderQueue", s.m_cardsStartRenderQueue);
        v("m_stepsBetweenCards", s.m_stepsBetweenCards);
        v("m_delayBetweenShuffles", s.m_delayBetweenShuffles);
    }

    Engine::Ref<UI::GUI::Button> m_shuffleButton;
    Engine::Ref<Engine::Widgets::Label> m_shuffleLabel;
    // Stands in for the shop's price label: shows the gem price as a number.
    Engine::Ref<Engine::Widgets::Label> m_costLabel;
    Engine::Ref<Engine::GameObject> m_zeroCostIcon;
    Engine::Ref<Engine::Widgets::Label> m_freeUsageStatusLabel;
    Engine::Ref<Engine::Transform> m_cardPanelParent;
    int32_t m_cardsStartRenderQueue = 3120;
    int32_t m_stepsBetweenCards = 5;
    float m_delayBetweenShuffles = 0.4f;

private:
    std::unique_ptr<ShuffleDeckPopupPresenter> m_presenter;
};

}  // namespace Brask::Tezra::RunScreens
