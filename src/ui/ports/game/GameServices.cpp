/*
 * Keeps two process-wide hooks, the existence query and the root object, which the setters fill
 * and the getters read back. Until they are set, the getters fall back to engine state or to null.
 * Quitting and the seen mark go straight to the engine.
 */
#include "ui/ports/game/GameServices.h"

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::GameStates {

namespace {

std::function<bool()>& RootExistenceQuery() {
    static std::function<bool()> query;
    return query;
}

Engine::Ref<Engine::GameObject>& RootObject() {
    static Engine::Ref<Engine::GameObject> root;
    return root;
}

Engine::Routine QuitAfterOneFrame() {
    // Suspends here, so Quit runs when the routine is resumed and not inside the call that started
    // it.
    co_yield nullptr;
    Engine::Application::Quit();
}

}  // namespace

void StartQuitSequence() { RoutineHelper::RunRoutine(QuitAfterOneFrame()); }

bool HasExistingGameInstance() {
    // A set query decides alone; storing an empty function brings the engine checks below back.
    if (const auto& query = RootExistenceQuery()) return query();
    return Engine::EngineLoop::Current() != nullptr && !Engine::Application::IsQuitRequested();
}

void SetRootExistenceQuery(std::function<bool()> query) { RootExistenceQuery() = std::move(query); }

Engine::GameObject* GameRootObject() { return RootObject().Get(); }

void SetGameRootObject(Engine::GameObject* root) { RootObject() = Engine::Ref<Engine::GameObject>(root); }

void SetUserHasSeenServerNotification(const std::string& id) {
    Engine::PlayerPrefs::SetInt("Server-Notification-" + id, 1);
    Engine::PlayerPrefs::Save();
}

}  // namespace Brask::Tezra::GameStates
