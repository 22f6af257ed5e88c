#pragma once
// The one-line sentence of a quest. The key is "SeasonPass-Quest-" + action id, with "-Singular"
// for a count of at most 1; the looked-up text is filled with the count and, for some actions,
// the parameter (first or second, by action), or handed to the chest or costume localizer. A text
// whose placeholders go beyond the values given is shown unformatted, and its key is logged, so
// one bad text never breaks a quest list.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "rewards/ports/season_pass/QuestDescriptionLocalizers.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::SeasonPass::Quests {

class QuestDescriptionLocalizer {
public:
    static constexpr const char* QUEST_LOCALIZATION_PREFIX = "SeasonPass-Quest-";
    static constexpr const char* SINGULAR_SUFFIX = "-Singular";
    using Dependencies =
        std::tuple<std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>,
                   std::shared_ptr<IGachaQuestDescriptionLocalizer>, std::shared_ptr<ICollectCostumeSetQuestLocalizer>,
                   std::shared_ptr<ICompleteCostumeSetQuestLocalizer>, std::shared_ptr<Commons::Logging::IDebugLogger>>;

    QuestDescriptionLocalizer(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                              std::shared_ptr<IGachaQuestDescriptionLocalizer> gachaLocalizer,
                              std::shared_ptr<ICollectCostumeSetQuestLocalizer> collectCostumeSetLocalizer,
                              std::shared_ptr<ICompleteCostumeSetQuestLocalizer> completeCostumeSetLocalizer,
                              std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    const std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>& LocalizationAdapter() const {
        return m_localizationAdapter;
    }

    // ArgumentException for an action id without a sentence.
    std::string Localize(const std::string& actionId, int32_t questCount, const std::string& questParams);

private:
    using Formatter = std::function<std::string(const std::string& text, int32_t count, const std::string& params)>;

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::unordered_map<std::string, Formatter> m_localizationMapping;
};

// The current season's two screen titles in the player's language; an empty key is looked up as
// the empty text.
class SeasonPassLocalizationProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>>;
    SeasonPassLocalizationProvider(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

    std::string GetMainScreenTitleLocalization();
    std::string GetDailyReminderPopupTitleLocalization();

private:
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
};

}  // namespace Brask::Tezra::SeasonPass::Quests
