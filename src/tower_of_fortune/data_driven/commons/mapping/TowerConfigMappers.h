#pragma once
// The mappers from a parsed tower table (CsvConfig) to the tower model (TowerConfig), with every
// column rule of the table:
// - per floor, "Pig.Chance" and "LuckyDraw.Chance" give the floor's pig and lucky-draw chances;
// - the columns of a card kind ("RegularDraw", "LuckyDraw", "JackpotReward") whose cell on the
//   floor is not empty are keyed by their suffix (the header from its first '.'); a suffix with
//   at most one '.' starts a card, and the suffixes that extend it ("<suffix>.<key>") are that
//   card's extra columns, found by a header cell that ends, lower-cased, with "chance", "cap",
//   "card" (the tier) or "replacement";
// - a regular card pairs each "RegularDraw" card with the "LuckyDraw" card of the same suffix.
// Every failure raises; no partial tower is returned.
//
// Stateless; one thread at a time.

#include <memory>
#include <string>
#include <vector>

#include "server/ports/tower_of_fortune/TowerConfig.h"
#include "tower_of_fortune/data_driven/commons/parsing/CsvConfig.h"

namespace Brask::Tezra::RezidEdUrereru::Commons::Mapping {

using Parsing::CsvConfig;
using Parsing::CsvField;
using Parsing::CsvFieldSet;

// A card's columns on one floor: the main column first, then its extra columns in column order.
struct CardFieldGroup {
    std::string Suffix;
    std::vector<const CsvField*> Fields;
};

// A column of a card kind with its suffix.
struct KeyedField {
    std::string Suffix;
    const CsvField* Field = nullptr;
};

class ConfigMapperBase {
public:
    virtual ~ConfigMapperBase() = default;
    const std::vector<std::string>& GetRequiredSetPrefixes() const { return m_requiredPrefixes; }

    // Every required prefix is the prefix of some field set.
    bool IsFieldSetsValid(const std::vector<CsvFieldSet>& fieldSets) const;
    // The columns of the set with exactly that prefix whose cell on the floor is not empty, keyed
    // by suffix. ArgumentException "fieldSets" when a required set is missing, a sequence error
    // without (or with two) such sets, ArgumentException for a header without '.' or for two
    // columns sharing a suffix on the floor.
    std::vector<KeyedField> FilterCsvFields(const std::vector<CsvFieldSet>& fieldSets, const std::string& prefix,
                                            int32_t floor) const;
    std::vector<CardFieldGroup> MergeCardFieldSets(const std::vector<KeyedField>& fields) const;

    // The cell as an integer, else 100 / cardCount (integer part).
    int32_t GetCardChance(const CardFieldGroup& group, int32_t floor, int32_t cardCount) const;
    // The cell as an integer, else the largest value.
    int32_t GetCardCap(const CardFieldGroup& group, int32_t floor) const;
    // The cell as it is, else empty.
    std::string GetCardTier(const CardFieldGroup& group, int32_t floor) const;
    // The main cell as an integer; else the part after its first ':' as one; else 1.
    int32_t GetAmount(const CardFieldGroup& group, int32_t floor) const;
    // "<floor>_<main column's header>".
    std::string GetRewardId(const CardFieldGroup& group, int32_t floor) const;
    // The resource id a column names on the floor (see the .cpp for the rules, first match wins).
    std::string CreateResourceId(const CsvField& field, int32_t floor) const;
    // The "replacement" column's resource id when its cell is an integer, else empty.
    std::string GetReplacementResourceId(const CardFieldGroup& group, int32_t floor) const;
    // The "replacement" cell as an integer, else 1.
    int32_t GetReplacementAmount(const CardFieldGroup& group, int32_t floor) const;
    // The cell of the group's first column one of whose header cells ends, lower-cased, with the
    // key; empty when there is none.
    std::string GetCardExtraConfiguration(const CardFieldGroup& group, const std::string& key, int32_t floor) const;
    // The header from its first '.' to the end; ArgumentException without '.'.
    std::string GetSuffix(const CsvField& field) const;

    // The reward of a group, of that type.
    TowerRewardConfig CreateReward(const CardFieldGroup& group, const std::string& type, int32_t floor) const;

protected:
    explicit ConfigMapperBase(std::vector<std::string> requiredPrefixes);

    // The set of that exact prefix; a sequence error for none or more than one.
    static const CsvFieldSet& SingleFieldSet(const std::vector<CsvFieldSet>& fieldSets, const std::string& prefix);

private:
    const CsvField* FindExtraField(const CardFieldGroup& group, const std::string& key) const;

    std::vector<std::string> m_requiredPrefixes;
};

class ITowerCardConfigMapper {
public:
    virtual ~ITowerCardConfigMapper() = default;
    // The cards this mapper contributes to the floor.
    virtual std::vector<TowerCardConfig> Map(const std::vector<CsvFieldSet>& fieldSets, int32_t floor) const = 0;
};

class ITowerFloorConfigMapper {
public:
    virtual ~ITowerFloorConfigMapper() = default;
    virtual std::vector<TowerFloorConfig> Map(const std::vector<CsvFieldSet>& fieldSets) const = 0;
};

// One card per "JackpotReward" card of the floor, with one "JackpotReward" reward.
class JackpotRewardTowerCardConfigMapper final : public ConfigMapperBase, public ITowerCardConfigMapper {
public:
    JackpotRewardTowerCardConfigMapper();
    std::vector<TowerCardConfig> Map(const std::vector<CsvFieldSet>& fieldSets, int32_t floor) const override;
};

// One card per "RegularDraw" card of the floor: its "RegularDraw" reward, then the "LuckyDraw"
// reward of the same suffix (KeyNotFoundException when the floor has none), each built from its
// own columns; the chance is the regular card's.
class RegularDrawTowerCardConfigMapper final : public ConfigMapperBase, public ITowerCardConfigMapper {
public:
    RegularDrawTowerCardConfigMapper();
    std::vector<TowerCardConfig> Map(const std::vector<CsvFieldSet>& fieldSets, int32_t floor) const override;
};

// One floor per data row: its pig and lucky-draw chances (FormatException for a cell that is not
// an integer) and the cards of each card mapper, in the order the mappers were given.
class TowerFloorConfigMapper final : public ConfigMapperBase, public ITowerFloorConfigMapper {
public:
    explicit TowerFloorConfigMapper(std::vector<std::shared_ptr<ITowerCardConfigMapper>> cardMappers);
    // InvalidOperationException "Pig config floor count doesn't match lucky draw floor count"
    // when the two chance columns differ in length.
    std::vector<TowerFloorConfig> Map(const std::vector<CsvFieldSet>& fieldSets) const override;

private:
    std::vector<std::shared_ptr<ITowerCardConfigMapper>> m_cardMappers;
};

class TowerConfigMapper {
public:
    explicit TowerConfigMapper(std::shared_ptr<ITowerFloorConfigMapper> floorMapper);
    // The mappers of a tower table with the jackpot cards before the regular cards of a floor.
    static TowerConfigMapper CreateDefault();

    // A tower without an id. ArgumentException "CsvConfig.FieldSets cannot be null or empty"
    // (parameter "csvConfig") for a table without field sets.
    std::shared_ptr<TowerConfig> Map(const CsvConfig& csvConfig) const;

private:
    std::shared_ptr<ITowerFloorConfigMapper> m_floorMapper;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Commons::Mapping
