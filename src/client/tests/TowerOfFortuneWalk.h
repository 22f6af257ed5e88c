#pragma once
// The online walks through the Tower of Fortune's screen: the screen while it is shown and its
// objects found by their paths in its template (see OnlineWalk.h).
//
// Include after the game-server model headers, as OnlineWalk.h.

#include <string>

#include "client/tests/OnlineWalk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "tower_of_fortune/screen/EntryView.h"

namespace ClientTests {

// The tower's screen while it is shown.
inline EntryView* ShownTower() {
    auto* view = Engine::Object::FindObjectOfType<EntryView>();
    return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
}
// The tower's object at `path`, shown.
inline Engine::GameObject* ShownInTower(const std::string& path) {
    EntryView* tower = ShownTower();
    Engine::Transform* found = tower != nullptr ? tower->Transform()->Find(path) : nullptr;
    return found != nullptr && found->GameObject()->ActiveInHierarchy() ? found->GameObject() : nullptr;
}

class TowerOfFortuneWalkTest : public OnlineWalkTest {
protected:
    using OnlineWalkTest::OnlineWalkTest;

    static EntryView* Tower() { return ShownTower(); }
    static Engine::GameObject* Shown(const std::string& path) { return ShownInTower(path); }
};

}  // namespace ClientTests
