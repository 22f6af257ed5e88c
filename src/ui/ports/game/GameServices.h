#pragma once
// What the UI uses of the game states and run orchestration besides the event
// bus: quitting the application after one frame (as the application root's
// quit sequence does; the root lives in the game module, above the UI) and
// marking a server notification as seen (the director's rule, which the
// director itself calls).
//
// Main thread only.

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::GameStates {

// Quits the application after the next frame.
void StartQuitSequence();

// Device preference "Server-Notification-" + id set to 1, then saved.
void SetUserHasSeenServerNotification(const std::string& id);
// Whether the application's root object exists (false while the application shuts down). Until the
// root answers through SetRootExistenceQuery: an engine loop runs and no quit was requested.
bool HasExistingGameInstance();
void SetRootExistenceQuery(std::function<bool()> query);
// The application root's scene object, which some screens hold as an owner;
// null until the root gives it (SetGameRootObject) and once it is destroyed.
Engine::GameObject* GameRootObject();
void SetGameRootObject(Engine::GameObject* root);

}  // namespace Brask::Tezra::GameStates
