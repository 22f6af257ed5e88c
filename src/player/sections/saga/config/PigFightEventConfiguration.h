#pragma once
// A section of the master configuration (key "PigFightEventConfiguration"): the pig fight map
// event's switch, its start level, the templates the events use one after the other and every
// quest template. Members not named here are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Saga {

// One quest of a template.
struct PigFightQuestConfigModel {
    // "DestroyBlocks", "KillPigs", "DestroyTnt", "GetBirdBack" or "GainStars".
    std::string QuestType;
    // The part of the run statistic that counts (a block material, ...); empty: its total.
    std::string Parameter;
    // Expected to be at least 1.
    int32_t TargetValue = 0;
    // The reward dictionary of the reward factory ("RewardType", "Amount", ...).
    Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue> Reward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("QuestType", s.QuestType);
        v("Parameter", s.Parameter);
        v("TargetValue", s.TargetValue);
        v("Reward", s.Reward);
    }
};

struct PigFightQuestsTemplate {
    std::string Id;
    // Done in this order.
    std::vector<PigFightQuestConfigModel> Quests;
    int32_t DurationInMinutes = 0;
    int32_t CooldownInMinutes = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Quests", s.Quests);
        v("DurationInMinutes", s.DurationInMinutes);
        v("CooldownInMinutes", s.CooldownInMinutes);
    }
};

struct PigFightEventConfiguration {
    bool IsEnabled = false;
    int32_t TriggerLevel = 6;
    std::vector<std::string> TemplateIds{"default", "default_2"};
    std::vector<PigFightQuestsTemplate> QuestsTemplates = BuiltInTemplates();

    // The first template of that id (ordinal comparison), or null; valid until the list changes.
    const PigFightQuestsTemplate* GetQuestsTemplateForId(const std::string& id) const;

    static std::vector<PigFightQuestsTemplate> BuiltInTemplates();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("TriggerLevel", s.TriggerLevel);
        v("TemplateIds", s.TemplateIds);
        v("QuestsTemplates", s.QuestsTemplates);
    }
};

}  // namespace Brask::Tezra::Saga
