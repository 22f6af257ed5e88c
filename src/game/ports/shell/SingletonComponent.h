#pragma once
// The base of scene components of which the application has one: Instance
// finds it, or makes it on an object of its own that outlives scene loads.
// Declared here because the start screen and app shell (which owns it) builds
// on the game module; it moves there once nothing below uses it.
//
// Instance answers the one enabled-or-not component of type T in the loaded
// scenes; without one it creates an object named after T with the component,
// kept across scene loads. It raises InvalidOperationException when no engine
// loop is running ("Singleton instance mustn't be created when not running
// the game.") and when it finds more than one ("Detected multiple instances of
// singleton type " and T's name). From the engine's quit notification on,
// IsApplicationQuitting is true and Instance answers null and creates nothing,
// for as long as the loop that quit exists (a later loop starts afresh).
//
// Main thread only.

#include <string>

#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::StartScreen {

template <class T>
class SingletonComponent : public Engine::Behaviour {
public:
    static T* Instance() {
        if (IsApplicationQuitting()) return nullptr;
        if (T* held = s_instance.Get(); held != nullptr) return held;
        auto* loop = Engine::EngineLoop::Current();
        if (loop == nullptr || !loop->IsRunning()) {
            throw Runtime::InvalidOperationException(
                "Singleton instance mustn't be created when not running the game.");
        }
        auto found = Engine::Object::FindObjectsOfType<T>(true);
        if (found.size() > 1) {
            throw Runtime::InvalidOperationException("Detected multiple instances of singleton type " +
                                                     Runtime::TypeOf<T>().Name());
        }
        T* instance = found.empty() ? nullptr : found.front();
        if (instance == nullptr) {
            auto* holder = Engine::GameObject::Create(Runtime::TypeOf<T>().Name());
            instance = holder->template AddComponent<T>();
            Engine::Object::DontDestroyOnLoad(holder);
        }
        s_instance = Engine::Ref<T>(instance);
        return instance;
    }

    static bool IsApplicationQuitting() noexcept { return s_quittingLoop.Connected(); }
    // An instance was found or made and is still alive; false after quitting.
    static bool HasExistingInstance() noexcept { return s_instance.Get() != nullptr; }

protected:
    void OnApplicationQuit() override {
        // A subscription to the quitting loop's frames reads as connected
        // exactly as long as that loop exists.
        if (auto* loop = Engine::EngineLoop::Current()) s_quittingLoop = loop->InputUpdate().Subscribe([] {});
        s_instance = Engine::Ref<T>();
    }

private:
    static inline Engine::Ref<T> s_instance;
    static inline Runtime::Connection s_quittingLoop;
};

}  // namespace Brask::Tezra::StartScreen
