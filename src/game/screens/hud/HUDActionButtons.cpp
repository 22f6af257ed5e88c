/*
 * Decides when the HUD's reload-room and shuffle-deck buttons are offered and enabled, and carries
 * out a press. The run's type and the tuning settle the offer; Init then binds and shows the
 * button, and UpdateInteractability must be called after that to match its state and badge to the
 * run. A reload press stays pending until the player decides, and an accepted reload lasts until a
 * room is activated. A shuffle press opens its popup and finishes at once. Callbacks reach a
 * controller through a shared cell that its destructor sets to null.
 */
#include "game/screens/hud/HUDActionButtons.h"

#include "game/deck/ports/shell/BadgePresenters.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/hud/OutOfBirdsHelpers.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/ReloadRoomEvents.h"
#include "game/screens/hud/HUDAnimator.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/rewards/config/SpellsConfiguration.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/game/FastForwardEvent.h"

namespace Brask::Tezra::RunScreens {

namespace {

constexpr const char* kNotInitialised = "Initialize this class before calling this function!";

// Null unless the run is an event run whose start info has the event type. The result is borrowed
// from the run's start info and is not owned by the caller.
const GameStates::StartEventRunInfo* EventInfo(const Run::IRun& run) {
    if (run.RunType() != Run::RunType::Event) return nullptr;
    return dynamic_cast<const GameStates::StartEventRunInfo*>(run.StartRunInfo().get());
}

template <class T>
bool HUDActionButtonsContains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// An event run needs both lists: the run types must contain Event and the event types its own
// type. With Event listed but Gameplay not, a Gameplay event is refused. An event run without
// event start info falls through and is judged by its run type alone.
bool OfferedFor(const std::vector<Run::RunType>& runTypes, const std::vector<Run::EventRunType>& eventTypes,
                const Run::IRun& run) {
    if (const auto* info = EventInfo(run)) {
        return HUDActionButtonsContains(runTypes, Run::RunType::Event) &&
               HUDActionButtonsContains(eventTypes, info->EventType);
    }
    return HUDActionButtonsContains(runTypes, run.RunType());
}

// The answer is in the type of the event's configuration, reached through the run logic. A missing
// or different link on the way gives false, which leaves the shuffle button allowed.
bool IsSingleBirdGameplayEvent(const Run::IRun& run) {
    const auto* info = EventInfo(run);
    if (info == nullptr || info->EventType != Run::EventRunType::Gameplay) return false;
    const auto* logic = dynamic_cast<const GameStates::GameplayEventRunLogic*>(info->RunLogic.get());
    return logic != nullptr &&
           dynamic_cast<const GameServer::Common::Models::Events::GameplaySingleBirdEventConfiguration*>(
               logic->GameplayEvent.get()) != nullptr;
}

bool IsFastForwardActive(const Run::IRun* run) { return run != nullptr && run->IsFastForwardActive(); }

}  // namespace

// Services that are not registered leave their members empty, and the code that uses them checks
// for that. The run is taken once, at this call, while the card counts are functions that ask the
// repository anew each time.
ActionButtonServices ActionButtonServices::FromServiceLocator() {
    ActionButtonServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.Badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (gameData) services.TweakData = gameData->TweakData();
    auto master = gameData ? gameData->GameMasterData() : nullptr;
    std::shared_ptr<const Rewards::SpellsConfiguration> spells = master ? master->SpellsConfiguration : nullptr;
    // The lambda holds its own reference to the spell configuration, so it stays usable after this
    // function returns. An unknown spell, or no configuration, counts as not branded.
    services.IsBrandedSpell = [spells](const std::string& spell) {
        if (!spells) return false;
        for (const auto& configuration : spells->Spells) {
            if (configuration.Identifier == spell) return configuration.IsBranded;
        }
        return false;
    };
    if (auto current = ::ServiceLocator<Run::ICurrentRunProvider>::Service()) {
        services.CurrentRun = current->GetCurrentRun();
    }
    services.Popups = ::ServiceLocator<IActionPopups>::Service();
    auto cards = ::ServiceLocator<Cards::IGameCardRepository>::Service();
    services.OwnedCoreBirdCards = [cards] {
        return cards ? static_cast<int32_t>(cards->GetCards(Cards::CardTypes::CoreBirds).size()) : 0;
    };
    services.OwnedSpellCards = [cards] {
        return cards ? static_cast<int32_t>(cards->GetCards(Cards::CardTypes::Spells).size()) : 0;
    };
    return services;
}

bool ShouldOfferReload(const Configuration::TweakDataConfiguration& tuning, const Run::IRun& run) {
    return OfferedFor(tuning.ReloadRoomRunTypeEnabled, tuning.ReloadRoomEventsEnabled, run);
}

// Being offered takes three things: a listed run type, enough owned core birds and no single-bird
// event. If 5 birds are required, 4 owned refuse the button and 5 allow it.
bool ShouldOfferShuffle(const Configuration::TweakDataConfiguration& tuning, const Run::IRun& run,
                        int32_t ownedCoreBirdCards) {
    return OfferedFor(tuning.ShuffleDeckRunTypeEnabled, tuning.ShuffleDeckEventsTypeEnabled, run) &&
           ownedCoreBirdCards >= tuning.BirdsRequiredForShuffle && !IsSingleBirdGameplayEvent(run);
}

// True when the discard pile holds a spell and the selected card is not a branded spell. An empty
// pile, or one with only birds, gives false.
bool CanBeShown(const std::shared_ptr<Cards::Card>& selectedCard, const Cardgame::ICardDealer* dealer,
                const std::function<bool(const std::string&)>& isBrandedSpell) {
    if (!selectedCard || dealer == nullptr) return false;
    if (selectedCard->IsSpell() && isBrandedSpell && isBrandedSpell(selectedCard->CardTemplateIdentifier()))
        return false;
    int32_t spells = 0;
    bool blizzard = false;
    for (const auto& card : dealer->GetCardsInDiscardPile()) {
        if (!card || !card->IsSpell()) continue;
        ++spells;
        if (card->CardTemplateIdentifier() == "Blizzard") blizzard = true;
    }
    // The refusal needs Blizzard to be the only spell in the pile. With Blizzard and one other
    // spell the count is 2 and ZoruDevu is allowed; two copies of Blizzard also count as 2.
    if (spells == 1 && selectedCard->CardTemplateIdentifier() == "ZoruDevu" && blizzard) return false;
    return spells > 0;
}

// m_self is a small shared cell that points back to this controller. Callbacks copy the cell and
// not the controller's address, so they can outlive it and must test the cell before use.
ReloadRoomHUDActionController::ReloadRoomHUDActionController(ActionButtonServices services)
    : m_services(std::move(services)), m_self(std::make_shared<ReloadRoomHUDActionController*>(this)) {}

ReloadRoomHUDActionController::~ReloadRoomHUDActionController() {
    *m_self = nullptr;
    // The cell is already null here, so a callback set off by finishing the operation finds no
    // controller.
    TearDown();
    // TearDown leaves this handler in place, so a reload under way can still end its effect when
    // the room is activated. It goes here if that has not happened by now.
    if (m_hasRoomHandler && m_services.Events) {
        m_services.Events->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomHandler);
    }
}

