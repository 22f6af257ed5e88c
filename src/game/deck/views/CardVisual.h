#pragma once
// The on-screen card of a bird or a spell: a layered background that shows the level and flock-power
// icon, the card front (the bird's or spell's model) standing on it, a progress bar, an info button,
// an unlock group, a check mark and a flock-of-the-day banner. Filled through a Context by Init, then
// placed with SetCardFront(null); in a run it also carries the launched bird made for the card.
//
// Render queues from the card's base value: background panel +0, front +1 (placement), info button +2,
// check mark +3, progress panel and rule-breaking timer +m_panelRenderQueueAdd, the front's own
// render-queue components +5 and the card's own +6.
//
// Main thread only. A costume change reloads the front's parts one frame later on the shared routine
// runner; the card is held by reference there, so nothing happens when it is gone by then.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Panel.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/widgets/CardWidgets.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/BirdTemplates.h"
#include "game/deck/views/CardVisualBackgroundController.h"
#include "game/deck/views/RuleBreakingCardVisualTimer.h"
#include "flock/ports/game/CardButtonVisual.h"
#include "game/run/CardRuleBreakFX.h"
#include "runtime/Event.h"
#include "ui/ports/deck/CardVisualView.h"

namespace Engine {
class Animator;
class GameObject;
class Material;
class PlayTween;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Panel;
}
namespace Brask::Tezra::UI {
class GUICardProgressBar;
}
namespace Brask::Tezra::UI::GUI {
class AnimatedButton;
}
namespace Brask::Tezra::Costumes {
struct CostumeChangedEventArgs;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Run {

class Shootable;
class VisualTemplateLoader;

class CardVisualInfoButton : public KXBehaviour {
public:
    enum class Anchor : int32_t { TopLeft = 0, TopRight = 1 };

    void ShowAt(Anchor anchor);
    void Hide();
    void SetRenderQueue(int32_t renderQueue);
    UI::GUI::AnimatedButton* Button() const { return _button.Get(); }

    Engine::Ref<UI::GUI::AnimatedButton> _button;
    Engine::Ref<Engine::PlayTween> _tween;
    Engine::Ref<Engine::Widgets::Panel> _panel;
    Engine::Vector3 _anchorTopLeft;
    Engine::Vector3 _anchorTopRight;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_button", s._button);
        v("_tween", s._tween);
        v("_panel", s._panel);
        v("_anchorTopLeft", s._anchorTopLeft);
        v("_anchorTopRight", s._anchorTopRight);
    }
};

class CardVisualCheckMark : public KXBehaviour {
public:
    void SetActive(bool active);
    void SetRenderQueue(int32_t renderQueue);

    Engine::Ref<Engine::PlayTween> tween;
    Engine::Ref<Engine::Widgets::Panel> panel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("tween", s.tween);
        v("panel", s.panel);
    }
};

// Switches a model's effects between card use (on the "GUI" layer) and level use.
class CardEffectGUIFork : public KXBehaviour {
public:
    Engine::Ref<Engine::GameObject> m_cardEffects;
    Engine::Ref<Engine::GameObject> m_levelEffects;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardEffects", s.m_cardEffects);
        v("m_levelEffects", s.m_levelEffects);
    }

protected:
    void Start() override;
};

class CardVisual : public KXBehaviour, public Deck::ICardVisualView {
public:
    // The flock's card visual context with the hat parts to show.
    struct Context : Flock::CardVisualContext {
        Context() = default;
        // A plain flock context shows no hat parts.
        explicit Context(const Flock::CardVisualContext& context) : Flock::CardVisualContext(context) {}
        std::vector<Gameplay::Birds::BirdCustomization> CostumeData;
    };

    static constexpr float X_BOUNDS = 140.0f;
    static constexpr int32_t CARD_DEPTH_BOOST_VALUE = 5;
    static constexpr const char* kEmptyCard = "EmptyCard";
    static constexpr const char* kNormalShader = "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly";
    static constexpr const char* kGreyShader = "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Grey";
    static constexpr const char* kTintShader =
        "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Tint Color Clipped";

    CardVisual();
    ~CardVisual() override;

