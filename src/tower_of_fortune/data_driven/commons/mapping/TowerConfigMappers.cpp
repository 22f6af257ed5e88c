/*
 * Turns the column-oriented tower table into floors, cards and rewards. TowerConfigMapper hands
 * the field sets to the floor mapper, which walks the rows and asks each card mapper for that
 * row's cards. The card mappers share the helpers of ConfigMapperBase: filter the columns filled
 * on the floor, merge them into one group per card, then read chance, cap, tier, amount and ids
 * from the group. Groups hold pointers into the caller's field sets, so the table must stay alive
 * and unchanged while a mapping runs, and a group may only be read for the floor it was filtered
 * for.
 */
#include "tower_of_fortune/data_driven/commons/mapping/TowerConfigMappers.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "commons/system/StringExtensions.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::RezidEdUrereru::Commons::Mapping {

namespace {

// Matched exactly, with case, against field set prefixes. The three card kinds also serve as the
// Type of the rewards built from them.
constexpr const char* Pig = "Pig";
constexpr const char* LuckyDraw = "LuckyDraw";
constexpr const char* RegularDraw = "RegularDraw";
constexpr const char* JackpotReward = "JackpotReward";

// Parses with the invariant culture, so a table reads the same under any device locale. Failure is
// an ordinary result here: the callers fall back to a default or to another rule.
bool TryParseInt(std::string_view text, int32_t& value) {
    return Runtime::TryParseInt32(text, Runtime::CultureInfo::InvariantCulture(), Runtime::NumberStyles::Integer,
                                  value);
}

// A cell of a column; a row the column lacks reads as empty.
std::string_view Cell(const CsvField& field, int32_t floor) {
    // The view points into the column's own records and is valid only as long as they are.
    if (floor < 0 || static_cast<size_t>(floor) >= field.Records.size()) return {};
    return field.Records[static_cast<size_t>(floor)];
}

size_t CountOf(std::string_view text, char c) { return static_cast<size_t>(std::count(text.begin(), text.end(), c)); }

// Treats the second argument as a set of characters, not as a substring: "a_b.c" with "_." and '-'
// gives "a-b-c".
std::string ReplaceChars(std::string text, std::string_view from, char to) {
    for (char& c : text)
        if (from.find(c) != std::string_view::npos) c = to;
    return text;
}

// Finds the one matching item. The scan goes on after the first match so that a second one raises
// instead of being ignored. The result refers to an element of the given vector, so a temporary
// must not be passed.
template <class T, class Predicate>
const T& Single(const std::vector<T>& items, Predicate predicate) {
    const T* found = nullptr;
    for (const T& item : items) {
        if (!predicate(item)) continue;
        if (found) throw Runtime::InvalidOperationException("Sequence contains more than one matching element");
        found = &item;
    }
    if (!found) throw Runtime::InvalidOperationException("Sequence contains no matching element");
    return *found;
}

// Finds the set first, then the column by its full header, so "Pig" leads to "Pig.Chance" and not
// to some longer header that also ends in "Chance".
const CsvField& ChanceColumn(const std::vector<CsvFieldSet>& fieldSets, const std::string& prefix) {
    const CsvFieldSet& set = Single(fieldSets, [&](const CsvFieldSet& s) { return s.Prefix == prefix; });
    const std::string header = prefix + ".Chance";
    return Single(set.Fields, [&](const CsvField& field) { return field.Header() == header; });
}

}  // namespace

ConfigMapperBase::ConfigMapperBase(std::vector<std::string> requiredPrefixes)
    : m_requiredPrefixes(std::move(requiredPrefixes)) {}

// Tests presence only: two sets with the same prefix pass here and raise later, when a single set
// is looked up. With no required prefixes the answer is true.
bool ConfigMapperBase::IsFieldSetsValid(const std::vector<CsvFieldSet>& fieldSets) const {
    return std::all_of(m_requiredPrefixes.begin(), m_requiredPrefixes.end(), [&](const std::string& prefix) {
        return std::any_of(fieldSets.begin(), fieldSets.end(),
                           [&](const CsvFieldSet& set) { return set.Prefix == prefix; });
    });
}

const CsvFieldSet& ConfigMapperBase::SingleFieldSet(const std::vector<CsvFieldSet>& fieldSets,
                                                    const std::string& prefix) {
    return Single(fieldSets, [&](const CsvFieldSet& set) { return set.Prefix == prefix; });
}