bool ReloadRoomHUDActionController::ShouldBeVisible() const {
    return m_services.TweakData && m_services.CurrentRun &&
           ShouldOfferReload(*m_services.TweakData, *m_services.CurrentRun);
}

void ReloadRoomHUDActionController::Init(std::shared_ptr<UI::UIInteractionLayer> layer, IActionHand* hand,
                                         HUDAnimator* animator, UI::GUI::Button* button,
                                         std::shared_ptr<UI::INotificationBadgePresenter> badge) {
    m_hand = hand;
    m_hudAnimator = animator;
    m_button = button;
    m_badge = std::move(badge);
    auto tweak = m_services.TweakData;
    // Made before the check for a null button, so it exists after every Init; ShouldBeEnabled uses
    // it without a check. The tweak flag is read each time it is asked for, not once here.
    m_lastBirdReplayController = std::make_unique<Run::EndlessRunLastBirdReplayController>(
        [tweak] { return tweak && tweak->AllowEndlessRunLastBirdReplay; }, m_services.CurrentRun);
    if (button == nullptr) return;
    button->SetClickDelegate(
        std::move(layer),
        [self = m_self]() -> std::shared_ptr<UI::UIOperation> {
            if (*self == nullptr) return std::make_shared<UI::FinishedOperation>();
            return (*self)->OnPressed();
        },
        m_services.Coordinator);
    // The flag keeps a second Init from registering twice and losing the first handler's token,
    // which TearDown needs to remove it.
    if (m_services.Events && !m_hasFastForwardHandler) {
        m_fastForwardHandler = m_services.Events->RegisterHandler<GameStates::FastForwardEventArgs>(
            std::function<void(const GameStates::FastForwardEventArgs&)>([self = m_self](const auto&) {
                if (*self != nullptr && (*self)->m_button.Get() != nullptr) (*self)->UpdateInteractability();
            }));
        m_hasFastForwardHandler = true;
    }
    // UpdateInteractability throws while the button's object is inactive, so it may be called only
    // from here on.
    button->GameObject()->SetActive(true);
}

