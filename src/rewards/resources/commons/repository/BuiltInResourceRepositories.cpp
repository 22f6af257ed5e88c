/*
 * Builds fixed tables of resource records, one per repository class, from rows of literals. The
 * first call of a class's Resources turns its rows into shared records through one common helper,
 * and later calls return the same table. The base class keeps a reference to that table and lists
 * its records on request. Creating several repositories of one class therefore adds no tables, and
 * they all hand out the same record objects.
 */
#include "rewards/resources/commons/repository/BuiltInResourceRepositories.h"

#include <initializer_list>

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Resources::Commons::Repository {

namespace {

// One catalogue line before it becomes a record. The texts are plain pointers, which suits the
// string literals used here because those live as long as the program.
struct Row {
    const char* Id;
    const char* Name;
    const char* Description;
    // Fills both the creation and the modification time of the record.
    Runtime::DateTime Stamp;
};

// Full hours in UTC: an hour of 15 gives 15:00:00, independent of the device's time zone.
Runtime::DateTime At(int32_t year, int32_t month, int32_t day, int32_t hour) {
    return Runtime::DateTime(year, month, day, hour, 0, 0, Runtime::DateTimeKind::Utc);
}

// Turns rows into records in the order they are written. The key and the record's own identifier
// come from the same text, so the two cannot differ at this point.
ResourceTable Table(std::initializer_list<Row> rows) {
    ResourceTable table;
    for (const Row& row : rows) {
        auto resource = std::make_shared<Resource>();
        resource->SetId(row.Id);
        resource->Name = row.Name;
        resource->Description = row.Description;
        resource->ExchangeRates.emplace();
        resource->SetCreatedAt(row.Stamp);
        resource->SetModifiedAt(row.Stamp);
        // A repeated identifier would silently replace the earlier row instead of failing, so
        // identifiers must be kept unique within a table.
        table.insert_or_assign(row.Id, std::move(resource));
    }
    return table;
}

// Shared stamps for rows that carry the same time; rows with a time of their own call At directly.
const Runtime::DateTime Launch = At(2023, 1, 1, 0);
const Runtime::DateTime September = At(2023, 9, 28, 12);

}  // namespace

// Runs no asynchronous work: the list is filled first and returned in a finished task. The vector
// is new for each call, but the records in it are shared, so a change made to one would show to
// every other reader of the table.
Runtime::Task<std::vector<std::shared_ptr<Resource>>> ReadOnlyResourceRepositoryBase::GetAllAsync(
    Runtime::CancellationToken) {
    std::vector<std::shared_ptr<Resource>> records;
    records.reserve(_resources.size());
    for (const auto& entry : _resources) records.push_back(entry.second);
    return Runtime::FromResult(std::move(records));
}

const ResourceTable& ReadOnlyArenaResourceRepository::Resources() {
    // A function-local static is built once, on the first call, even when several threads arrive
    // together. It lives on after the call, which the reference kept by the base class depends on.
    // The other Resources methods below work the same way.
    static const ResourceTable table =
        Table({{"ArenaCoins", "ArenaCoins", "Used to purchase items from the arena currency shop", Launch}});
    return table;
}

const ResourceTable& ReadOnlyDuplicateCostumeCoinsResourceRepository::Resources() {
    static const ResourceTable table =
        Table({{"DuplicateCostumeCoins", "Duplicate Costume Coins", "Duplicate Costume Coins", At(2024, 1, 26, 15)}});
    return table;
}

const ResourceTable& ReadOnlyDuplicateCostumeResourceRepository::Resources() {
    // A separate resource from DuplicateCostumeCoins, with its own table and stamp.
    static const ResourceTable table =
        Table({{"DuplicateCostume", "DuplicateCostume", "Duplicate Costume", September}});
    return table;
}

const ResourceTable& ReadOnlyEagleCoinResourceRepository::Resources() {
    static const ResourceTable table = Table({{"EagleCoin", "EagleCoin", "Zevad Coin", Launch}});
    return table;
}

const ResourceTable& ReadOnlyEaglePointResourceRepository::Resources() {
    static const ResourceTable table = Table({{"EaglePoint", "EaglePoint", "Zevad Point", September}});
    return table;
}

const ResourceTable& ReadOnlyEventResourceRepository::Resources() {
    // BlackPearlPartyEvent is an event entry; the BlackPearl resource itself is in the wallet
    // table.
    static const ResourceTable table = Table({
        {"FeatherFrenzyEvent", "FeatherFrenzyEvent", "Feather Frenzy Event", September},
        {"BlackPearlPartyEvent", "BlackPearlPartyEvent", "Black Pearl Party Event", September},
        {"EventCurrency", "EventCurrency", "Event Currency", September},
    });
    return table;
}

const ResourceTable& ReadOnlyExtraCardResourceRepository::Resources() {
    static const ResourceTable table = Table({{"ExtraCard", "ExtraCard", "Extra Card", September}});
    return table;
}

const ResourceTable& ReadOnlyFoodResourceRepository::Resources() {
    static const ResourceTable table = Table({{"Food", "Food", "Apples used to feed hatchlings", Launch}});
    return table;
}

const ResourceTable& ReadOnlyGachaResourceRepository::Resources() {
    // These five share one repository, so listing it returns all of them, BlackBox included.
    static const ResourceTable table = Table({
        {"PremiumGacha", "PremiumGacha", "Premium Gacha", September},
        {"LegendaryGacha", "LegendaryGacha", "Legendary Gacha", September},
        {"FreeGacha", "FreeGacha", "Free Gacha", September},
        {"CustomGacha", "CustomGacha", "Custom Gacha", September},
        {"BlackBox", "BlackBox", "Black Box", September},
    });
    return table;
}

const ResourceTable& ReadOnlyInfiniteHeartsResourceRepository::Resources() {
    static const ResourceTable table = Table({{"InfiniteHearts", "InfiniteHearts", "Infinite Hearts", September}});
    return table;
}

const ResourceTable& ReadOnlyRainbowFeatherResourceRepository::Resources() {
    // Singular and plural are two distinct keys with different descriptions and stamps; neither
    // stands in for the other in a lookup.
    static const ResourceTable table = Table({
        {"RainbowFeather", "RainbowFeather", "Rainbow Feather", September},
        {"RainbowFeathers", "RainbowFeathers", "Rainbow Feathers that can be used to upgrade any bird", Launch},
    });
    return table;
}

const ResourceTable& ReadOnlySagaEnergyResourceRepository::Resources() {
    static const ResourceTable table = Table({{"SagaEnergy", "SagaEnergy", "Saga Energy", September}});
    return table;
}

const ResourceTable& ReadOnlySeasonPassResourceRepository::Resources() {
    // The pass and its points are separate records: "SeasonPass" never leads to
    // "SeasonPassPoints".
    static const ResourceTable table = Table({
        {"SeasonPass", "SeasonPass", "Season Pass", September},
        {"SeasonPassPoints", "Season Pass Points", "Current Season Pass Points", At(2023, 12, 18, 12)},
    });
    return table;
}

const ResourceTable& ReadOnlySpellResourceRepository::Resources() {
    // The "Spell-" prefix is part of the key, so a lookup needs "Spell-Chili" and not "Chili".
    static const ResourceTable table = Table({
        {"Spell-Blizzard", "Spell-Blizzard", "Blizzard Spell", September},
        {"Spell-AquilorCaller", "Spell-AquilorCaller", "Aquilor Caller Spell", September},
        {"Spell-PigInflater", "Spell-PigInflater", "Pig Inflater Spell", September},
        {"Spell-Chili", "Spell-Chili", "Chili Spell", September},
        {"Spell-MagicDuck", "Spell-MagicDuck", "Magic Duck Spell", September},
    });
    return table;
}

const ResourceTable& ReadOnlyTofResourceRepository::Resources() {
    // Holds the jackpot alone; the Tower Of Fortune tickets are wallet entries.
    static const ResourceTable table = Table({{"Jackpot", "Jackpot", "Jackpot", September}});
    return table;
}

const ResourceTable& ReadOnlyWalletResourceRepository::Resources() {
    // For HardCurrency only the description says "Gems"; identifier and name both keep the key's
    // text.
    static const ResourceTable table = Table({
        {"ArenaTicket", "ArenaTicket", "Arena Ticket", Launch},
        {"HardCurrency", "HardCurrency", "Gems", Launch},
        {"BlackPearl", "BlackPearl", "Black Pearl", Launch},
        {"FreeBirdToken", "FreeBirdToken", "Free Bird Token", Launch},
        {"TOFEntryTicket", "TOFEntryTicket", "Tower Of Fortune Entry Ticket", Launch},
        {"TOFExpressTicket", "TOFExpressTicket", "Tower Of Fortune Express Ticket", Launch},
        {"BirdKey", "BirdKey", "Bird Key", September},
        {"ExtraBirdKey", "ExtraBirdKey", "Extra Bird Key", September},
    });
    return table;
}

}  // namespace Brask::Tezra::Resources::Commons::Repository
