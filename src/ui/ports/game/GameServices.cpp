#include "ui/ports/game/GameServices.h"

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"

namespace Brask::Tezra::GameStates {

namespace {

Engine::Routine QuitAfterOneFrame() {
    co_yield nullptr;
    Engine::Application::Quit();
}

}  // namespace

void StartQuitSequence() { RoutineHelper::RunRoutine(QuitAfterOneFrame()); }

void SetUserHasSeenServerNotification(const std::string& id) {
    Engine::PlayerPrefs::SetInt("Server-Notification-" + id, 1);
    Engine::PlayerPrefs::Save();
}

}  // namespace Brask::Tezra::GameStates
