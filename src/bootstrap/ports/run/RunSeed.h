#pragma once
// The seeds of a run: six 32-bit seeds, one per kind of seeded choice, made
// from one source seed by the platform's subtractive generator (its first six
// draws, in field order). Start-up makes the first tutorial run's seed, so
// the record sits here; the level subsystem's RunSeedContainer picks the
// seeds of saga levels.

#include <cstdint>
#include <string_view>

namespace Brask::Tezra::Run {

class RunSeed {
public:
    // All fields 0.
    RunSeed() = default;
    explicit RunSeed(int32_t seed);
    // RunSeed(GetHashFromString(seedString)).
    explicit RunSeed(std::string_view seedString);
    RunSeed(int32_t towerListSeed, int32_t towerSlotSeed, int32_t pigSlotsSeed, int32_t pigsSeed, int32_t TNTSeed,
            int32_t deckSeed, int32_t sourceSeed);

    int32_t TowerListSeed() const { return m_towerListSeed; }
    int32_t TowerSlotSeed() const { return m_towerSlotSeed; }
    int32_t PigSlotsSeed() const { return m_pigSlotsSeed; }
    int32_t PigsSeed() const { return m_pigsSeed; }
    int32_t TNTSeed() const { return m_TNTSeed; }
    int32_t DeckSeed() const { return m_deckSeed; }
    // The seed the six were made from.
    int32_t SourceSeed() const { return m_sourceSeed; }
    // The exclusive-or of the six seeds (the source seed not among them).
    int32_t LossyCombinedSeed() const;

    // Starts at 982451653 and mixes in each UTF-16 unit of the text with Hash
    // (32-bit wrapping arithmetic).
    static int32_t GetHashFromString(std::string_view text);
    // Three rounds of x ^= x >> 16 (sign-filling) around two wrapping
    // products by 73244475.
    static int32_t Hash(int32_t x);

    bool operator==(const RunSeed&) const = default;

private:
    int32_t m_towerListSeed = 0;
    int32_t m_towerSlotSeed = 0;
    int32_t m_pigSlotsSeed = 0;
    int32_t m_pigsSeed = 0;
    int32_t m_TNTSeed = 0;
    int32_t m_deckSeed = 0;
    int32_t m_sourceSeed = 0;
};

}  // namespace Brask::Tezra::Run
