/*
 * Runs the pet popup: it picks a state object for the pet's state, swaps it for the previous one
 * and passes the widgets' actions on to the feeding, naming, hatching and level-up flows. Init
 * wires the services and starts the first state; after that SetState is the one place that
 * replaces m_guiState, and m_changingState keeps its runs apart. Flows and states reach back
 * through callbacks holding an Engine::Ref, which they check on use because the popup may be gone.
 * Closing passes through BackAfterTween, where m_closing makes it happen once.
 */
#include "pet/hatchling/ui/GUIHatchlingSlingshotPopup.h"

#include <utility>

#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/ui/GUIHatchlingPopupAnimator.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling {

namespace {

// Ends at once. Callbacks return it when the popup or its animator is gone, so a flow can yield
// the result without checking it.
Engine::Routine Nothing() { co_return; }

}  // namespace

GUIHatchlingSlingshotPopup::~GUIHatchlingSlingshotPopup() {
    // Empty if the popup closed through BackAfterTween, which has already removed the handler.
    // This covers a popup destroyed without closing.
    if (m_closedHandlerOn) m_closedHandlerOn->RemoveHandler<UI::PopupClosedEvent>(m_closedHandler);
    // The block held while the popup closed goes with it.
    if (m_closingBlock) m_closingBlock->MarkAsFinished();
}

void GUIHatchlingSlingshotPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                      std::shared_ptr<UI::UICoordinator> coordinator) {
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    // Checked before the base Init, so a context of the wrong type, or one without services,
    // throws before anything is set up.
    if (!own || !own->Services) throw Runtime::ArgumentException();
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator));
    m_services = own->Services;
    m_response = own->Response;
    // A copy, so this popup's coordinator can be filled in without changing the services it was
    // given. The coordinator is read after the base Init, which receives it.
    auto stateServices = std::make_shared<HatchlingStateServices>(m_services->States);
    stateServices->Coordinator = GetUICoordinator();
    m_stateServices = std::move(stateServices);
    RefreshBoostPanel();

    m_popupAnimator = GetComponent<GUIHatchlingPopupAnimator>();
    if (auto* animator = m_popupAnimator.Get()) animator->Init(GetInteractionLayer(), GetUICoordinator());
    BindFlowServices();
    Run(SetInitialState());

    if (auto* info = m_infoButton.Get())
        info->SetClickDelegate(
            GetInteractionLayer(), [this] { return OpenInfoPopup(); }, GetUICoordinator());
    if (auto bus = m_services->Flows.EventManager) {
        Engine::Ref<GUIHatchlingSlingshotPopup> self(this);
        m_closedHandler = bus->RegisterHandler<UI::PopupClosedEvent>([self](const UI::PopupClosedEvent&) {
            if (auto* popup = self.Get()) popup->OnPopupClosed();
        });
        m_closedHandlerOn = bus;
    }
    SendAnalytics(true);
}

void GUIHatchlingSlingshotPopup::Run(Engine::Routine routine) { StartCoroutine(std::move(routine)); }

