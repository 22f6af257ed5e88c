#pragma once
// The main-menu overlay of the saga map: the back-to-start button, the start-level button that
// plays the level the avatar stands on, the chapter screen's return-to-player buttons, and the
// animator that moves the buttons and the vignette in and out on request. The map menu controller
// creates the overlay under the UI root on each map entry, initialises it with itself as the
// start-level action and destroys it when the map is left.
//
// The start-level button follows the avatar's moves, the energy badge's periodic recheck and the
// saga quests' completions: it is disabled while the player lacks the level's energy or the
// chapter's quest is open (the lock badge shows for the quest only); a press on the disabled
// button still runs the start-level action, which tells the player why.
//
// Main thread only. Every handler a component registers is removed when it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "saga/map_events/SagaEventStatusNotifier.h"
#include "saga/quests/SagaQuests.h"
#include "ui/ports/shell/OutInput.h"

namespace Engine {
class GameObject;
class PlayTween;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Offers {
class OfferPopupHandler;
}
namespace Brask::Tezra::UI {
class INotificationBadgePresenter;
class NotificationBadgeView;
class UIInteractionLayer;
class AnimatedAnchor;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::PiggyBank::UI {
class PiggyBankButton;
}
namespace Brask::Tezra::Saga {
class EnergyBadge;
class GUIChapterScreen;
class GUIStartScreenButton;
class IEnergyProvider;
class ISagaMapEvent;
class SagaMapEventController;
class WorldMapController;
struct AvatarMoveEventArgs;
struct LevelPointInfo;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::StartScreen {

class IStartLevelAction;
class INotificationBadgePresenterFactory;

// What the start-level button reads and listens to; empty members come from the service locator
// when the button is set up. The event effect follows the hub's treasure trove (the event that
// answers `Saga::IPigsTreasureTroveController`).
struct StartLevelButtonServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Saga::IEnergyProvider> Energy;
    std::shared_ptr<Saga::Quests::SagaQuestsController> Quests;
    std::shared_ptr<Saga::SagaMapEventController> MapEvents;
    std::shared_ptr<Saga::ISagaEventStatusListener> StatusListener;
    std::shared_ptr<INotificationBadgePresenterFactory> Badges;
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;

    StartLevelButtonServices Resolved() const;
};

class GUIStartLevelButton final : public KXBehaviour, public Saga::Quests::ISagaQuestCompletionHandler {
public:
    // Before the button is set up (its Start or its Init, whichever comes first).
    void SetServices(StartLevelButtonServices services) { m_services = std::move(services); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> uiLayer, IStartLevelAction* startLevelAction,
              std::function<void()> onActionComplete);
    // Slide in (forward) or out (backward); nothing while the tuning turns play from the map off.
    void Show();
    void Hide();
    void UpdateNotificationBadgeVisibility();
    void HideNotificationBadge();
    void UpdateStreakEffectVisibility();
    void OnAvatarMove(const Saga::AvatarMoveEventArgs& args);
    void UpdateWithLevelPointInfo(const Saga::LevelPointInfo& info);
    void UpdateButtonStateBasedOnSagaEnergy(int32_t levelNumber);
    void UpdateButtonStateBasedOnSagaQuests(int32_t chapterNumber, int32_t levelNumber);
    void UpdateButtonState();
    void UpdateEventEffect();
    void OnSagaMapEventStatusUpdate(Saga::ISagaMapEvent& sagaEvent, bool isActive);
    void HandleSagaQuestCompletion(const std::shared_ptr<Saga::Quests::ISagaQuest>& quest) override;

    UI::GUI::Button* Button() const { return m_button.Get(); }
    bool IsLockedByEnergy() const noexcept { return m_isLockedByEnergy; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_tween", s.m_tween);
        v("m_notificationBadge", s.m_notificationBadge);
        v("m_fullStreakEffect", s.m_fullStreakEffect);
        v("m_energyBadge", s.m_energyBadge);
        v("m_lockBadge", s.m_lockBadge);
        v("m_eventActiveEffect", s.m_eventActiveEffect);
    }

    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::PlayTween> m_tween;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;
    Engine::Ref<Engine::GameObject> m_fullStreakEffect;
    Engine::Ref<Saga::EnergyBadge> m_energyBadge;
    Engine::Ref<Engine::GameObject> m_lockBadge;
    Engine::Ref<Engine::GameObject> m_eventActiveEffect;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The creation steps, run once.
    void SetUp();
    bool PlayFromSagaMap() const;
    bool QuestBlocks() const;

