#pragma once
// The running client's services of the gameplay event hub. The composition root stores how a
// tile's run is described (GameplayEventHubRunServices) in the service locator; a hub opened from
// its template without services of its own takes every member from there, bound to its event,
// its interaction layer, its board and its completion parent.
//
// Main thread only.

#include <memory>
#include <string>

#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/gameplay_event/GameplayStartEventRunInfoGenerator.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Events::GameplayEvent {
class GUIGameplayEventTileManager;
}

namespace Brask::Tezra::Events::Content::Gameplay {

// Stored in the service locator while the client's container lives. A run without analytics of
// its own reports through the service locator's at the start.
struct GameplayEventHubRunServices {
    GameplayEvent::GameplayStartEventRunInfoGenerator::Services Run;
};

struct GameplayEventHubScene {
    std::shared_ptr<const GameplayHubEvent> Event;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    // Either may be null: no board (logged at each use) or the completion screen under the root.
    GameplayEvent::GUIGameplayEventTileManager* Tiles = nullptr;
    Engine::Transform* CompletionParent = nullptr;
    // The completion screen's template; empty: the shipped one.
    std::string CompletionTemplate{};
};

// The hub's services from the service locator. A piece the locator lacks leaves its member empty
// (the hub logs each use of a missing one); pieces looked up at use time fail with a clear error.
GameplayEventHubServices MakeGameplayEventHubServices(const GameplayEventHubScene& scene);

// The guest-birds hub's selected guest bird and guest-bird collection, where not set already.
void BindGameplayGuestBirdQueries(GUIGameplayGuestBirdsEventContent& hub);

// Whether the client has its player controller (a hub opens only then).
bool GameplayEventHubHasPlayer();

// The hubs by the names their templates use.
void RegisterGameplayEventHubComponents();

}  // namespace Brask::Tezra::Events::Content::Gameplay