// Copies the given flow services and fills in the callbacks that act on this popup. The copy is
// kept in m_flowServices and handed to each flow started later.
void GUIHatchlingSlingshotPopup::BindFlowServices() {
    auto flows = std::make_shared<HatchlingPopupFlowServices>(m_services->Flows);
    Engine::Ref<GUIHatchlingSlingshotPopup> self(this);
    flows->CurrentRecord = [self]() -> std::optional<PetRecord> {
        auto* popup = self.Get();
        return popup ? popup->m_response : std::nullopt;
    };
    flows->SetState = [self](PopupState state, PetState petState, std::optional<PetRecord> record) {
        auto* popup = self.Get();
        // The 1 is a fallback level for a missing record: a record at level 4 shows level 4, no
        // record shows level 1. Changes asked for by flows are animated and leave taps on.
        return popup ? popup->SetState(state, petState, std::move(record), true, 1, true) : Nothing();
    };
    flows->ClosePopup = [self] {
        auto* popup = self.Get();
        return popup ? popup->ClosePopup() : Nothing();
    };
    flows->HideCurrentState = [self] {
        auto* popup = self.Get();
        // Hide is told that Hatching comes next, but the state object stays in m_guiState;
        // SetState removes it later.
        return popup && popup->m_guiState ? popup->m_guiState->Hide(PopupState::Hatching) : Nothing();
    };
    flows->ToggleInteraction = [self](bool enabled) {
        if (auto* popup = self.Get()) popup->ToggleInteraction(enabled);
    };
    flows->ToggleBars = [self](bool shown) {
        if (auto* popup = self.Get()) {
            popup->ToggleGemBar(shown);
            popup->ToggleFoodBar(shown);
        }
    };
    flows->UnpauseState = [self] {
        if (auto* popup = self.Get(); popup && popup->m_guiState) popup->m_guiState->Unpause();
    };
    flows->RefreshBoostPanel = [self] {
        if (auto* popup = self.Get()) popup->RefreshBoostPanel();
    };
    // The feathers are drawn just below the popup.
    flows->GiveFeathers = [self, give = m_services->GiveFeathers](int32_t amount) {
        auto* popup = self.Get();
        return popup && give ? give(amount, popup->GetRenderQueue() - 1) : Nothing();
    };
    // The callbacks below copy this reference and don't go through the popup, so m_popupAnimator
    // has to be found before this method runs. Setting it afterwards wouldn't reach them.
    Engine::Ref<GUIHatchlingPopupAnimator> animator = m_popupAnimator;
    flows->PlayDazozSequence = [animator] { return animator.Get() ? animator.Get()->PlayDazozSequence() : Nothing(); };
    flows->TriggerEatingAnimation = [animator](const PetRecord& record) {
        if (auto* a = animator.Get()) a->TriggerEatingAnimation(record);
    };
    flows->ReactToFeeding = [animator] { return animator.Get() ? animator.Get()->ReactToFeeding() : Nothing(); };
    flows->TriggerLevelUpAnimation = [animator](PetRecord record, int32_t delta) {
        return animator.Get() ? animator.Get()->TriggerLevelUpAnimation(std::move(record), delta) : Nothing();
    };
    m_flowServices = std::move(flows);
}

// With a server player the state comes from the record, and no record counts as PetState::None.
// Otherwise the offline panel is shown from OfflineStatus, or from a default status without that
// callback, with taps off and no ticking.
Engine::Routine GUIHatchlingSlingshotPopup::SetInitialState() {
    const PetState petState = m_response ? m_response->State : PetState::None;
    const bool deathSeen = m_response && m_services->HasSeenDeath && m_services->HasSeenDeath(m_response->Id);
    if (m_services->HasServerPlayer && m_services->HasServerPlayer()) {
        co_yield SetState(GetPopupStateFromHatchlingState(petState, deathSeen), petState, m_response, false, 1, true);
        // Reached once the first state has finished showing, so ticks don't start during the
        // opening.
        m_ticking = true;
        Run(TickRoutine());
        co_return;
    }
    const auto status = m_services->OfflineStatus ? m_services->OfflineStatus()
                                                  : GameServer::Common::Http::Hatchlings::HatchlingStatusResponse{};
    co_yield SetState(PopupState::Offline, status.State, m_response, false, status.Level, false);
}

// Ticks at once and then every TickSeconds, with no end of its own: it runs until the coroutine is
// stopped. The null check matters after a change to PopupState::None, which leaves no state
// object.
Engine::Routine GUIHatchlingSlingshotPopup::TickRoutine() {
    for (;;) {
        if (m_guiState) m_guiState->Tick();
        co_yield Engine::WaitForSeconds(TickSeconds);
    }
}