// Each condition can only refuse, and the button is enabled when none does. Init must have run
// first.
bool ReloadRoomHUDActionController::ShouldBeEnabled() const {
    Run::IRun* run = m_services.CurrentRun;
    if (run == nullptr || IsFastForwardActive(run)) return false;
    const bool fastForwardShown = m_hudAnimator != nullptr && !m_hudAnimator->IsFastForwardButtonHidden();
    // A visible fast-forward button normally rules out a reload; the last-bird replay controller
    // decides whether this run is an exception.
    if (fastForwardShown && !m_lastBirdReplayController->IsReloadAllowedWhileFastForwardVisible(true)) return false;
    Run::RunProgress* progress = run->RunProgress();
    if (progress == nullptr || progress->HasBoughtMoreBirds) return false;
    // There must be something to undo in the room: no birds and 0 spells refuse, while no birds
    // and 1 spell pass.
    if (progress->BirdsUsedInRoom.empty() && progress->NumberOfSpellsUsedInRoom <= 0) return false;
    if (!m_lastBirdReplayController->IsCardCountAllowed(m_hand ? m_hand->NumberOfCardsInHand() : 0)) return false;
    // m_effect1 lives from the accepted decision to the room's activation, so it also blocks a
    // second reload in that time.
    return !run->ReloadingRoomInProgress() && !run->AquilorInProgress() && m_effect1 == nullptr;
}

// Throws without a button or with an inactive one. The badge is touched only when the enabled
// state changes, so repeated calls cost little and do not bring back a badge.
void ReloadRoomHUDActionController::UpdateInteractability() {
    UI::GUI::Button* button = m_button.Get();
    if (button == nullptr || !button->GameObject()->ActiveSelf())
        throw Runtime::InvalidOperationException(kNotInitialised);
    const bool enabled = ShouldBeEnabled();
    if (enabled == button->IsEnabled()) return;
    button->SetEnabled(enabled);
    if (!m_badge) return;
    if (enabled) {
        m_badge->UpdateVisibility();
    } else {
        m_badge->HideNotification();
    }
}

