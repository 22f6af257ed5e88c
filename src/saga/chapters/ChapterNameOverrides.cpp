/*
 * Looks up a chapter's replacement name key in the map that the configuration provider returns at
 * that moment, so a configuration change takes effect at the next lookup.
 */
#include "saga/chapters/ChapterNameOverrides.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/saga/config/ChapterNameOverridesConfiguration.h"

namespace Brask::Tezra::Saga {

ChapterNameOverridesProvider::ChapterNameOverridesProvider(
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ChapterNameOverridesConfiguration>>
        configuration)
    : m_configuration(std::move(configuration)) {}

bool ChapterNameOverridesProvider::TryGetChapterNameOverride(const std::string& chapterId,
                                                             std::string& overridenName) const {
    // Emptied before the checks, so a miss hands back an empty name and not the caller's old one:
    // "stale" comes back as "".
    overridenName.clear();
    if (!m_configuration) return false;
    const ChapterNameOverridesConfiguration configuration = m_configuration->GetConfiguration();
    if (!configuration.Overrides) return false;
    auto found = configuration.Overrides->find(chapterId);
    if (found == configuration.Overrides->end()) return false;
    overridenName = found->second;
    return true;
}

}  // namespace Brask::Tezra::Saga