    StartLevelButtonServices m_services;
    bool m_setUp = false;
    std::shared_ptr<UI::INotificationBadgePresenter> m_notificationBadgePresenter;
    std::shared_ptr<Saga::Quests::ISagaQuest> m_sagaQuestCurrent;
    bool m_isLockedByEnergy = false;
    std::optional<GameStates::EventHandlerKey> m_avatarMoveKey;
    std::optional<Saga::SagaEventStatusListenerToken> m_statusToken;
    int32_t m_tweenFinishedId = 0;
};

// The overlay's two buttons, as a plain record of the overlay.
struct GUIMainMenuButtonController {
    Engine::Ref<Saga::GUIStartScreenButton> m_backToStartButton;
    Engine::Ref<GUIStartLevelButton> m_startLevelButton;

    Saga::GUIStartScreenButton* BackToStartButton() const { return m_backToStartButton.Get(); }
    GUIStartLevelButton* StartLevelButton() const { return m_startLevelButton.Get(); }

    // Hides the back-to-start button (its click is bound elsewhere) and hears the request that
    // animates it.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Offers::OfferPopupHandler> offers,
              std::shared_ptr<GameStates::IEventManager> events);
    void OnAnimateSagaBackButton();
    void TearDown();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_backToStartButton", s.m_backToStartButton);
        v("m_startLevelButton", s.m_startLevelButton);
    }

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_animateKey;
};

class GUIMainMenu final : public KXBehaviour, public IOutInput {
public:
    // The bus, for an overlay built before the service locator has one; else the locator's.
    void SetEvents(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, IStartLevelAction* startLevelAction,
              std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler);
    // Called by the world map's builder with the map it made.
    void SetToWorldMap(Saga::WorldMapController& worldMapController);
    // Turns the back key on the map with no popup open into the power key's short press.
    void AndroidBackButton_Click();
    void OnInputEvent(const OnOutInputEvent& input) override;

    Saga::GUIStartScreenButton* BackToStartButton() const { return m_buttonController.BackToStartButton(); }
    GUIStartLevelButton* StartLevelButton() const { return m_buttonController.StartLevelButton(); }
    // The piggy bank's button, placed by Init while the feature is available; else null.
    PiggyBank::UI::PiggyBankButton* PiggyBankButton() const { return m_piggyBankButton.Get(); }
    static constexpr const char* PiggyBankButtonTemplate = "UI/PiggyBank/PiggyBankButton";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonController", s.m_buttonController);
        v("m_chapterScreen", s.m_chapterScreen);
    }

    GUIMainMenuButtonController m_buttonController;
    Engine::Ref<Saga::GUIChapterScreen> m_chapterScreen;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameStates::IEventManager> Events();
    void PlacePiggyBankButton();

    Engine::Ref<PiggyBank::UI::PiggyBankButton> m_piggyBankButton;

    std::shared_ptr<UI::UIInteractionLayer> m_interactionLayer;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_backKey;
    std::optional<GameStates::EventHandlerKey> m_inputKey;
};

// Moves the overlay's buttons and vignette in and out; true is the hidden end of every anchor.
class GUIMainMenuAnimator final : public KXBehaviour {
public:
    void SetAllButtonsHidden(bool setHidden, bool animate);
    void SetVignetteHidden(bool setHidden, bool animate);
    bool ButtonsHidden() const noexcept { return m_buttonsHidden; }
    bool VignetteHidden() const noexcept { return m_vignetteHidden; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonAnchors", s.m_buttonAnchors);
        v("m_vignetteAnchors", s.m_vignetteAnchors);
    }

    std::vector<Engine::Ref<UI::AnimatedAnchor>> m_buttonAnchors;
    std::vector<Engine::Ref<UI::AnimatedAnchor>> m_vignetteAnchors;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_buttonsKey;
    std::optional<GameStates::EventHandlerKey> m_vignetteKey;
    bool m_buttonsHidden = false;
    bool m_vignetteHidden = false;
};

// Builds the overlay under `parent` (on the GUI layer): the back-to-start button, the start-level
// button with its badges, effects and slide tween, the chapter screen and the animator. The
// start-level button takes `services`.
GUIMainMenu* CreateGUIMainMenu(Engine::Transform* parent, StartLevelButtonServices services = {});

}  // namespace Brask::Tezra::StartScreen
