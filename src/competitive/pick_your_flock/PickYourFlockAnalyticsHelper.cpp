/*
 * Builds the flock entries as JSON text from id lists and a player snapshot, touching no services
 * itself. Both public entry points go through AddWithContext and differ only in the context name
 * they write. Existing values under the same keys are replaced, so a dictionary can be filled
 * again.
 */
#include "competitive/pick_your_flock/PickYourFlockAnalyticsHelper.h"

#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Competitive::PickYourFlock {
namespace {

// Keys follow the order of the given list, and an id listed twice yields one key because the
// second write assigns the same power. With red at 12 and no entry for chuck, the list red, chuck
// gives {"red":12,"chuck":0}.
std::string PowersOf(const PickYourFlockPlayerBirds& player, const std::vector<std::string>& birds) {
    Runtime::OrderedDictionary<std::string, int32_t> powers;
    for (const std::string& id : birds) {
        const auto found = player.FlockPowerByBird.find(id);
        powers.insert_or_assign(id, found == player.FlockPowerByBird.end() ? 0 : found->second);
    }
    return Runtime::Json::Serialize(powers);
}

// The context name is written after the three flock entries, whatever the lists hold.
void AddWithContext(AnalyticsDictionary& data, const PickYourFlockPlayerBirds& player,
                    const std::vector<std::string>& picked, const std::vector<std::string>& available,
                    const char* context) {
    PickYourFlockAnalyticsHelper::AddFlockData(data, player, picked, available);
    data.insert_or_assign("pick_your_flock_context", std::string(context));
}

}  // namespace

void PickYourFlockAnalyticsHelper::AddFlockData(AnalyticsDictionary& data, const PickYourFlockPlayerBirds& player,
                                                const std::vector<std::string>& picked,
                                                const std::vector<std::string>& available) {
    data.insert_or_assign("flock_picked", PowersOf(player, picked));
    data.insert_or_assign("flock_available", PowersOf(player, available));
    // Only the keys carry information here; the 0 keeps the same bird-to-number shape as the other
    // two entries. The order is that of AllBirds. The empty-function test must come first, since
    // calling an empty std::function throws.
    Runtime::OrderedDictionary<std::string, int32_t> locked;
    for (const std::string& id : player.AllBirds)
        if (!player.IsUnlocked || !player.IsUnlocked(id)) locked.insert_or_assign(id, 0);
    data.insert_or_assign("flock_locked", Runtime::Json::Serialize(locked));
}

void PickYourFlockAnalyticsHelper::AddPickYourFlockData(AnalyticsDictionary& data,
                                                        const PickYourFlockPlayerBirds& player,
                                                        const std::vector<std::string>& picked,
                                                        const std::vector<std::string>& available) {
    AddWithContext(data, player, picked, available, "PYF");
}

void PickYourFlockAnalyticsHelper::AddArenaDailyFlockData(AnalyticsDictionary& data,
                                                          const PickYourFlockPlayerBirds& player,
                                                          const std::vector<std::string>& picked,
                                                          const std::vector<std::string>& available) {
    AddWithContext(data, player, picked, available, "Arena_DailyFlock");
}

}  // namespace Brask::Tezra::Competitive::PickYourFlock
