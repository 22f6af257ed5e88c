/*
 * Writes a run configuration as semicolon-separated text, reads such text back, and builds a fresh
 * configuration from the player's progress. Writer and reader both pick their layout through
 * GroupOf, so the run type in field 0 decides what the later fields mean. The factory gets outside
 * facts only through IRunConfigSources, whose standard implementation at the end asks the service
 * locator on each call.
 */
#include "game/run/RunConfig.h"

#include <exception>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "game/level/LevelDefinitions.h"
#include "game/ports/events/IBonusEventManager.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerData.h"
#include "runtime/Exception.h"
#include "runtime/text/NumberParsing.h"

namespace Brask::Tezra::Gameplay {

namespace {

using Run::RunType;

// Run types in one group share one field layout in the text.
enum class Group { Level, Arena, Bonus, Daily, Event, Unknown };

// Works on the raw number because text may carry types that have no enumerator. Types above 11
// fall into Event, so 12 is an event; a negative number is Unknown and carries just type and deck.
Group GroupOf(int32_t type) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 8:
        case 9:
            return Group::Level;
        case 4:
            return Group::Arena;
        case 5:
            return Group::Bonus;
        case 6:
        case 7:
        case 10:
        case 11:
            return Group::Daily;
        default:
            return type > 11 ? Group::Event : Group::Unknown;
    }
}

std::string Join(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) text += ';';
        text += fields[i];
    }
    return text;
}

std::string Num(int32_t value) { return std::to_string(value); }
// The reader's flag check expects this form: exactly 1 is true.
std::string Flag(bool value) { return value ? "1" : "0"; }

// Keeps empty fields, so positions never shift: "4;;1" gives three fields, and an empty text gives
// one empty field. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> RunConfigSplit(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

}  // namespace

// Despite the name this is no digest but the values themselves: an arena run of type 4 with deck 7
// and unique towers becomes "4;7;1". Position is the only key, so inserting or reordering a field
// here means changing the indices in SetupFromConfigHash as well.
std::string RunConfigHashing::GetConfigHash(const RunConfig& c) {
    const auto type = static_cast<int32_t>(c.RunType);
    switch (GroupOf(type)) {
        case Group::Level:
            return Join({Num(type), Num(c.DeckHash), Flag(c.HasCompletedLevel), Flag(c.ShouldUseExtraFloatingTowers),
                         Flag(c.ShouldSwitchToEasyPigList), Flag(c.ShouldUseFewerFloatingTowers),
                         Flag(c.ShouldLowerDifficulty), Num(c.NumberOfExtraTNTFromFailedRunAttemps),
                         Num(c.GachaSpawnedInRoom), Flag(c.ForceSpawnPremiumGacha),
                         Num(c.ExtraGoldenPigsFromFailingLevel)});
        case Group::Arena:
            return Join({Num(type), Num(c.DeckHash), Flag(c.UseUniqueTowersPerRoom)});
        case Group::Bonus:
        case Group::Unknown:
            return Join({Num(type), Num(c.DeckHash)});
        case Group::Daily:
            return Join({Num(type), Num(c.DeckHash), Num(c.DailyChallengeGoldenPigsCount), Num(c.GachaSpawnedInRoom),
                         Flag(c.ForceSpawnPremiumGacha)});
        case Group::Event:
            break;
    }
    // Events write the tower flag as a word, unlike the arena's 1 or 0. The reader compares with
    // exactly "True", so the spelling and the capital letter matter.
    return Join({Num(type), Num(c.DeckHash), c.UseUniqueTowersPerRoom ? "True" : "False",
                 Num(c.DailyChallengeGoldenPigsCount), Flag(c.HasCompletedLevel), Flag(c.ShouldUseExtraFloatingTowers),
                 Flag(c.ShouldSwitchToEasyPigList), Flag(c.ShouldUseFewerFloatingTowers), Flag(c.ShouldLowerDifficulty),
                 Num(c.NumberOfExtraTNTFromFailedRunAttemps), Num(c.GachaSpawnedInRoom), Flag(c.ForceSpawnPremiumGacha),
                 Num(c.ExtraGoldenPigsFromFailingLevel)});
}

// The result is never null. Text that can't be read leaves the fields that were not reached at
// their defaults.
std::shared_ptr<RunConfig> RunConfigHashing::CreateFromConfigHash(std::string_view text) {
    auto config = std::make_shared<RunConfig>();
    SetupFromConfigHash(*config, text);
    return config;
}

