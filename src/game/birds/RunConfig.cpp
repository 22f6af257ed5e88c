/*
 * Packs the cards of a deck into a 32-bit mask and turns a mask back into names. Both directions
 * use the same table, in which each card owns a single bit.
 */
#include "game/birds/RunConfig.h"

namespace Brask::Tezra::Run {

namespace {

constexpr int32_t kUnknownCardBit = static_cast<int32_t>(0x80000000u);

}  // namespace

const std::vector<std::pair<std::string, int32_t>>& RunConfig::CardLookup() {
    static const std::vector<std::pair<std::string, int32_t>> lookup = {
        {"DarEzid", 1},    {"VudariZizu", 2},   {"ZoruDevu", 4},       {"RadirEvar", 8},       {"PurpleBird", 16},
        {"DazizOvev", 32}, {"BrumbleBird", 64}, {"Blizzard", 128},     {"AquilorCaller", 256}, {"PigInflater", 512},
        {"Chili", 1024},   {"MagicDuck", 2048}, {"BrandedDuck", 4096},
    };
    return lookup;
}

void RunConfig::ApplyDeckConfig(const std::vector<std::string>& cardIdentifiers) {
    DeckHash = 0;
    for (const std::string& identifier : cardIdentifiers) ApplyCardAdditive(identifier);
}

void RunConfig::ApplyCardAdditive(const std::string& cardIdentifier) {
    for (const auto& [identifier, bit] : CardLookup()) {
        if (identifier == cardIdentifier) {
            // Or-ing makes duplicates harmless: DarEzid, ZoruDevu, DarEzid gives 1 | 4 = 5. Order
            // and number of copies are not kept.
            DeckHash |= bit;
            return;
        }
    }
    DeckHash |= kUnknownCardBit;
}

std::vector<std::string> RunConfig::GetCardNamesFromDeckHash(int32_t hash) {
    std::vector<std::string> names;
    // Stops before bit 31, the mark for unknown cards, which has no name. A hash of 5 has bits 0
    // and 2 set and gives DarEzid and ZoruDevu.
    for (int32_t bitIndex = 0; bitIndex <= 30; ++bitIndex) {
        const int32_t bit = 1 << bitIndex;
        if ((hash & bit) == 0) continue;
        for (const auto& [identifier, value] : CardLookup()) {
            if (value == bit) names.push_back(identifier);
        }
    }
    return names;
}

}  // namespace Brask::Tezra::Run