std::vector<KeyedField> ConfigMapperBase::FilterCsvFields(const std::vector<CsvFieldSet>& fieldSets,
                                                          const std::string& prefix, int32_t floor) const {
    // Checks all prefixes this mapper requires, not just the requested one, so the regular-draw
    // mapper raises for a missing "LuckyDraw" set even while it reads "RegularDraw".
    if (!IsFieldSetsValid(fieldSets)) throw Runtime::ArgumentException("fieldSets");
    const CsvFieldSet& set = SingleFieldSet(fieldSets, prefix);
    std::vector<KeyedField> keyed;
    for (const CsvField& field : set.Fields) {
        // Skipping empty cells first means that the header checks below apply only to columns in
        // use on this floor. Two columns may share a suffix as long as no floor fills both.
        if (Cell(field, floor).empty()) continue;
        std::string suffix = GetSuffix(field);
        if (std::any_of(keyed.begin(), keyed.end(), [&](const KeyedField& k) { return k.Suffix == suffix; }))
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + suffix);
        keyed.push_back({std::move(suffix), &field});
    }
    return keyed;
}

// Builds one group per main column, in column order. With ".Gems", ".Gems.Chance" and ".Gems.Cap",
// only ".Gems" has a single dot and starts a group; the other two join it. An extra column whose
// main cell is empty on the floor finds no group and is dropped.
std::vector<CardFieldGroup> ConfigMapperBase::MergeCardFieldSets(const std::vector<KeyedField>& fields) const {
    std::vector<CardFieldGroup> groups;
    for (const KeyedField& main : fields) {
        if (CountOf(main.Suffix, '.') > 1) continue;
        CardFieldGroup group{main.Suffix, {main.Field}};
        // The closing dot keeps similar names apart: ".Gem." does not match ".Gems.Chance".
        const std::string extraPrefix = main.Suffix + ".";
        for (const KeyedField& extra : fields)
            if (extra.Suffix.starts_with(extraPrefix)) group.Fields.push_back(extra.Field);
        groups.push_back(std::move(group));
    }
    return groups;
}

// Only the header is lower-cased, so the key must be given in lower case. Both header rows are
// searched, and the main column comes first in the group, so it wins if its own header ends with
// the key.
const CsvField* ConfigMapperBase::FindExtraField(const CardFieldGroup& group, const std::string& key) const {
    for (const CsvField* field : group.Fields)
        for (const std::optional<std::string>& header : field->Headers)
            if (header && Runtime::ToLowerInvariant(*header).ends_with(key)) return field;
    return nullptr;
}

std::string ConfigMapperBase::GetCardExtraConfiguration(const CardFieldGroup& group, const std::string& key,
                                                        int32_t floor) const {
    // A missing column and an empty cell both come back as an empty string, so callers need only
    // one fallback.
    const CsvField* field = FindExtraField(group, key);
    return field ? std::string(Cell(*field, floor)) : std::string();
}

// The default splits 100 evenly and drops the remainder: three cards without a chance get 33 each,
// 99 in total. The test for a positive count avoids a division by zero.
int32_t ConfigMapperBase::GetCardChance(const CardFieldGroup& group, int32_t floor, int32_t cardCount) const {
    int32_t chance = 0;
    if (TryParseInt(GetCardExtraConfiguration(group, "chance", floor), chance)) return chance;
    return cardCount > 0 ? 100 / cardCount : 100;
}

int32_t ConfigMapperBase::GetCardCap(const CardFieldGroup& group, int32_t floor) const {
    int32_t cap = 0;
    if (TryParseInt(GetCardExtraConfiguration(group, "cap", floor), cap)) return cap;
    // Without a readable cap the limit is the largest int32_t, which no amount of that type can
    // exceed.
    return std::numeric_limits<int32_t>::max();
}

std::string ConfigMapperBase::GetCardTier(const CardFieldGroup& group, int32_t floor) const {
    return GetCardExtraConfiguration(group, "card", floor);
}

// Reads "50" as 50, "egg:20:x" as 20 and "fire_ball" as 1. The main column is the front of the
// group, which merging guarantees to exist.
int32_t ConfigMapperBase::GetAmount(const CardFieldGroup& group, int32_t floor) const {
    const std::string_view cell = Cell(*group.Fields.front(), floor);
    int32_t amount = 0;
    if (TryParseInt(cell, amount)) return amount;
    const size_t colon = cell.find(':');
    if (colon != std::string_view::npos) {
        std::string_view rest = cell.substr(colon + 1);
        // Cuts at a second ':' if there is one; otherwise find returns npos and the whole rest is
        // kept.
        rest = rest.substr(0, rest.find(':'));
        if (TryParseInt(rest, amount)) return amount;
    }
    return 1;
}

// Floor 3 with "RegularDraw.Gems" gives "3_RegularDraw.Gems". Using the full header keeps the
// regular and lucky rewards of one card apart, since they share a suffix.
std::string ConfigMapperBase::GetRewardId(const CardFieldGroup& group, int32_t floor) const {
    return std::to_string(floor) + "_" + group.Fields.front()->Header();
}