Engine::Routine GUIHatchlingSlingshotPopup::SetState(PopupState popupState, PetState hatchlingState,
                                                     std::optional<PetRecord> response, bool animated, int32_t level,
                                                     bool allowInteraction) {
    // One change at a time: a state object goes only when no change waits on it.
    while (m_changingState) co_yield nullptr;
    // No yield lies between the end of the loop and this line, so of several waiting changes one
    // gets through and the others go on waiting.
    m_changingState = true;
    // Clears the flag however the routine ends, including the early co_return for None. If it
    // stayed set, later changes would wait forever in the loop above.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_changingState};
    if (m_guiState) co_yield m_guiState->Hide(popupState);
    // The state object goes only after its hide has ended; a state that hid is never shown again.
    m_guiState.reset();
    const int32_t effectiveLevel = response ? response->Level : level;
    // Dead is left out because the death sequence sets the Dying visuals itself and turns taps
    // off.
    if (popupState != PopupState::Dead)
        if (auto* animator = m_popupAnimator.Get())
            animator->SetHatchlingVisualState(hatchlingState, effectiveLevel, allowInteraction);

    auto layer = GetInteractionLayer();
    const PetRecord record = response.value_or(PetRecord{});
    Engine::Ref<GUIHatchlingSlingshotPopup> self(this);
    auto onSwitch = [self](PetState state) {
        if (auto* popup = self.Get()) popup->SwitchUIState(state);
    };
    // Whoever receives the operation has to finish it. With the popup gone no flow will, so it is
    // finished here and nothing is left waiting on it.
    auto onAction = [self](GUIHatchlingHatched::HatchlingUiAction action, std::shared_ptr<UI::AsyncOperation> op) {
        if (auto* popup = self.Get()) popup->OnUiAction(action, std::move(op));
        else op->MarkAsFinished();
    };
    // Both bars show unless a case turns one off. Happy, Hungry and Starving keep both, Hatching
    // keeps the gem bar, FTUE keeps the food bar, and Offline, Naming and Dead show neither.
    bool gemBar = true;
    bool foodBar = true;
    std::unique_ptr<GUIHatchlingPopupState> next;
    switch (popupState) {
        case PopupState::Offline:
            next = std::make_unique<GUIHatchlingOffline>(layer, m_offlineVisuals.Get());
            gemBar = foodBar = false;
            break;
        case PopupState::Naming:
            next = std::make_unique<GUIHatchlingNaming>(
                layer, m_namingVisuals.Get(),
                [self](std::string name, std::shared_ptr<UI::AsyncOperation> op) {
                    if (auto* popup = self.Get()) popup->TryCompleteNaming(std::move(name), std::move(op));
                    else op->MarkAsFinished();
                },
                m_stateServices);
            gemBar = foodBar = false;
            break;
        case PopupState::Hatching:
            next = std::make_unique<GUIHatchlingHatching>(
                layer, m_hatchingVisuals.Get(), record.Config.DazozCostPerHour, record.DazozEndTime, record.Name,
                [self](int32_t cost, bool speedup, std::shared_ptr<UI::AsyncOperation> op) {
                    if (auto* popup = self.Get()) popup->TryCompleteHatching(cost, speedup, std::move(op));
                    else op->MarkAsFinished();
                },
                m_stateServices);
            foodBar = false;
            break;
        case PopupState::FTUE:
            // The last callback lets this state start flows as coroutines of the popup, which
            // outlives the state object.
            next = std::make_unique<GUIHatchlingFTUE>(layer, m_ftueVisuals.Get(), record, m_popupAnimator.Get(),
                                                      nullptr, onAction, m_stateServices, [self](Engine::Routine flow) {
                                                          if (auto* popup = self.Get()) popup->Run(std::move(flow));
                                                      });
            gemBar = false;
            break;
        case PopupState::Happy:
            next = std::make_unique<GUIHatchlingHappy>(layer, m_ftueVisuals.Get(), record, onSwitch, onAction,
                                                       m_stateServices);
            break;
        case PopupState::Hungry:
            next = std::make_unique<GUIHatchlingHungry>(layer, m_ftueVisuals.Get(), record, onSwitch, onAction,
                                                        m_stateServices);
            break;
        case PopupState::Starving:
            next = std::make_unique<GUIHatchlingStarving>(layer, m_ftueVisuals.Get(), record, onSwitch, onAction,
                                                          m_stateServices);
            break;
        case PopupState::Dead:
            next = std::make_unique<GUIHatchlingDead>(layer, m_ftueVisuals.Get(), record, m_stateServices);
            gemBar = foodBar = false;
            break;
        case PopupState::None:
            // None just removes the old state: the bars, m_state and m_response stay as they were,
            // and no change event is sent.
            co_return;
    }
    m_guiState = std::move(next);
    // The raw pointer stays valid across the yield below, because m_changingState holds back any
    // other change that would replace m_guiState.
    GUIHatchlingPopupState* shown = m_guiState.get();
    shown->Setup(animated);
    ToggleGemBar(gemBar);
    ToggleFoodBar(foodBar);
    // m_state still names the outgoing state here, which is what Show expects. m_response is also
    // updated afterwards, so CurrentRecord returns the earlier record until the show has ended.
    co_yield shown->Show(m_state);
    m_state = popupState;
    m_response = std::move(response);
    // Sent after m_state and m_response are updated, so a listener that asks the popup for its
    // record gets the new one.
    if (auto bus = m_services->Flows.EventManager)
        bus->Send(Pet::HatchlingStateChangeEvent{hatchlingState, effectiveLevel});
    // The dead state shows at once; the death plays beside it and then brings the naming state.
    if (popupState == PopupState::Dead) Run(TriggerHatchlingDeathAnimation(record));
}

