/*
 * Turns a quest's action id, count and parameter into a sentence through a table of formatters
 * keyed by action id. The constructor fills the table and Localize only reads it, so supporting a
 * new action means adding an entry there as well as its texts. Localize finds the formatter first,
 * then looks up the text, then fills it. The season titles at the end take a separate path: the
 * current blueprint names the key and the adapter supplies the text.
 */
#include "season_pass/quests/QuestDescriptions.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::SeasonPass::Quests {

// The chest and costume localizers are not kept as members. The lambdas below capture their shared
// pointers by value, which keeps them alive as long as the table.
QuestDescriptionLocalizer::QuestDescriptionLocalizer(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
    std::shared_ptr<IGachaQuestDescriptionLocalizer> gachaLocalizer,
    std::shared_ptr<ICollectCostumeSetQuestLocalizer> collectCostumeSetLocalizer,
    std::shared_ptr<ICompleteCostumeSetQuestLocalizer> completeCostumeSetLocalizer,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_localizationAdapter(std::move(localizationAdapter)), m_logger(std::move(logger)) {
    Formatter countOnly = [](const std::string& text, int32_t count, const std::string&) {
        return Runtime::Format(text, count);
    };
    Formatter countThenParameter = [](const std::string& text, int32_t count, const std::string& params) {
        return Runtime::Format(text, count, params);
    };
    // The order decides which placeholder gets which value: with count 5 and parameter "3", the
    // first placeholder receives 3 and the second 5.
    Formatter parameterThenCount = [](const std::string& text, int32_t count, const std::string& params) {
        return Runtime::Format(text, params, count);
    };
    // emplace keeps the entry already present, so an id listed a second time would silently stay
    // with its earlier formatter.
    for (const char* id : {"ClaimGemLetter", "CollectApples", "CollectFeathers", "CompleteArenaStreak", "CompleteGRX",
                           "CompleteAQBRoom", "EarnAQBCoins", "PlayClanBattle", "PlayClanEvent", "UpgradeHats",
                           "UseSpell", "WatchAd", "WinArenaMatch", "WinClanBattle"})
        m_localizationMapping.emplace(id, countOnly);
    m_localizationMapping.emplace("CompleteAllDailyQuests", countThenParameter);
    for (const char* id : {"CompleteDailyChallengeLevel", "PlayGRXLevel", "ReachLevelTof"})
        m_localizationMapping.emplace(id, parameterThenCount);
    // The count never reaches this text, yet it still decides in Localize whether the singular key
    // is used.
    m_localizationMapping.emplace(
        "WinHatAdventureLevel",
        [](const std::string& text, int32_t, const std::string& params) { return Runtime::Format(text, params); });
    // The special localizers take the parameter before the count, the reverse of the Formatter
    // signature.
    m_localizationMapping.emplace("OpenChest",
                                  [gachaLocalizer](const std::string& text, int32_t count, const std::string& params) {
                                      return gachaLocalizer->Localize(text, params, count);
                                  });
    m_localizationMapping.emplace(
        "CollectCostumesFromSet",
        [collectCostumeSetLocalizer](const std::string& text, int32_t count, const std::string& params) {
            return collectCostumeSetLocalizer->Localize(text, params, count);
        });
    m_localizationMapping.emplace(
        "CompleteCostumeSet",
        [completeCostumeSetLocalizer](const std::string& text, int32_t count, const std::string& params) {
            return completeCostumeSetLocalizer->Localize(text, params, count);
        });
}

std::string QuestDescriptionLocalizer::Localize(const std::string& actionId, int32_t questCount,
                                                const std::string& questParams) {
    auto formatter = m_localizationMapping.find(actionId);
    if (formatter == m_localizationMapping.end())
        throw Runtime::ArgumentException("No quest description for the action id " + actionId);
    // For "OpenChest", a count of 1 gives "SeasonPass-Quest-OpenChest-Singular" and a count of 2
    // gives "SeasonPass-Quest-OpenChest". Zero and negative counts also take the singular key.
    std::string key = QUEST_LOCALIZATION_PREFIX + actionId + (questCount <= 1 ? SINGULAR_SUFFIX : "");
    std::string text = m_localizationAdapter->Get(key);
    // The chest and costume localizers run inside this try too, so a FormatException from them
    // also falls back to the raw text. Other exceptions pass through to the caller.
    try {
        return formatter->second(text, questCount, questParams);
    } catch (const Runtime::FormatException&) {
        m_logger->LogError("The quest text " + key + " asks for more values than it is given");
        return text;
    }
}

SeasonPassLocalizationProvider::SeasonPassLocalizationProvider(
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : m_blueprintProvider(std::move(blueprintProvider)), m_localizationAdapter(std::move(localizationAdapter)) {}

std::string SeasonPassLocalizationProvider::GetMainScreenTitleLocalization() {
    return m_localizationAdapter->Get(m_blueprintProvider->GetCurrent()->MainScreenTitleKey);
}

std::string SeasonPassLocalizationProvider::GetDailyReminderPopupTitleLocalization() {
    return m_localizationAdapter->Get(m_blueprintProvider->GetCurrent()->DailyReminderPopupTitleKey);
}

}  // namespace Brask::Tezra::SeasonPass::Quests
