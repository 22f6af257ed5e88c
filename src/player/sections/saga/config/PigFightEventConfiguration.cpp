/*
 * Builds the quest templates a pig fight configuration starts with and looks templates up by id.
 * Two local helpers fill in one quest and one template, and BuiltInTemplates combines them into
 * the list that initialises QuestsTemplates. The lookup walks whatever list the configuration
 * holds at that moment and hands out a pointer into it.
 */
#include "player/sections/saga/config/PigFightEventConfiguration.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Saga {

namespace {

PigFightQuestConfigModel WoodQuest(int32_t target, const char* rewardType, int32_t amount,
                                   const char* identifier = nullptr) {
    PigFightQuestConfigModel quest;
    quest.QuestType = "DestroyBlocks";
    quest.Parameter = "Wood";
    quest.TargetValue = target;
    quest.Reward.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json(rewardType)));
    quest.Reward.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
    // Without an identifier the key is left out of the dictionary altogether, not stored as null
    // or empty text.
    if (identifier != nullptr)
        quest.Reward.insert_or_assign("Identifier", Runtime::Json::JsonValue(nlohmann::ordered_json(identifier)));
    return quest;
}

PigFightQuestsTemplate Template(const char* id, std::vector<PigFightQuestConfigModel> quests) {
    PigFightQuestsTemplate result;
    result.Id = id;
    result.Quests = std::move(quests);
    // 10080 minutes are seven days; both built-in templates share this duration and cooldown.
    result.DurationInMinutes = 10080;
    result.CooldownInMinutes = 30;
    return result;
}

}  // namespace

std::vector<PigFightQuestsTemplate> PigFightEventConfiguration::BuiltInTemplates() {
    // Both ids also stand in the default TemplateIds, so renaming one only here would make
    // GetQuestsTemplateForId return null for it.
    return {Template("default", {WoodQuest(40, "InfiniteSpell", 10, "Chili"), WoodQuest(30, "InfiniteSagaEnergy", 10),
                                 WoodQuest(50, "HardCurrency", 20), WoodQuest(40, "HardCurrency", 10),
                                 WoodQuest(30, "HardCurrency", 15), WoodQuest(50, "HardCurrency", 20),
                                 WoodQuest(40, "HardCurrency", 10), WoodQuest(30, "HardCurrency", 15),
                                 WoodQuest(50, "HardCurrency", 20)}),
            Template("default_2", {WoodQuest(40, "HardCurrency", 10), WoodQuest(30, "HardCurrency", 15),
                                   WoodQuest(50, "HardCurrency", 20)})};
}

const PigFightQuestsTemplate* PigFightEventConfiguration::GetQuestsTemplateForId(const std::string& id) const {
    for (const PigFightQuestsTemplate& questsTemplate : QuestsTemplates) {
        if (questsTemplate.Id == id) return &questsTemplate;
    }
    return nullptr;
}

}  // namespace Brask::Tezra::Saga
