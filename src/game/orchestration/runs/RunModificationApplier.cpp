/*
 * Holds two sets of modifiers between their registration and the run that uses them. The HUD event
 * runs the one-shot set, while deck modifiers run when a caller passes cards to
 * ApplyDeckModifiers. Initialize connects the object to the event bus and Dispose undoes it;
 * without Initialize neither the HUD pass nor the clearing at the run's end happens.
 */
#include "game/orchestration/runs/RunModificationApplier.h"

#include <algorithm>
#include <utility>

#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"

namespace Brask::Tezra::GameStates {

namespace {

// Compares pointers, so the same object registered twice runs once, while two separate objects
// with equal content both run. Null is refused here, which lets the passes call each entry
// unchecked.
template <class T>
void AddOnce(std::vector<std::shared_ptr<T>>& set, std::shared_ptr<T> item) {
    if (!item) throw Runtime::ArgumentNullException("modifier");
    if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(std::move(item));
}

}  // namespace

RunModificationApplier::RunModificationApplier(std::shared_ptr<IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
}

void RunModificationApplier::Initialize() {
    m_eventManager->RegisterHandler(MakeHandler<&RunModificationApplier::OnHUDCreated>(this));
    m_eventManager->RegisterHandler(MakeHandler<&RunModificationApplier::OnRunFinished>(this));
    m_eventManager->RegisterHandler(MakeHandler<&RunModificationApplier::OnLeaveRun>(this));
}

void RunModificationApplier::Dispose() {
    m_eventManager->RemoveHandler(MakeHandler<&RunModificationApplier::OnHUDCreated>(this));
    m_eventManager->RemoveHandler(MakeHandler<&RunModificationApplier::OnRunFinished>(this));
    m_eventManager->RemoveHandler(MakeHandler<&RunModificationApplier::OnLeaveRun>(this));
}

void RunModificationApplier::RegisterOneShotModifier(std::shared_ptr<IRunModifier> modifier) {
    AddOnce(m_oneShotModifiers, std::move(modifier));
}

void RunModificationApplier::RegisterBirdCardModifier(std::shared_ptr<DeckModifier> modifier) {
    AddOnce(m_deckModifiers, std::move(modifier));
}

// Each modifier gets the cards the previous one returned, so registration order matters; with none
// registered the cards come back unchanged.
CardList RunModificationApplier::ApplyDeckModifiers(CardList cards) {
    // A snapshot: a modifier that registers another during the pass does not change this pass.
    const auto modifiers = m_deckModifiers;
    for (const auto& modifier : modifiers) cards = modifier->Execute(std::move(cards));
    return cards;
}

void RunModificationApplier::OnHUDCreated(const HUDCreatedEventArgs&) {
    // The copy keeps the modifiers alive and the loop valid if one of them ends the run and Reset
    // empties the member.
    const auto modifiers = m_oneShotModifiers;
    for (const auto& modifier : modifiers) modifier->Execute();
}

void RunModificationApplier::OnRunFinished(const RunFinishedEventArgs&) { Reset(); }

void RunModificationApplier::OnLeaveRun(const LeaveRunEventArgs&) { Reset(); }

void RunModificationApplier::Reset() {
    m_oneShotModifiers = {};
    m_deckModifiers = {};
}

}  // namespace Brask::Tezra::GameStates
