/*
 * Expands one source seed into six by drawing them in turn from a single generator, so equal
 * source seeds give equal sets. Text is first hashed to an integer, which then serves as the
 * source seed.
 */
#include "bootstrap/ports/run/RunSeed.h"

#include "bootstrap/commons/system/SystemRandom.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::Run {

RunSeed::RunSeed(int32_t seed) : m_sourceSeed(seed) {
    // The order of the draws is part of the result: swapping two lines exchanges those seeds for
    // every source seed.
    Commons::System::SystemRandom random(seed);
    m_towerListSeed = random.Next();
    m_towerSlotSeed = random.Next();
    m_pigSlotsSeed = random.Next();
    m_pigsSeed = random.Next();
    m_TNTSeed = random.Next();
    m_deckSeed = random.Next();
}

RunSeed::RunSeed(std::string_view seedString) : RunSeed(GetHashFromString(seedString)) {}

RunSeed::RunSeed(int32_t towerListSeed, int32_t towerSlotSeed, int32_t pigSlotsSeed, int32_t pigsSeed, int32_t TNTSeed,
                 int32_t deckSeed, int32_t sourceSeed)
    : m_towerListSeed(towerListSeed),
      m_towerSlotSeed(towerSlotSeed),
      m_pigSlotsSeed(pigSlotsSeed),
      m_pigsSeed(pigsSeed),
      m_TNTSeed(TNTSeed),
      m_deckSeed(deckSeed),
      m_sourceSeed(sourceSeed) {}

int32_t RunSeed::LossyCombinedSeed() const {
    // Equal seeds cancel in pairs, so different sets can share a value.
    return m_towerListSeed ^ m_towerSlotSeed ^ m_pigSlotsSeed ^ m_pigsSeed ^ m_TNTSeed ^ m_deckSeed;
}

int32_t RunSeed::Hash(int32_t value) {
    uint32_t x = static_cast<uint32_t>(value);
    // The signed cast makes the shift copy the sign bit: 0x80000000 becomes 0xFFFF8000, not
    // 0x00008000. The products stay unsigned so that they wrap.
    const auto shifted = [](uint32_t bits) { return static_cast<uint32_t>(static_cast<int32_t>(bits) >> 16); };
    x ^= shifted(x);
    x *= 73244475u;
    x ^= shifted(x);
    x *= 73244475u;
    x ^= shifted(x);
    return static_cast<int32_t>(x);
}

int32_t RunSeed::GetHashFromString(std::string_view text) {
    uint32_t h = 982451653u;
    // A character outside the basic plane is two units and is mixed in twice.
    for (char16_t c : Runtime::Utf8ToUtf16(text)) {
        h = static_cast<uint32_t>(Hash(static_cast<int32_t>(h + static_cast<uint32_t>(c))));
    }
    return static_cast<int32_t>(h);
}

}  // namespace Brask::Tezra::Run
