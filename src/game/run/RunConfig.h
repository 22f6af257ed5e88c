#pragma once
// The per-run adjustments that level construction and the run read, and a few
// facts about the run, filled from the player's progress when a start
// description is made (RunConfigFromPlayerProgressFactory); and its short
// text form of ";"-separated fields for the level-end analytics and the
// crash metadata (RunConfigHashing).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bootstrap/ports/run/RunServices.h"
#include "game/birds/RunConfig.h"
#include "player/sections/game/run/RunType.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Events {
class IBonusEventManager;
}

namespace Brask::Tezra::Gameplay {

// The record is the birds subsystem's (game/birds/RunConfig.h).
using RunConfig = Run::RunConfig;

// The text form, by run-type group (booleans "1"/"0" unless noted):
//   Normal, Tutorial, SpellTutorial, Boss, ScoreLevel, HuntLevel (11 fields):
//     type;deck;completed;extraTowers;easyPigs;fewerTowers;lowerDifficulty;tnt;giftRoom;premiumGift;extraGoldenPigs
//   Arena (3): type;deck;uniqueTowers          BonusLevel (2): type;deck
//   Daily, DailyBoss, DailyPro, DailyProBoss (5): type;deck;goldenPigs;giftRoom;premiumGift
//   above DailyProBoss (13): type;deck;uniqueTowers as "True"/"False";goldenPigs;completed;extraTowers;
//     easyPigs;fewerTowers;lowerDifficulty;tnt;giftRoom;premiumGift;extraGoldenPigs
class RunConfigHashing {
public:
    static std::string GetConfigHash(const RunConfig& config);
    static std::shared_ptr<RunConfig> CreateFromConfigHash(std::string_view text);
    // Reads what the text's group holds (never the extra golden pigs, nor the
    // gift room above DailyProBoss) and sets UseUniqueTowersPerRoom first. It
    // never throws: at a missing or malformed field it logs and stops, and
    // the record keeps what was read.
    static void SetupFromConfigHash(RunConfig& config, std::string_view text);
};

// What the factory reads besides the start description.
class IRunConfigSources {
public:
    virtual ~IRunConfigSources() = default;
    virtual std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData() = 0;
    virtual bool HasCompletedLevel(const std::string& levelId) = 0;
    virtual int32_t NumberOfTimesLevelFailed(const std::string& levelId) = 0;
    virtual int32_t NumberOfTimesLevelAttempts(const std::string& levelId) = 0;
    // Null when there is no daily challenge.
    virtual std::shared_ptr<Events::IBonusEventManager> DailyChallenge() = 0;
    // Uniform in [0, 1].
    virtual float RandomValue() = 0;
};

// The sources of the running game: the tuning of the game data provider, the
// progress of the player document, the daily challenge and the engine's
// shared random source, all from the service lookup.
class ServiceLookupRunConfigSources final : public IRunConfigSources {
public:
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData() override;
    bool HasCompletedLevel(const std::string& levelId) override;
    int32_t NumberOfTimesLevelFailed(const std::string& levelId) override;
    int32_t NumberOfTimesLevelAttempts(const std::string& levelId) override;
    std::shared_ptr<Events::IBonusEventManager> DailyChallenge() override;
    float RandomValue() override;
};

class RunConfigFromPlayerProgressFactory final : public Run::IRunConfigFromPlayerProgressFactory {
public:
    using Interfaces = std::tuple<Run::IRunConfigFromPlayerProgressFactory>;

    RunConfigFromPlayerProgressFactory() : RunConfigFromPlayerProgressFactory(nullptr) {}
    // Null: the service lookup's sources.
    explicit RunConfigFromPlayerProgressFactory(std::shared_ptr<IRunConfigSources> sources);

    // A start description needs its level and chapter.
    std::shared_ptr<const Run::RunConfig> Create(const Run::StartRunInfo& startRunInfo) override;
    std::shared_ptr<RunConfig> CreateConfig(const Run::StartRunInfo& startRunInfo);

    // The help limit of a help difficulty: the list's entry, or 666 for an
    // index past its end or below 0.
    static int32_t HelpLimit(const std::vector<int32_t>& helpLimits, int32_t helpDifficulty);

private:
    std::shared_ptr<IRunConfigSources> m_sources;
};

}  // namespace Brask::Tezra::Gameplay
