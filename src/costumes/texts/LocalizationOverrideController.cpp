/*
 * Feeds CSV text from two sources, the cached override file and the costume bundles, into one
 * localisation modifier. The base class decides whether the general file is wanted, loads it and
 * passes it on; the derived class walks the available costume sets, sends their tables through the
 * same entry point and then calls the base again. Later tables are meant to win, so the order of
 * the calls is part of the result. Missing optional services lead to defaults or to no text, while
 * a missing modifier or costume loader fails in the constructor.
 */
#include "costumes/texts/LocalizationOverrideController.h"

#include <algorithm>
#include <span>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationModifier.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "commons/assets/Asset.h"
#include "engine/Debug.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Costumes::Texts {

LocalizationOverrideController::LocalizationOverrideController(
    std::shared_ptr<Frameworks::Localization::ILocalizationModifier> modifier,
    std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader,
    std::shared_ptr<Player::IGameDataProvider> gameDataProvider, std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_gameDataProvider(std::move(gameDataProvider)),
      m_modifier(std::move(modifier)),
      m_cloudAssetLoader(std::move(cloudAssetLoader)),
      m_logger(std::move(logger)) {
    // Tests the member and not the parameter, which is already empty after the move.
    if (!m_modifier) throw Runtime::ArgumentNullException("localizationModifier");
}

void LocalizationOverrideController::ApplyBasicLocalizationOverride() {
    // Master data that is absent or not yet initialised counts as no tuning, and the default of a
    // freshly built configuration then decides.
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks =
        m_gameDataProvider && m_gameDataProvider->IsInitialized() ? m_gameDataProvider->TweakData() : nullptr;
    const bool useOverride =
        tweaks ? tweaks->UseLocalizationOverride : Configuration::TweakDataConfiguration{}.UseLocalizationOverride;
    if (!useOverride) return;
    std::string text;
    // A successful load may still give an empty text, for example when nothing is cached; it is
    // passed on all the same and the refusal is ignored.
    if (TryLoadTextFromCachedAsset(text)) ApplyOverrideFromText(text);
}

// The span is a view of the string's bytes without a copy, so it is valid just as long as the text
// is.
bool LocalizationOverrideController::ApplyOverrideFromText(const std::string& text) {
    return m_modifier->OverrideKeysFromCSVInBytes(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The result tells whether reading failed, not whether a file was found: a missing loader, an
// empty path and a path without a file all give true with an empty text.
bool LocalizationOverrideController::TryLoadTextFromCachedAsset(std::string& text) {
    text.clear();
    if (!m_cloudAssetLoader) return true;
    try {
        const std::optional<std::string> path = m_cloudAssetLoader->GetCachedAssetPath(OverrideAssetName);
        if (path && !path->empty() && Runtime::File::Exists(*path)) text = Runtime::File::ReadAllText(*path);
        return true;
    } catch (const std::exception& error) {
        const std::string message =
            std::string("Failed to fetch loca override asset from cloud asset loader: ") + error.what();
        if (m_logger) m_logger->LogWarning(message, {});
        else Engine::Debug::LogWarning(message);
        // Cleared again so that a failure leaves the caller an empty text.
        text.clear();
        return false;
    }
}

CostumeLocalizationOverrideController::CostumeLocalizationOverrideController(
    std::shared_ptr<Frameworks::Localization::ILocalizationModifier> modifier,
    std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader,
    std::shared_ptr<Player::IGameDataProvider> gameDataProvider, std::shared_ptr<Commons::Logging::IDebugLogger> logger,
    std::shared_ptr<ICostumeLoader> costumeLoader)
    : LocalizationOverrideController(std::move(modifier), std::move(cloudAssetLoader), std::move(gameDataProvider),
                                     std::move(logger)),
      m_costumeLoader(std::move(costumeLoader)) {
    // Runs after the base constructor, so a missing modifier is reported first when both are null.
    if (!m_costumeLoader) throw Runtime::ArgumentNullException("costumeLoader");
}

void CostumeLocalizationOverrideController::ApplyOverrideForCostumes() {
    bool anyApplied = false;
    for (const std::string& id : m_costumeLoader->ListAvailableSets()) {
        // Every table is applied, whatever the earlier ones gave.
        const bool applied = ApplyOverrideForCostume(id);
        // The call stands on its own line above because writing it to the right of || would skip
        // the remaining tables after the first success.
        anyApplied = anyApplied || applied;
    }
    // When no costume table was applied, nothing can have covered the general override, so it is
    // not loaded again.
    if (anyApplied) ApplyBasicLocalizationOverride();
}

// False covers three cases: the set is on the ignore list, it has no table, or the modifier
// refused the table's text.
bool CostumeLocalizationOverrideController::ApplyOverrideForCostume(const std::string& costumeId) {
    if (IsOverrideIgnoredForCostume(costumeId)) return false;
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> table = m_costumeLoader->GetLocalization(costumeId);
    if (!table) return false;
    return ApplyOverrideFromText(table->Text());
}

bool CostumeLocalizationOverrideController::IsOverrideIgnoredForCostume(const std::string& costumeId) {
    std::shared_ptr<Flock::CostumeConfiguration> configuration =
        m_gameDataProvider && m_gameDataProvider->IsInitialized() ? m_gameDataProvider->CostumeConfiguration()
                                                                  : nullptr;
    // The list is held by value because the fallback configuration is a temporary that ends with
    // this statement.
    const std::vector<std::string> ignored = configuration
                                                 ? configuration->CostumesIgnoredForLocalizationOverride
                                                 : Flock::CostumeConfiguration{}.CostumesIgnoredForLocalizationOverride;
    return std::find(ignored.begin(), ignored.end(), costumeId) != ignored.end();
}

}  // namespace Brask::Tezra::Costumes::Texts
