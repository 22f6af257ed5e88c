#pragma once
// What opens the profile setup popup, which sits above this module: the start screen's profile
// button and the start-up action that asks a new player for a profile. The composition root binds
// it in the service locator; the task completes when the popup has closed.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Profile {

class IProfileSetupPopupLauncher {
public:
    virtual ~IProfileSetupPopupLauncher() = default;
    // `popupOrigin` is where the popup opens from and `mainMenu` the menu it hides; either may be none.
    virtual Runtime::Task<void> ShowProfileSetupPopupAsync(Engine::Transform* popupOrigin,
                                                           Engine::GameObject* mainMenu) = 0;
};

}  // namespace Brask::Tezra::Profile
