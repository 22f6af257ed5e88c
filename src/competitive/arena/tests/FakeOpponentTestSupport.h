/*
 * Supplies deterministic collaborators for the generator tests. One path wraps the real
 * generators: seeded requests end in a single recording overload, while unseeded ones take the
 * next counting seed and are only tallied. The other path replaces the generator with queues that
 * a test fills beforehand and reads back through a draw count. Tests keep their own shared pointer
 * to these objects, so they can script or inspect them after handing them over.
 */
#pragma once
// Random sources and a bird repository for the fake-opponent tests.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/math/random/IRandom.h"
#include "commons/math/random/IRandomFactory.h"
#include "commons/math/random/ISeedGenerator.h"
#include "commons/math/random/MT32RandomFactory.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Competitive::Arena::Testing {

namespace Random = Brask::Commons::System::Math::Random;
namespace Costumes = GameServer::Common::Models::Costumes;

// Seeds 7, 8, 9, ... for the unseeded generators.
class CountingSeeds final : public Random::ISeedGenerator {
public:
    int32_t GetSeed() override { return m_next++; }

private:
    int32_t m_next = 7;
};

// The commons' generators over counting seeds; records every seed asked for
// (none for an unseeded one).
class RecordingRandomFactory final : public Random::IRandomFactory {
public:
    // m_inner is built from m_seeds, so m_seeds must stay declared first; members initialise in
    // declaration order.
    RecordingRandomFactory()
        : m_seeds(std::make_shared<CountingSeeds>()), m_inner(std::make_shared<Random::MT32RandomFactory>(m_seeds)) {}

    std::shared_ptr<Random::IRandom> Create(uint32_t seed) override {
        // Widening from unsigned keeps the recorded value non-negative: a signed seed of -1 is
        // listed as 4294967295.
        SeedsAsked.push_back(static_cast<int64_t>(seed));
        return m_inner->Create(seed);
    }
    std::shared_ptr<Random::IRandom> Create(int32_t seed) override { return Create(static_cast<uint32_t>(seed)); }
    std::shared_ptr<Random::IRandom> Create(std::optional<uint32_t> seed) override {
        return seed ? Create(*seed) : Create();
    }
    std::shared_ptr<Random::IRandom> Create(std::optional<int32_t> seed) override {
        return seed ? Create(*seed) : Create();
    }
    std::shared_ptr<Random::IRandom> Create() override {
        ++Unseeded;
        // Calling m_inner directly keeps the drawn seed out of SeedsAsked; the first unseeded
        // generator gets 7, the next 8.
        return m_inner->Create(static_cast<uint32_t>(m_seeds->GetSeed()));
    }

    std::vector<int64_t> SeedsAsked;
    int32_t Unseeded = 0;

private:
    std::shared_ptr<CountingSeeds> m_seeds;
    std::shared_ptr<Random::IRandomFactory> m_inner;
};

// Scripted draws: NextDouble and Next(max) answer from their queues (0 when
// empty); every draw is counted.
class ScriptedRandom final : public Random::IRandom {
public:
    int32_t Next() override { return Take(Ints); }
    // A bound of zero or less counts as a draw but leaves the queue untouched, which also avoids a
    // modulo by zero.
    int32_t Next(int32_t maxValue) override { return maxValue <= 0 ? (++Draws, 0) : Take(Ints) % maxValue; }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        if (minValue == maxValue) return minValue;
        // The upper bound is exclusive: 39 scripted for -20 to 20 gives -20 + 39 % 40 = 19. Equal
        // bounds have returned above, uncounted, since the width would be zero.
        return minValue + Take(Ints) % (maxValue - minValue);
    }
    // This overload and the fixed-point one answer with the lower bound and touch neither Draws
    // nor the queues.
    int64_t Next(int64_t minValue, int64_t) override { return minValue; }
    Brask::Commons::System::Math::FixedPoint Next(Brask::Commons::System::Math::FixedPoint minValue,
                                                  Brask::Commons::System::Math::FixedPoint) override {
        return minValue;
    }
    void NextBytes(std::span<uint8_t>) override {}
    double NextDouble() override {
        ++Draws;
        if (Doubles.empty()) return 0.0;
        const double value = Doubles.front();
        Doubles.pop_front();
        return value;
    }
    uint32_t Seed() const override { return 0; }

    std::deque<int32_t> Ints;
    std::deque<double> Doubles;
    int32_t Draws = 0;

private:
    int32_t Take(std::deque<int32_t>& queue) {
        ++Draws;
        if (queue.empty()) return 0;
        const int32_t value = queue.front();
        queue.pop_front();
        return value;
    }
};

// Keeps core birds ahead of guests, in the order given, for both lookups.
class FixedBirds final : public Costumes::IBirdIdRepository {
public:
    FixedBirds(std::vector<std::string> core, std::vector<std::string> guests) {
        for (auto& id : core) m_birds.push_back({std::move(id), Costumes::BirdType::Core});
        for (auto& id : guests) m_birds.push_back({std::move(id), Costumes::BirdType::Guest});
    }
    std::vector<Costumes::BirdId> Get() override { return m_birds; }
    std::vector<Costumes::BirdId> Get(Costumes::BirdType type) override {
        std::vector<Costumes::BirdId> out;
        for (const auto& bird : m_birds)
            if (bird.BirdType == type) out.push_back(bird);
        return out;
    }

private:
    std::vector<Costumes::BirdId> m_birds;
};

}  // namespace Brask::Tezra::Competitive::Arena::Testing
