#pragma once
// The flock picker before an event run whose event lets the player pick the flock: every
// achievable bird as a card in rows, the owned birds first in the order of all achievable cards,
// then the locked ones caged; the player selects exactly the target number of owned birds and the
// ready button reports the picked cards through DoneSelectingBirds. The caller closes the popup.
//
// The target is 1 for a requested amount below 1, else the smaller of the amount and the birds
// the player owns. A locked bird never becomes selected (its press shows how it is unlocked); a
// further pick at the target shows "Pick-Your-Flock-Advisor" and changes nothing.
//
// Render queues: card i at m_renderQueueOnStart + i, the cages at m_renderQueueOnStart + 17 (a
// tutorial's UpdateRenderQueueForCards puts cage j at its queue + j + 17).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/cards/CardButton.h"
#include "flock/ports/competitive/PickYourFlockAnalytics.h"
#include "flock/ports/game/FlockPickerCards.h"
#include "player/sections/game/run/EventRunType.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Cards {
class Card;
class IGameCardRepository;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Flock {

using PickedCards = std::vector<std::shared_ptr<Cards::Card>>;

// An open flock picker as its caller (the run's bird lists) holds it.
class IGUIFlockPickerPopup {
public:
    struct InitContext {
        int32_t AmountOfBirdsToPick = 0;
        std::shared_ptr<Competitive::PickYourFlockAnalyticsHandler> AnalyticsHandler;
        Run::EventRunType EventRunType = Run::EventRunType::Streak;
    };

    virtual ~IGUIFlockPickerPopup() = default;
    // Raised with the chosen cards when the player confirms.
    virtual Runtime::EventSource<PickedCards>& DoneSelectingBirds() = 0;
    // True once the popup has exited or is gone.
    virtual bool HasExited() const = 0;
    // Raised once when the popup has exited, after a selection or without one.
    virtual Runtime::EventSource<>& PopupExited() = 0;
    // The closing animation; at once when the popup is gone.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

// Shows the picker on the UI core's full-screen popup stack; null when it cannot be created.
class IFlockPickerPopups {
public:
    virtual ~IFlockPickerPopups() = default;
    virtual std::shared_ptr<IGUIFlockPickerPopup> ShowFlockPickerPopup(IGUIFlockPickerPopup::InitContext context) = 0;
};

// The container of one card with its check mark.
class SelectableBirdCard : public KXBehaviour {
public:
    void Init(std::string id, bool locked, CardButton* button, Engine::GameObject* checkmark);
    // Plays the selection and check-mark tweens forward when selected, in reverse when not.
    void SetSelected(bool selected);

    bool IsSelected() const noexcept { return m_isSelected; }
    bool IsLocked() const noexcept { return m_isLocked; }
    CardButton* GetCardButton() const { return m_cardButton.Get(); }
    const std::string& BirdIdentifier() const noexcept { return m_birdIdentifier; }
    CardGlowEffect* GetCardGlowEffect() const { return m_cardGlowEffect.Get(); }
    Engine::GameObject* CardButtonContainer() const { return m_cardButtonContainer.Get(); }

    // Set in the editor.
    Engine::Ref<Engine::PlayTween> m_selectionTween;
    Engine::Ref<CardGlowEffect> m_cardGlowEffect;
    Engine::Ref<Engine::GameObject> m_cardButtonContainer;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_selectionTween", s.m_selectionTween);
        v("m_cardGlowEffect", s.m_cardGlowEffect);
        v("m_cardButtonContainer", s.m_cardButtonContainer);
    }

private:
    bool m_isSelected = false;
    bool m_isLocked = false;
    std::string m_birdIdentifier;
    Engine::Ref<CardButton> m_cardButton;
    Engine::Ref<Engine::PlayTween> m_checkmarkTween;
};

// What the picker reads; each service left empty is the service locator's at Init.
struct FlockPickerServices {
    std::shared_ptr<Cards::IGameCardRepository> PlayerCards;
    std::shared_ptr<IFlockPickerCards> Cards;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    // The advisor's speech: text, seconds, character, on the right side. The default is the UI
    // core's advisor.
    std::function<void(std::string text, float seconds, std::string character)> Advise;
    // Makes a card button under a parent; the default builds its UI template.
    std::function<CardButton*(Engine::Transform* parent)> CreateButton;
};

class GUIFlockPickerFlock : public KXBehaviour {
public:
    static constexpr int32_t kCageRenderQueueBump = 17;

    void SetServices(FlockPickerServices services) { m_services = std::move(services); }
    // Builds the cards once per view.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer);
    const std::vector<Engine::Ref<SelectableBirdCard>>& SelectableBirdCards() const noexcept { return m_selectables; }
    // Raised with the container of a pressed card.
    Runtime::EventSource<SelectableBirdCard*>& OnCardSelected() { return m_onCardSelected; }
    void UpdateRenderQueueForCards(int32_t updatedRenderQueue, bool cardGlow);
    void ResetRenderQueueForCards() { UpdateRenderQueueForCards(m_renderQueueOnStart, false); }
    int32_t MaxCardsPerRow() const noexcept { return m_maxCardsPerRow; }
    const std::vector<Engine::Ref<GUIBirdCage>>& Cages() const noexcept { return m_cages; }

