/*
 * Prices the next continue of a run and works out how many bird cards and which bird sprite come
 * with it. A cost provider takes a price ladder from configuration, and PickFromSequence turns it
 * and a count of earlier purchases into one price. The refill size comes from a card amount
 * provider, the challenge event or a flat configured value. The default and daily challenge
 * providers share one GetCost and differ in the virtual GemSequence. Missing configuration ends in
 * a built-in list, zero cards or a default button path. The code only quotes costs; the withdrawal
 * happens in the continue button.
 */
#include "game/screens/out_of_birds/ContinueCost.h"

#include <algorithm>
#include <array>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "player/sections/saga/config/DeckLimitConfiguration.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::RunScreens {

namespace {

using GoldenPig = GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration;

// A null event and an event of another type both give null, so callers need a single check before
// they read challenge fields. The pointer is borrowed and good only while the event lives.
const GoldenPig* GoldenPigOf(const GoldenPigEventPtr& event) { return dynamic_cast<const GoldenPig*>(event.get()); }

// The result refers to one of the two arguments, not to a copy, so it must be read or copied
// before a temporary list passed in goes away. `builtIn` is not checked itself: it must hold at
// least one entry, because EntryAt cannot work on an empty list.
const std::vector<int32_t>& Checked(const std::vector<int32_t>& list, const std::vector<int32_t>& builtIn,
                                    const char* name) {
    if (!list.empty()) return list;
    Engine::Debug::LogError(std::string("[OutOfBirds] The list ") + name + " is empty; the built-in one is used.");
    return builtIn;
}

// The list must not be empty: `last` would be -1, and std::clamp needs a lower bound no greater
// than the upper one. With {60, 180, 360, 720, 1440} `last` is 4, so index 2 gives 360, index 7 is
// clamped to 4 and gives 1440, and index -1 gives 60.
int32_t EntryAt(const std::vector<int32_t>& list, int32_t index) {
    const auto last = static_cast<int32_t>(list.size()) - 1;
    return list[static_cast<size_t>(std::clamp(index, 0, last))];
}

// Folds a missing provider and missing master data into one null, so that callers test once.
std::shared_ptr<Player::GameMasterData> MasterData(const std::shared_ptr<Player::IGameDataProvider>& gameData) {
    return gameData ? gameData->GameMasterData() : nullptr;
}

}  // namespace

std::shared_ptr<const OutOfBirdsConfiguration> GlobalOutOfBirdsConfiguration() {
    auto master = MasterData(::ServiceLocator<Player::IGameDataProvider>::Service());
    return master ? master->OutOfBirdsConfiguration : nullptr;
}

namespace {

// False without master data or its section, which sends the arena and golden-pig buttons to their
// default paths.
bool GlobalUsesV2() {
    auto configuration = GlobalOutOfBirdsConfiguration();
    return configuration && OutOfBirdsConfigurationExtension::ShouldUseOutOfBirdsV2(*configuration);
}

// Never null: a default-constructed configuration stands in when the master data or its section is
// missing. Its lists are still checked for emptiness where they are read.
std::shared_ptr<const Run::RunConfiguration> GlobalRunConfiguration() {
    auto master = MasterData(::ServiceLocator<Player::IGameDataProvider>::Service());
    if (master && master->RunConfiguration) return master->RunConfiguration;
    return std::make_shared<const Run::RunConfiguration>();
}

}  // namespace

// When `sequence` is empty the same count indexes `builtIn`: one earlier purchase on
// kDefaultContinueCostSequence gives 180. The entry is returned by value, so callers may pass a
// temporary list.
int32_t PickFromSequence(const std::vector<int32_t>& sequence, int32_t purchases, const std::vector<int32_t>& builtIn,
                         const char* name) {
    return EntryAt(Checked(sequence, builtIn, name), purchases);
}

