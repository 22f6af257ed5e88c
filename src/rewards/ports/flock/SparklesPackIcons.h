#pragma once
// The icon of a sparkles pack as the handout's sparkles reward shows it: the pack's configuration
// out of its downloaded bundle, reduced to its icon. Owned by the flock, which implements it over
// its sparkles assets provider and registers it in the service locator.
//
// Main thread only.

#include <memory>
#include <string>

#include "runtime/tasks/Task.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Flock {

class ISparklesPackIcons {
public:
    virtual ~ISparklesPackIcons() = default;
    // Whether the pack has a configuration, with its icon (null when the configuration names none or
    // it cannot be loaded). Faults as the pack's bundle read does.
    struct PackIcon {
        bool Found = false;
        std::shared_ptr<Engine::Texture2D> Icon;
    };
    virtual Runtime::Task<PackIcon> TryGetPackIconAsync(std::string packName) = 0;
};

}  // namespace Brask::Tezra::Flock
