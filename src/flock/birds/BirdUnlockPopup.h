#pragma once
// The full-screen popup in which the player frees a caged bird with a bird key: the birds of one
// kind (core, guest or both) as cards in the configured unlock order, owned birds free, the others
// caged. Choosing a caged bird plays the unlock sequence (BirdUnlockSequence); the popup then
// slides away and the bird's tutorial run starts. Beside it: GUIBirdSelectLayout, which makes the
// card buttons of such a screen and places them in one or two centred rows, and the shower that
// the run deck's BirdUnlockPopupLauncher finds in the service locator.
//
// Render queues: card i of a running queue that starts at the card render queue and falls by one
// per card; an owned card is drawn 10 below its slot's queue, a cage 3 above.
//
// Clicks count only once the intro has shown the flock (0.1 s of real time after opening);
// gamepad input only once the intro tween has finished. Every click's operation is finished on
// every path, so the popup's layer is never left busy.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "flock/birds/BirdUnlockSequence.h"
#include "flock/cards/CardButton.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/tasks/Task.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Flock {
class IBirdLocalization;
struct BirdUnlockConfiguration;
struct GuestBirdConfiguration;
}  // namespace Brask::Tezra::Flock

namespace Brask::Tezra::Flock {

// The bird unlock popup's start: which kinds it lists, whether for the prioritized guest birds,
// the source recorded with the unlock and the bird to unlock at once (empty: the player chooses).
struct BirdUnlockPopupInitContext {
    Cards::CardTypes CardType = Cards::CardTypes::CoreBirds;
    bool IsPrioritized = false;
    Player::Ports::Game::BirdUnlockSource Source = Player::Ports::Game::BirdUnlockSource::SagaMap;
    std::string AutoUnlockBirdId;
};

// Shows the bird unlock popup on the full-screen popup stack; the task ends when it has closed.
class IBirdUnlockPopupShower {
public:
    virtual ~IBirdUnlockPopupShower() = default;
    virtual Runtime::Task<void> ShowAndWaitUntilClosed(BirdUnlockPopupInitContext context) = 0;
};

class GUIBirdSelectLayout : public KXBehaviour {
public:
    // (showInForeground, shouldBeCaged) of a card.
    using BirdFilterFunction = std::function<std::pair<bool, bool>(const std::shared_ptr<Cards::Card>&)>;
    // Makes a card button under a parent; the default builds its UI template.
    using ButtonCreator = std::function<CardButton*(Engine::Transform* parent)>;

    static constexpr int32_t kOwnedRenderQueueOffset = -10;
    static constexpr int32_t kCageRenderQueueOffset = 3;
    static constexpr int32_t kMaxCardsInOneRow = 8;
    static constexpr int32_t kCardsInUpperRow = 7;

    struct CardContext {
        std::shared_ptr<IBirdUnlockGame> Game;
        std::function<int32_t(const std::shared_ptr<Cards::Card>&)> BonusScoreMultiplier;
        ButtonCreator CreateButton;
    };

    // The buttons in card order; the slots beyond the cards are switched off.
    std::vector<CardButton*> CreateAndLayoutCards(const std::vector<std::shared_ptr<Cards::Card>>& cards,
                                                  const std::vector<Engine::Transform*>& cardsLayout,
                                                  const std::vector<Engine::Transform*>& cardParents,
                                                  std::shared_ptr<UI::UIInteractionLayer> layer, int32_t renderQueue,
                                                  const BirdFilterFunction& displayFilter,
                                                  const std::vector<std::string>& flockOfTheDayIds,
                                                  bool shouldShowInfoButtonOnLockedCards, const CardContext& context);
    void ReorderCards(const std::vector<Engine::Transform*>& cardsLayout, int32_t totalCards) const;
    // (column, row, cardsInRow).
    static std::tuple<int32_t, int32_t, int32_t> GetCardPositioningData(int32_t index, int32_t totalCards);

    // Set in the editor.
    float m_horizontalGap = 130.0f;
    float m_verticalGap = 100.0f;
    float m_startY = -20.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_horizontalGap", s.m_horizontalGap);
        v("m_verticalGap", s.m_verticalGap);
        v("m_startY", s.m_startY);
    }
};

// What the popup reads besides the sequence's services; each left empty is the service locator's
// at Init.
struct BirdUnlockPopupServices {
    BirdUnlockSequenceServices Sequence;
    std::function<BirdUnlockConfiguration()> UnlockConfiguration;
    std::function<GuestBirdConfiguration()> GuestBirds;
    std::shared_ptr<const Configuration::TweakDataConfiguration> Tweaks;
    // The director's flags.
    std::shared_ptr<Commons::Repositories::IRepository<bool>> Flags;
    std::shared_ptr<IBirdLocalization> BirdNames;
    std::shared_ptr<GameStates::IEventManager> Events;
    GUIBirdSelectLayout::ButtonCreator CreateButton;
};

class GUIBirdUnlockPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr float kIntroRealSeconds = 0.1f;
    static constexpr float kExitSlideRealSeconds = 0.2f;
    static constexpr float kAutoUnlockDelaySeconds = 0.5f;
    static constexpr float kOffscreenDrop = 1000.0f;
    static constexpr float kSelectedScale = 1.4f;
    static constexpr const char* kInvalidCardTypes = "Trying to unlock a bird with a invalid CardTypes";
    static constexpr const char* kLyssaAdvisorFlag = "hasSeenLyssaAdvisor";

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext(Cards::CardTypes cardType, bool isPrioritized, Player::Ports::Game::BirdUnlockSource source,
                    std::string autoUnlockBirdId)
            : InitContextBase(nullptr, false, true),
              Values{cardType, isPrioritized, source, std::move(autoUnlockBirdId)} {}
        explicit InitContext(BirdUnlockPopupInitContext values)
            : InitContextBase(nullptr, false, true), Values(std::move(values)) {}
        BirdUnlockPopupInitContext Values;
    };

    ~GUIBirdUnlockPopup() override;

    void SetServices(BirdUnlockPopupServices services) { m_services = std::move(services); }
    // InvalidOperationException kInvalidCardTypes when the card types name neither kind.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void OnInputEvent(const StartScreen::OnOutInputEvent& input);
    void ShowInfoButtons();

    const std::vector<Engine::Ref<CardButton>>& CardButtons() const noexcept { return m_cardButtons; }
    bool IsInitialized() const noexcept { return m_isInitialized; }
    int32_t SelectionIndex() const noexcept { return m_selectionIndex; }
    bool IntroFinished() const noexcept { return m_introFinished; }
    const BirdUnlockPopupInitContext& Context() const noexcept { return m_context; }
    // Whether the player should stay on the saga map after the bird's tutorial.
    bool ShouldBackToSagaAfterTutorial(const std::string& birdId);

    // Set in the editor.
    std::vector<Engine::Ref<Engine::Transform>> m_cardParents;
    std::vector<Engine::Ref<Engine::ScaleTween>> m_cardSlots;
    Engine::Ref<Engine::GameObject> m_cageParent;
    Engine::Ref<Engine::PositionTween> m_introPositionTween;
    Engine::Ref<Engine::GameObject> m_flock;
    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;
    Engine::Ref<Engine::Widgets::Label> m_prioritizedHeader;
    Engine::Ref<Engine::Widgets::Label> m_autoUnlockHeader;
    Engine::Ref<Engine::GameObject> m_coreBirdKeyIcon;
    Engine::Ref<Engine::GameObject> m_guestBirdKeyIcon;
    Engine::Ref<Engine::GameObject> m_prioritizedGuestBirdKeyIcon;
    int32_t m_cardRenderQueue = 4760;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_cardParents", s.m_cardParents);
        v("m_cardSlots", s.m_cardSlots);
        v("m_cageParent", s.m_cageParent);
        v("m_introPositionTween", s.m_introPositionTween);
        v("m_flock", s.m_flock);
        v("m_layoutSwitcher", s.m_layoutSwitcher);
        v("m_prioritizedHeader", s.m_prioritizedHeader);
        v("m_autoUnlockHeader", s.m_autoUnlockHeader);
        v("m_coreBirdKeyIcon", s.m_coreBirdKeyIcon);
        v("m_guestBirdKeyIcon", s.m_guestBirdKeyIcon);
        v("m_prioritizedGuestBirdKeyIcon", s.m_prioritizedGuestBirdKeyIcon);
        v("m_cardRenderQueue", s.m_cardRenderQueue);
    }

protected:
    void OnDestroy() override;

private:
    void Resolve();
    BirdUnlockConfiguration UnlockConfiguration();
    void SetLayout();
    void SetKeyIcon();
    void ShowCardSequence();
    Engine::Routine Intro();
    Engine::Routine AutoUnlock(std::string birdId);
    Engine::Routine UnlockBird(Engine::Ref<CardButton> cardButton);
    Engine::Routine HandleCardClicked(Engine::Ref<CardButton> cardButton,
                                      std::shared_ptr<UI::AsyncOperation> operation);
    Engine::Routine UnlockFocusedBird(Engine::Ref<CardButton> cardButton,
                                      std::shared_ptr<UI::AsyncOperation> operation);
    void BindClickHandlers();
    void OnOwnedCardClick(CardButton* button);
    void OnLockedCardClick(CardButton* button, CardButton::ButtonPressedEventArgs& args);
    void OnUnlockClick(CardButton* button, CardButton::ButtonPressedEventArgs& args);
    void RefreshSelection();
    void Select(CardButton* button, bool selected);
    std::string Localized(const std::string& key) const;
    std::string BirdName(const std::string& birdId) const;

    BirdUnlockPopupServices m_services;
    BirdUnlockPopupInitContext m_context;
    Engine::Ref<GUIBirdSelectLayout> m_layout;
    Engine::Ref<BirdUnlockSequence> m_sequence;
    std::vector<Engine::Ref<CardButton>> m_cardButtons;
    RenderQueuesByBird m_renderQueues;
    std::vector<std::shared_ptr<Cards::Card>> m_orderedCards;
    std::vector<Runtime::Connection> m_clickConnections;
    std::optional<GameStates::EventHandlerKey> m_inputHandler;
    Engine::Ref<CardButton> m_focused;
    Engine::Ref<Engine::GameObject> m_inputObject;
    bool m_isInitialized = false;
    bool m_introFinished = false;
    bool m_isGamepadSelecting = false;
    bool m_unlocking = false;
    int32_t m_selectionIndex = -1;
    Engine::Vector3 m_introStartPosition;
    Engine::Vector3 m_offscreenPosition;
};

// Shows the popup on the UI core's full-screen popup stack and waits until it has closed; a popup
// that cannot be made is logged and the wait ends at once.
class BirdUnlockPopupShower final : public IBirdUnlockPopupShower {
public:
    Runtime::Task<void> ShowAndWaitUntilClosed(BirdUnlockPopupInitContext context) override;
};

// Registers the popup's components with the engine's component registry.
void RegisterBirdUnlockSceneComponents();

}  // namespace Brask::Tezra::Flock
