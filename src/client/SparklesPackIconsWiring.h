#pragma once
// The handout's sparkles pack icons over the flock's sparkles assets provider: a pack's
// configuration out of its bundle, its icon as a texture named after the configuration's icon
// sprite. Registered by the game's lifetime scope.
//
// Main thread only.

#include <memory>
#include <string>

#include "rewards/ports/flock/SparklesPackIcons.h"

namespace Brask::Tezra::Flock::Sparkles {
class SparklesAssetsProvider;
}

namespace Brask::Tezra::Bootstrap {

class SparklesPackIconsAdapter final : public Flock::ISparklesPackIcons {
public:
    // ArgumentNullException without a provider.
    explicit SparklesPackIconsAdapter(std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> assets);
    // Not found without a configuration; no icon when it names none.
    Runtime::Task<PackIcon> TryGetPackIconAsync(std::string packName) override;

private:
    std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> m_assets;
};

}  // namespace Brask::Tezra::Bootstrap
