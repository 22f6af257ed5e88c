#pragma once
// What a launcher announces: a body caught and a body launched. The scene object is the
// launcher's; `Launchable` is the caught body's object.

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Launcher;

struct LauncherAttachEventArgs : GameStates::GameBaseEventArgs {
    LauncherAttachEventArgs(Engine::GameObject* launchable = nullptr, Tezra::Run::Launcher* launcher = nullptr,
                            Engine::GameObject* sceneObject = nullptr)
        : GameStates::GameBaseEventArgs(sceneObject), Launchable(launchable), Launcher(launcher) {}

    Engine::GameObject* Launchable = nullptr;
    Tezra::Run::Launcher* Launcher = nullptr;
};

struct LauncherFireEventArgs : GameStates::GameBaseEventArgs {
    LauncherFireEventArgs(Engine::GameObject* launchable = nullptr, Tezra::Run::Launcher* launcher = nullptr,
                          Engine::GameObject* sceneObject = nullptr)
        : GameStates::GameBaseEventArgs(sceneObject), Launchable(launchable), Launcher(launcher) {}

    Engine::GameObject* Launchable = nullptr;
    Tezra::Run::Launcher* Launcher = nullptr;
};

}  // namespace Brask::Tezra::Run
