#pragma once
// Shows a gain of card tokens that a reward has already added: CardLevellingUp counts the card's
// meter up from the old total to the new one and, each time it passes the end of the level shown,
// opens GUICardUpgradePopup on the level it reached before counting on. Nothing is granted here.
// Each step is reported as a CardTokenPopUpEvent on the event manager (the audio's cues).
//
// Counting runs on unscaled frame time. A level-up holds a UI operation on the caller's layer
// until its popup has closed; Shutdown closes the popup and releases the layer on every path.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ports/flock/LevellingUpWidgets.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Cards {
class Card;
class ICardProvider;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class GUIAdvisorCharacter;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

class ICardMeterVisual;
class ICardMeterVisualFactory;

struct CardInfoContext {
    std::string BirdIdentifier;
    int32_t StartingTokens = 0;
    int32_t TokensToGive = 0;
};

struct CardTokenPopUpEvent {
    CardTokenPopUpEvent() = default;
    CardTokenPopUpEvent(bool counter, bool hasLeveled, bool counterDone, bool levelUp, bool okClicked, bool skip)
        : Counter(counter),
          HasLeveled(hasLeveled),
          CounterDone(counterDone),
          LevelUp(levelUp),
          LevelUpClicked(okClicked),
          Skip(skip) {}
    bool Counter = false;
    bool HasLeveled = false;
    bool CounterDone = false;
    bool LevelUp = false;
    bool LevelUpClicked = false;
    bool Skip = false;
};

// The token popup shown (Enable) or hidden.
struct CardTokenPopUpToggleEvent {
    bool Enable = false;
};

// Sent when a levelling-up component is destroyed.
struct CardTokenPopUpDestroyedEventArgs {};

struct CardLevelUpAudioEventArgs {
    std::string CardIdentifier;
};

class GUICardUpgradePopup : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* kTitleKey = "Bird-Levelled-Up-Title";
    static constexpr const char* kTipsKey = "Bird-Levelled-Up-Tips";
    static constexpr const char* kAnimatorBool = "CardLevellingUp";

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        std::shared_ptr<ICardMeterVisual> CardVisualWithMeter;
        // Zero-based level to name; else the card's own level.
        std::optional<int32_t> NewDisplayedLevel;
    };

    // What the popup reads; each left empty is the service locator's at Init.
    struct Services {
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<UI::GUIAdvisorCharacter*()> Advisor;
        // The local player's total bonus score multiplier of a card.
        std::function<int32_t(const std::shared_ptr<Cards::Card>&)> BonusScoreMultiplier;
    };

    void SetServices(Services services) { m_services = std::move(services); }
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    void OnInputEvent(const StartScreen::OnOutInputEvent& input);
    // The OK button: the give-back animation, then the popup closes. Runs once.
    std::shared_ptr<UI::UIOperation> GiveBackCard();
    bool IsGivingBack() const noexcept { return m_disableTimeOut; }

    // Set in the editor.
    Engine::Ref<Engine::Widgets::Label> m_levelLabel;
    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<Engine::PlayTween> m_levelUpAnimation;
    Engine::Ref<Engine::Transform> m_cardParent;
    Engine::Ref<Engine::Transform> m_fromTweenTransform;
    Engine::Ref<Engine::Animator> m_animator;
    float m_timeOutDuration = 5.0f;
    int32_t m_cardRenderQueue = 5500;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_levelLabel", s.m_levelLabel);
        v("m_okButton", s.m_okButton);
        v("m_levelUpAnimation", s.m_levelUpAnimation);
        v("m_cardParent", s.m_cardParent);
        v("m_fromTweenTransform", s.m_fromTweenTransform);
        v("m_animator", s.m_animator);
        v("m_timeOutDuration", s.m_timeOutDuration);
        v("m_cardRenderQueue", s.m_cardRenderQueue);
    }

protected:
    void OnDestroy() override;

