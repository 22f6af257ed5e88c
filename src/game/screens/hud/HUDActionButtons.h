#pragma once
// The HUD's paid in-run actions besides the slingshot: reload the room and
// shuffle the deck (the action panel's two buttons) and swap the selected
// bird for a spell (its own button). Each controller decides whether its
// action is offered in the run at all (once, at Init) and when its button is
// enabled (refreshed every frame), opens its popup on a press and acts on the
// player's decision.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
struct GameRoomEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Run {
class IRun;
class IEndlessRunLastBirdReplayController;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Cardgame {
class ICardDealer;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class INotificationBadgePresenter;
class UIInteractionLayer;
class UIOperation;
class UICoordinator;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::StartScreen {
class INotificationBadgePresenterFactory;
}

namespace Brask::Tezra::RunScreens {

class HUDAnimator;
class ICardPanelHolder;

struct SpellSwapButtonPressedEventArgs {};
// From the spell-swap tutorial: the button may be used (true) or is held disabled.
struct SpellSwapEnabledEventArgs {
    bool Enabled = false;
};
struct SpellSwapTutorialEnteredEventArgs {};

class IGameHUDActionController {
public:
    virtual ~IGameHUDActionController() = default;
    virtual void UpdateInteractability() = 0;
    virtual void TearDown() = 0;
};

// The hand as the action buttons read it.
class IActionHand {
public:
    virtual ~IActionHand() = default;
    virtual int32_t NumberOfCardsInHand() const = 0;
    virtual bool SpecificCardActivatedForTutorial() const = 0;
    virtual std::shared_ptr<Cards::Card> GetSelectedCard() const = 0;
    virtual bool TryToReplaceCurrentCardWithRandomSpell() = 0;
};

// The reload popup as its button hears it.
class IReloadRoomDecisionSource {
public:
    virtual ~IReloadRoomDecisionSource() = default;
    virtual Runtime::EventSource<bool>& UserDecision() = 0;
    // Runs once the popup has closed.
    virtual void AddClosedHandler(std::function<void()> handler) = 0;
};

class IReloadRoomEffect {
public:
    virtual ~IReloadRoomEffect() = default;
    virtual void EndEffect() = 0;
};

// What the buttons open: the popups on the full-screen popup stack and the reload effect under the UI root.
class IActionPopups {
public:
    virtual ~IActionPopups() = default;
    // None when it cannot be shown (logged).
    virtual IReloadRoomDecisionSource* ShowReloadRoomPopup() = 0;
    virtual void ShowShuffleDeckPopup(ICardPanelHolder* holder, int32_t shuffleCount,
                                      std::function<void()> onClosed) = 0;
    virtual std::unique_ptr<IReloadRoomEffect> CreateReloadRoomEffect() = 0;
};

struct ActionButtonServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    Run::IRun* CurrentRun = nullptr;
    std::shared_ptr<IActionPopups> Popups;
    // The buttons' coordinator; none: the application's.
    std::shared_ptr<UI::UICoordinator> Coordinator;
    // How many core bird cards, and spell cards, the player owns.
    std::function<int32_t()> OwnedCoreBirdCards;
    std::function<int32_t()> OwnedSpellCards;
    // Whether the spells configuration marks the spell as branded (never swapped away).
    std::function<bool(const std::string&)> IsBrandedSpell;
    // Makes the buttons' free-use badges; none: the buttons have no badge.
    std::shared_ptr<StartScreen::INotificationBadgePresenterFactory> Badges;

    static ActionButtonServices FromServiceLocator();
};

// Offered at all: for an event run, the run-type list holds Event and the
// event list the run's event type; for any other run, the run-type list holds
// the run type. Shuffling also needs the owned core birds and no single-bird
// gameplay event.
bool ShouldOfferReload(const Configuration::TweakDataConfiguration& tuning, const Run::IRun& run);
bool ShouldOfferShuffle(const Configuration::TweakDataConfiguration& tuning, const Run::IRun& run,
                        int32_t ownedCoreBirdCards);
// Whether the spell-swap button may be used for the selected card and the dealer's discard pile;
// `isBrandedSpell` answers from the spells configuration.
bool CanBeShown(const std::shared_ptr<Cards::Card>& selectedCard, const Cardgame::ICardDealer* dealer,
                const std::function<bool(const std::string&)>& isBrandedSpell);

class ReloadRoomHUDActionController final : public IGameHUDActionController {
public:
    explicit ReloadRoomHUDActionController(ActionButtonServices services);
    ~ReloadRoomHUDActionController() override;

    bool ShouldBeVisible() const;
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, IActionHand* hand, HUDAnimator* animator,
              UI::GUI::Button* button, std::shared_ptr<UI::INotificationBadgePresenter> badge);
    // Raises "Initialize this class before calling this function!" before Init.
    void UpdateInteractability() override;
    void TearDown() override;
    std::shared_ptr<UI::UIOperation> OnPressed();
    bool IsReloadInProgress() const noexcept { return m_effect1 != nullptr; }

private:
    bool ShouldBeEnabled() const;
    void OnDecision(bool reloadTriggered);
    void OnGameRoom(const GameStates::GameRoomEventArgs& args);

    ActionButtonServices m_services;
    Engine::Ref<UI::GUI::Button> m_button;
    IActionHand* m_hand = nullptr;
    HUDAnimator* m_hudAnimator = nullptr;
    std::shared_ptr<UI::INotificationBadgePresenter> m_badge;
    std::unique_ptr<Run::IEndlessRunLastBirdReplayController> m_lastBirdReplayController;
    std::shared_ptr<UI::AsyncOperation> m_operation;
    std::unique_ptr<IReloadRoomEffect> m_effect1;
    Runtime::Connection m_decision;
    uint64_t m_roomHandler = 0;
    uint64_t m_fastForwardHandler = 0;
    bool m_hasRoomHandler = false;
    bool m_hasFastForwardHandler = false;
    std::shared_ptr<ReloadRoomHUDActionController*> m_self;
};

class ShuffleDeckHUDActionController final : public IGameHUDActionController {
public:
    explicit ShuffleDeckHUDActionController(ActionButtonServices services);
    ~ShuffleDeckHUDActionController() override;

    bool ShouldBeVisible() const;
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, IActionHand* hand, HUDAnimator* animator,
              UI::GUI::Button* button, ICardPanelHolder* holder,
              std::shared_ptr<UI::INotificationBadgePresenter> badge);
    void SetPanelCardHolder(ICardPanelHolder* holder) { m_cardPanelHolder = holder; }
    void UpdateInteractability() override;
    void TearDown() override {}
    std::shared_ptr<UI::UIOperation> OnPressed();

private:
    bool ShouldBeEnabled() const;
    void UpdateBadge(bool enabled);

    ActionButtonServices m_services;
    Engine::Ref<UI::GUI::Button> m_button;
    IActionHand* m_hand = nullptr;
    HUDAnimator* m_hudAnimator = nullptr;
    ICardPanelHolder* m_cardPanelHolder = nullptr;
    std::shared_ptr<UI::INotificationBadgePresenter> m_badge;
    std::shared_ptr<ShuffleDeckHUDActionController*> m_self;
};

}  // namespace Brask::Tezra::RunScreens