std::string ConfigMapperBase::CreateResourceId(const CsvField& field, int32_t floor) const {
    // Only the header is lower-cased. The cell keeps its case under rules 3, 4 and 6, so
    // "Fire_Ball" under Spells gives "spells-Fire-Ball". The order of the rules matters too: "-5"
    // contains a separator, but rule 2 takes it as an amount before rule 4 can see it.
    const std::string h = Runtime::ToLowerInvariant(field.ExtraHeader());
    const std::string c(Cell(field, floor));
    int32_t number = 0;
    // 1: a dotted resource header names the resource itself (Costume.Hat: costume-hat).
    if (h.find('.') != std::string::npos) return ReplaceChars(h, ".", '-');
    // 2: an amount under the resource header (Gems, 50: gems).
    if (TryParseInt(c, number)) return h;
    // 3: a full dotted id in the cell (a.b.c: a-b-c).
    if (CountOf(c, '.') >= 2) return ReplaceChars(c, "_.", '-');
    // 4: a separated name under the header (Spells, fire_ball: spells-fire-ball).
    if (c.find_first_of("_.-") != std::string::npos) return h + "-" + ReplaceChars(c, "_.", '-');
    // 5: a random pick under the header (Spells, RandomSpell: spells-random-spell).
    if (Runtime::ToLowerInvariant(c).starts_with("random"))
        return h + "-" + ReplaceChars(Brask::Commons::System::StringExtensions::ToSnakeCase(c), "_", '-');
    // 6: the cell as it is (JackpotEgg).
    return c;
}

std::string ConfigMapperBase::GetReplacementResourceId(const CardFieldGroup& group, int32_t floor) const {
    const CsvField* field = FindExtraField(group, "replacement");
    int32_t amount = 0;
    // Past this point the cell is an integer, so the id can only come from the column's extra
    // header, by rule 1 or 2. A reward without a replacement gets an empty id but still has a
    // replacement amount of 1.
    if (!field || !TryParseInt(Cell(*field, floor), amount)) return {};
    return CreateResourceId(*field, floor);
}

int32_t ConfigMapperBase::GetReplacementAmount(const CardFieldGroup& group, int32_t floor) const {
    int32_t amount = 0;
    if (TryParseInt(GetCardExtraConfiguration(group, "replacement", floor), amount)) return amount;
    return 1;
}

// Keeps the leading dot: "RegularDraw.Gems.Chance" gives ".Gems.Chance". Merging relies on this
// when it takes a suffix with one dot as a main column.
std::string ConfigMapperBase::GetSuffix(const CsvField& field) const {
    const std::string& header = field.Header();
    const size_t dot = header.find('.');
    if (dot == std::string::npos)
        throw Runtime::ArgumentException("Column header \"" + header + "\" has no '.'", "header");
    return header.substr(dot);
}

TowerRewardConfig ConfigMapperBase::CreateReward(const CardFieldGroup& group, const std::string& type,
                                                 int32_t floor) const {
    TowerRewardConfig reward;
    reward.Id = GetRewardId(group, floor);
    reward.Type = type;
    reward.Tier = GetCardTier(group, floor);
    reward.Amount = GetAmount(group, floor);
    reward.Cap = GetCardCap(group, floor);
    reward.Spec = CreateResourceId(*group.Fields.front(), floor);
    reward.ReplacementSpec = GetReplacementResourceId(group, floor);
    reward.ReplacementAmount = GetReplacementAmount(group, floor);
    return reward;
}

JackpotRewardTowerCardConfigMapper::JackpotRewardTowerCardConfigMapper() : ConfigMapperBase({JackpotReward}) {}

std::vector<TowerCardConfig> JackpotRewardTowerCardConfigMapper::Map(const std::vector<CsvFieldSet>& fieldSets,
                                                                     int32_t floor) const {
    const std::vector<CardFieldGroup> groups = MergeCardFieldSets(FilterCsvFields(fieldSets, JackpotReward, floor));
    std::vector<TowerCardConfig> cards;
    for (const CardFieldGroup& group : groups) {
        TowerCardConfig card;
        // The count covers only the jackpot cards filled on this floor, so a default chance can
        // differ from floor to floor.
        card.Chance = GetCardChance(group, floor, static_cast<int32_t>(groups.size()));
        card.Rewards = {CreateReward(group, JackpotReward, floor)};
        cards.push_back(std::move(card));
    }
    return cards;
}

RegularDrawTowerCardConfigMapper::RegularDrawTowerCardConfigMapper() : ConfigMapperBase({RegularDraw, LuckyDraw}) {}

