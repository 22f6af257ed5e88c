#pragma once
// The pricing of an out-of-birds continue: what the next continue of a run costs, how many bird
// cards it brings and which bird the offer shows, for each kind of run. Price ladders index a
// configured list by the count of earlier purchases and repeat the last price past its end.
// Configuration is checked where it is read: an empty list gives the built-in one, with an error
// log.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/OutOfBirdsOfferProviders.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerTransactions;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Run {
struct RunConfiguration;
class ICurrentRunProvider;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::RunScreens {

struct OutOfBirdsConfiguration;

enum class CurrencyType : int32_t { Gems = 1, FreeBirdToken = 6 };
TEZRA_ENUM(CurrencyType, Gems, FreeBirdToken)

struct ContinueCost {
    RunScreens::CurrencyType CurrencyType = RunScreens::CurrencyType::Gems;
    int32_t CurrencyAmount = 0;
    int32_t RefillBirdsAmount = 0;
};

// The built-in lists used when the configured one is empty.
inline const std::vector<int32_t> kDefaultContinueCostSequence{60, 180, 360, 720, 1440};
inline const std::vector<int32_t> kDefaultSelectBirdsCostSequence{80, 160, 360, 720, 1440};
inline const std::vector<int32_t> kDefaultRefillAmounts{3};

// The entry for `purchases` earlier purchases: index `purchases` below the last, else the last; a
// negative count gives the first. An empty `sequence` logs an error naming `name` and prices from
// `builtIn`.
int32_t PickFromSequence(const std::vector<int32_t>& sequence, int32_t purchases, const std::vector<int32_t>& builtIn,
                         const char* name);

// A bird card refill size after the season pass's say: it may replace the amount.
class IOutOfBirdsAmountOverrider {
public:
    virtual ~IOutOfBirdsAmountOverrider() = default;
    virtual int32_t Get(int32_t amount) = 0;
};

// The configured refill size (free or paid list), cut to the current level's deck limit, then
// handed to the overrider. The run configuration is read once, at construction.
class OutOfBirdsCardAmountProvider final : public IOutOfBirdsCardAmountProvider {
public:
    // `gameData` serves the deck limits and `currentRun` the level of the run going on; either may
    // be null (no limit). A null overrider leaves the amount as it is.
    OutOfBirdsCardAmountProvider(std::shared_ptr<const Run::RunConfiguration> runConfiguration,
                                 std::shared_ptr<IOutOfBirdsAmountOverrider> overrider,
                                 std::shared_ptr<Player::IGameDataProvider> gameData,
                                 std::shared_ptr<Run::ICurrentRunProvider> currentRun);
    int32_t Get(int32_t times, bool isFree) override;
    // The configured list itself (the built-in one when it is empty).
    const std::vector<int32_t>& GetAmounts(bool isFree) const;

private:
    std::vector<int32_t> m_paid;
    std::vector<int32_t> m_free;
    std::shared_ptr<IOutOfBirdsAmountOverrider> m_overrider;
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRun;
};

class OutOfBirdsCardAmountProviderFactory {
public:
    // Over the services the composition root put into the service locator.
    static std::shared_ptr<OutOfBirdsCardAmountProvider> Create();
};

class GoldenPigChallengeOutOfBirdsCardAmountProvider final : public IOutOfBirdsCardAmountProvider {
public:
    explicit GoldenPigChallengeOutOfBirdsCardAmountProvider(GoldenPigEventPtr event) : m_event(std::move(event)) {}
    int32_t Get(int32_t times, bool isFree) override;

private:
    GoldenPigEventPtr m_event;
};

class EmptyOutOfBirdsCardAmountProvider final : public IOutOfBirdsCardAmountProvider {
public:
    int32_t Get(int32_t, bool) override { return 0; }
};

// A free bird token when the wallet holds one, else gems from the tuning's ladder.
class ContinueCostProvider : public IContinueCostProvider {
public:
    ContinueCostProvider(std::shared_ptr<Player::IGameDataProvider> gameData,
                         std::shared_ptr<Player::IPlayerTransactions> player,
                         std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider);
    ContinueCost GetCost(const Run::RunProgress& runProgress) override;

protected:
    // The gem ladder this provider prices from.
    virtual std::vector<int32_t> GemSequence() const;