    // Set in the editor.
    Engine::Ref<Engine::GameObject> m_checkmarkTemplate;
    Engine::Ref<SelectableBirdCard> m_selectableCardTemplate;
    std::vector<Engine::Ref<Engine::Widgets::Grid>> m_cardRows;
    float m_rowWidth = 840.0f;
    int32_t m_renderQueueOnStart = 3040;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_checkmarkTemplate", s.m_checkmarkTemplate);
        v("m_selectableCardTemplate", s.m_selectableCardTemplate);
        v("m_cardRows", s.m_cardRows);
        v("m_rowWidth", s.m_rowWidth);
        v("m_renderQueueOnStart", s.m_renderQueueOnStart);
    }

private:
    void CreateCard(const std::shared_ptr<UI::UIInteractionLayer>& layer, std::shared_ptr<Cards::Card> card,
                    std::shared_ptr<Cards::Card> owned, int32_t index, bool isLocked);
    void OnCardClicked(CardButton* button);

    FlockPickerServices m_services;
    std::vector<Engine::Ref<CardButton>> m_cardButtons;
    std::vector<Engine::Ref<GUIBirdCage>> m_cages;
    std::vector<Engine::Ref<SelectableBirdCard>> m_selectables;
    std::vector<Runtime::Connection> m_connections;
    bool m_cardsCreated = false;
    int32_t m_maxCardsPerRow = 1;
    Runtime::Event<SelectableBirdCard*> m_onCardSelected;
};

class GUIFlockPickerPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr float kAdvisorSeconds = 2.0f;
    static constexpr float kWhooshDelaySeconds = 0.2f;

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        explicit InitContext(IGUIFlockPickerPopup::InitContext values)
            : InitContextBase(nullptr, false, true), Values(std::move(values)) {}
        IGUIFlockPickerPopup::InitContext Values;
    };

    void SetServices(FlockPickerServices services) { m_services = std::move(services); }
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void Show(std::function<void()> onDone = {}) override;
    void TearDown() override;
    // Reports the popup as shown to the analytics, then closes like any full-screen popup.
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;

    Runtime::EventSource<PickedCards>& DoneSelectingBirds() { return m_doneSelectingBirds; }
    // The ready button: reports the picked cards in card order; the popup stays open.
    std::shared_ptr<UI::UIOperation> CompleteSelection();

    void UpdateCardRenderQueueForTutorial(int32_t renderQueue);
    void ResetCardRenderQueueAfterTutorial();
    void ClosePopupForTutorial();
    static int32_t ClampFlockPickerAmountOnMaxValue(int32_t amount, int32_t maxValue);

    int32_t TargetCount() const noexcept { return m_targetCount; }
    int32_t SelectedCount() const noexcept { return m_selectedCardCount; }
    const std::shared_ptr<Competitive::PickYourFlockAnalyticsHandler>& AnalyticsHandler() const noexcept {
        return m_analyticsHandler;
    }

    // Set in the editor.
    Engine::Ref<UI::GUI::Button> m_readyButton;
    Engine::Ref<Engine::Widgets::Label> m_readyButtonText;
    Engine::Ref<Engine::Widgets::Label> m_readyButtonSubtitle;
    Engine::Ref<Engine::Widgets::Label> m_title;
    Engine::Ref<Engine::Widgets::Label> m_subtitle;
    Engine::Ref<GUIFlockPickerFlock> m_flock;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_readyButton", s.m_readyButton);
        v("m_readyButtonText", s.m_readyButtonText);
        v("m_readyButtonSubtitle", s.m_readyButtonSubtitle);
        v("m_title", s.m_title);
        v("m_subtitle", s.m_subtitle);
        v("m_flock", s.m_flock);
    }

private:
    void OnCardSelected(SelectableBirdCard* card);
    void RefreshReadyButton();
    std::string Localized(const std::string& key) const;

    FlockPickerServices m_services;
    Runtime::Event<PickedCards> m_doneSelectingBirds;
    Runtime::Connection m_cardSelected;
    int32_t m_selectedCardCount = 0;
    int32_t m_targetCount = 1;
    std::shared_ptr<Competitive::PickYourFlockAnalyticsHandler> m_analyticsHandler;
};

// Shows the picker on the UI core's full-screen popup stack.
class FlockPickerPopups final : public IFlockPickerPopups {
public:
    std::shared_ptr<IGUIFlockPickerPopup> ShowFlockPickerPopup(IGUIFlockPickerPopup::InitContext context) override;
};

// The caller's hold on a shown picker: it outlives the popup and reads it as exited once gone.
class FlockPickerPopupHandle final : public IGUIFlockPickerPopup {
public:
    explicit FlockPickerPopupHandle(GUIFlockPickerPopup* popup);
    Runtime::EventSource<PickedCards>& DoneSelectingBirds() override { return m_done; }
    bool HasExited() const override;
    Runtime::EventSource<>& PopupExited() override { return *m_exitedEvent; }
    Runtime::Task<void> BackAfterTweenAsync() override;

private:
    Engine::Ref<GUIFlockPickerPopup> m_popup;
    std::shared_ptr<bool> m_exited = std::make_shared<bool>(false);
    std::shared_ptr<Runtime::Event<>> m_exitedEvent = std::make_shared<Runtime::Event<>>();
    Runtime::Event<PickedCards> m_done;
    Runtime::Connection m_forward;
};

// Registers the picker's components with the engine's component registry.
void RegisterFlockPickerSceneComponents();

}  // namespace Brask::Tezra::Flock
