#pragma once
// Replaces localised texts after release from delivered CSV tables: the general override
// "LocalizationOverride.csv" from the cloud asset cache (when the tuning's UseLocalizationOverride
// is set), and each hat set's own "Localization.csv" from its bundle. The costume tables are all
// applied first and then the general override again, so that it wins over them; the sets of the
// costume configuration's CostumesIgnoredForLocalizationOverride are not applied.
//
// The tables change the texts of the localisation service until the application ends; a text
// used as a format pattern is formatted by the checked formatter, which refuses a bad pattern.
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "costumes/loading/CostumeLoading.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationModifier;
}
namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Costumes::Texts {

class LocalizationOverrideController {
public:
    static constexpr const char* OverrideAssetName = "LocalizationOverride.csv";

    using Dependencies =
        std::tuple<std::shared_ptr<Frameworks::Localization::ILocalizationModifier>,
                   std::shared_ptr<Platform::ICloudAssetLoader>, std::shared_ptr<Player::IGameDataProvider>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>>;

    // The cloud asset loader, the master data and the logger may be null: no override file is
    // read without the loader, the tuning's default applies without master data.
    LocalizationOverrideController(std::shared_ptr<Frameworks::Localization::ILocalizationModifier> modifier,
                                   std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader,
                                   std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                                   std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    virtual ~LocalizationOverrideController() = default;

    void ApplyBasicLocalizationOverride();
    // False for an empty text or a header of fewer than two cells.
    bool ApplyOverrideFromText(const std::string& text);
    // True with the cached file's text (empty when it is not cached); false, with a warning, when
    // reading it fails.
    bool TryLoadTextFromCachedAsset(std::string& text);

protected:
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationModifier> m_modifier;
    std::shared_ptr<Platform::ICloudAssetLoader> m_cloudAssetLoader;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class CostumeLocalizationOverrideController final : public LocalizationOverrideController,
                                                    public ICostumeLocalizationOverrideController {
public:
    CostumeLocalizationOverrideController(std::shared_ptr<Frameworks::Localization::ILocalizationModifier> modifier,
                                          std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader,
                                          std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                                          std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                          std::shared_ptr<ICostumeLoader> costumeLoader);

    void ApplyOverrideForCostumes() override;
    bool ApplyOverrideForCostume(const std::string& costumeId);
    bool IsOverrideIgnoredForCostume(const std::string& costumeId);

private:
    std::shared_ptr<ICostumeLoader> m_costumeLoader;
};

class EmptyCostumeLocalizationOverrideController final : public ICostumeLocalizationOverrideController {
public:
    void ApplyOverrideForCostumes() override {}
};

}  // namespace Brask::Tezra::Costumes::Texts