std::shared_ptr<UI::UIOperation> ReloadRoomHUDActionController::OnPressed() {
    IReloadRoomDecisionSource* popup = m_services.Popups ? m_services.Popups->ShowReloadRoomPopup() : nullptr;
    if (popup == nullptr) {
        Engine::Debug::LogError("[ReloadRoomHUDActionController] The reload room popup could not be shown.");
        return std::make_shared<UI::FinishedOperation>();
    }
    // The operation must exist before the subscription, because OnDecision finishes it.
    m_operation = std::make_shared<UI::AsyncOperation>();
    m_decision = popup->UserDecision().Subscribe([self = m_self](bool reload) {
        if (*self != nullptr) (*self)->OnDecision(reload);
    });
    // Closing the popup ends the subscription, so a later decision is not heard, and checks the
    // button again because the run may have changed while the popup was open.
    popup->AddClosedHandler([self = m_self] {
        if (*self == nullptr) return;
        (*self)->m_decision.Disconnect();
        if ((*self)->m_button.Get() != nullptr) (*self)->UpdateInteractability();
    });
    return m_operation;
}

void ReloadRoomHUDActionController::OnDecision(bool reloadTriggered) {
    if (reloadTriggered) {
        // The room handler is registered before the request is sent, so an activation during the
        // send is not missed. The flag prevents a second registration.
        if (m_services.Events && !m_hasRoomHandler) {
            m_roomHandler = m_services.Events->RegisterHandler<GameStates::GameRoomEventArgs>(
                std::function<void(const GameStates::GameRoomEventArgs&)>([self = m_self](const auto& args) {
                    if (*self != nullptr) (*self)->OnGameRoom(args);
                }));
            m_hasRoomHandler = true;
        }
        if (m_services.Popups) m_effect1 = m_services.Popups->CreateReloadRoomEffect();
        if (m_services.Events) m_services.Events->Send(GameStates::ReloadRoomRequestedEventArgs{});
    }
    // Either answer finishes the press. Accepting does not keep it pending until the room has been
    // reloaded.
    if (m_operation) m_operation->MarkAsFinished();
}

void ReloadRoomHUDActionController::OnGameRoom(const GameStates::GameRoomEventArgs& args) {
    // Other room events pass by and leave the handler waiting.
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated) return;
    // Removed at the first activation, so later rooms do not end a reload that was never
    // requested.
    if (m_hasRoomHandler && m_services.Events) {
        m_services.Events->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomHandler);
        m_hasRoomHandler = false;
    }
    if (m_effect1) m_effect1->EndEffect();
    // Cleared before the finished event goes out, so a listener that updates the button no longer
    // finds a reload effect in the way.
    m_effect1.reset();
    if (m_services.Events) m_services.Events->Send(GameStates::ReloadRoomFinishedEventArgs{});
}

// Can run more than once, as the destructor calls it too: the flag guards the handler's removal.
void ReloadRoomHUDActionController::TearDown() {
    m_decision.Disconnect();
    if (m_hasFastForwardHandler && m_services.Events) {
        m_services.Events->RemoveHandler<GameStates::FastForwardEventArgs>(m_fastForwardHandler);
        m_hasFastForwardHandler = false;
    }
    // A popup torn down without a decision must not leave the HUD's layer blocked.
    if (m_operation) m_operation->MarkAsFinished();
}

ShuffleDeckHUDActionController::ShuffleDeckHUDActionController(ActionButtonServices services)
    : m_services(std::move(services)), m_self(std::make_shared<ShuffleDeckHUDActionController*>(this)) {}

// The popup's closed callback may come after this, and the null cell turns it into a no-op.
ShuffleDeckHUDActionController::~ShuffleDeckHUDActionController() { *m_self = nullptr; }

bool ShuffleDeckHUDActionController::ShouldBeVisible() const {
    return m_services.TweakData && m_services.CurrentRun &&
           ShouldOfferShuffle(*m_services.TweakData, *m_services.CurrentRun,
                              m_services.OwnedCoreBirdCards ? m_services.OwnedCoreBirdCards() : 0);
}