OutOfBirdsCardAmountProvider::OutOfBirdsCardAmountProvider(
    std::shared_ptr<const Run::RunConfiguration> runConfiguration,
    std::shared_ptr<IOutOfBirdsAmountOverrider> overrider, std::shared_ptr<Player::IGameDataProvider> gameData,
    std::shared_ptr<Run::ICurrentRunProvider> currentRun)
    : m_overrider(std::move(overrider)), m_gameData(std::move(gameData)), m_currentRun(std::move(currentRun)) {
    // Both lists are copied into members below, so it is enough that `defaults` lives as long as
    // this constructor.
    const Run::RunConfiguration defaults;
    const Run::RunConfiguration& configuration = runConfiguration ? *runConfiguration : defaults;
    // From here on neither member list is empty, which is what lets Get call EntryAt without a
    // check. An empty configured list is therefore logged once per provider, not at each Get.
    m_paid = Checked(configuration.RedrawCardAmount, kDefaultRefillAmounts, "RedrawCardAmount");
    m_free = Checked(configuration.FreeRedrawCardAmount, kDefaultRefillAmounts, "FreeRedrawCardAmount");
}

const std::vector<int32_t>& OutOfBirdsCardAmountProvider::GetAmounts(bool isFree) const {
    return isFree ? m_free : m_paid;
}

// The order matters: list entry, then deck limit, then overrider. The overrider sees the limited
// amount, and its answer is not limited again, so it can go above the deck limit.
int32_t OutOfBirdsCardAmountProvider::Get(int32_t times, bool isFree) {
    int32_t amount = EntryAt(GetAmounts(isFree), times);
    Run::IRun* run = m_currentRun ? m_currentRun->GetCurrentRun() : nullptr;
    auto master = MasterData(m_gameData);
    // The limit needs a current run with start info and the deck limit section; if one of them is
    // missing, the list entry goes on unchanged.
    if (run != nullptr && run->StartRunInfo() && master && master->DeckLimitConfiguration) {
        const auto& limits = master->DeckLimitConfiguration->LevelCards;
        // The limits are keyed by the level number as decimal text, so level 12 is looked up as
        // "12".
        auto found = limits.find(std::to_string(run->StartRunInfo()->TotalLevelNumber));
        // A limit can only lower the amount, and an entry of 0 counts as no limit. For a list
        // entry of 3, a limit of 2 gives 2, while limits of 5 or 0 leave 3.
        if (found != limits.end() && found->second != 0 && found->second < amount) amount = found->second;
    }
    return m_overrider ? m_overrider->Get(amount) : amount;
}

// The run configuration is the one in force at this call. A provider that is kept goes on using
// the lists it copied then, though it still asks for the deck limits and the current run at each
// Get.
std::shared_ptr<OutOfBirdsCardAmountProvider> OutOfBirdsCardAmountProviderFactory::Create() {
    return std::make_shared<OutOfBirdsCardAmountProvider>(
        GlobalRunConfiguration(), ::ServiceLocator<IOutOfBirdsAmountOverrider>::Service(),
        ::ServiceLocator<Player::IGameDataProvider>::Service(), ::ServiceLocator<Run::ICurrentRunProvider>::Service());
}

// The challenge has one fixed refill size, so neither the purchase count nor the free flag
// matters. Without a golden-pig event it is 0.
int32_t GoldenPigChallengeOutOfBirdsCardAmountProvider::Get(int32_t, bool) {
    const GoldenPig* goldenPig = GoldenPigOf(m_event);
    return goldenPig ? goldenPig->BirdCount : 0;
}

ContinueCostProvider::ContinueCostProvider(std::shared_ptr<Player::IGameDataProvider> gameData,
                                           std::shared_ptr<Player::IPlayerTransactions> player,
                                           std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider)
    : m_gameData(std::move(gameData)),
      m_player(std::move(player)),
      m_cardAmountProvider(std::move(cardAmountProvider)) {}

// An empty result is the agreed sign for "no ladder": PickFromSequence then logs and uses the
// built-in prices.
std::vector<int32_t> ContinueCostProvider::GemSequence() const {
    auto tweak = m_gameData ? m_gameData->TweakData() : nullptr;
    return tweak ? tweak->RedrawCardCostSequence : std::vector<int32_t>{};
}

