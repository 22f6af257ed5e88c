#pragma once
// The configured chapter name overrides, as the map's chapter signs read them: a chapter id mapped
// to the name key shown in place of the chapter's own name. The chapter-unlocked popup keeps the
// chapter's own name.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Saga {

struct ChapterNameOverridesConfiguration;

class IChapterNameOverridesProvider {
public:
    virtual ~IChapterNameOverridesProvider() = default;
    // The override's name key for the chapter id; false (name untouched) when there is none.
    virtual bool TryGetChapterNameOverride(const std::string& chapterId, std::string& overridenName) const = 0;
};

class ChapterNameOverridesProvider final : public IChapterNameOverridesProvider {
public:
    using Interfaces = std::tuple<IChapterNameOverridesProvider>;
    using Dependencies = std::tuple<
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ChapterNameOverridesConfiguration>>>;

    explicit ChapterNameOverridesProvider(
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ChapterNameOverridesConfiguration>>
            configuration);

    // False for every id while the configuration has no overrides (or there is no configuration).
    bool TryGetChapterNameOverride(const std::string& chapterId, std::string& overridenName) const override;

private:
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ChapterNameOverridesConfiguration>>
        m_configuration;
};

}  // namespace Brask::Tezra::Saga
