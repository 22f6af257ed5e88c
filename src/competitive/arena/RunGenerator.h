#pragma once
// Simulated arena runs for generated opponents: a card game with a hand of
// three over the flock of the day, a get-bird-back meter, and a seeded search
// for destruction rates whose score lands near a share of a perfect run.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commons/math/random/IRandom.h"
#include "commons/math/random/IRandomFactory.h"
#include "competitive/arena/FakeOpponentRecords.h"

namespace Brask::Tezra::Competitive::Arena {

class IClientRunConfig {
public:
    virtual ~IClientRunConfig() = default;
    virtual int32_t DestructometerProgressPerDestructible() const = 0;
    virtual int32_t DestructiblesPerRoom() const = 0;
    virtual float GetScoreMultiplier(int32_t cardLevel) const = 0;
};

class IBirdBackClientConfig {
public:
    virtual ~IBirdBackClientConfig() = default;
    virtual float GlobalDestructometerMultiplier() const = 0;
    virtual int32_t GetBirdBackLimit() const = 0;
    virtual float MultiplierForEachFollowingBirdBack() const = 0;
    virtual float GetDestructometerMultiplier(int32_t cardLevel) const = 0;
};

// The run's built-in tuning.
class ClientConfig final : public IBirdBackClientConfig, public IClientRunConfig {
public:
    static constexpr int32_t LEGACY_CARD_LEVELS = 50;

    ClientConfig();

    float GlobalDestructometerMultiplier() const override { return 0.9f; }
    int32_t GetBirdBackLimit() const override { return 70000; }
    float MultiplierForEachFollowingBirdBack() const override { return 2.0f; }
    // Levels from 1; above 50 each level adds 0.05.
    float GetDestructometerMultiplier(int32_t cardLevel) const override;
    int32_t DestructometerProgressPerDestructible() const override { return 1000; }
    int32_t DestructiblesPerRoom() const override { return 100; }
    // Equals the level from 1 up.
    float GetScoreMultiplier(int32_t cardLevel) const override;

private:
    std::array<float, LEGACY_CARD_LEVELS> m_destructometer{};
    std::array<float, LEGACY_CARD_LEVELS> m_score{};
};

class IBirdBack {
public:
    virtual ~IBirdBack() = default;
    virtual void Reset() = 0;
    // True when this destruction earned a bird back.
    virtual bool ReportDestruction(int32_t cardLevel, int32_t progress) = 0;
    virtual void ReportNewCardUsed() = 0;
    // Bird backs earned so far, fractions included.
    virtual double TotalSummedProgress() const = 0;
};

class BirdBack final : public IBirdBack {
public:
    explicit BirdBack(std::shared_ptr<const IBirdBackClientConfig> config);

    void Reset() override;
    bool ReportDestruction(int32_t cardLevel, int32_t progress) override;
    void ReportNewCardUsed() override;
    double TotalSummedProgress() const override { return _totalSummedProgress; }
    double Percentage() const { return _progress / _limit; }
    int32_t Limit() const { return _limit; }

private:
    std::shared_ptr<const IBirdBackClientConfig> m_config;
    double _progress = 0.0;
    double _totalSummedProgress = 0.0;
    int32_t _limit = 1;
    double _percentageAtLastThrow = 0.0;
    bool _hasGottenBirdBackThisCard = true;
};

class ICardGame {
public:
    virtual ~ICardGame() = default;
    virtual void SetInitialDeck(const std::vector<std::string>& cards,
                                std::shared_ptr<Brask::Commons::System::Math::Random::IRandom> random) = 0;
    virtual std::string TakeNext() = 0;
    virtual bool HasNext() const = 0;
    virtual std::string GetBirdBack() = 0;
    virtual int32_t CardsLeftInHandAndDrawPile() const = 0;
};

// The hand is the first three cards; the rest is the draw pile.
class CardGame final : public ICardGame {
public:
    void SetInitialDeck(const std::vector<std::string>& cards,
                        std::shared_ptr<Brask::Commons::System::Math::Random::IRandom> random) override;
    std::string TakeNext() override;
    bool HasNext() const override { return !_cards.empty(); }
    // A card from the discard pile back to the end of the cards; with an
    // empty pile the first spell not among the cards ("MagicDuck" when all are).
    std::string GetBirdBack() override;
    int32_t CardsLeftInHandAndDrawPile() const override { return static_cast<int32_t>(_cards.size()); }

private:
    std::vector<std::string> _cards;
    std::vector<std::string> _discardPile;
    std::shared_ptr<Brask::Commons::System::Math::Random::IRandom> _random;
};

class IFakeRunGenerator {
public:
    virtual ~IFakeRunGenerator() = default;
    // `flockOfTheDay`: the run's cards in deck order, at least one.
    virtual ArenaRunRecording Generate(const FakeProfileStats& stats, const std::vector<std::string>& flockOfTheDay,
                                       float difficulty) = 0;
};

class RunGenerator final : public IFakeRunGenerator {
public:
    static constexpr float ROOM_SCORE = 100000.0f;

    RunGenerator(std::shared_ptr<IBirdBack> birdBack, std::shared_ptr<const IClientRunConfig> config,
                 std::shared_ptr<ICardGame> cardGame,
                 std::shared_ptr<Brask::Commons::System::Math::Random::IRandomFactory> randomFactory);

    ArenaRunRecording Generate(const FakeProfileStats& stats, const std::vector<std::string>& flockOfTheDay,
                               float difficulty) override;

    // One simulated run with the destruction rates used in turn, one per card.
    ArenaRunRecording Simulate(const FakeProfileStats& stats, const std::vector<std::string>& flockOfTheDay,
                               const std::vector<float>& destructionRate);

private:
    struct UnfiredBirdBack {
        int32_t DrawnAtIndex = 0;
        std::string CardId;
    };

    void Mutate(std::vector<float>& rates, Brask::Commons::System::Math::Random::IRandom& random, int32_t delta) const;
    void AddNoise(ArenaRunRecording& best, const FakeProfileStats& stats);

    std::shared_ptr<IBirdBack> m_birdBack;
    std::shared_ptr<const IClientRunConfig> m_config;
    std::shared_ptr<ICardGame> m_cardGame;
    std::shared_ptr<Brask::Commons::System::Math::Random::IRandomFactory> m_randomFactory;
    int32_t m_scorePerDestructible;
};

// A second implementation that nothing uses: every call fails with NotImplementedException.
class FakeRunGenerator final : public IFakeRunGenerator {
public:
    ArenaRunRecording Generate(const FakeProfileStats& stats, const std::vector<std::string>& flockOfTheDay,
                               float difficulty) override;
};

}  // namespace Brask::Tezra::Competitive::Arena
