/*
 * Toggle events arrive through the handlers that Listen registers, each bound to one reason key. A
 * handler stores the new value with SetReason, and Verify compares the reasons with m_isPaused and
 * acts just when the two disagree, so repeated toggles cause no second announcement. PauseGame and
 * ResumeGame change the time scale, then the flag, then send, so a listener sees the finished
 * state.
 */
#include "game/orchestration/pause/PauseController.h"

#include <algorithm>

#include "game/objects/time/TimeManager.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"

namespace Brask::Tezra::GameStates {

using ::Brask::Tezra::Game::TimeManager;
using ::Brask::Tezra::Game::TimeScaleState;

PauseController::PauseController(std::shared_ptr<IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {
    // These reasons exist from the start, all off. The keys ReplaceWithCardOpen, ShuffleDeckToggle
    // and ReloadRoomToggle below are not among them; SetReason appends each at its first toggle.
    for (const char* key : {"PauseMenuEnabled", "BorrowCardEnabled", "OutOfBirdsEnabled", "CardTutorialPopup",
                            "SpellSelectPopup", "AbilityReminderPopup", SWAP_BIRD_POPUP}) {
        m_pauseReasons.emplace_back(key, false);
    }
    Listen<PauseMenuToggledEventArgs>("PauseMenuEnabled");
    Listen<TutorialActionToggledEventArgs>("CardTutorialPopup");
    Listen<OutOfBirdsScreenActiveEventArgs>("OutOfBirdsEnabled");
    Listen<AbilityReminderToggleEventArgs>("AbilityReminderPopup");
    Listen<ReplaceWithSpellToggledEventArgs>("ReplaceWithCardOpen");
    Listen<Run::ShuffleDeckToggledEventArgs>("ShuffleDeckToggle");
    Listen<ReloadRoomToggledEventArgs>("ReloadRoomToggle");
}

// Handlers hold a plain pointer to this object, so they must be gone before it is. The destructor
// does not resume the level: a run that ends while paused needs RemoveHandlers first.
PauseController::~PauseController() {
    for (auto& remove : std::exchange(m_removers, {})) remove();
}

template <class T>
void PauseController::Listen(const char* key) {
    if (!m_eventManager) return;
    const std::string name = key;
    const EventHandlerKey handle = m_eventManager->RegisterHandler<T>(
        std::function<void(const T&)>([this, name](const T& e) { SetReason(name, e.Enabled); }));
    // The remover keeps its own reference to the bus, so the bus outlives the registration it has
    // to undo.
    auto bus = m_eventManager;
    m_removers.push_back([bus, handle] { bus->RemoveHandler<T>(handle); });
}

void PauseController::RemoveHandlers() {
    // The exchange empties the member before the calls, so the destructor finds nothing left to
    // remove a second time.
    for (auto& remove : std::exchange(m_removers, {})) remove();
    // Clearing goes around Verify on purpose of the unconditional resume that follows;
    // PauseReasons is empty from here on.
    m_pauseReasons.clear();
    ResumeGame();
}

void PauseController::SetReason(const std::string& key, bool enabled) {
    auto entry = std::find_if(m_pauseReasons.begin(), m_pauseReasons.end(),
                              [&](const auto& reason) { return reason.first == key; });
    if (entry == m_pauseReasons.end()) m_pauseReasons.emplace_back(key, enabled);
    else entry->second = enabled;
    Verify();
}

bool PauseController::ShouldBePaused() const {
    for (const auto& reason : m_pauseReasons) {
        if (reason.second) return true;
    }
    return false;
}

void PauseController::Verify() {
    const bool shouldBePaused = ShouldBePaused();
    if (!shouldBePaused && m_isPaused) ResumeGame();
    else if (shouldBePaused && !m_isPaused) PauseGame();
}

void PauseController::PauseGame() {
    TimeManager::RequestActivateTimeScaleChange(0.0f, TimeScaleState::Paused);
    m_isPaused = true;
    if (m_eventManager) m_eventManager->Send(PauseEventArgs{true});
}

void PauseController::ResumeGame() {
    TimeManager::RequestDeactivateTimeScaleChange(TimeScaleState::Paused);
    m_isPaused = false;
    if (m_eventManager) m_eventManager->Send(PauseEventArgs{false});
}

}  // namespace Brask::Tezra::GameStates