// Tokens and gems keep separate counts, so continues paid with tokens do not raise the gem price.
// After two token continues and no purchase, the first gem price is still the ladder's entry 0,
// which is 60 on the built-in one.
ContinueCost ContinueCostProvider::GetCost(const Run::RunProgress& progress) {
    auto wallet = m_player ? m_player->GetWallet() : nullptr;
    ContinueCost cost;
    // One token pays for one continue, however many came before; only the refill size follows the
    // count. Tokens used and birds received for free are added up, so 1 and 2 read entry 3 of the
    // free list, or its last entry if it is shorter.
    if (wallet && wallet->FreeBirdTokens >= 1) {
        cost.CurrencyType = CurrencyType::FreeBirdToken;
        cost.CurrencyAmount = 1;
        cost.RefillBirdsAmount =
            m_cardAmountProvider
                ? m_cardAmountProvider->Get(
                      progress.TimesFreeBirdTokensUsed + progress.TimesExtraBirdsWasReceivedForFree, true)
                : 0;
        return cost;
    }
    cost.CurrencyType = CurrencyType::Gems;
    // Price and paid refill size are both indexed by the number of purchases, each clamped to its
    // own list. With two purchases on the built-in lists the price is 360 and the entry for the
    // cards is 3, before limits and overrides.
    cost.CurrencyAmount = PickFromSequence(GemSequence(), progress.TimesExtraBirdsWasBought,
                                           kDefaultContinueCostSequence, "RedrawCardCostSequence");
    cost.RefillBirdsAmount =
        m_cardAmountProvider ? m_cardAmountProvider->Get(progress.TimesExtraBirdsWasBought, false) : 0;
    return cost;
}

DailyChallengeContinueCostProvider::DailyChallengeContinueCostProvider(
    std::shared_ptr<Player::IGameDataProvider> gameData, std::shared_ptr<Player::IPlayerTransactions> player,
    std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider, int32_t currentLevel, bool isGruntharPanic)
    : ContinueCostProvider(std::move(gameData), std::move(player), std::move(cardAmountProvider)),
      m_currentLevel(currentLevel),
      m_isGruntharPanic(isGruntharPanic) {}

// Replaces only the ladder; the token choice, the purchase count and the refill size stay those of
// ContinueCostProvider::GetCost.
std::vector<int32_t> DailyChallengeContinueCostProvider::GemSequence() const {
    auto configuration = m_gameData ? m_gameData->DailyChallengeConfiguration() : nullptr;
    // The empty list leads to the built-in ladder, not to a free continue.
    if (!configuration) return {};
    switch (m_currentLevel) {
        case 1:
            return m_isGruntharPanic ? configuration->GRXLevel01ContinueCost : configuration->DCLevel01ContinueCost;
        case 2:
            return m_isGruntharPanic ? configuration->GRXLevel02ContinueCost : configuration->DCLevel02ContinueCost;
        // Levels other than 1 and 2, including 0 or negative ones, use the third ladder.
        default:
            return m_isGruntharPanic ? configuration->GRXLevel03ContinueCost : configuration->DCLevel03ContinueCost;
    }
}

SelectBirdsContinueCostProvider::SelectBirdsContinueCostProvider(
    std::shared_ptr<const Run::RunConfiguration> runConfiguration)
    : m_runConfiguration(runConfiguration ? std::move(runConfiguration)
                                          : std::make_shared<const Run::RunConfiguration>()) {}

ContinueCost SelectBirdsContinueCostProvider::GetCost(const Run::RunProgress& progress) {
    ContinueCost cost;
    cost.CurrencyType = CurrencyType::Gems;
    cost.CurrencyAmount =
        PickFromSequence(m_runConfiguration->SelectBirdsCostSequence, progress.GetTimesSelectExtraBirdsWasBought(),
                         kDefaultSelectBirdsCostSequence, "SelectBirdsCostSequence");
    // A flat amount: no list index, deck limit or overrider is applied to it.
    cost.RefillBirdsAmount = m_runConfiguration->SelectBirdsCardAmount;
    return cost;
}

