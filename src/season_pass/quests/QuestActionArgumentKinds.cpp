// The closed table of quest action argument kinds: their stored names and what each reporter
// sends. Kept apart from the processors so that the offline queue's reader needs only this.
#include <array>

#include "season_pass/quests/QuestActionProcessor.h"

namespace Brask::Tezra::SeasonPass::Quests {

namespace {

// Ties a kind to the name written into the saved queue; changing a name makes entries already
// stored under the old one unknown on load.
struct KindName {
    QuestActionArgumentKind kind;
    const char* name;
};

const std::array<KindName, 8>& KindNames() {
    static const std::array<KindName, 8> names{{
        {QuestActionArgumentKind::Integer, "System.Int32"},
        {QuestActionArgumentKind::Boolean, "System.Boolean"},
        {QuestActionArgumentKind::Text, "System.String"},
        {QuestActionArgumentKind::GachaType, "GachaType"},
        {QuestActionArgumentKind::CostumeTierId, "CostumeTierId"},
        {QuestActionArgumentKind::RunType, "RunType"},
        {QuestActionArgumentKind::ReachFloor, "ReachFloorActionContext"},
        {QuestActionArgumentKind::Object, "System.Object"},
    }};
    return names;
}

// Ties an action id to the kind of argument its reporter sends.
struct ActionKind {
    const char* actionId;
    QuestActionArgumentKind kind;
};

// What each reporter sends with its action.
const std::array<ActionKind, 12>& ActionKinds() {
    static const std::array<ActionKind, 12> kinds{{
        {"ClaimGemLetter", QuestActionArgumentKind::Integer},
        {"CollectCostumesFromSet", QuestActionArgumentKind::Text},
        {"CollectFeathers", QuestActionArgumentKind::Integer},
        {"CompleteCostumeSet", QuestActionArgumentKind::CostumeTierId},
        {"CompleteDailyChallengeLevel", QuestActionArgumentKind::Integer},
        {"CompleteGRX", QuestActionArgumentKind::Boolean},
        {"OpenChest", QuestActionArgumentKind::GachaType},
        {"ReachLevelTof", QuestActionArgumentKind::ReachFloor},
        {"UpgradeHats", QuestActionArgumentKind::Integer},
        {"UseSpell", QuestActionArgumentKind::RunType},
        {"WatchAd", QuestActionArgumentKind::Integer},
        {"WinHatAdventureLevel", QuestActionArgumentKind::Integer},
    }};
    return kinds;
}

}  // namespace

// Returns a reference to a string that lives as long as the program, so callers may keep it.
const std::string& QuestActionArgumentKinds::TypeName(QuestActionArgumentKind kind) {
    static const std::array<std::string, 8> names = [] {
        std::array<std::string, 8> all;
        // Names are placed by the kind's numeric value, so the order of rows in KindNames does not
        // matter, but the values must stay within 0 to 7.
        for (const auto& entry : KindNames()) all[static_cast<size_t>(entry.kind)] = entry.name;
        return all;
    }();
    // at() throws std::out_of_range for a value cast from outside the table.
    return names.at(static_cast<size_t>(kind));
}

// The match is exact and case-sensitive: "System.Int32" gives Integer, "system.int32" gives
// nothing.
std::optional<QuestActionArgumentKind> QuestActionArgumentKinds::FromTypeName(const std::string& typeName) {
    for (const auto& entry : KindNames())
        if (typeName == entry.name) return entry.kind;
    return std::nullopt;
}

// An unlisted action id is no error. "OpenChest" gives GachaType, while an id missing from the
// table gives Object, whose argument the offline queue stores as plain text.
QuestActionArgumentKind QuestActionArgumentKinds::KindOf(const std::string& actionId) {
    for (const auto& entry : ActionKinds())
        if (actionId == entry.actionId) return entry.kind;
    return QuestActionArgumentKind::Object;
}

}  // namespace Brask::Tezra::SeasonPass::Quests
