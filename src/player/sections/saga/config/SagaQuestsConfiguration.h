#pragma once
// A section of the master configuration (key "SagaQuestsConfiguration"): the quests that stand in
// front of the first level of chapters, with the reward of each chapter's quest. Members not named
// here are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Saga::Quests::Configuration {

struct SagaQuestConfiguration {
    // "CollectHats" or "WinArena".
    std::string Type;
    // For "CollectHats": the hat set whose owned parts count.
    std::string TargetId;
    int32_t TargetAmount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("TargetId", s.TargetId);
        v("TargetAmount", s.TargetAmount);
    }
};

struct SagaChapterQuestsConfiguration {
    // The 1-based chapter number.
    int32_t ChapterId = 0;
    std::optional<SagaQuestConfiguration> MainQuest;
    // Offered when the main quest's type is not available.
    std::optional<SagaQuestConfiguration> FallbackQuest;
    // The reward dictionary of the reward factory ("RewardType", "Amount", ...).
    std::optional<Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>> RewardData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ChapterId", s.ChapterId);
        v("MainQuest", s.MainQuest);
        v("FallbackQuest", s.FallbackQuest);
        v("RewardData", s.RewardData);
    }
};

}  // namespace Brask::Tezra::Saga::Quests::Configuration

namespace Brask::Tezra::Saga {

struct SagaQuestsConfiguration {
    bool IsEnabled = false;
    std::vector<Quests::Configuration::SagaChapterQuestsConfiguration> Chapters;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("Chapters", s.Chapters);
    }
};

}  // namespace Brask::Tezra::Saga
