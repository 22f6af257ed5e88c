/*
 * Picks the seed of a run and hands out the generators made from its seeds. GetRandomSeed takes an
 * override list if the level has one; otherwise it derives a base from the level id and picks one
 * of the twister values that follow from it, in an ordered or a random way. Every path checks its
 * candidates against m_previousSeeds, and the result is recorded there before it is returned, so
 * each call influences the next. The lookups of RandomizeRunHelper keep no state of their own.
 */
#include "game/level/RunSeeds.h"

#include <algorithm>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"
#include "ui/widgets/PlayerNames.h"

namespace Brask::Tezra::Level {

namespace {

// Shared by the three lookups below, so an empty list gives a repeatable result rather than a
// crash.
constexpr int32_t kRunSeedsFallbackSeed = 425235;
constexpr const char* kRunSeedsNoRoomRandomsError = "To get the random from room index, randoms list can not be empty";

// Value k of a twister: its (k+1)-th draw.
int32_t RunSeedsTwisterValue(int32_t seed, int32_t k) {
    // A new twister per call makes the value depend on seed and k alone. The cost grows with k: k
    // = 3 takes four draws and keeps the last.
    UI::Widgets::KXRandom random(seed);
    int32_t value = 0;
    for (int32_t i = 0; i <= k; ++i) value = random.Next();
    return value;
}

}  // namespace

std::vector<std::shared_ptr<RunRandom>> RandomizeRunHelper::GenerateRandomsFromSeeds(
    const std::vector<int32_t>& seeds) {
    std::vector<std::shared_ptr<RunRandom>> randoms;
    randoms.reserve(seeds.size());
    for (int32_t seed : seeds) randoms.push_back(std::make_shared<RunRandom>(seed));
    return randoms;
}

std::shared_ptr<RunRandom> RandomizeRunHelper::GetRandomForRoom(const std::vector<std::shared_ptr<RunRandom>>& randoms,
                                                                int32_t roomIndex) {
    if (randoms.empty()) {
        Engine::Debug::LogError(kRunSeedsNoRoomRandomsError);
        return std::make_shared<RunRandom>(kRunSeedsFallbackSeed);
    }
    // With three generators, index 3 or -1 gives the first one. The list's own generator is
    // shared, not copied, so draws made by one holder advance it for the others.
    if (roomIndex < 0 || static_cast<size_t>(roomIndex) >= randoms.size()) return randoms.front();
    return randoms[static_cast<size_t>(roomIndex)];
}

RunRandom& RandomizeRunHelper::GetRandomForRoom(std::vector<RunRandom>& randoms, int32_t roomIndex,
                                                std::optional<RunRandom>& fallback) {
    if (randoms.empty()) {
        Engine::Debug::LogError(kRunSeedsNoRoomRandomsError);
        // The reference points into the caller's optional, which has to outlive its use; emplace
        // replaces the generator of an earlier call.
        return fallback.emplace(kRunSeedsFallbackSeed);
    }
    if (roomIndex < 0 || static_cast<size_t>(roomIndex) >= randoms.size()) return randoms.front();
    return randoms[static_cast<size_t>(roomIndex)];
}

int32_t RandomizeRunHelper::GetSeedFromIndex(const std::vector<int32_t>& seeds, int32_t index) {
    if (seeds.empty()) {
        Engine::Debug::LogError("To get the seed from index, seeds list can not be empty");
        return kRunSeedsFallbackSeed;
    }
    if (index < 0 || static_cast<size_t>(index) >= seeds.size()) return seeds.front();
    return seeds[static_cast<size_t>(index)];
}

RunSeedContainer::RunSeedContainer(std::shared_ptr<TweakDataProvider> tweakDataConfigurationProvider,
                                   GlobalRandom globalRandom)
    : m_tweakDataConfigurationProvider(std::move(tweakDataConfigurationProvider)),
      m_globalRandom(globalRandom ? std::move(globalRandom)
                                  : GlobalRandom([](int32_t count) { return Engine::Random::Range(0, count); })) {}

int32_t RunSeedContainer::DefaultNumSeedsPerId() const {
    // The count serves as a divisor in GenerateOrdered and as the range of the random draw, so it
    // must not be 0. A tuning of -3 gives 1.
    return std::max(1, m_tweakDataConfigurationProvider->GetConfiguration().RunSeedDefaultNumSeeds);
}
int32_t RunSeedContainer::BaseSeedOffset() const {
    return m_tweakDataConfigurationProvider->GetConfiguration().RunSeedBaseSeedOffset;
}
int32_t RunSeedContainer::SameSeedProtectCount() const {
    return m_tweakDataConfigurationProvider->GetConfiguration().RunSeedAvoidSameSeedCount;
}
int32_t RunSeedContainer::SeedOrderSeed() const {
    return m_tweakDataConfigurationProvider->GetConfiguration().RunSeedSelectionOrderSeed;
}

void RunSeedContainer::AddOverride(const std::string& levelId, std::vector<Run::RunSeed> seeds) {
    if (seeds.empty()) throw Runtime::ArgumentException("An override list needs at least one seed.", "seeds");
    // Checked by hand because emplace on a map would silently keep the first list.
    if (m_overrideSeeds.contains(levelId)) {
        throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + levelId);
    }
    m_overrideSeeds.emplace(levelId, std::move(seeds));
}