// Sad closes the popup; other states start a change that reuses the current record. The change is
// started and not awaited, so this returns before the new state is visible.
void GUIHatchlingSlingshotPopup::SwitchUIState(PetState hatchlingState) {
    if (hatchlingState != PetState::Sad) {
        const bool deathSeen = m_response && m_services->HasSeenDeath && m_services->HasSeenDeath(m_response->Id);
        Run(SetState(GetPopupStateFromHatchlingState(hatchlingState, deathSeen), hatchlingState, m_response, true, 1,
                     true));
        return;
    }
    // A popup covered by another one can't close yet. It leaves m_delayedClosing set, and
    // OnPopupClosed tries again when some popup closes.
    auto stack = PopupStack();
    if (stack && stack->IsOnTop(this)) CloseWhileBlocked();
    else m_delayedClosing = true;
}

void GUIHatchlingSlingshotPopup::CloseWhileBlocked() {
    // m_closing is set later, in BackAfterTween, which the routine started below reaches through
    // ClosePopup.
    if (m_closing) return;
    // Never finished: the popup's buttons stay blocked while it goes.
    m_closingBlock = std::make_shared<UI::AsyncOperation>();
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer())
        coordinator->TrackOperation(*GetInteractionLayer(), m_closingBlock);
    Run(ClosePopup());
}

// The flag isn't cleared, so a popup that is still covered tries again at the next close. Once
// closing starts, BackAfterTween removes this handler and the attempts end.
void GUIHatchlingSlingshotPopup::OnPopupClosed() {
    if (!m_delayedClosing) return;
    auto stack = PopupStack();
    if (stack && stack->IsOnTop(this)) CloseWhileBlocked();
}

// Yields the hide operation, so a flow that waits on ClosePopup goes on after the popup has
// finished hiding.
Engine::Routine GUIHatchlingSlingshotPopup::ClosePopup() {
    std::shared_ptr<UI::UIOperation> hide = BackAfterTween();
    if (hide) co_yield hide;
}

std::shared_ptr<UI::UIOperation> GUIHatchlingSlingshotPopup::BackAfterTween() {
    // A second close gets an operation that is already finished, so its caller isn't held up and
    // the analytics and bar changes below aren't repeated.
    if (m_closing) return std::make_shared<UI::FinishedOperation>();
    m_closing = true;
    SendAnalytics(false);
    // Removed before the base class starts the close, so the event for this popup's own closing
    // doesn't come back to OnPopupClosed.
    if (m_closedHandlerOn) m_closedHandlerOn->RemoveHandler<UI::PopupClosedEvent>(m_closedHandler);
    m_closedHandlerOn.reset();
    ToggleGemBar(false);
    ToggleFoodBar(false);
    return UI::GUIPopup::BackAfterTween();
}

void GUIHatchlingSlingshotPopup::OnDestroy() {
    // Reached with m_closing unset when the object is destroyed without a close, for example with
    // its scene. The bars are still released, but no closing event is sent; after a normal close
    // they are already off.
    if (!m_closing) {
        m_closing = true;
        ToggleGemBar(false);
        ToggleFoodBar(false);
    }
    UI::GUIPopup::OnDestroy();
}