// Unlike the reload controller, this one registers no bus handler, so a change in fast-forward
// reaches the button only when UpdateInteractability is called.
void ShuffleDeckHUDActionController::Init(std::shared_ptr<UI::UIInteractionLayer> layer, IActionHand* hand,
                                          HUDAnimator* animator, UI::GUI::Button* button, ICardPanelHolder* holder,
                                          std::shared_ptr<UI::INotificationBadgePresenter> badge) {
    m_hand = hand;
    m_hudAnimator = animator;
    m_button = button;
    m_badge = std::move(badge);
    m_cardPanelHolder = holder;
    if (button == nullptr) return;
    button->SetClickDelegate(
        std::move(layer),
        [self = m_self]() -> std::shared_ptr<UI::UIOperation> {
            if (*self == nullptr) return std::make_shared<UI::FinishedOperation>();
            return (*self)->OnPressed();
        },
        m_services.Coordinator);
    button->GameObject()->SetActive(true);
}

bool ShuffleDeckHUDActionController::ShouldBeEnabled() const {
    Run::IRun* run = m_services.CurrentRun;
    if (run == nullptr || m_hand == nullptr) return false;
    // The hand must hold exactly 3 cards: 2 or 4 refuse, as does a card activated for the
    // tutorial.
    if (m_hand->NumberOfCardsInHand() != 3 || m_hand->SpecificCardActivatedForTutorial()) return false;
    Cardgame::ICardDealer* dealer = run->CardDealer();
    // A shuffle also needs cards left to draw.
    if (dealer == nullptr || !dealer->HasCardsToDraw() || IsFastForwardActive(run)) return false;
    if (m_hudAnimator != nullptr && !m_hudAnimator->IsFastForwardButtonHidden()) return false;
    Run::IRoom* room = run->CurrentRoom();
    // A missing room does not refuse; only a room whose primary objective is complete does.
    if (room != nullptr && room->IsPrimaryObjectiveComplete()) return false;
    return !run->ReloadingRoomInProgress() && !run->AquilorInProgress();
}

void ShuffleDeckHUDActionController::UpdateBadge(bool enabled) {
    if (!m_badge) return;
    if (enabled) {
        m_badge->UpdateVisibility();
    } else {
        m_badge->HideNotification();
    }
}

// Has the same precondition as the reload controller's method: a button from Init with an active
// object, or it throws.
void ShuffleDeckHUDActionController::UpdateInteractability() {
    UI::GUI::Button* button = m_button.Get();
    if (button == nullptr || !button->GameObject()->ActiveSelf())
        throw Runtime::InvalidOperationException(kNotInitialised);
    const bool enabled = ShouldBeEnabled();
    if (enabled == button->IsEnabled()) return;
    button->SetEnabled(enabled);
    UpdateBadge(enabled);
}

std::shared_ptr<UI::UIOperation> ShuffleDeckHUDActionController::OnPressed() {
    Run::RunProgress* progress = m_services.CurrentRun ? m_services.CurrentRun->RunProgress() : nullptr;
    if (m_services.Popups) {
        // Without a run or its progress, the popup is told that the deck has been shuffled 0
        // times.
        m_services.Popups->ShowShuffleDeckPopup(m_cardPanelHolder, progress ? progress->TimesShuffledDeck : 0,
                                                [self = m_self] {
                                                    if (*self == nullptr) return;
                                                    // The badge is refreshed directly from the button's
                                                    // present state, since UpdateInteractability would
                                                    // return early if that state had not changed.
                                                    UI::GUI::Button* button = (*self)->m_button.Get();
                                                    (*self)->UpdateBadge(button != nullptr && button->IsEnabled());
                                                });
    } else {
        Engine::Debug::LogError("[ShuffleDeckHUDActionController] The shuffle deck popup could not be shown.");
    }
    // Returned already finished whether or not the popup was shown, so the press does not wait for
    // it to close.
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::RunScreens
