/*
 * Checks how quest progress text is judged, and that the installer registers the evaluator that
 * judges it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "store/billing/BillingInstallers.h"
#include "store/billing/FeathersQuests.h"

namespace Brask::Tezra::Feathers::SeasonPass {
namespace {

TEST(FeathersCollectQuestEvaluatorTest, AWholeAmountAboveZeroCountsAndOtherTextIsRefused) {
    FeathersCollectQuestEvaluator evaluator;
    EXPECT_EQ(evaluator.GetActionId(), "CollectFeathers");
    // Surrounding spaces are allowed, as in " 7 ". Zero and -3 are valid numbers, so they give
    // false and do not throw.
    for (auto [text, counts] : {std::pair{"5", true}, std::pair{"12", true}, std::pair{" 7 ", true},
                                std::pair{"0", false}, std::pair{"-3", false}}) {
        EXPECT_EQ(evaluator.CanComplete(std::string("any params"), std::string(text)), counts) << text;
    }
    // Text that is not a whole number must throw, not count as false: trailing letters, a
    // fraction, an empty text, a number too large for 32 bits and no text at all.
    for (std::optional<std::string> bad :
         {std::optional<std::string>("x"), std::optional<std::string>("12x"), std::optional<std::string>("1.5"),
          std::optional<std::string>(""), std::optional<std::string>("99999999999"), std::optional<std::string>()}) {
        try {
            evaluator.CanComplete(std::nullopt, bad);
            // Without this line an evaluator that accepts bad text would pass unnoticed, since the
            // checks sit in the catch block.
            ADD_FAILURE() << "accepted " << bad.value_or("<none>");
        } catch (const Runtime::ArgumentException& error) {
            EXPECT_STREQ(error.what(), "Invalid argument type");
        }
    }
}

TEST(FeathersCollectQuestEvaluatorTest, TheInstallerServesANewEvaluatorPerResolution) {
    Runtime::DI::ContainerBuilder builder;
    BillingSystem::Wirework::FeathersInstaller().Install(builder);
    auto scope = builder.Build();
    auto evaluators = scope->ResolveAll<::Brask::Tezra::SeasonPass::IQuestActionEvaluator>();
    ASSERT_EQ(evaluators.size(), 1u);
    EXPECT_EQ(evaluators[0]->GetActionId(), "CollectFeathers");
    // The first evaluator is still held here, so a different address proves a second object.
    EXPECT_NE(scope->ResolveAll<::Brask::Tezra::SeasonPass::IQuestActionEvaluator>()[0], evaluators[0]);
}

}  // namespace
}  // namespace Brask::Tezra::Feathers::SeasonPass