void GUIHatchlingSlingshotPopup::ToggleGemBar(bool show) {
    // m_services is checked because OnDestroy also comes here, and Init may have thrown before
    // setting it.
    if (m_services && m_services->ToggleGemBar) m_services->ToggleGemBar(show, this, GetInteractionLayer());
}

void GUIHatchlingSlingshotPopup::ToggleFoodBar(bool show) {
    if (m_services && m_services->ToggleFoodBar) m_services->ToggleFoodBar(show, this, GetInteractionLayer());
}

void GUIHatchlingSlingshotPopup::ToggleInteraction(bool enabled) {
    if (m_guiState) m_guiState->ToggleInteraction(enabled);
    // The back button follows the state's widgets, so a flow that locks the popup can't be
    // interrupted by going back.
    SetBackButtonEnabled(enabled);
}

// The operation moves on to the flow that is started. Where none starts, as with LevelUp and no
// record, control falls out of the switch and finishes it here, so the button isn't left waiting.
void GUIHatchlingSlingshotPopup::OnUiAction(GUIHatchlingHatched::HatchlingUiAction action,
                                            std::shared_ptr<UI::AsyncOperation> operation) {
    switch (action) {
        case GUIHatchlingHatched::HatchlingUiAction::LevelUp:
            if (m_response) {
                Run(LevelUp(m_flowServices, std::move(operation), *m_response));
                return;
            }
            break;
        case GUIHatchlingHatched::HatchlingUiAction::Feed:
            Run(Feed(m_flowServices, std::move(operation)));
            return;
    }
    operation->MarkAsFinished();
}

void GUIHatchlingSlingshotPopup::TryCompleteNaming(std::string name, std::shared_ptr<UI::AsyncOperation> operation) {
    Run(SetHatchlingName(m_flowServices, std::move(name), std::move(operation)));
}

void GUIHatchlingSlingshotPopup::TryCompleteHatching(int32_t cost, bool speedup,
                                                     std::shared_ptr<UI::AsyncOperation> operation) {
    Run(FinishHatching(m_flowServices, cost, speedup, std::move(operation)));
}

std::shared_ptr<UI::UIOperation> GUIHatchlingSlingshotPopup::OpenInfoPopup() {
    if (m_services->OpenInfoPopup) m_services->OpenInfoPopup();
    // The info popup is opened by a plain call with nothing to wait for, so the button gets an
    // operation that is already finished.
    return std::make_shared<UI::FinishedOperation>();
}

// Hides the boost panel while the death plays. SwitchUIState merely starts the next change, so the
// panel comes back and is refreshed without waiting for the new state to show.
Engine::Routine GUIHatchlingSlingshotPopup::TriggerHatchlingDeathAnimation(PetRecord response) {
    SetBoostPanelActive(false);
    if (auto* animator = m_popupAnimator.Get()) co_yield animator->TriggerDeathAnimation(response);
    SwitchUIState(PetState::None);
    SetBoostPanelActive(true);
    RefreshBoostPanel();
}

void GUIHatchlingSlingshotPopup::RefreshBoostPanel() {
    if (auto* panel = m_flockpowerInfo.Get()) panel->UpdateInfo();
}

void GUIHatchlingSlingshotPopup::SetBoostPanelActive(bool active) {
    if (auto* panel = m_flockpowerInfo.Get()) panel->GameObject()->SetActive(active);
}

// The pet is read from the controller and not from m_response. Without a pet the event still goes
// out, carrying just whether the popup opened or closed, and the fever report is skipped.
void GUIHatchlingSlingshotPopup::SendAnalytics(bool opened) {
    auto bus = m_services->Flows.EventManager;
    if (!bus) return;
    const auto pet = m_services->Flows.Controller ? m_services->Flows.Controller->PlayerHatchling() : std::nullopt;
    Pet::HatchlingPopupEventArgs args;
    args.Opened = opened;
    if (!pet) {
        bus->Send(args);
        return;
    }
    args.Id = pet->Id;
    args.AgeDays = m_services->AgeDays ? m_services->AgeDays(*pet) : std::nullopt;
    args.State = pet->State;
    bus->Send(args);
    if (m_services->ReportFeverIfRunning) m_services->ReportFeverIfRunning();
}

}  // namespace Brask::Tezra::Hatchling
