/*
 * Checks two small parts of the gem shop: the handler that turns a subscription letter into a
 * season quest action, and the provider that lists bundle ids from the configured product filters.
 * The fakes hold plain vectors, one serving the quests a test puts in and the other recording what
 * reaches the action processor, so results are compared as whole lists of strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/config/TweakDataConfiguration.h"
#include "player/ports/season_pass/QuestActions.h"
#include "runtime/tasks/Task.h"
#include "store/ports/season_pass/SeasonQuests.h"
#include "store/shop/GemShopQuests.h"
#include "store/tests/StoreScreenFakes.h"

namespace {

using namespace Brask::Tezra;
using GemShopQuestsTestsStrings = std::vector<std::string>;

class Processor final : public SeasonPass::IQuestActionProcessor {
public:
    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken) override {
        // The call is folded into one string so a single comparison covers id, argument and count:
        // "ClaimGemLetter", "1" and 1 become "ClaimGemLetter 1 x1".
        calls.push_back(actionId + " " + argument + " x" + std::to_string(count));
        // Already completed, so the handler's own task can be checked right after Handle without
        // running a loop.
        return Runtime::CompletedTask();
    }
    GemShopQuestsTestsStrings calls;
};

class Quests final : public Store::SeasonPass::ICurrentSeasonQuests {
public:
    std::vector<Store::SeasonPass::SeasonQuest> CurrentSeasonQuests() override { return quests; }
    std::vector<Store::SeasonPass::SeasonQuest> quests;
};

TEST(GemShopQuestsTest, TheFirstQuestOfTheLetterCountsItsActionAndAnotherLetterCountsNothing) {
    auto processor = std::make_shared<Processor>();
    auto quests = std::make_shared<Quests>();
    // The order matters: "Skip" has another letter and must be passed over, while "Second" shares
    // the letter but comes later and must not be counted.
    quests->quests = {{"other", "Skip"}, {"letter", "ClaimGemLetter"}, {"letter", "Second"}};
    Shops::Gems::Subscription::SubscriptionQuestHandler handler(processor, quests);
    EXPECT_TRUE(handler.Handle("letter").IsCompletedSuccessfully());
    // A letter without a quest is no error: the task still succeeds, and the single recorded call
    // below belongs to the first Handle.
    EXPECT_TRUE(handler.Handle("unknown").IsCompletedSuccessfully());
    EXPECT_EQ(processor->calls, (GemShopQuestsTestsStrings{"ClaimGemLetter 1 x1"}));

    Shops::Gems::Subscription::SubscriptionQuestEvaluator evaluator;
    EXPECT_EQ(evaluator.GetActionId(), "ClaimGemLetter");
    // Completion depends on neither optional argument being present.
    EXPECT_TRUE(evaluator.CanComplete(std::nullopt, std::nullopt));
}

TEST(GemShopQuestsTest, TheBundleIdsAreTheFirstFiltersBundlesByGems) {
    auto tweak = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    tweak->value.ShopProductFilters.clear();
    Shop::BundleIdsProvider provider(tweak);
    EXPECT_TRUE(provider.Get().empty()) << "no filter";
    auto meta = [](std::string id, Configuration::TEZRAIAPType type, int32_t gems) {
        Configuration::ProductMetaData m;
        m.Id = std::move(id);
        m.Type = type;
        m.Gems = gems;
        return m;
    };
    Configuration::ProductFilter first;
    // Listed out of order on purpose. "pack" has the fewest gems here but is no bundle, so it
    // drops out; the two bundles of 100 tie and keep their configured order.
    first.ProductMetaDatas = {meta("b500", Configuration::TEZRAIAPType::Bundle, 500),
                              meta("pack", Configuration::TEZRAIAPType::GemsPurchase, 10),
                              meta("b100", Configuration::TEZRAIAPType::Bundle, 100),
                              meta("b100too", Configuration::TEZRAIAPType::Bundle, 100)};
    Configuration::ProductFilter second;
    // With 1 gem this bundle would sort to the front if the second filter were read as well.
    second.ProductMetaDatas = {meta("later", Configuration::TEZRAIAPType::Bundle, 1)};
    tweak->value.ShopProductFilters = {first, second};
    EXPECT_EQ(provider.Get(), (GemShopQuestsTestsStrings{"b100", "b100too", "b500"}));
}

}  // namespace
