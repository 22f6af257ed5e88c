#pragma once
// Keeps a scene object only in the environments it was made for: when it
// starts in any other, it deactivates its object (HideInsteadOfDestroying)
// or destroys it. The environment is the games service's PC version when
// detected, else ChromeOS when detected, else Android.
//
// Main thread only; registered with the component registry by
// RegisterPlatformSceneComponents.

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Bootstrap {

class PlatformSpecificSceneObject final : public Engine::Behaviour {
public:
    enum class PlatformAvailable : int32_t {
        Android = 1,
        IOS = 2,
        WSA = 4,
        ChromeOS = 8,
        GpgForPC = 16,
    };
    TEZRA_NESTED_FLAGS(PlatformAvailable, Android, IOS, WSA, ChromeOS, GpgForPC)

    PlatformAvailable PlatformSupported() const noexcept { return m_platformSupported; }
    void SetPlatformSupported(PlatformAvailable value) noexcept { m_platformSupported = value; }
    bool HideInsteadOfDestroying() const noexcept { return m_hideInsteadOfDestroying; }
    void SetHideInsteadOfDestroying(bool value) noexcept { m_hideInsteadOfDestroying = value; }

    // The flag of the environment the application runs in.
    static PlatformAvailable RunningEnvironment() noexcept;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_platformSupported", s.m_platformSupported);
        v("HideInsteadOfDestroying", s.m_hideInsteadOfDestroying);
    }

protected:
    void Start() override;

private:
    PlatformAvailable m_platformSupported{};
    bool m_hideInsteadOfDestroying = false;
};

// Registers the platform scene components by name (idempotent).
void RegisterPlatformSceneComponents();

}  // namespace Brask::Tezra::Bootstrap