// Without a golden-pig event the built-in gem ladder still gives a price, but the offer brings 0
// birds.
ContinueCost GoldenPigChallengeContinueCostProvider::GetCost(const Run::RunProgress& progress) {
    const GoldenPig* goldenPig = GoldenPigOf(m_event);
    ContinueCost cost;
    cost.CurrencyType = CurrencyType::Gems;
    cost.CurrencyAmount =
        PickFromSequence(goldenPig ? goldenPig->RedrawCardCostSequence : std::vector<int32_t>{},
                         progress.TimesExtraBirdsWasBought, kDefaultContinueCostSequence, "RedrawCardCostSequence");
    cost.RefillBirdsAmount = goldenPig ? goldenPig->BirdCount : 0;
    return cost;
}

ArenaContinueCostProvider::ArenaContinueCostProvider(std::shared_ptr<Player::IGameDataProvider> gameData,
                                                     int32_t usedRestartMatch,
                                                     std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider)
    : m_gameData(std::move(gameData)),
      m_usedRestartMatch(usedRestartMatch),
      m_cardAmountProvider(std::move(cardAmountProvider)) {}

// The number of restarts is fixed at construction, so a new count needs a new provider.
ContinueCost ArenaContinueCostProvider::GetCost(const Run::RunProgress&) {
    auto master = MasterData(m_gameData);
    auto arena = master ? master->ArenaConfiguration : nullptr;
    // The conditional yields a temporary list in both cases, and binding it to a const reference
    // keeps it alive to the end of the function.
    const auto& sequence = arena ? arena->RestartMatchCostSequence : std::vector<int32_t>{};
    // An empty ladder is left out because PickFromSequence logs that case itself. With three
    // entries, restarts 0 to 2 have their own price, and 3 logs this error and takes the third
    // price.
    if (m_usedRestartMatch >= static_cast<int32_t>(sequence.size()) && !sequence.empty()) {
        Engine::Debug::LogError("[OutOfBirds] The arena's RestartMatchCostSequence has no entry for restart " +
                                std::to_string(m_usedRestartMatch) + "; its last price is used.");
    }
    ContinueCost cost;
    cost.CurrencyType = CurrencyType::Gems;
    cost.CurrencyAmount =
        PickFromSequence(sequence, m_usedRestartMatch, kDefaultContinueCostSequence, "RestartMatchCostSequence");
    std::shared_ptr<IOutOfBirdsCardAmountProvider> amounts =
        m_cardAmountProvider ? m_cardAmountProvider : OutOfBirdsCardAmountProviderFactory::Create();
    // The restart count also picks the refill size, from the paid list.
    cost.RefillBirdsAmount = amounts->Get(m_usedRestartMatch, false);
    return cost;
}

// An empty name is a valid answer here: OutOfBirdsCardAmountView::SetBird ignores it and leaves
// the sprite as it is.
std::string GoldenPigChallengeOutOfBirdsBirdIdProvider::Get() {
    const GoldenPig* goldenPig = GoldenPigOf(m_event);
    if (!goldenPig) return {};
    try {
        return BirdSpriteNameResolver::Resolve(goldenPig->BirdIdentifier);
    } catch (const Runtime::ArgumentException& error) {
        Engine::Debug::LogError(std::string("[OutOfBirds] The challenge's bird shows no sprite: ") + error.what());
        return {};
    }
}

// A new bird needs a row in this table; without one the lookup ends in the exception below. The
// comparison is by content, since one side is a std::string.
std::string BirdSpriteNameResolver::Resolve(const std::string& birdIdentifier) {
    static const std::array<std::pair<const char*, const char*>, 12> kSprites{{
        {"DarEzid", "hud_darezid"},
        {"VudariZizu", "hud_vudarizizu"},
        {"ZoruDevu", "hud_zorudevu"},
        {"RadirEvar", "hud_radirevar"},
        {"DazizOvev", "hud_dazizovev"},
        {"GreenBird", "hud_greenbird"},
        {"OrangeBird", "hud_orangebird"},
        {"PinkBird", "hud_pinkbird"},
        {"PurpleBird", "hud_purplebird"},
        {"BrumbleBird", "hud_brumblebird"},
        {"LyssaBird", "hud_lyssabird"},
        {"SnortleyBird", "hud_snortleybird"},
    }};
    for (const auto& [id, sprite] : kSprites) {
        if (birdIdentifier == id) return sprite;
    }
    throw Runtime::ArgumentException("Unknown bird identifier: " + birdIdentifier, "birdIdentifier");
}