    virtual void Init(const Context& context, bool isLevelVisible);
    void UpdateCardData(const Context& context);
    void UpdateCardData(std::shared_ptr<Cards::Card> card) { Card = std::move(card); }
    void SetCardFront(Engine::GameObject* cardFront);
    void SetCardFrontPosition(Engine::Vector3 position);
    void SetRenderQueue(int32_t renderQueue) override;
    int32_t GetRenderQueue() const override { return RenderQueue; }
    void SpawnShootable();
    void SetSelected(bool isEnabled, bool wasClicked);
    void Discard();
    void DiscardToDrawPile();
    void Reset() { Shootable = nullptr; }
    void Lock();
    void UnlockBird(int32_t level, int32_t bonusScoreMultiplier);
    void TriggerScowlAnimation();
    void Focus();
    void UnFocus();
    void Bounce(bool isLocked);
    void HideButtons();
    void ShowInfoButtonIfLocked();
    void SetCheckmarkActive(bool active);
    void SetFlockOfTheDayBannerActive(bool active);
    void SetDeactivated(bool shouldBeDeactivated);
    void SetColorTint(Engine::Color color);
    void SetBirdColor(bool isSelectable);
    void InitProgressBar(const Context& context);
    void UpdateTokens(int32_t bonusScoreMultiplier);
    void HideMeter(bool hide);
    void SetVisualLevel(int32_t level, int32_t bonusScoreMultiplier) override;
    int32_t CardLevel() const override;
    int32_t CardTokens() const override;
    std::string CardIdentifier() const override;
    Engine::GameObject* VisualObject() const override;
    void UpdateBackgroundLevelNumber(int32_t level, int32_t bonusScoreMultiplier);
    void FlipLevelNumber() { m_cardBackgroundController.FlipLevelNumber(); }
    void UpdateFlockPowerSprite(const std::string& bestCostumeSet);
    CardVisualBackgroundController& GetCardVisualBackgroundController() noexcept { return m_cardBackgroundController; }
    void ReloadCustomizations(const Gameplay::Birds::CustomizationInfo* info);
    void DestroyCardFront();
    void SetRuleBreakingTimerRenderQueue(int32_t renderQueue);
    // Starts the countdown of the card's rule-breaking bird.
    void ActivateRuleBreakingTimer();

    Engine::Animator* CardfrontAnimator() const;
    Engine::GameObject* CardFront() const { return m_cardFront.Get(); }
    CardVisualInfoButton* InfoButtonHolder() const { return m_infoButton.Get(); }
    UI::GUI::AnimatedButton* InfoButton() const;
    UI::GUI::AnimatedButton* UnlockButton() const { return m_unlockButton.Get(); }
    UI::GUICardProgressBar* CardProgressBar() const { return m_cardProgressBar.Get(); }
    UI::NotificationBadgeView* NotificationBadge() const { return m_notificationBadge.Get(); }
    bool IsDeactivated() const noexcept { return m_cardIsDeactivated; }
    const std::string& CurrentShaderName() const noexcept { return m_currentShaderName; }
    const Context& CurrentContext() const noexcept { return m_context; }
    bool IsFlockOfTheDayBannerActive() const noexcept { return m_isFlockOfTheDayBannerActive; }

    Runtime::EventSource<CardVisual*>& CardVisualDiscarded() { return m_cardVisualDiscarded; }
    Runtime::EventSource<CardVisual*>& CardVisualDiscardedToDrawPile() { return m_cardVisualDiscardedToDrawPile; }

    bool HasProgressBar = false;
    std::shared_ptr<Cards::Card> Card;
    Engine::Ref<Tezra::Run::Shootable> Shootable;
    bool IsSelected = false;
    int32_t RenderQueue = 0;
    Engine::Ref<Tezra::Run::VisualTemplateLoader> VisualTemplateLoader;
    Engine::Ref<Engine::GameObject> aSprite;

