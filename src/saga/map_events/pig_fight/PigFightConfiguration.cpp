/*
 * Filters the pig fight's configuration so that its readers meet only quests and template ids they
 * can use. ValidatedConfiguration first cleans the quests of each template, with
 * TryReadQuestReward judging the rewards, and then drops the template ids that have nothing left
 * behind them. The provider repeats this on each read and returns a fresh copy, keeping only the
 * set of texts it has logged. Problems are collected as texts and do not raise exceptions here.
 */
#include "saga/map_events/pig_fight/PigFightConfiguration.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "runtime/Enum.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"

namespace Brask::Tezra::Saga::PigFight {

namespace {

using RewardType = GameServer::Common::Models::Rewards::RewardType;

// The comparison is exact, so a type in different letter case counts as unknown. A new quest type
// must be added to this list, or its quests are left out.
bool IsKnownQuestType(const std::string& questType) {
    for (const char* known :
         {PigFightQuestType::DESTROY_BLOCKS, PigFightQuestType::KILL_PIGS, PigFightQuestType::DESTROY_TNT,
          PigFightQuestType::GET_BIRD_BACK, PigFightQuestType::GAIN_STARS}) {
        if (questType == known) return true;
    }
    return false;
}

// The entry's text form: a text as it stands, an integer in decimal; none for anything else.
bool TryGetText(const nlohmann::ordered_json& value, std::string& text) {
    // The string is read with get, because dump would keep the JSON quotation marks around it.
    if (value.is_string()) {
        text = value.get<std::string>();
        return true;
    }
    // Floating-point numbers are not integers to the JSON library, so 3 becomes "3" while 3.0 is
    // refused.
    if (value.is_number_integer()) {
        text = value.dump();
        return true;
    }
    return false;
}

}  // namespace

// The reward type is written before the amount is checked, so after a false result it may already
// hold a new value; use the outputs only when the result is true.
bool TryReadQuestReward(const PigFightQuestConfigModel& model, RewardType& rewardType, int32_t& amount,
                        std::string& error) {
    const auto type = model.Reward.find("RewardType");
    std::string typeText;
    if (type == model.Reward.end() || !TryGetText(type->second.Get(), typeText)) {
        error = "its reward has no \"RewardType\" text or number";
        return false;
    }
    // A text can parse to a value that the enum does not declare, so the result is checked against
    // the declared ones as well. Undefined is declared but is no reward, hence the third test.
    if (!Runtime::EnumTryParse(typeText, rewardType) || !Runtime::EnumIsDefined(rewardType) ||
        rewardType == RewardType::Undefined) {
        error = "its \"RewardType\" " + typeText + " names no reward type";
        return false;
    }
    const auto amountEntry = model.Reward.find("Amount");
    const nlohmann::ordered_json* value = amountEntry == model.Reward.end() ? nullptr : &amountEntry->second.Get();
    if (value == nullptr || !value->is_number_integer()) {
        error = "its reward's \"Amount\" is not an integer";
        return false;
    }
    // The JSON library keeps non-negative parsed integers as unsigned, and the range is checked in
    // the stored form. Read as signed first, 18446744073709551615 would turn into -1 and pass;
    // compared as unsigned it is refused, as is 2147483648, one above the limit.
    const bool fits = value->is_number_unsigned()
                          ? value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : value->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        error = "its reward's \"Amount\" " + value->dump() + " is not a 32-bit integer";
        return false;
    }
    amount = static_cast<int32_t>(value->get<int64_t>());
    return true;
}

// The configuration is taken by value and changed in place, so the caller's source record is not
// affected.
PigFightEventConfiguration ValidatedConfiguration(PigFightEventConfiguration configuration,
                                                  std::vector<std::string>& errors) {
    for (PigFightQuestsTemplate& questsTemplate : configuration.QuestsTemplates) {
        std::vector<PigFightQuestConfigModel> quests;
        for (size_t index = 0; index < questsTemplate.Quests.size(); ++index) {
            PigFightQuestConfigModel& quest = questsTemplate.Quests[index];
            // Quests are counted from 1 in the texts, by their place in the original list, so the
            // number stays right when earlier quests are left out.
            const std::string where =
                "The quest " + std::to_string(index + 1) + " of the template '" + questsTemplate.Id + "'";
            if (!IsKnownQuestType(quest.QuestType)) {
                errors.push_back(where + " has the unknown quest type '" + quest.QuestType + "' and is left out.");
                continue;
            }
            // The reward is read here only to learn whether it can be used; the values are
            // discarded and the quest keeps its raw reward entries.
            RewardType rewardType;
            int32_t amount = 0;
            std::string error;
            if (!TryReadQuestReward(quest, rewardType, amount, error)) {
                errors.push_back(where + " is left out: " + error + ".");
                continue;
            }
            // A low target is mended and the quest stays: 0 or -5 becomes 1. The text is written
            // first, while the old value is still there.
            if (quest.TargetValue < 1) {
                errors.push_back(where + " has the target " + std::to_string(quest.TargetValue) +
                                 ", which counts as 1.");
                quest.TargetValue = 1;
            }
            quests.push_back(std::move(quest));
        }
        questsTemplate.Quests = std::move(quests);
    }
    // This pass must follow the quest pass, because a template may have lost its last quest there.
    // The order of the ids is kept, and so are repeated ids, since the controller finds its
    // current template by position in this list.
    std::vector<std::string> templateIds;
    for (std::string& id : configuration.TemplateIds) {
        const PigFightQuestsTemplate* questsTemplate = configuration.GetQuestsTemplateForId(id);
        if (questsTemplate == nullptr) {
            errors.push_back("The template id '" + id + "' names no quest template and is left out.");
            continue;
        }
        if (questsTemplate->Quests.empty()) {
            errors.push_back("The quest template '" + id + "' has no usable quest and is left out.");
            continue;
        }
        templateIds.push_back(std::move(id));
    }
    configuration.TemplateIds = std::move(templateIds);
    return configuration;
}

ValidatedConfigurationProvider::ValidatedConfigurationProvider(std::shared_ptr<Source> source)
    : m_source(std::move(source)) {}

PigFightEventConfiguration ValidatedConfigurationProvider::GetConfiguration() {
    std::vector<std::string> errors;
    PigFightEventConfiguration configuration =
        ValidatedConfiguration(m_source ? m_source->GetConfiguration() : PigFightEventConfiguration(), errors);
    for (std::string& error : errors) {
        // The insertion reports whether the text is new, which keeps the repeated reads by the
        // controller from filling the log. The set lasts as long as the provider, so an error that
        // goes away and returns with the same text is not logged again.
        if (m_logged.insert(error).second) Engine::Debug::LogError("[PigFight] " + error);
    }
    return configuration;
}

}  // namespace Brask::Tezra::Saga::PigFight
