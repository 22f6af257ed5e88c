/*
 * Turns a gathered view of the player into string fields appended in a fixed order, and works out
 * from run information and tweak data whether the destruction meter is off. WritePlayerState
 * drives the writing and hands level type, cards and hats to helpers that append to the same
 * fields. The level-type helper also collects modifier names, so it has to run before they are
 * joined into the last key. Nothing is kept between calls. Some absent data is sent as 0, -1 or an
 * empty string, while other absent data leaves its key out.
 */
#include "analytics_hub/snapshot/PlayerStateSnapshot.h"

#include <algorithm>
#include <unordered_map>

#include "bootstrap/ports/run/RunServices.h"
#include "game/level/LevelDefinitions.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/text/NumberFormatting.h"

namespace Brask::Tezra::Analytics::Hub {

namespace {

using Code::System::GameState;

std::string Int(int32_t value) { return std::to_string(value); }
std::string Flag(bool value) { return value ? "true" : "false"; }
// The general format of the current culture.
std::string Decimal(float value) { return Runtime::ToString(value); }

struct BirdCardKey {
    const char* Key;
    const char* Template;
};

// Table order is the order in which the keys are written. An id that matches no card raises no
// error and is sent as 0, so a renamed template has to be renamed here too.
constexpr BirdCardKey kBirdCardKeys[] = {
    {"progress_card_red", "DarEzid"},           {"progress_card_yellow", "VudariZizu"},
    {"progress_card_blue", "ZoruDevu"},         {"progress_card_black", "RadirEvar"},
    {"progress_card_purple", "PurpleBird"},     {"progress_card_white", "DazizOvev"},
    {"progress_card_brumble", "BrumbleBird"},   {"progress_card_pinka", "PinkBird"},
    {"progress_card_porrik", "GreenBird"},      {"progress_card_pellow", "OrangeBird"},
    {"progress_card_snortley", "SnortleyBird"}, {"progress_card_lyssa", "LyssaBird"},
};

constexpr BirdCardKey kSpellKeys[] = {
    {"progress_card_blizzard", "Blizzard"},           {"progress_card_chili", "Chili"},
    {"progress_card_aquilorcaller", "AquilorCaller"}, {"progress_card_piginflater", "PigInflater"},
    {"progress_card_magicduck", "MagicDuck"},
};

// An empty State equals none of the compared values, so without a state the type is simply the
// name of the last played run type. The modifier name is collected in GameState::Run only, even if
// the view has the flag set elsewhere.
void AddLevelType(const PlayerStateView& view, AnalyticsFields& fields, std::vector<std::string>& modifiers) {
    std::string typeText = Runtime::EnumToString(view.LastPlayedRunType);
    if (view.State == GameState::Run) {
        // In a run the key is present with an empty value; in an event run it appears only for
        // golden-pig gameplay with a known room count.
        fields.Add("streak_stage", std::string());
        if (view.DestructometerOff) modifiers.emplace_back("DestructometerOff");
    } else if (view.State == GameState::ArenaLobby) {
        fields.Add("level_type", std::string("Arena"));
    } else if (view.State == GameState::EventRun && view.EventRun) {
        const auto& run = *view.EventRun;
        // The order of the tests decides: a new arena wins over a golden pig, and a golden pig
        // outside gameplay falls to the last branch. The golden pig replaces the run type's name,
        // whereas the last branch extends it: "BracketTournament" is appended after an underscore.
        if (run.IsNewArena) {
            typeText = "Arena";
        } else if (run.GoldenPigHeaderKey && run.IsGameplay) {
            typeText = "Event_" + *run.GoldenPigHeaderKey;
            if (run.RoomsCompleted) fields.Add("streak_stage", Int(*run.RoomsCompleted));
        } else {
            typeText += "_" + run.EventRunTypeName;
        }
        if (run.MetadataLevelId) fields.Add("level_id", *run.MetadataLevelId);
    }
    fields.Add("level_type", typeText);
}

void AddCards(const PlayerStateView& view, AnalyticsFields& fields) {
    int32_t lowest = -1;
    int32_t sum = 0;
    for (const auto& [id, level] : view.BirdCards) {
        // The -1 stands for "no card yet", so the first level is taken as it is. Levels 4, 2, 7
        // give lowest 4, 2, 2 and sum 13; a level of 0 is kept as a real minimum.
        lowest = lowest < 0 ? level : std::min(lowest, level);
        sum += level;
    }
    fields.Add("progress_cards_lowest", Int(view.BirdCards.empty() ? -1 : lowest));
    fields.Add("progress_cards_sum", Int(sum));
    fields.Add("progress_arenas", Int(view.ArenaRounds));

    // The first card of an id wins.
    std::unordered_map<std::string, int32_t> levels;
    // emplace leaves an existing entry alone, so with bird cards inserted first a spell card of
    // the same id cannot replace one. The sum above still counts every bird card, repeated ids
    // included.
    for (const auto& card : view.BirdCards) levels.emplace(card);
    for (const auto& card : view.SpellCards) levels.emplace(card);
    for (const auto& bird : kBirdCardKeys) {
        auto found = levels.find(bird.Template);
        fields.Add(bird.Key, Int(found == levels.end() ? 0 : found->second));
    }
    for (const auto& spell : kSpellKeys) {
        auto found = std::find_if(view.UnlockedSpells.begin(), view.UnlockedSpells.end(),
                                  [&](const auto& unlocked) { return unlocked.first == spell.Template; });
        // The number is the copies held, not a level. -1 marks a spell that is not unlocked, which
        // keeps it apart from an unlocked spell with 0 copies.
        fields.Add(spell.Key, found == view.UnlockedSpells.end() ? std::string("-1") : Int(found->second));
    }
}

void AddHats(const PlayerStateView& view, AnalyticsFields& fields) {
    std::string digits;
    std::string entries;
    for (const auto& set : view.HatSets) {
        // The count is appended before sets without parts are skipped, so every set keeps its
        // place in the digits. Counts 0, 3, 1 give "031", while the map lists only the last two
        // sets, each as id, parts and multiplier.
        digits += Int(set.OwnedParts);
        if (set.OwnedParts <= 0) continue;
        if (!entries.empty()) entries += ';';
        entries += set.SetId + "," + Int(set.OwnedParts) + "," + Decimal(set.Multiplier);
    }
    fields.Add("hat_inventory", digits);
    fields.Add("hat_inventory_map2", entries);

    std::string applied;
    std::string current;
    // Both strings are built in one pass and so list the birds in the same order, value first and
    // bird id after the underscore. Each entry holds at least the underscore, so the emptiness
    // test is true for the first bird only.
    for (const auto& bird : view.Birds) {
        if (!applied.empty()) applied += ',';
        applied += Decimal(bird.BestOwnedMultiplier) + "_" + bird.BirdId;
        if (!current.empty()) current += ',';
        current += bird.EquippedSetId.value_or("none") + "_" + bird.BirdId;
    }
    fields.Add("applied_hat_multiplier", applied);
    fields.Add("current_hatset", current);
}

}  // namespace

void WritePlayerState(const PlayerStateView& view, AnalyticsFields& fields, bool hasJustNowPlayedLevel) {
    std::vector<std::string> modifiers;

    fields.Add("progress_level", Int(view.ProgressLevel));
    fields.Add("birds_slinged", Int(view.BirdsSlinged));
    fields.Add("slingshot_level", Int(view.SlingshotLevel));
    fields.Add("current_aqb_frame", Int(view.AquilorFrame));
    fields.Add("progress_arena_stars", Int(view.ArenaStars));

    AddLevelType(view, fields, modifiers);

    if (view.LastSagaLevel) {
        const auto& level = *view.LastSagaLevel;
        fields.Add("level_id", Int(level.TotalLevelNumber));
        // A saved count wins even when it is 0. Without one, the level counts 1 attempt if it was
        // just played and 0 otherwise.
        fields.Add("level_attempts", Int(level.SavedAttempts.value_or(hasJustNowPlayedLevel ? 1 : 0)));
        fields.Add("episode", Int(level.ChapterNumber));
    }

    fields.Add("pigs_popped", Int(view.PigsPopped));
    fields.Add("current_hard", Int(view.Gems));
    fields.Add("current_pearls", Int(view.Pearls));
    fields.Add("current_tickets", Int(view.ArenaTickets));
    fields.Add("current_apple", Int(view.HatchlingFood));
    fields.Add("current_tof_entry_tickets", Int(view.TofEntryTickets));
    fields.Add("current_tof_express_tickets", Int(view.TofExpressTickets));
    fields.Add("current_ac", Int(view.ArenaCoins));
    fields.Add("current_saga_energy", Int(view.SagaEnergy));

    // Without the controller neither player nor clan keys are written, whatever the view holds.
    // With it, the two are tested separately, and missing data leaves its keys out instead of
    // sending 0.
    if (view.HasBackendPlayerController) {
        if (const auto& player = view.BackendPlayer) {
            fields.Add("current_aq_coins", Int(player->EagleCoins));
            fields.Add("current_aq_points", Int(player->ScoreTournamentXp));
            if (player->ClanId) fields.Add("clan_id", *player->ClanId);
            if (player->ClanRole) fields.Add("clan_role", *player->ClanRole);
        }
        if (const auto& clan = view.Clan) {
            fields.Add("clan_size", Int(clan->MemberCount));
            fields.Add("current_clan_flockpower", Int(clan->Flockpower));
            fields.Set("current_clan_base_flockpower", Int(clan->BaseFlockpower));
        }
    }

    if (view.LastClanEventId) fields.Add("last_event_id", *view.LastClanEventId);
    if (!view.LastClanEventType.empty()) fields.Add("last_event_type", view.LastClanEventType);

    fields.Add("environment", view.Environment);
    fields.Add("energy_left", Int(view.EnergyLeft));
    fields.Add("energy_cap", Int(view.EnergyCap));
    fields.Add("progress_stars", Int(view.LevelStars));

    AddCards(view, fields);

    fields.Add("facebook_login", Flag(view.FacebookLogin));
    fields.Add("gamecenter_login", Flag(view.GameCenterLogin));
    fields.Add("using_headphones_unmuted", Flag(view.UsingHeadphonesUnmuted));
    fields.Add("loyalty_points", Int(view.LoyaltyPoints));

    AddHats(view, fields);

    fields.Add("flock_power", Int(view.FlockPower));
    if (const auto& board = view.AquilorLeaderboard) {
        // Positions 5, 0 and 120 are sent as "5_0_120".
        fields.Add("aqb_lb_pos", Int(board->LocalPosition) + "_" + Int(board->LocalSeasonPosition) + "_" +
                                     Int(board->GlobalPosition));
    }
    fields.Add("current_dc_streak", Int(view.DailyChallengeStreak));
    fields.Add("current_grx_streak", Int(view.GruntharPanicStreak));

    std::string active;
    for (const auto& name : modifiers) {
        if (!active.empty()) active += ';';
        active += name;
    }
    // Written even when no modifier is active, then with an empty value.
    fields.Add("active_modifiers", active);
}

bool IsDestructorMeterOff(const Run::StartRunInfo* runInfo, const Configuration::TweakDataConfiguration& tweak) {
    if (!runInfo || !runInfo->ChapterSettings) return false;
    // A run without a level definition is judged as RunType::Normal. The override table is keyed
    // by the run type's name, so the enumerator's text has to match the key in the tweak data.
    const auto runType = runInfo->LevelDefinition ? runInfo->LevelDefinition->m_runType : Run::RunType::Normal;
    const std::string runTypeName = Runtime::EnumToString(runType);
    const auto found = tweak.RunTypeBirdBackConfigOverride.find(runTypeName);
    const auto& config =
        found == tweak.RunTypeBirdBackConfigOverride.end() ? tweak.DefaultBirdBackConfig : found->second;
    // The comparison is strict: with a threshold of 10 the meter is off at level 9 and on at level
    // 10. Other kinds of run give false at any level number.
    return Run::CurrentRunProvider::IsSagaOrTutorialRun(runTypeName) &&
           runInfo->TotalLevelNumber < config.EnableDestructometerFromSagaLevel;
}

}  // namespace Brask::Tezra::Analytics::Hub