    // Configuration (set by the card's template).
    CardVisualBackgroundController m_cardBackgroundController;
    Engine::Ref<Engine::Transform> m_spellPosition;
    Engine::Ref<Engine::Transform> m_emptyCardPosition;
    Engine::Vector3 m_birdOffset;
    Engine::Ref<UI::GUICardProgressBar> m_cardProgressBar;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    int32_t m_panelRenderQueueAdd = 4;
    Engine::Color m_emptyCardFrontLockedColor = Engine::Color::White();
    Engine::Ref<CardVisualInfoButton> m_infoButton;
    Engine::Ref<UI::GUI::AnimatedButton> m_unlockButton;
    Engine::Ref<Engine::GameObject> m_unlockGroup;
    Engine::Ref<Engine::PlayTween> m_unlockButtonTween;
    Engine::Ref<Engine::PlayTween> m_cardFocusTween;
    Engine::Ref<Engine::PlayTween> m_lockedCardBounceTween;
    Engine::Ref<Engine::PlayTween> m_unlockedCardBounceTween;
    Engine::Ref<Engine::GameObject> m_flockOfTheDayBanner;
    Engine::Ref<CardVisualCheckMark> m_checkmarkPanel;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;
    Engine::Ref<CardRuleBreakFX> m_ruleBreakFx;
    Engine::Ref<RuleBreakingCardVisualTimer> m_ruleBreakingTimer;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        auto& background = s.m_cardBackgroundController;
        v("m_cardBackgroundController.m_cardCustomRenderQueue", background.m_cardCustomRenderQueue);
        v("m_cardBackgroundController.m_panel", background.m_panel);
        v("m_cardBackgroundController.m_cardGlow", background.m_cardGlow);
        v("m_cardBackgroundController.m_ruleBreakingCardBackground.BackgroundName",
          background.m_ruleBreakingCardBackground.BackgroundName);
        v("m_cardBackgroundController.m_ruleBreakingCardBackground.BackgroundColor",
          background.m_ruleBreakingCardBackground.BackgroundColor);
        v("m_cardBackgroundController.m_ruleBreakingCardBackground.BackgroundSize",
          background.m_ruleBreakingCardBackground.BackgroundSize);
        // Atlases and font by resource path; the level looks, a record resource shared by every card
        // view naming it, and the locked and empty looks, in place or by resource path.
        v("m_cardBackgroundController.m_atlas", background.m_atlas);
        v("m_cardBackgroundController.m_atlas2", background.m_atlas2);
        v("m_cardBackgroundController.m_font", background.m_font);
        v("m_cardBackgroundController.m_cardVisualConfigurations", background.m_cardVisualConfigurations);
        v("m_cardBackgroundController.m_lockedCardVisualConfiguration", background.m_lockedCardVisualConfiguration);
        v("m_cardBackgroundController.m_emptyCardVisualConfiguration", background.m_emptyCardVisualConfiguration);
        v("m_spellPosition", s.m_spellPosition);
        v("m_emptyCardPosition", s.m_emptyCardPosition);
        v("m_birdOffset", s.m_birdOffset);
        v("m_cardProgressBar", s.m_cardProgressBar);
        v("m_panel", s.m_panel);
        v("m_panelRenderQueueAdd", s.m_panelRenderQueueAdd);
        v("m_emptyCardFrontLockedColor", s.m_emptyCardFrontLockedColor);
        v("m_infoButton", s.m_infoButton);
        v("m_unlockButton", s.m_unlockButton);
        v("m_unlockGroup", s.m_unlockGroup);
        v("m_unlockButtonTween", s.m_unlockButtonTween);
        v("m_cardFocusTween", s.m_cardFocusTween);
        v("m_lockedCardBounceTween", s.m_lockedCardBounceTween);
        v("m_unlockedCardBounceTween", s.m_unlockedCardBounceTween);
        v("m_flockOfTheDayBanner", s.m_flockOfTheDayBanner);
        v("m_checkmarkPanel", s.m_checkmarkPanel);
        v("m_notificationBadge", s.m_notificationBadge);
        v("m_ruleBreakFx", s.m_ruleBreakFx);
        v("m_ruleBreakingTimer", s.m_ruleBreakingTimer);
        v("aSprite", s.aSprite);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetShader(const std::vector<std::shared_ptr<Engine::Material>>& materials, const std::string& name);
    std::vector<std::shared_ptr<Engine::Material>> FrontMaterials(bool shared) const;
    void OnCostumeChanged(const Costumes::CostumeChangedEventArgs& args);
    bool IsSpellCard() const;

    Engine::Ref<Engine::Animator> m_cardFrontAnimator;
    bool m_cardIsDeactivated = false;
    Context m_context;
    std::string m_currentShaderName;
    Engine::Ref<Engine::GameObject> m_cardFront;
    bool m_isFlockOfTheDayBannerActive = false;
    std::shared_ptr<GameStates::IEventManager> m_events;
    Runtime::Event<CardVisual*> m_cardVisualDiscarded;
    Runtime::Event<CardVisual*> m_cardVisualDiscardedToDrawPile;
};

// Fills a new in-run card view for its card (costumes, bonus multiplier, flock-power icon) and calls
// Init; found through the service locator.
class IGameplayCardInitializer {
public:
    virtual ~IGameplayCardInitializer() = default;
    virtual void Initialize(CardVisual& cardVisual, const std::shared_ptr<Cards::Card>& card,
                            const std::string& overrideHatSet, bool locked, int32_t renderQueue) = 0;
};

// Prepares and instantiates card fronts: one off-screen copy per card template, kept under a holder
// that survives scene loads, for the life of the application.
class CardFrontFactory {
public:
    static constexpr const char* kHolderName = "Deck's cardfront blueprints (Don't touch)";

    CardFrontFactory();
    Engine::GameObject* InstantiateCardFront(const std::string& identifier, Engine::Vector3 position,
                                             Engine::Quaternion rotation);
    void InitCardFrontFromCard(const Cards::Card& card);
    void InitCardFrontsFromDeck(const std::vector<std::shared_ptr<Cards::Card>>& cards);
    Engine::GameObject* Blueprint(const std::string& identifier) const;
    Engine::GameObject* Holder() const { return m_cardFrontBluePrintCollection.Get(); }
    // Destroys the holder and forgets the blueprints (tests).
    void ResetForTests();

private:
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> m_initializedCardFrontTemplates;
    Engine::Ref<Engine::GameObject> m_cardFrontBluePrintCollection;
};

}  // namespace Brask::Tezra::Run
