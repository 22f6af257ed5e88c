// The tower card: a move sends the flip sound with the collider off and turns half-way; the front
// of a pig, a reward or a detector; reveal effects by tier and how long they run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flock/tests/FlockTestSupport.h"
#include "rewards/ports/tower_of_fortune/RezidEdUrereruAudioActions.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/widgets/MadnessCard.h"

namespace Brask::Tezra::RezidEdUrereru::UI::Card {
namespace {

using RewardType = GameServer::Common::Models::Rewards::RewardType;

// Steps whose order matters go into log as text. Backgrounds, highlight and effects have fields of
// their own, so tests can compare the whole log without listing them.
struct MadnessCardTestsView final : IMadnessCardView {
    void SetColliderEnabled(bool e) override { log.push_back(e ? "collider on" : "collider off"); }
    void StartMove(Engine::Transform*, float) override { log.push_back("move"); }
    void CaptureScale() override { log.push_back("capture"); }
    void ShowFrontSide(bool front) override { log.push_back(front ? "front" : "back"); }
    void RemoveArt() override { log.push_back("remove art"); }
    bool PlaceArt(const std::string& path, bool) override {
        log.push_back(path);
        // The path is logged even when the art is reported missing, so a failed attempt can be
        // seen too. Returning false is how the view tells the presenter that a template could not
        // be loaded.
        return missing != path;
    }
    void SetPigAnimated(bool animated) override { log.push_back(animated ? "animated pig" : "still pig"); }
    void SetPigDetectorQuantity(int32_t) override {}
    void SetAppleQuantity(int32_t amount) override { log.push_back("apple " + std::to_string(amount)); }
    void PlaceRewardArt(const Rewards::RewardPtr&) override { log.push_back("reward art"); }
    void SetPigBackground() override {}
    void SetRarityBackground(int32_t level) override { background = level; }
    void SetEventHighlight(bool playing) override { highlight = playing; }
    void PlayPlainRevealEffect() override { ++plainReveals; }
    void SetRevealEffectShown(RevealEffect effect, bool shown) override { effects[effect] = shown; }
    std::vector<std::string> log;
    std::string missing;
    int32_t background = -1;
    // Optional, so a test can tell "left alone" from "switched off".
    std::optional<bool> highlight;
    int plainReveals = 0;
    // Holds the last state of each effect, and a missing key means the effect was never touched.
    // Reading with [] adds a false entry, so tests that compare the whole map do so without
    // indexing it first.
    std::map<RevealEffect, bool> effects;
};

Rewards::RewardPtr MadnessCardTestsMakeReward(RewardType type, int32_t amount = 1) {
    return std::make_shared<Rewards::BaseReward>(type, amount, "", "", "");
}

// The tier is set after construction, as a value separate from the rarity that callers pass to the
// flip.
std::shared_ptr<Cards::RewardCard> MakeRewardCard(int32_t tier, RewardType type = RewardType::HardCurrency) {
    auto card = std::make_shared<Cards::RewardCard>(MadnessCardTestsMakeReward(type), false, std::nullopt);
    card->SetTier(tier);
    return card;
}

class MadnessCardTest : public ::testing::Test {
protected:
    // Both kinds of audio event feed one list, so a test sees the flip sound and the tier sounds
    // in the order they were sent.
    MadnessCardTest() {
        bus->RegisterHandler<TowerOfFortune::CardRewardTiersAudioEventArgs>(
            [this](const TowerOfFortune::CardRewardTiersAudioEventArgs& e) { sounds.push_back(e.EventName); });
        bus->RegisterHandler<RezidEdUrereruAudioActionsEventArgs>(
            [this](const RezidEdUrereruAudioActionsEventArgs& e) { sounds.push_back(e.EventName); });
    }
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<MadnessCardTestsView> view = std::make_shared<MadnessCardTestsView>();
    std::string eventHat = "EventSet";
    // The rarity lookup answers 5 for every reward, which makes it easy to tell from the caller's
    // values. The event check compares names with eventHat. view and bus are declared earlier
    // because the presenter is built from them.
    MadnessCardPresenter card{view,
                              {bus, [](const Rewards::IReward&) { return std::optional<int32_t>(5); },
                               [this](const Rewards::IReward& r) { return r.RewardName() == eventHat; }}};
    std::vector<std::string> sounds;
};

TEST_F(MadnessCardTest, AMoveTurnsHalfWayWithTheColliderOff) {
    bool done = false;
    // Out of focus and lasting one second, so the turn is due at 0.5 s. The target may be null
    // because the recording view ignores it.
    card.Move(nullptr, 1.0f, CardFlipAction::ShowFront, false, std::make_shared<Cards::PigCard>(), 0,
              [&] { done = true; });
    EXPECT_EQ(sounds, std::vector<std::string>{"CardFlip"});
    EXPECT_EQ(view->log, (std::vector<std::string>{"collider off", "move"}));
    // 0.49 s is still before the turn, and the next step reaches 0.51 s. The front has to be shown
    // before the pig art is placed.
    card.Update(0.49f);
    EXPECT_EQ(view->log.size(), 2u);
    card.Update(0.02f);
    EXPECT_EQ(view->log,
              (std::vector<std::string>{"collider off", "move", "front", "RezidEdUrereru/PigOnCard", "still pig"}));
    EXPECT_EQ(view->plainReveals, 0);  // out of focus: no effect
    // The total is now 1.01 s. The collider comes back only at the end, so the card cannot be hit
    // while it moves.
    card.Update(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(view->log.back(), "collider on");
}

TEST_F(MadnessCardTest, APigInFocusIsAnimatedWithThePlainReveal) {
    Cards::PigCard pig;
    card.FlipCardFront(CardFlipAction::ShowFront, true, &pig, 0);
    EXPECT_EQ(view->log.back(), "animated pig");
    // A pig has no tier, so it gets the plain effect and the tier effects stay untouched.
    EXPECT_EQ(view->plainReveals, 1);
    EXPECT_TRUE(view->effects.empty());
}

TEST_F(MadnessCardTest, TheCallersRarityWinsOverTheCardsTier) {
    // A caller rarity above zero decides the effect, and zero or less falls back to the card's
    // tier. So {2, 6} gives Uncommon from the caller, while {-1, 4} gives Magic from the card.
    // Common, Uncommon and Rare all share the "Rare" sound.
    struct Case {
        int32_t callerRarity, cardTier;
        RevealEffect effect;
        std::string sound;
    };
    for (const Case& c : {Case{0, 3, RevealEffect::Rare, "Rare"}, Case{2, 6, RevealEffect::Uncommon, "Rare"},
                          Case{-1, 4, RevealEffect::Magic, "Magical"}, Case{0, 1, RevealEffect::Common, "Rare"}}) {
        // Folds both inputs into one number for the failure message: caller 2 with tier 6 prints
        // 26, and caller -1 with tier 4 prints -6.
        SCOPED_TRACE(c.callerRarity * 10 + c.cardTier);
        view->effects.clear();
        sounds.clear();
        auto reward = MakeRewardCard(c.cardTier);
        card.FlipCardFront(CardFlipAction::ShowFront, true, reward.get(), c.callerRarity);
        EXPECT_EQ(view->effects, (std::map<RevealEffect, bool>{{c.effect, true}}));
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
    }
}

TEST_F(MadnessCardTest, EffectsRunTheirTimeAndOnlyLowTiersCanBeHiddenEarly) {
    for (int32_t tier : {5, 6}) {
        // The card is a temporary that lives only until the end of this statement, so the
        // presenter can use the pointer during the call but not afterwards.
        card.FlipCardFront(CardFlipAction::ShowFront, true, MakeRewardCard(tier).get(), 0);
    }
    // Epic and Legendary are running but are not remembered as the effect that may be hidden, so
    // this call changes nothing.
    card.HideRevealEffect();  // nothing kept as active yet
    EXPECT_TRUE(view->effects[RevealEffect::Epic]);
    // Tier 4 starts Magic, which can be hidden early. Hiding it must leave the longer effects
    // alone.
    card.FlipCardFront(CardFlipAction::ShowFront, true, MakeRewardCard(4).get(), 0);
    card.HideRevealEffect();
    EXPECT_FALSE(view->effects[RevealEffect::Magic]);
    EXPECT_TRUE(view->effects[RevealEffect::Epic]);
    // All time so far is counted from here: Epic still runs at 2.9 s and has ended by 3.1 s, while
    // Legendary is still on at 3.1 s and has ended by 4.1 s. Each effect therefore needs its own
    // timer.
    card.Update(2.9f);
    EXPECT_TRUE(view->effects[RevealEffect::Epic]);
    card.Update(0.2f);
    EXPECT_FALSE(view->effects[RevealEffect::Epic]);
    EXPECT_TRUE(view->effects[RevealEffect::Legendary]);
    card.Update(1.0f);
    EXPECT_FALSE(view->effects[RevealEffect::Legendary]);
}

TEST_F(MadnessCardTest, CostumeRarityAndTheEventHighlight) {
    auto eventCostume = std::make_shared<Rewards::BaseReward>(RewardType::Costume, 1, "EventSet", "", "");
    // The caller passes 2, but the lookup gives 5 for a costume. The looked-up value drives both
    // the background and the effect, hence Epic.
    card.SpawnCardFrontForReward(true, eventCostume, 2);
    EXPECT_EQ(view->background, 5);  // the hat set's rarity replaces the caller's
    EXPECT_EQ(view->effects, (std::map<RevealEffect, bool>{{RevealEffect::Epic, true}}));
    EXPECT_EQ(view->highlight, true);
    auto otherCostume = std::make_shared<Rewards::BaseReward>(RewardType::Costume, 1, "OtherSet", "", "");
    card.SpawnCardFrontForReward(false, otherCostume, 2);
    EXPECT_EQ(view->highlight, false);
    // Cleared so that the next check can tell whether the jackpot touches the highlight at all.
    // The false left by the other costume would hide that.
    view->highlight.reset();
    // Not a costume, so the rarity lookup is not used and the caller's 6 reaches the background
    // unchanged.
    card.SpawnCardFrontForReward(false, MadnessCardTestsMakeReward(RewardType::Jackpot), 6);
    EXPECT_FALSE(view->highlight);  // the jackpot leaves the highlight as it is
    EXPECT_EQ(view->background, 6);
}

TEST_F(MadnessCardTest, AMissingTemplateRaisesTheResourcePath) {
    view->missing = "RezidEdUrereru/AppleOnCard";
    // The extra food is a field on the presenter, not an argument. It stays set for both spawns
    // below, and its amount of 3 is what the apple shows.
    card.ExtraFoodReward = MadnessCardTestsMakeReward(RewardType::Food, 3);
    try {
        card.SpawnCardFrontForReward(true, MadnessCardTestsMakeReward(RewardType::HardCurrency), 1);
        FAIL() << "no error";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Unable to load resource at RezidEdUrereru/AppleOnCard");
    }
    // The same presenter is used again after the exception, so a failed spawn must not leave it
    // stuck. "apple 3" comes last in the log because the extra food is placed on top of the reward
    // art.
    view->missing.clear();
    card.SpawnCardFrontForReward(true, MadnessCardTestsMakeReward(RewardType::HardCurrency), 1);
    EXPECT_EQ(view->log.back(), "apple 3");
}

TEST_F(MadnessCardTest, ShowBackRemovesTheArt) {
    // Showing the back needs no card, so null is allowed here. The side is turned before the art
    // is removed.
    card.FlipCardFront(CardFlipAction::ShowBack, true, nullptr, 0);
    EXPECT_EQ(view->log, (std::vector<std::string>{"back", "remove art"}));
    // None does nothing at all: the log still holds the two entries from before.
    card.FlipCardFront(CardFlipAction::None, true, nullptr, 0);
    EXPECT_EQ(view->log.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI::Card