Run::RunSeed RunSeedContainer::GetRandomSeed(const std::string& levelIdentifier, int32_t retryCount) {
    Run::RunSeed chosen;
    // An override list wins over everything else: retryCount, the ordering and a forced index are
    // not looked at.
    if (auto found = m_overrideSeeds.find(levelIdentifier); found != m_overrideSeeds.end()) {
        chosen = SelectOverride(found->second);
    } else {
        const int32_t base = Run::RunSeed::GetHashFromString(levelIdentifier) ^ BaseSeedOffset();
        const int32_t count = DefaultNumSeedsPerId();
        // A SeedOrderSeed of 0 or a retryCount of -1 switches to the random choice.
        chosen = SeedOrderSeed() != 0 && retryCount != -1 ? GenerateOrdered(levelIdentifier, retryCount, base, count)
                                                          : GenerateRandom(base, count);
    }
    Record(chosen);
    return chosen;
}

Run::RunSeed RunSeedContainer::SelectOverride(const std::vector<Run::RunSeed>& seeds) {
    Run::RunSeed candidate;
    // Each attempt uses up one draw of the random source. When all fail, as with a list whose
    // seeds are all in the history, the last candidate is returned although it is a repeat.
    for (int32_t attempt = 0; attempt < BruteForceRetryCount; ++attempt) {
        candidate = seeds[static_cast<size_t>(m_globalRandom(static_cast<int32_t>(seeds.size())))];
        if (!InHistory(candidate)) break;
    }
    return candidate;
}

Run::RunSeed RunSeedContainer::GenerateOrdered(const std::string& id, int32_t retryCount, int32_t base, int32_t count) {
    // The three parts are joined as text, so id "L5", order seed 7 and retry 2 hash "L572". The
    // same inputs and history therefore give the same seed again.
    const int32_t order =
        Run::RunSeed::GetHashFromString(id + std::to_string(SeedOrderSeed()) + std::to_string(retryCount));
    Run::RunSeed candidate;
    for (int32_t attempt = 0; attempt < BruteForceRetryCount; ++attempt) {
        // Added as unsigned because signed overflow is undefined: 2147483647 plus attempt 1 wraps
        // to -2147483648.
        const int32_t seed = static_cast<int32_t>(static_cast<uint32_t>(attempt) + static_cast<uint32_t>(order));
        const int32_t k = RunSeedsTwisterValue(seed, 0) % count;
        candidate = Run::RunSeed(RunSeedsTwisterValue(base, k));
        if (!InHistory(candidate)) break;
    }
    return candidate;
}

Run::RunSeed RunSeedContainer::GenerateRandom(int32_t base, int32_t count) {
    Run::RunSeed candidate;
    for (int32_t attempt = 0; attempt < BruteForceRetryCount; ++attempt) {
        const int32_t k = ForceNextSeedIndexToSelect ? NextSeedIndexToSelect : m_globalRandom(count);
        candidate = Run::RunSeed(RunSeedsTwisterValue(base, k));
        // A forced index is accepted even when its seed is in the history, and the flag is
        // cleared, so it holds for one choice only.
        if (!InHistory(candidate) || ForceNextSeedIndexToSelect) {
            ForceNextSeedIndexToSelect = false;
            LatestSelectedSeedIndex = k;
            break;
        }
    }
    return candidate;
}

bool RunSeedContainer::InHistory(const Run::RunSeed& seed) const {
    // Seeds are compared by their lossy combined value, so two seeds that share it count as the
    // same.
    return std::find(m_previousSeeds.begin(), m_previousSeeds.end(), seed.LossyCombinedSeed()) != m_previousSeeds.end();
}

void RunSeedContainer::Record(const Run::RunSeed& seed) {
    m_previousSeeds.push_back(seed.LossyCombinedSeed());
    // With a count of 3, the fourth seed pushes out the oldest. With 0 the new entry is removed at
    // once and repeats are allowed.
    if (static_cast<int32_t>(m_previousSeeds.size()) > SameSeedProtectCount())
        m_previousSeeds.erase(m_previousSeeds.begin());
}

}  // namespace Brask::Tezra::Level