    std::shared_ptr<Player::IGameDataProvider> m_gameData;

private:
    std::shared_ptr<Player::IPlayerTransactions> m_player;
    std::shared_ptr<IOutOfBirdsCardAmountProvider> m_cardAmountProvider;
};

// The default continue with the daily challenge's ladder of the current level (1, 2, else 3),
// the daily challenge's or Grunthar panic's.
class DailyChallengeContinueCostProvider final : public ContinueCostProvider {
public:
    DailyChallengeContinueCostProvider(std::shared_ptr<Player::IGameDataProvider> gameData,
                                       std::shared_ptr<Player::IPlayerTransactions> player,
                                       std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider,
                                       int32_t currentLevel, bool isGruntharPanic);

protected:
    std::vector<int32_t> GemSequence() const override;

private:
    int32_t m_currentLevel;
    bool m_isGruntharPanic;
};

// Always gems, from the run configuration's select-birds ladder; never tokens.
class SelectBirdsContinueCostProvider final : public IContinueCostProvider {
public:
    explicit SelectBirdsContinueCostProvider(std::shared_ptr<const Run::RunConfiguration> runConfiguration);
    ContinueCost GetCost(const Run::RunProgress& runProgress) override;

private:
    std::shared_ptr<const Run::RunConfiguration> m_runConfiguration;
};

// Always gems, from the challenge's own ladder, read afresh at each call.
class GoldenPigChallengeContinueCostProvider final : public IContinueCostProvider {
public:
    explicit GoldenPigChallengeContinueCostProvider(GoldenPigEventPtr event) : m_event(std::move(event)) {}
    ContinueCost GetCost(const Run::RunProgress& runProgress) override;

private:
    GoldenPigEventPtr m_event;
};

// The restart of an arena match: gems from the arena's restart ladder by the restarts used,
// clamped to its last entry; the run progress is not read.
class ArenaContinueCostProvider final : public IContinueCostProvider {
public:
    // A null `cardAmountProvider` takes a new one of the factory at each call, over the
    // configuration of that moment.
    ArenaContinueCostProvider(std::shared_ptr<Player::IGameDataProvider> gameData, int32_t usedRestartMatch,
                              std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider = nullptr);
    ContinueCost GetCost(const Run::RunProgress& runProgress) override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
    int32_t m_usedRestartMatch;
    std::shared_ptr<IOutOfBirdsCardAmountProvider> m_cardAmountProvider;
};

class EmptyOutOfBirdsBirdIdProvider final : public IOutOfBirdsBirdIdProvider {
public:
    std::string Get() override { return {}; }
};

// The challenge bird's HUD sprite; an id the resolver does not know is logged and shows none.
class GoldenPigChallengeOutOfBirdsBirdIdProvider final : public IOutOfBirdsBirdIdProvider {
public:
    explicit GoldenPigChallengeOutOfBirdsBirdIdProvider(GoldenPigEventPtr event) : m_event(std::move(event)) {}
    std::string Get() override;

private:
    GoldenPigEventPtr m_event;
};

class BirdSpriteNameResolver {
public:
    // The HUD sprite of an exactly spelt bird id; any other id throws ArgumentException
    // (parameter "birdIdentifier").
    static std::string Resolve(const std::string& birdIdentifier);
};

// The master data's section of the moment; null without master data.
std::shared_ptr<const OutOfBirdsConfiguration> GlobalOutOfBirdsConfiguration();

// The popup layout switches; plain case-sensitive comparisons.
struct OutOfBirdsConfigurationExtension {
    static bool UsesAlternativeLayout(const OutOfBirdsConfiguration& configuration);
    static bool ShouldUseOutOfBirdsV1(const OutOfBirdsConfiguration& configuration);
    static bool ShouldUseOutOfBirdsV2(const OutOfBirdsConfiguration& configuration);
};

// The template path of a continue button.
class IAssetPathProvider {
public:
    virtual ~IAssetPathProvider() = default;
    virtual std::string Get() = 0;
};

class DefaultContinueButtonPathProvider final : public IAssetPathProvider {
public:
    explicit DefaultContinueButtonPathProvider(std::shared_ptr<const OutOfBirdsConfiguration> configuration)
        : m_configuration(std::move(configuration)) {}
    std::string Get() override;

private:
    std::shared_ptr<const OutOfBirdsConfiguration> m_configuration;
};

// The arena and golden-pig paths read the master data's layout at each call (the default
// layout when there is none).
class ArenaContinueButtonPathProvider final : public IAssetPathProvider {
public:
    std::string Get() override;
};

class GoldenPigChallengeContinueButtonPathProvider final : public IAssetPathProvider {
public:
    std::string Get() override;
};

class SelectBirdsContinueButtonPathProvider final : public IAssetPathProvider {
public:
    std::string Get() override { return "Run/EndOfRun/SelectBirdsContinueButton"; }
};

// The real providers, over the services in the service locator at each call.
class OutOfBirdsOfferProviders final : public IOutOfBirdsOfferProviders {
public:
    std::shared_ptr<IOutOfBirdsCardAmountProvider> CreateCardAmountProvider() override;
    std::shared_ptr<IContinueCostProvider> CreateContinueCostProvider(
        std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider) override;
    std::shared_ptr<IContinueCostProvider> CreateSelectBirdsContinueCostProvider() override;
    std::shared_ptr<IOutOfBirdsBirdIdProvider> CreateEmptyBirdIdProvider() override;
    std::shared_ptr<IContinueCostProvider> CreateGoldenPigContinueCostProvider(GoldenPigEventPtr event) override;
    std::shared_ptr<IOutOfBirdsCardAmountProvider> CreateGoldenPigCardAmountProvider(GoldenPigEventPtr event) override;
    std::shared_ptr<IOutOfBirdsBirdIdProvider> CreateGoldenPigBirdIdProvider(GoldenPigEventPtr event) override;
};

}  // namespace Brask::Tezra::RunScreens