// True for anything but the exact text "Default", so an unknown or empty version counts as
// alternative although the V1 and V2 tests both say no. "ABTest_V1" gives true here, true for V1
// and false for V2.
bool OutOfBirdsConfigurationExtension::UsesAlternativeLayout(const OutOfBirdsConfiguration& configuration) {
    return configuration.PopupVersion != "Default";
}
bool OutOfBirdsConfigurationExtension::ShouldUseOutOfBirdsV1(const OutOfBirdsConfiguration& configuration) {
    return configuration.PopupVersion == "ABTest_V1";
}
bool OutOfBirdsConfigurationExtension::ShouldUseOutOfBirdsV2(const OutOfBirdsConfiguration& configuration) {
    return configuration.PopupVersion == "ABTest_V2";
}

// Uses the configuration given at construction, unlike the arena and golden-pig paths; a null one
// gives the default button.
std::string DefaultContinueButtonPathProvider::Get() {
    return m_configuration && OutOfBirdsConfigurationExtension::ShouldUseOutOfBirdsV2(*m_configuration)
               ? "Run/EndOfRun/OOB_AB_Test/ContinueButton_AB_Test"
               : "Run/EndOfRun/ContinueButton";
}

std::string ArenaContinueButtonPathProvider::Get() {
    return GlobalUsesV2() ? "Run/EndOfRun/OOB_AB_Test/ArenaRestartButton" : "Run/EndOfRun/ArenaRestartButton";
}

std::string GoldenPigChallengeContinueButtonPathProvider::Get() {
    return GlobalUsesV2() ? "Run/EndOfRun/OOB_AB_Test/GoldenPigChallengeContinueButton"
                          : "Run/EndOfRun/GoldenPigChallengeContinueButton";
}

std::shared_ptr<IOutOfBirdsCardAmountProvider> OutOfBirdsOfferProviders::CreateCardAmountProvider() {
    return OutOfBirdsCardAmountProviderFactory::Create();
}

// The player controller serves as the wallet source that decides between token and gems.
std::shared_ptr<IContinueCostProvider> OutOfBirdsOfferProviders::CreateContinueCostProvider(
    std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider) {
    return std::make_shared<ContinueCostProvider>(::ServiceLocator<Player::IGameDataProvider>::Service(),
                                                  ::ServiceLocator<Player::PlayerController>::Service(),
                                                  std::move(cardAmountProvider));
}

// The run configuration is fetched here and kept, so the provider does not pick up one that
// replaces it later.
std::shared_ptr<IContinueCostProvider> OutOfBirdsOfferProviders::CreateSelectBirdsContinueCostProvider() {
    return std::make_shared<SelectBirdsContinueCostProvider>(GlobalRunConfiguration());
}

std::shared_ptr<IOutOfBirdsBirdIdProvider> OutOfBirdsOfferProviders::CreateEmptyBirdIdProvider() {
    return std::make_shared<EmptyOutOfBirdsBirdIdProvider>();
}

// A null event is accepted: the provider checks it at each GetCost.
std::shared_ptr<IContinueCostProvider> OutOfBirdsOfferProviders::CreateGoldenPigContinueCostProvider(
    GoldenPigEventPtr event) {
    return std::make_shared<GoldenPigChallengeContinueCostProvider>(std::move(event));
}

std::shared_ptr<IOutOfBirdsCardAmountProvider> OutOfBirdsOfferProviders::CreateGoldenPigCardAmountProvider(
    GoldenPigEventPtr event) {
    return std::make_shared<GoldenPigChallengeOutOfBirdsCardAmountProvider>(std::move(event));
}

std::shared_ptr<IOutOfBirdsBirdIdProvider> OutOfBirdsOfferProviders::CreateGoldenPigBirdIdProvider(
    GoldenPigEventPtr event) {
    return std::make_shared<GoldenPigChallengeOutOfBirdsBirdIdProvider>(std::move(event));
}

}  // namespace Brask::Tezra::RunScreens