std::vector<TowerCardConfig> RegularDrawTowerCardConfigMapper::Map(const std::vector<CsvFieldSet>& fieldSets,
                                                                   int32_t floor) const {
    const std::vector<CardFieldGroup> regular = MergeCardFieldSets(FilterCsvFields(fieldSets, RegularDraw, floor));
    const std::vector<CardFieldGroup> lucky = MergeCardFieldSets(FilterCsvFields(fieldSets, LuckyDraw, floor));
    std::vector<TowerCardConfig> cards;
    for (const CardFieldGroup& group : regular) {
        // The lookup runs from regular to lucky only: a lucky card without a regular partner is
        // left out silently. A lucky main cell that is empty on this floor counts as absent,
        // because filtering has already removed it.
        auto luckyGroup =
            std::find_if(lucky.begin(), lucky.end(), [&](const CardFieldGroup& g) { return g.Suffix == group.Suffix; });
        if (luckyGroup == lucky.end())
            throw Runtime::KeyNotFoundException("The given key '" + group.Suffix +
                                                "' was not present in the dictionary.");
        TowerCardConfig card;
        card.Chance = GetCardChance(group, floor, static_cast<int32_t>(regular.size()));
        card.Rewards = {CreateReward(group, RegularDraw, floor), CreateReward(*luckyGroup, LuckyDraw, floor)};
        cards.push_back(std::move(card));
    }
    return cards;
}

TowerFloorConfigMapper::TowerFloorConfigMapper(std::vector<std::shared_ptr<ITowerCardConfigMapper>> cardMappers)
    : ConfigMapperBase({JackpotReward, LuckyDraw, RegularDraw, Pig}), m_cardMappers(std::move(cardMappers)) {}

std::vector<TowerFloorConfig> TowerFloorConfigMapper::Map(const std::vector<CsvFieldSet>& fieldSets) const {
    if (!IsFieldSetsValid(fieldSets)) throw Runtime::ArgumentException("fieldSets");
    const CsvField& pig = ChanceColumn(fieldSets, Pig);
    const CsvField& lucky = ChanceColumn(fieldSets, LuckyDraw);
    // Equal lengths also make it valid to index both columns with the same row below.
    if (pig.Records.size() != lucky.Records.size())
        throw Runtime::InvalidOperationException("Pig config floor count doesn't match lucky draw floor count");
    // Unlike the optional card columns, a chance cell has no default: an empty or non-numeric one
    // raises and ends the whole mapping.
    const auto invariant = [](const std::string& cell) {
        return Runtime::ParseInt32(cell, Runtime::CultureInfo::InvariantCulture());
    };
    std::vector<TowerFloorConfig> floors;
    for (size_t i = 0; i < pig.Records.size(); ++i) {
        TowerFloorConfig floor;
        // Floors count from 0, and the number doubles as the row index with which the card mappers
        // read their cells.
        floor.Number = static_cast<int32_t>(i);
        floor.PigChance = invariant(pig.Records[i]);
        floor.LuckDrawChance = invariant(lucky.Records[i]);
        for (const auto& mapper : m_cardMappers) {
            std::vector<TowerCardConfig> cards = mapper->Map(fieldSets, floor.Number);
            floor.Cards.insert(floor.Cards.end(), std::make_move_iterator(cards.begin()),
                               std::make_move_iterator(cards.end()));
        }
        floors.push_back(std::move(floor));
    }
    return floors;
}

TowerConfigMapper::TowerConfigMapper(std::shared_ptr<ITowerFloorConfigMapper> floorMapper)
    : m_floorMapper(std::move(floorMapper)) {
    // Tests the member, because the parameter has already been moved from.
    if (!m_floorMapper) throw Runtime::ArgumentNullException("floorMapper");
}

TowerConfigMapper TowerConfigMapper::CreateDefault() {
    return TowerConfigMapper(std::make_shared<TowerFloorConfigMapper>(
        std::vector<std::shared_ptr<ITowerCardConfigMapper>>{std::make_shared<JackpotRewardTowerCardConfigMapper>(),
                                                             std::make_shared<RegularDrawTowerCardConfigMapper>()}));
}

std::shared_ptr<TowerConfig> TowerConfigMapper::Map(const CsvConfig& csvConfig) const {
    if (csvConfig.FieldSets.empty())
        throw Runtime::ArgumentException("CsvConfig.FieldSets cannot be null or empty", "csvConfig");
    auto tower = std::make_shared<TowerConfig>();
    // An exception from any mapper passes through here unchanged, so the caller gets either a
    // whole tower or none.
    tower->Floors = m_floorMapper->Map(csvConfig.FieldSets);
    return tower;
}

}  // namespace Brask::Tezra::RezidEdUrereru::Commons::Mapping
