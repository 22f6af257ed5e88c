#pragma once
// The UI core: the root under which screens and overlays are created. For
// now it only creates that root, once; the UI framework fills in its parts
// (popup stack, advisor bird, loading screen, info bar).
//
// Ownership: the root is a scene object that survives scene loads; the UI
// core holds a handle that reads empty once the root is destroyed.
// Main thread only, with an engine loop.

#include <tuple>

#include "bootstrap/ports/ui/IUICoreInitializer.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::UI {

class UICore final : public IUICore, public IUICoreInitializer {
public:
    using Interfaces = std::tuple<IUICore, IUICoreInitializer>;

    UICore();
    ~UICore() override;

    bool IsInitialized() const override;
    // Creates the root the first time; later calls do nothing.
    void Initialize() override;
    Engine::Transform* UIRoot() const override;

private:
    Engine::Ref<Engine::GameObject> m_root;
    bool m_initialized = false;
};

}  // namespace Brask::Tezra::UI