void RunConfigHashing::SetupFromConfigHash(RunConfig& c, std::string_view text) {
    const std::vector<std::string_view> fields = RunConfigSplit(text);
    auto field = [&](size_t index) -> std::string_view {
        // Text that is too short ends up here and is caught below, so it is logged and does not
        // reach the caller.
        if (index >= fields.size()) throw Runtime::IndexOutOfRangeException();
        return fields[index];
    };
    auto number = [&](size_t index) { return Runtime::ParseInt32(field(index)); };
    // Any other number, such as 0 or 2, is false; text that is no number throws.
    auto flag = [&](size_t index) { return number(index) == 1; };
    // The level and event groups carry the same six facts about the level, from `first` on.
    auto readLevelFacts = [&](size_t first) {
        c.HasCompletedLevel = flag(first);
        c.ShouldUseExtraFloatingTowers = flag(first + 1);
        c.ShouldSwitchToEasyPigList = flag(first + 2);
        c.ShouldUseFewerFloatingTowers = flag(first + 3);
        c.ShouldLowerDifficulty = flag(first + 4);
        c.NumberOfExtraTNTFromFailedRunAttemps = number(first + 5);
    };
    // Fields are stored as they are read, so a failure halfway keeps the earlier ones. "4;7" sets
    // the type and deck, then fails on the missing field 2 and leaves unique towers at true.
    try {
        const int32_t type = number(0);
        c.RunType = static_cast<RunType>(type);
        c.DeckHash = number(1);
        // Level, bonus and daily texts don't carry this flag, so it is set before the switch;
        // arena and event texts then overwrite it.
        c.UseUniqueTowersPerRoom = true;
        switch (GroupOf(type)) {
            case Group::Level:
                readLevelFacts(2);
                c.GachaSpawnedInRoom = number(8);
                c.ForceSpawnPremiumGacha = flag(9);
                break;
            case Group::Arena:
                c.UseUniqueTowersPerRoom = flag(2);
                break;
            case Group::Daily:
                c.DailyChallengeGoldenPigsCount = number(2);
                c.GachaSpawnedInRoom = number(3);
                c.ForceSpawnPremiumGacha = flag(4);
                break;
            case Group::Event:
                c.UseUniqueTowersPerRoom = field(2) == "True";
                c.DailyChallengeGoldenPigsCount = number(3);
                // Occupies fields 4 to 9, two further along than in level texts, because the tower
                // flag and the pig count come first.
                readLevelFacts(4);
                c.ForceSpawnPremiumGacha = flag(11);
                break;
            case Group::Bonus:
            case Group::Unknown:
                break;
        }
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
}

// Passing null selects the service lookup, so m_sources is never null and the code below uses it
// unchecked.
RunConfigFromPlayerProgressFactory::RunConfigFromPlayerProgressFactory(std::shared_ptr<IRunConfigSources> sources)
    : m_sources(sources ? std::move(sources) : std::make_shared<ServiceLookupRunConfigSources>()) {}

// Gives the number of failures from which help is due. With limits {3, 5}, difficulty 1 gives 5,
// while 2 is past the end and gives 666, which puts help practically out of reach.
int32_t RunConfigFromPlayerProgressFactory::HelpLimit(const std::vector<int32_t>& helpLimits, int32_t helpDifficulty) {
    // A negative difficulty is no index either: it counts like one past the end.
    if (helpDifficulty < 0 || static_cast<size_t>(helpDifficulty) >= helpLimits.size()) return 666;
    return helpLimits[static_cast<size_t>(helpDifficulty)];
}

std::shared_ptr<const Run::RunConfig> RunConfigFromPlayerProgressFactory::Create(
    const Run::StartRunInfo& startRunInfo) {
    return CreateConfig(startRunInfo);
}

std::shared_ptr<RunConfig> RunConfigFromPlayerProgressFactory::CreateConfig(const Run::StartRunInfo& info) {
    if (!info.LevelDefinition || !info.ChapterSettings) {
        throw Runtime::ArgumentException("A run configuration needs the start description's level and chapter.");
    }
    const Saga::LevelDefinition& level = *info.LevelDefinition;
    const auto tweak = m_sources->TweakData();
    // Stands in when no tweak data is loaded. It has to live as long as t, which may refer to it;
    // in the other case the shared pointer above keeps the data alive.
    const Configuration::TweakDataConfiguration defaults;
    const Configuration::TweakDataConfiguration& t = tweak ? *tweak : defaults;

    auto config = std::make_shared<RunConfig>();
    config->RunType = level.m_runType;
    config->UseUniqueTowersPerRoom = info.UseUniqueTowersPerRoom;
    config->HasCompletedLevel = m_sources->HasCompletedLevel(level.ID);

    // Counted once and used for two opposite adjustments: the help after many failures and the
    // extra towers for a level not yet failed.
    const int32_t failures = m_sources->NumberOfTimesLevelFailed(level.ID);
    // Reaching the limit is enough: with a limit of 5 the fifth failure brings help. Once the
    // level is completed, help stops however many failures are on record.
    const bool helpDue =
        !config->HasCompletedLevel && failures >= HelpLimit(t.HelpLimits, level.m_numberOfFailsBeforeGettingExtraTNT);
    // A single recorded failure turns the extra towers off. Completion plays no part here, unlike
    // in the help rule.
    config->ShouldUseExtraFloatingTowers =
        info.ChapterSettings->ChapterNumber >= t.HarderFirstTimeExperienceChapterStart && failures == 0;
    if (helpDue) {
        config->ShouldUseFewerFloatingTowers = t.OnManyFailedAttempts_fewerFloatingTowers;
        config->ShouldSwitchToEasyPigList = t.OnManyFailedAttempts_switchPigList;
        config->ShouldLowerDifficulty = t.OnManyFailedAttempts_lowerDifficulty;
        // When the tweak is off, the count keeps the configuration's default; the same goes for
        // the TNT amount below.
        if (t.OnManyFailedAttempts_GiveGoldenPig) config->ExtraGoldenPigsFromFailingLevel = 1;
        if (t.OnManyFailedAttempts_giveTNT)
            config->NumberOfExtraTNTFromFailedRunAttemps = t.OnManyFailedAttempts_amountOfTNT;
    }

    bool firstAttempt = false;
    switch (config->RunType) {
        case RunType::Normal:
        case RunType::Boss:
            // Looks at attempts, not failures, so a run that was started but not recorded as
            // failed can still use up the first attempt.
            firstAttempt = m_sources->NumberOfTimesLevelAttempts(level.ID) == 0;
            break;
        case RunType::Daily:
        case RunType::DailyBoss:
        case RunType::DailyPro:
        case RunType::DailyProBoss:
            // Without a daily challenge service the run simply doesn't count as a first attempt,
            // and no error is raised.
            if (const auto daily = m_sources->DailyChallenge()) {
                // The pro variants are judged by the pro level counter and the other two by the
                // ordinary one; the retry count is common to both.
                const bool pro = config->RunType == RunType::DailyPro || config->RunType == RunType::DailyProBoss;
                firstAttempt =
                    daily->CurrentRetryCount() == 0 && (pro ? daily->CurrentProLevel() : daily->CurrentLevel()) == 3;
            }
            break;
        default:
            break;
    }
    if (firstAttempt && t.UseMoreGachaGiftsOnFirstAttempt) {
        for (const auto& entry : t.MoreGachaGiftsProbability) {
            if (entry.RunType != config->RunType) continue;
            // The comparison is strict: a probability of 0.25 wins with a draw of 0.2 and loses
            // with 0.25. A probability of 0 can't win against a draw of 0 or more.
            if (entry.Probability > m_sources->RandomValue()) config->ForceSpawnPremiumGacha = true;
            // The first entry for the run type settles it, so there is at most one draw and later
            // entries for the same type have no effect.
            break;
        }
    }
    return config;
}

// Null is a valid answer here, both without a provider and without loaded data; CreateConfig then
// uses its defaults.
std::shared_ptr<const Configuration::TweakDataConfiguration> ServiceLookupRunConfigSources::TweakData() {
    const auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    return provider ? provider->TweakData() : nullptr;
}

namespace {
// Throws when the progress can't be reached, also when the document is of another type. Returning
// zero counts instead would make CreateConfig treat the player as one who has never failed or
// tried the level.
std::shared_ptr<Player::PlayerProgress> Progress() {
    const auto provider = ::ServiceLocator<Player::IPlayerDataProvider>::Service();
    const auto data = provider ? std::dynamic_pointer_cast<::PlayerData>(provider->GetPlayerData()) : nullptr;
    if (!data || !data->PlayerProgress)
        throw Runtime::InvalidOperationException("The player's progress is not loaded.");
    return data->PlayerProgress;
}
}  // namespace

bool ServiceLookupRunConfigSources::HasCompletedLevel(const std::string& levelId) {
    return Progress()->HasCompletedLevel(levelId);
}

int32_t ServiceLookupRunConfigSources::NumberOfTimesLevelFailed(const std::string& levelId) {
    return Progress()->NumberOfTimesLevelFailed(levelId);
}

int32_t ServiceLookupRunConfigSources::NumberOfTimesLevelAttempts(const std::string& levelId) {
    return Progress()->NumberOfTimesLevelAttempts(levelId);
}

// May return null, which CreateConfig checks before using it.
std::shared_ptr<Events::IBonusEventManager> ServiceLookupRunConfigSources::DailyChallenge() {
    return ::ServiceLocator<Events::IBonusEventManager>::Service();
}

float ServiceLookupRunConfigSources::RandomValue() { return Engine::Random::Value(); }

}  // namespace Brask::Tezra::Gameplay
