/*
 * Checks the hat shop's small helpers one at a time: which bird a card list focuses on, whether a
 * hat beats those already owned, tier access, bird colour and rotation, and the card tweens. The
 * helpers take their collaborators through constructors, so hand-written fakes, a prepared costume
 * fixture or plain null pointers stand in for the rest of the game. Cases with randomness reseed
 * the shared generator before each lookup, which makes every pick repeatable. The tween cases run
 * on real scene objects and advance time by stepping the engine loop by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "backend/compliance/FeatureAccess.h"
#include "costumes/hat_shop/CardsAutoFocusController.h"
#include "costumes/hat_shop/CostumePurchaseTweenHelper.h"
#include "costumes/hat_shop/HatShopAccessController.h"
#include "costumes/hat_shop/HatShopLineUp.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "engine/Random.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "player/controller/PlayerBirdQueries.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::HatShop::CostumePurchase {
namespace {

using Costumes::CostumePartId;
using Costumes::Testing::MakeSet;
using Costumes::Testing::Released;
using GameServer::Common::Models::Costumes::CostumeTierId;
using HatShopHelperCache = CardsAutoFocusController::FocusCache;

// Treats a bird as unlocked exactly when its id is in the public set, so an empty set means every
// bird is locked.
class HatShopHelperBirds final : public Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& birdId) override { return unlocked.count(birdId) > 0; }
    std::set<std::string> unlocked;
};

// Grants every feature except the ids listed in denied. The set is read on each call, so a test
// can change the answer after handing the object to a controller.
class HatShopHelperAccess final : public Backend::Compliance::IFeatureAccessController {
public:
    bool HasAccess(const std::string& featureIdentifier) override { return denied.count(featureIdentifier) == 0; }
    bool IsFeatureActive() override { return true; }
    std::set<std::string> denied;
};

TEST(CardsAutoFocusTests, AnEmptyCacheNeverFocusesAndTheDefaultBirdAlwaysWins) {
    // Null collaborators are enough here, because focusing works from the cache passed in and the
    // callback alone.
    CardsAutoFocusController controller(nullptr, nullptr, {}, "Pirate");
    std::vector<std::pair<int32_t, std::string>> focused;
    controller.SetFocus([&](int32_t index, const std::string& bird) { focused.emplace_back(index, bird); });

    EXPECT_FALSE(controller.TryFocusOnDefaultOrRandomFromCache(controller.FirstHatsCache()));
    // The outputs start with leftover values to show that a failed lookup overwrites them with an
    // empty name and -1 instead of leaving them as they were.
    std::string bird = "stale";
    int32_t index = 7;
    EXPECT_FALSE(CardsAutoFocusController::TryGetDefaultOrRandomFromCache(HatShopHelperCache{}, bird, index));
    EXPECT_EQ(bird, "");
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(focused.empty());

    // DarEzid sits at neither end of the cache, so taking the first or last entry would not pass.
    // Whatever the seed, the callback must receive that entry's stored index, giving {2,
    // "DarEzid"} five times.
    controller.OwnedHatsCache() =
        HatShopHelperCache{{"ZoruDevu", 0}, {"RadirEvar", 1}, {"DarEzid", 2}, {"PinkBird", 3}};
    for (int32_t seed : {1, 2, 3, 42, 1000}) {
        Engine::Random::InitState(seed);
        EXPECT_TRUE(controller.TryFocusOnDefaultOrRandomFromCache(controller.OwnedHatsCache()));
    }
    EXPECT_EQ(focused, (std::vector<std::pair<int32_t, std::string>>(5, {2, "DarEzid"})));

    // Without a focus callback the lookup still answers.
    controller.SetFocus(nullptr);
    EXPECT_TRUE(controller.TryFocusOnDefaultOrRandomFromCache(controller.OwnedHatsCache()));
}

TEST(CardsAutoFocusTests, TheRandomPickIsTheSharedRandomsPositionInInsertionOrder) {
    // Keys whose hash order differs from the order they were added in.
    const HatShopHelperCache cache{
        {"ZoruDevu", 5}, {"RadirEvar", 0}, {"PinkBird", 9}, {"GreenBird", 2}, {"LyssaBird", 4}};
    // Copying through the iterators records the order in which the cache is walked, and that order
    // is what a random position refers to. The stored indices differ from the positions: position
    // 2 is PinkBird, whose index is 9.
    const std::vector<std::pair<std::string, int32_t>> inOrder(cache.begin(), cache.end());
    std::set<std::string> reached;
    for (int32_t seed = 0; seed < 40; ++seed) {
        Engine::Random::InitState(seed);
        // This predicts the draw the lookup will make. The upper bound has to be exclusive, since
        // the result indexes inOrder directly and five entries allow positions 0 to 4.
        const int32_t position = Engine::Random::Range(0, static_cast<int32_t>(cache.size()));
        // Drawing the prediction advanced the generator, so it is seeded again. Without this the
        // lookup would use the second number of the sequence and the two positions would no longer
        // correspond.
        Engine::Random::InitState(seed);
        std::string bird;
        int32_t index = -1;
        ASSERT_TRUE(CardsAutoFocusController::TryGetDefaultOrRandomFromCache(cache, bird, index));
        EXPECT_EQ(bird, inOrder[position].first);
        EXPECT_EQ(index, inOrder[position].second);
        reached.insert(bird);
    }
    // Over the 40 seeds each of the five birds must come up at least once, which rules out a pick
    // that never reaches the first or last entry.
    EXPECT_EQ(reached.size(), cache.size());
}

// Prepares four sets of different tiers and no owned hats. GoogleTest builds a new fixture for
// each test, so hats owned in one test don't carry over to another.
struct StrongerHats : ::testing::Test {
    StrongerHats() {
        f.loader->sets["Chef"] = MakeSet("Chef", {"DarEzid", "ZoruDevu"});
        f.loader->sets["Royal"] = MakeSet("Royal", {"DarEzid", "ZoruDevu"});
        f.loader->sets["Pirate"] = MakeSet("Pirate", {"DarEzid", "ZoruDevu"});
        f.loader->sets["Plain"] = MakeSet("Plain", {"DarEzid"});
        // Gives the Uncommon tier a multiplier of zero, so the Plain hat merely equals the
        // starting value of a bird without hats and can't count as stronger.
        f.gameData->costumes->Tiers["Uncommon"] = Costumes::Testing::Tier(CostumeTierId::Uncommon, 0.0f);
        f.Library({Released("Chef", CostumeTierId::Common), Released("Royal", CostumeTierId::Rare),
                   Released("Pirate", CostumeTierId::Magical), Released("Plain", CostumeTierId::Uncommon)});
    }
    Costumes::Testing::Costumes f;
};

TEST_F(StrongerHats, AHatIsStrongerThanEveryOwnedHatOfItsBirdCountingFromZero) {
    CardsAutoFocusController controller(f.controller, nullptr, {"DarEzid", "ZoruDevu"}, "Royal");
    // No hats: any positive hat, and not one without a multiplier.
    EXPECT_TRUE(controller.IsStrongerHat("DarEzid", {"Chef", "DarEzid"}));
    EXPECT_FALSE(controller.IsStrongerHat("DarEzid", {"Plain", "DarEzid"}));

    // Owning the Rare Royal hat raises what DarEzid has to beat. The Common Chef hat now falls
    // below it, an equal Royal hat fails because the comparison is strict, and the Magical Pirate
    // hat still passes.
    f.Own("Royal", "DarEzid");
    f.Own("Pirate", "ZoruDevu");
    EXPECT_FALSE(controller.IsStrongerHat("DarEzid", {"Chef", "DarEzid"}));
    EXPECT_FALSE(controller.IsStrongerHat("DarEzid", {"Royal", "DarEzid"}));
    EXPECT_TRUE(controller.IsStrongerHat("DarEzid", {"Pirate", "DarEzid"}));
    // Only the bird's own hats count.
    EXPECT_FALSE(controller.IsStrongerHat("ZoruDevu", {"Pirate", "ZoruDevu"}));
    // RadirEvar owns nothing, so its comparison still starts from zero although two other birds
    // have hats by now.
    EXPECT_TRUE(controller.IsStrongerHat("RadirEvar", {"Chef", "RadirEvar"}));
}

TEST(HatShopAccessTests, OnlyTheVauntyTierIsHiddenWhenTheConsentsDenyIt) {
    auto access = std::make_shared<HatShopHelperAccess>();
    HatShopAccessController controller(access);
    const std::vector<CostumeTierId> tiers{CostumeTierId::Common,  CostumeTierId::Uncommon, CostumeTierId::Rare,
                                           CostumeTierId::Magical, CostumeTierId::Exotic,   CostumeTierId::Legendary,
                                           CostumeTierId::Vaunty};
    for (bool denied : {false, true}) {
        // One controller serves both passes while the fake's set changes beneath it, so an access
        // answer kept from the first pass would fail the second.
        access->denied.clear();
        if (denied) access->denied.insert("CostumeVauntyTier");
        for (CostumeTierId tier : tiers) {
            SCOPED_TRACE(Runtime::EnumToString(tier) + (denied ? " denied" : " allowed"));
            // The expected value is false for a single combination, Vaunty while denied. The other
            // six tiers must stay accessible in both passes.
            EXPECT_EQ(controller.HasAccessToTier(tier), !(denied && tier == CostumeTierId::Vaunty));
        }
    }
    EXPECT_THROW(HatShopAccessController(nullptr), Runtime::ArgumentNullException);
}

TEST(HatShopLineUpTests, ALockedBirdIsDrawnLockedWhateverTheSetAndTurnsByTheTable) {
    auto birds = std::make_shared<HatShopHelperBirds>();
    birds->unlocked = {"DarEzid"};
    const Engine::Color unlocked(1.0f, 1.0f, 1.0f, 1.0f);
    const Engine::Color locked(0.2f, 0.2f, 0.2f, 1.0f);
    LineUp::HatShopBirdColorProvider colors(unlocked, locked, birds);
    for (const char* set : {"Pirate", "Royal", ""}) {
        EXPECT_EQ(colors.Get("ZoruDevu", set), locked);
        EXPECT_EQ(colors.Get("DarEzid", set), unlocked);
    }

    const LineUp::HatShopBirdRotationProvider rotations;
    // Three birds are turned by 180 degrees. The rest expect 0, including a name the table doesn't
    // know, so an unknown bird must give 0 and not an error.
    const std::map<std::string, int32_t> expected{{"ZoruDevu", 180},
                                                  {"RadirEvar", 180},
                                                  {"DazizOvev", 180},
                                                  {"DarEzid", 0},
                                                  {"LyssaBird", 0},
                                                  {"NoSuchBird", 0},
                                                  {"", 0}};
    for (const auto& [bird, degrees] : expected) {
        EXPECT_EQ(rotations.GetYRotation(bird), degrees) << bird;
        // The provider object and the static mapper are two ways to the same table and have to
        // agree for every bird.
        EXPECT_EQ(LineUp::HatShopLineUpBirdRotationMapper::GetYRotation(bird), degrees) << bird;
    }
}

class CardTweens : public EngineTests::EngineTest {};

TEST_F(CardTweens, AlphaTweensOfTheCardAndItsChildrenRestartForwardFromTheirBeginning) {
    Engine::GameObject* card = Make("Card");
    Engine::GameObject* child = Make("Glow");
    child->Transform()->SetParent(card->Transform());
    Engine::GameObject* grandChild = Make("Shine");
    grandChild->Transform()->SetParent(child->Transform());
    // The grandchild is inactive and two levels down, so its tween is found only if the search
    // covers the whole subtree and includes inactive objects.
    grandChild->SetActive(false);
    std::vector<Engine::AlphaTween*> tweens{card->AddComponent<Engine::AlphaTween>(),
                                            grandChild->AddComponent<Engine::AlphaTween>()};
    // Puts each tween in a finished, disabled state with another duration, so every value checked
    // below must have been set by the play call.
    for (Engine::AlphaTween* tween : tweens) {
        tween->SetDuration(5.0f);
        tween->SetTweenFactor(1.0f);
        tween->SetEnabled(false);
    }

    CostumePurchaseTweenHelper::PlayAlphaTweens(card, 0.5f, 0.0f, 0.8f);
    for (Engine::AlphaTween* tween : tweens) {
        EXPECT_EQ(tween->From(), 0.0f);
        EXPECT_EQ(tween->To(), 0.8f);
        EXPECT_EQ(tween->Duration(), 0.5f);
        EXPECT_EQ(tween->TweenFactor(), 0.0f);
        EXPECT_TRUE(tween->Enabled());
        EXPECT_EQ(tween->Direction(), Engine::TweenDirection::Forward);
    }
    for (int i = 0; i < 30; ++i) loop.Step(kFrame);
    EXPECT_EQ(tweens[0]->TweenFactor(), 1.0f);
}

TEST_F(CardTweens, AMissingTweenNamesTheObjectAndPlaysNothing) {
    Engine::GameObject* card = Make("HatCard");
    auto* scale = card->AddComponent<Engine::ScaleTween>();
    scale->SetEnabled(false);
    {
        TestSupport::ExpectLoggedErrors missing("'HatCard' has no position tween");
        CostumePurchaseTweenHelper::PlayTweenPosition(card, 1.0f, Engine::Vector3::Zero(), Engine::Vector3::One());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "'HatCard' has no position tween"));
    }
    {
        TestSupport::ExpectLoggedErrors missing("'HatCard' has no alpha tween");
        CostumePurchaseTweenHelper::PlayAlphaTweens(card, 1.0f, 0.0f, 1.0f);
        CostumePurchaseTweenHelper::PlayTweenAlpha(card, 1.0f, 0.0f, 1.0f);
        // Counts errors over both blocks: one from the position tween above, then one each from
        // PlayAlphaTweens and PlayTweenAlpha.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    }
    // The failed calls must not start a tween of another kind that happens to be on the same
    // object.
    EXPECT_FALSE(scale->Enabled());

    CostumePurchaseTweenHelper::PlayTweenScale(card, 0.25f, Engine::Vector3::One(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(scale->Enabled());
    EXPECT_EQ(scale->To(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    for (int i = 0; i < 20; ++i) loop.Step(kFrame);
    EXPECT_EQ(card->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::CostumePurchase