private:
    void Resolve();
    Engine::Routine LevelUpAnimation(std::shared_ptr<UI::AsyncOperation> operation);
    Engine::Routine GiveBack();
    Engine::Routine WaitForLevelUpAnimation();
    void ReparentCard(bool toThisScreen);
    void ClickOk();

    Services m_services;
    std::shared_ptr<ICardMeterVisual> m_card;
    std::optional<int32_t> m_newDisplayedLevel;
    bool m_disableTimeOut = false;
    bool m_cardLevellingUpAnimationPlaying = false;
    int32_t m_previousRenderQueue = 0;
    Engine::Ref<Engine::Transform> m_previousParent;
    std::optional<GameStates::EventHandlerKey> m_inputHandler;
};

class CardLevellingUp : public KXBehaviour, public ICardLevellingUpWidget {
public:
    // What the component reads; each left empty is the service locator's at first use.
    struct Services {
        std::shared_ptr<Cards::ICardProvider> CardProvider;
        std::function<int32_t()> MaxCardLevel;
        std::function<int32_t(const std::shared_ptr<Cards::Card>&)> BonusScoreMultiplier;
        std::shared_ptr<ICardMeterVisualFactory> Visuals;
        std::shared_ptr<GameStates::IEventManager> Events;
        // Opens the upgrade popup on the full-screen popup stack; null when it could not be opened.
        std::function<GUICardUpgradePopup*(std::shared_ptr<GUICardUpgradePopup::InitContext>)> ShowUpgradePopup;
    };

    void SetServices(Services services) { m_services = std::move(services); }

    // Makes its own card of the bird and draws it under the card parent.
    void Setup(const CardInfoContext& context);
    // Adopts a card visual already shown.
    void Setup(std::shared_ptr<ICardMeterVisual> cardVisualWithMeter);
    void SetupCard(const std::string& birdIdentifier, int32_t startingTokens, int32_t tokensToGive) override {
        Setup(CardInfoContext{birdIdentifier, startingTokens, tokensToGive});
    }
    void AddTokens(int32_t amount, std::shared_ptr<UI::UIInteractionLayer> layer) override;
    bool CardIsLevellingUp() const noexcept override { return m_cardIsLevellingUp; }
    void Shutdown() override;
    void DestroyVisuals() override;

    int32_t CurrentAmountOfTokens() const noexcept { return m_currentAmountOfTokens; }
    int32_t DisplayedLevel() const noexcept { return m_displayedLevel; }
    const std::shared_ptr<ICardMeterVisual>& CardVisualWithMeter() const noexcept { return m_cardVisualWithMeter; }

    // Set in the editor.
    Engine::Ref<Engine::Transform> m_cardParent;
    float m_tokenTransferDuration = 1.0f;
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::PlayTween> m_tokensTransferTween;
    int32_t m_cardRenderQueue = 3150;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardParent", s.m_cardParent);
        v("m_tokenTransferDuration", s.m_tokenTransferDuration);
        v("m_animationCurve", s.m_animationCurve);
        v("m_tokensTransferTween", s.m_tokensTransferTween);
        v("m_cardRenderQueue", s.m_cardRenderQueue);
    }

protected:
    void OnDestroy() override;

private:
    void Resolve();
    void Send(const CardTokenPopUpEvent& event);
    Engine::Routine AnimateTokensGiven(int32_t tokensToGive, std::shared_ptr<UI::UIInteractionLayer> layer);
    Engine::Routine TransferTokens(int32_t tokensAtStart, int32_t tokensAtEnd, bool cardHasLeveledAtLeastOnce);
    Engine::Routine LevelUpBird(int32_t displayedLevel, std::shared_ptr<UI::UIInteractionLayer> layer);

    Services m_services;
    bool m_resolved = false;
    bool m_cardIsLevellingUp = false;
    std::shared_ptr<Cards::Card> m_card;
    std::shared_ptr<ICardMeterVisual> m_cardVisualWithMeter;
    int32_t m_currentAmountOfTokens = 0;
    int32_t m_displayedLevel = 0;
    std::shared_ptr<UI::AsyncOperation> m_levelUpOperation;
    Engine::Ref<GUICardUpgradePopup> m_cardUpgradePopup;
};

void RegisterCardLevellingSceneComponents();

}  // namespace Brask::Tezra::Flock
