#pragma once
// The run's pause reasons: screens and tutorial steps switch a named reason on and off with
// events, the level is paused (time scale 0 through the TimeManager) while at least one reason is
// on and resumed when none is, and every transition sends PauseEventArgs. The run makes one at
// each set-up and calls RemoveHandlers on it when it tears down; RemoveHandlers resumes
// unconditionally (it also sends PauseEventArgs(false) when the level was not paused, and its
// release of the Paused state ends a fast forward's time scale at the arbiter).
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::GameStates {

class PauseController {
public:
    static constexpr const char* SWAP_BIRD_POPUP = "SwapBirdPopup";

    explicit PauseController(std::shared_ptr<IEventManager> eventManager);
    ~PauseController();
    PauseController(const PauseController&) = delete;
    PauseController& operator=(const PauseController&) = delete;

    bool IsPaused() const noexcept { return m_isPaused; }
    void RemoveHandlers();

    // The reasons in their order; true: the reason wants the level paused.
    const std::vector<std::pair<std::string, bool>>& PauseReasons() const noexcept { return m_pauseReasons; }

private:
    void SetReason(const std::string& key, bool enabled);
    void Verify();
    bool ShouldBePaused() const;
    void PauseGame();
    void ResumeGame();
    template <class T>
    void Listen(const char* key);

    std::shared_ptr<IEventManager> m_eventManager;
    // Scanned in order, up to the first true entry.
    std::vector<std::pair<std::string, bool>> m_pauseReasons;
    bool m_isPaused = false;
    std::vector<std::function<void()>> m_removers;
};

}  // namespace Brask::Tezra::GameStates
