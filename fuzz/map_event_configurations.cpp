// The map events' configurations as the server sends them, through each event's validation: the
// first byte picks the event, the rest is its record's JSON. What a validation keeps must be usable
// by its event, and validating it again must change nothing.
//   0: the pig fight.
//   1: the pigs' treasure trove: every draw of the competitors left for the levels an event asks
//      for stays within its table's bounds, and a treasure gives a known type and a 32-bit amount
//      or is left out.
//   2: the pig thief: the escape distance clamped into 2..12; a reward entry is taken only when its
//      "RewardType" is a text naming a reward type exactly and its "Amount" an integer within 32
//      bits, and then as exactly those values.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "player/config/GameMasterData.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigFightEventConfiguration.h"
#include "player/sections/saga/config/PigThiefConfiguration.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "saga/map_events/pig_fight/PigFightConfiguration.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"
#include "saga/map_events/pig_thief/PigThiefRules.h"

namespace Saga = Brask::Tezra::Saga;
using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

namespace {

using Brask::Tezra::Saga::PigsTreasureTroveConfiguration;

using namespace Brask::Tezra;

// Serves one configuration that the test fills in through the value field. GetConfiguration
// returns a copy, so a caller that alters its result leaves the stored one as it was.
template <class T>
struct Fixed final : Commons::Configuration::IConfigurationDataProvider<T> {
    T value;
    T GetConfiguration() override { return value; }
};

// Keeps the pig fight progress in one shared object. Value hands out the same pointer each time,
// so a write through data reaches whoever holds it, and the loop in CheckPigFight can move the
// progress on without building a new factory.
struct Held final : Commons::Persistence::IPersistentDataProvider<Saga::PigFightData> {
    std::shared_ptr<Saga::PigFightData> data = std::make_shared<Saga::PigFightData>();
    std::shared_ptr<Saga::PigFightData> Value() const override { return data; }
};

void CheckPigFight(std::string_view json) {
    Saga::PigFightEventConfiguration read;
    try {
        // JSON that cannot be read is an ordinary outcome and ends the run quietly. Only
        // Runtime::Exception is caught, so an exception of an unrelated type still surfaces as a
        // failure.
        read =
            Runtime::Json::Deserialize<Saga::PigFightEventConfiguration>(json, Player::GameMasterData::JsonSettings());
    } catch (const Runtime::Exception&) {
        return;
    }
    std::vector<std::string> errors;
    // The complaints of this first pass are not looked at, since raw input may well deserve them.
    // Only the second pass has to be free of them.
    const Saga::PigFightEventConfiguration valid = Saga::PigFight::ValidatedConfiguration(read, errors);
    // This text is both the baseline for the second validation and the detail printed with most
    // failures.
    const std::string written = Runtime::Json::Serialize(valid);
    for (const std::string& id : valid.TemplateIds) {
        // The null test must come before the access to Quests. The factory loop further down
        // dereferences the same lookup with no test of its own and relies on this one.
        const Saga::PigFightQuestsTemplate* questsTemplate = valid.GetQuestsTemplateForId(id);
        if (questsTemplate == nullptr || questsTemplate->Quests.empty())
            Fuzz::Fail("a kept template id names no usable template", id + "\n" + written);
    }
    for (const Saga::PigFightQuestsTemplate& questsTemplate : valid.QuestsTemplates) {
        for (const Saga::PigFightQuestConfigModel& quest : questsTemplate.Quests) {
            GameServer::Common::Models::Rewards::RewardType type;
            int32_t amount = 0;
            std::string error;
            if (quest.TargetValue < 1) Fuzz::Fail("a kept quest has a target below 1", written);
            if (!Saga::PigFight::TryReadQuestReward(quest, type, amount, error))
                Fuzz::Fail("a kept quest has an unusable reward", error + "\n" + written);
            try {
                // The returned stat is dropped on purpose: the check is only that the lookup does
                // not throw.
                Saga::PigFight::StatTypeForQuestType(quest.QuestType);
            } catch (const Runtime::Exception& unknown) {
                Fuzz::Fail("a kept quest has an unknown type", unknown.Message() + "\n" + written);
            }
        }
    }
    std::vector<std::string> again;
    // Validation has to be a fixed point: its own output goes in, and the same text with no new
    // errors must come out.
    if (Runtime::Json::Serialize(Saga::PigFight::ValidatedConfiguration(valid, again)) != written || !again.empty())
        Fuzz::Fail("a validated pig fight configuration changes when validated again", written);

    // Every position of every kept template gives an active quest or none, never an error.
    auto configuration = std::make_shared<Fixed<Saga::PigFightEventConfiguration>>();
    configuration->value = valid;
    auto held = std::make_shared<Held>();
    Saga::PigFight::PigFightQuestFactory factory(configuration, held);
    for (const std::string& id : valid.TemplateIds) {
        held->data->TemplateId = id;
        const auto count = static_cast<int32_t>(valid.GetQuestsTemplateForId(id)->Quests.size());
        // Runs past the end on purpose: a template of 3 quests is asked at 0, 1, 2, 3 and 4
        // completed, each with and without a pending claim, which makes 10 requests. The limit of
        // 64 bounds the work for a very long template.
        for (int32_t completed = 0; completed <= count + 1 && completed < 64; ++completed) {
            for (bool pending : {false, true}) {
                held->data->QuestsCompleted = completed;
                held->data->QuestClaimPending = pending;
                try {
                    factory.GetOrCreateActiveQuest();
                } catch (const Runtime::Exception& error) {
                    Fuzz::Fail("a validated pig fight configuration fails a quest request", error.Message());
                }
            }
        }
    }
}

void PigThief(std::string_view text) {
    Saga::PigThiefConfiguration configuration;
    try {
        configuration = Runtime::Json::Deserialize<Saga::PigThiefConfiguration>(text);
    } catch (const Runtime::Exception&) {
        return;
    }
    const int32_t configured = configuration.ThiefEscapeDistance;
    const int32_t clamped = Saga::PigThiefEscapeDistance::Clamp(configured);
    if (clamped < 2 || clamped > 12) Fuzz::Fail("an escape distance outside 2..12", std::to_string(clamped));
    // The range test alone would accept a clamp that always gives 2. This one demands that a value
    // already in range, such as 7, comes back unchanged.
    if (configured >= 2 && configured <= 12 && clamped != configured) {
        Fuzz::Fail("an escape distance within 2..12 was changed", std::to_string(configured));
    }
    for (const Saga::PigThiefTrigger& trigger : configuration.ThiefData) {
        for (const auto& entry : trigger.Rewards) {
            RewardType type{};
            int32_t amount = 0;
            std::string error;
            // A refusal is a valid result as long as it gives a reason. The checks below apply
            // only to entries that were taken.
            if (!Saga::TryReadPigThiefReward(entry, type, amount, error)) {
                if (error.empty()) Fuzz::Fail("a reward entry was refused without a reason");
                continue;
            }
            const nlohmann::ordered_json& name = entry.at("RewardType").Get();
            // The type test comes first because get throws on a value that is not a string.
            if (!name.is_string() || name.get<std::string>() != Runtime::EnumToString(type)) {
                Fuzz::Fail("a reward entry was taken without the exact name of its type", name.dump());
            }
            const nlohmann::ordered_json& number = entry.at("Amount").Get();
            // Compared in 64 bits so that a cut-off value shows: 4294967297 cut to 32 bits would
            // be 1, which differs from the number in the JSON. A fraction such as 5.0 is not an
            // integer here and fails too.
            if (!number.is_number_integer() || number.get<int64_t>() != amount) {
                Fuzz::Fail("a reward entry was taken with another amount", number.dump());
            }
        }
    }
}

void CheckTreasureTrove(std::string_view text) {
    PigsTreasureTroveConfiguration configuration;
    try {
        configuration = Runtime::Json::Deserialize<PigsTreasureTroveConfiguration>(text);
    } catch (const Runtime::Exception&) {
        return;
    }
    const int32_t numberOfLevel = configuration.UsableNumberOfLevel();
    const std::vector<int32_t> table = configuration.UsableRemainingPlayers();
    // Levels index the table directly and level 1 also reads entry 0, so 3 levels need at least 4
    // entries. The test for below 1 comes first, as a negative count would turn into a huge
    // size_t.
    if (numberOfLevel < 1 || table.size() <= static_cast<size_t>(numberOfLevel)) {
        Fuzz::Fail("the usable table cannot serve the usable level count", std::to_string(numberOfLevel));
    }
    // Built anew with the same constant for each input, so the draws do not depend on inputs run
    // earlier.
    Brask::Tezra::Commons::System::SystemRandom random(7);
    // The levels of one event; a long configured event is sampled at its start and its end.
    for (int32_t level = 1; level <= numberOfLevel; ++level) {
        // With 100 levels this checks 1 to 16 and 84 to 100. Up to 33 levels nothing is skipped.
        if (level > 16 && level < numberOfLevel - 16) continue;
        int32_t drawn = 0;
        try {
            drawn = configuration.GetRemainingPlayerAfterLevelCompleted(level, random);
        } catch (const Runtime::Exception& error) {
            Fuzz::Fail("a level of the event raises in the draw", std::to_string(level) + ": " + error.Message());
        }
        const int32_t atLeast = table[static_cast<size_t>(level)];
        const int32_t below = table[static_cast<size_t>(level) - 1];
        // The upper bound is exclusive, except where the table does not fall. With entries 100,
        // 60, 60, level 1 may draw 60 to 99, while level 2 may draw only 60.
        if (drawn < 0 || drawn < atLeast || (drawn >= below && drawn != atLeast)) {
            Fuzz::Fail("a draw leaves its bounds", std::to_string(level) + ": " + std::to_string(drawn));
        }
    }
    for (const auto& entry : configuration.EventsSettings) {
        std::optional<Brask::Tezra::Saga::PigsTreasureTroveRewardParts> parts =
            PigsTreasureTroveConfiguration::ReadRewardParts(entry.EventReward, "fuzz");
        // An empty result means the treasure was left out, which is accepted.
        if (parts && !Runtime::EnumIsDefined(parts->Type)) Fuzz::Fail("a treasure of no reward type is used");
    }
}

}  // namespace

// libFuzzer calls this once before the first input, so the log is already silent when the checks
// start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    // The selector byte must be taken before Rest, which then gives the JSON alone. Other values
    // do nothing. Renumbering the cases would change what saved inputs test.
    switch (input.TakeByte()) {
        case 0:
            CheckPigFight(input.Rest());
            break;
        case 1:
            CheckTreasureTrove(input.Rest());
            break;
        case 2:
            PigThief(input.Rest());
            break;
        default:
            break;
    }
    return 0;
}
