/*
 * Looks up a sparkles pack's configuration and turns its icon name into a texture for the caller,
 * reporting separately whether the pack was found and whether it has an icon.
 */
#include "client/SparklesPackIconsWiring.h"

#include <utility>

#include "engine/ui/Texture2D.h"
#include "flock/birds/Sparkles.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Bootstrap {

SparklesPackIconsAdapter::SparklesPackIconsAdapter(std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> assets)
    : m_assets(std::move(assets)) {
    if (!m_assets) throw Runtime::ArgumentNullException("assets");
}

Runtime::Task<Flock::ISparklesPackIcons::PackIcon> SparklesPackIconsAdapter::TryGetPackIconAsync(std::string packName) {
    // The coroutine's own copy keeps the provider alive across the await, even if the adapter is
    // destroyed meanwhile.
    std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> assets = m_assets;
    auto [found, configuration] = co_await assets->TryGetSparklesConfigurationAsync(std::move(packName));
    PackIcon icon;
    // A found pack whose configuration names no icon returns Found as true with Icon unset.
    icon.Found = found && configuration != nullptr;
    if (icon.Found && !configuration->SparklesIcon().empty())
        icon.Icon = std::make_shared<Engine::Texture2D>(1, 1, configuration->SparklesIcon());
    co_return icon;
}

}  // namespace Brask::Tezra::Bootstrap
