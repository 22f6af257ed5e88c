/*
 * Checks the costume card helpers of RewardCostumeCardVisualProvider against fake card and reward
 * factories. The fake cards write their calls into one shared journal, so the tests compare the
 * order of effects as well as the end state. The coroutine tests start the routine on a host
 * behaviour and then step the engine loop by hand, which makes game time a matter of counting
 * frames. Since the factories are reached through service locators, the fixture has to fill its
 * slots before a card is created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "costumes/RewardCostumeCardVisualProvider.h"
#include "costumes/tests/CostumeCardFakes.h"
#include "engine/EngineLoop.h"
#include "engine/routines/Routine.h"
#include "engine/Time.h"
#include "engine/tween/TransformTweens.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace ::Brask::Tezra::Costumes::CardTesting;
using ::Brask::Tezra::Costumes::CostumePartId;
using ::Brask::Tezra::Costumes::RewardCostumeCardVisualProvider;
using ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using ::testing::ElementsAre;
using ProviderRewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using ProviderRewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

class ProviderHost final : public Engine::Behaviour {};

class RewardCostumeCardProviderTest : public ::testing::Test {
protected:
    // The time scale is global engine state, so it is put back here even when a test ends early; a
    // scale left at 0 would stop game time for the tests that follow.
    ~RewardCostumeCardProviderTest() override { Engine::Time::SetTimeScale(1.0f); }

    // Clears the journal after creation, so that a test sees just what the show call adds and not
    // the "init", "capture" and "back" entries. The static cast relies on the factory in cardSlot
    // handing out JournalCard objects.
    std::shared_ptr<JournalCard> MakeCard() {
        auto card = std::static_pointer_cast<JournalCard>(RewardCostumeCardVisualProvider::CreateMadnessCard(
            3100, nullptr, parent->Transform(), Engine::Vector3::One()));
        cards->journal->clear();
        return card;
    }
    // Each step advances the loop by 0.1 s before time scaling, so 10 frames make about one second
    // at scale 1.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(0.1);
    }

    // Members are built in the order of declaration and destroyed in reverse: the loop exists
    // before the first GameObject is created and outlives the rest, and both fakes exist before
    // the slots that take them.
    Engine::EngineLoop loop;
    std::shared_ptr<JournalCards> cards = std::make_shared<JournalCards>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> rewards = CardRewardFactory();
    CardLocatorSlot<::Brask::Tezra::RezidEdUrereru::IGUIMadnessCardFactory> cardSlot{cards};
    CardLocatorSlot<::Brask::Tezra::Rewards::IRewardFactory> rewardSlot{rewards};
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    Engine::GameObject* intro = Engine::GameObject::Create("intro");
    ProviderHost* host = Engine::GameObject::Create("host")->AddComponent<ProviderHost>();
};

TEST_F(RewardCostumeCardProviderTest, ANewCardReplacesTheExistingOneAndStartsOnItsBackAtItsScale) {
    auto first = RewardCostumeCardVisualProvider::CreateMadnessCard(3100, nullptr, parent->Transform(),
                                                                    Engine::Vector3(0.5f, 0.5f, 0.5f));
    ASSERT_TRUE(first);
    EXPECT_THAT(*cards->journal, ElementsAre("init 3100", "capture 5", "back"))
        << "the scale is set before it is captured";
    EXPECT_TRUE(first->GameObject()->ActiveSelf());
    // This reference turns false once the engine has destroyed the object, which the shared
    // pointer to the card could not show.
    Engine::Ref<Engine::GameObject> firstObject(first->GameObject());

    auto second =
        RewardCostumeCardVisualProvider::CreateMadnessCard(3200, first, parent->Transform(), Engine::Vector3::One());
    ASSERT_TRUE(second);
    // Checked before any frame has run: the old card must leave the parent at once, while its
    // destruction is checked after the next step.
    EXPECT_EQ(parent->Transform()->ChildCount(), 1) << "the parent never holds two cards";
    EXPECT_EQ(second->GameObject()->Transform()->Parent(), parent->Transform());
    Frames(1);
    EXPECT_FALSE(firstObject) << "the old card is destroyed";

    ::ServiceLocator<::Brask::Tezra::RezidEdUrereru::IGUIMadnessCardFactory>::SetService(nullptr);
    // Set up before the call, because the missing factory has to be reported while this
    // expectation is in scope. The call then returns null instead of throwing.
    TestSupport::ExpectLoggedErrors expected("No card factory");
    EXPECT_EQ(
        RewardCostumeCardVisualProvider::CreateMadnessCard(3200, second, parent->Transform(), Engine::Vector3::One()),
        nullptr);
}

TEST_F(RewardCostumeCardProviderTest, TheHatsCardShowsTheStarsOfItsTierAboveBasic) {
    struct Case {
        CostumeEvolutionTier tier;
        bool starsShown;
        int32_t filled;
    };
    // Basic hides the stars altogether, Upgraded fills 2 and Final fills 3, so the filled count is
    // not simply the position of the tier in this list.
    for (const Case& c : {Case{CostumeEvolutionTier::Basic, false, 0}, Case{CostumeEvolutionTier::Upgraded, true, 2},
                          Case{CostumeEvolutionTier::Final, true, 3}}) {
        auto card = MakeCard();
        auto* tween = Engine::GameObject::Create("tween")->AddComponent<Engine::ScaleTween>();
        // Disabled beforehand, so that finding the tween enabled later proves that the show call
        // started it. The intro is switched on again for the same reason, as the previous pass
        // left it hidden.
        tween->SetEnabled(false);
        intro->SetActive(true);
        RewardCostumeCardVisualProvider::ShowCostumeCard(CostumePartId("hatA", "red"), *card, tween, intro, c.tier);

        const std::string tier(Runtime::EnumToString(c.tier));
        EXPECT_FALSE(intro->ActiveSelf()) << tier;
        EXPECT_EQ(card->Stars()->GameObject()->ActiveSelf(), c.starsShown) << tier;
        EXPECT_EQ(card->Stars()->FilledStars(), c.filled) << tier;
        EXPECT_THAT(*cards->journal, ElementsAre("spawn", "front")) << tier;
        EXPECT_TRUE(tween->Enabled()) << "the tween plays forward";

        // The reward factory is shared by the passes of the loop and keeps its earlier calls, so
        // the last typed call is the one that belongs to this tier.
        const auto typed = rewards->CallsOf(::Brask::Tezra::Rewards::Testing::FakeRewardFactory::Entry::Typed);
        ASSERT_FALSE(typed.empty());
        const ::Brask::Tezra::Rewards::Testing::FakeRewardFactory::Call& call = typed.back();
        EXPECT_EQ(call.type, ProviderRewardType::Costume);
        EXPECT_EQ(call.amount, 1);
        EXPECT_EQ(call.source, ProviderRewardSource::CostumeChest);
        // The part id travels inside the reward data as a boxed dictionary; it is unpacked again
        // to show that both the set and the colour part survive the trip.
        EXPECT_EQ(
            ::Brask::Tezra::Flock::CostumePartIdDictionary::FromDictionary(
                ::Brask::Tezra::Rewards::Unbox<::Brask::Tezra::Rewards::RewardData>(call.data.at("CostumePartId"))),
            CostumePartId("hatA", "red"));
        ASSERT_TRUE(card->displayContext);
        // Compared with an optional holding false, so a flag that was never set would fail as
        // well.
        EXPECT_EQ(card->displayContext->IsDisplayedOnCard(), std::optional<bool>(false));
        EXPECT_FALSE(card->displayContext->HideStars());
        EXPECT_TRUE(card->displayContext->ShowNextEvolution());
        EXPECT_EQ(card->displayContext->ForcedTierToShow(), tier);
        EXPECT_EQ(card->displayContext->RewardSource(), ProviderRewardSource::Empty);
        EXPECT_EQ(card->front->RewardType(), ProviderRewardType::Costume);
    }
}

TEST_F(RewardCostumeCardProviderTest, ACardShownForAWhileHidesAfterItsGameTime) {
    auto card = MakeCard();
    host->StartCoroutine(RewardCostumeCardVisualProvider::ShowCostumeCardForDuration(
        CostumePartId("hatA", "red"), card, Engine::Ref<Engine::ScaleTween>(), intro, 2.0f,
        CostumeEvolutionTier::Basic));
    // No frame has run yet: the routine's first part, which hides the intro, is carried out inside
    // StartCoroutine.
    EXPECT_FALSE(intro->ActiveSelf());
    Engine::Time::SetTimeScale(0.0f);
    // 30 frames are 3 s of unscaled time, longer than the 2 s duration, so a wait that ignored the
    // time scale would have hidden the card by now.
    Frames(30);
    EXPECT_TRUE(card->GameObject()->ActiveSelf()) << "game time stands still";
    Engine::Time::SetTimeScale(1.0f);
    // 19 frames give 1.9 s, just short of the 2 s; the two frames after that reach 2.1 s. The
    // exact 2.0 s frame is not tested, because sums of 0.1 are not exact in binary.
    Frames(19);
    EXPECT_TRUE(card->GameObject()->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(card->GameObject()->ActiveSelf());
    EXPECT_TRUE(intro->ActiveSelf());
}

TEST_F(RewardCostumeCardProviderTest, AReplacementStartsAfterTheHatAndTheCardHidesASecondAfterIt) {
    auto card = MakeCard();
    auto replacement = std::make_shared<CardTestReward>(ProviderRewardType::DuplicateCostumeCoins, 20,
                                                        ::Brask::Tezra::Rewards::RewardData{});
    host->StartCoroutine(RewardCostumeCardVisualProvider::ShowCostumeReplacementReward(
        CostumePartId("hatA", "red"), card, Engine::Ref<Engine::ScaleTween>(), intro, replacement,
        CostumeEvolutionTier::Basic));
    // The journal by frame of 0.125 s: the replacement starts at 1.5 s, ends at the first frame
    // 0.8 s later (2.375 s), the card hides 1 s after that.
    std::vector<std::string> timeline;
    // Starts at the present size, so entries written while the coroutine was being started stay
    // out of the timeline.
    size_t seen = cards->journal->size();
    bool hidden = false;
    // 40 frames are 5 s, well past the expected end at frame 27 (27 * 0.125 = 3.375 s), so a late
    // extra entry would also break the comparison.
    for (int frame = 1; frame <= 40; ++frame) {
        loop.Step(0.125);  // exact in binary: no frame is off by rounding
        for (; seen < cards->journal->size(); ++seen)
            timeline.push_back(std::to_string(frame) + " " + (*cards->journal)[seen]);
        // The flag records the hiding once, at the first frame that finds the card inactive;
        // without it each later frame would add another line.
        if (!hidden && !card->GameObject()->ActiveSelf()) {
            hidden = true;
            timeline.push_back(std::to_string(frame) + " hidden");
        }
    }
    EXPECT_THAT(timeline, ElementsAre("12 replace 0.8", "19 replaced", "27 hidden"));
    EXPECT_EQ(card->replacedWith, replacement);
    EXPECT_TRUE(intro->ActiveSelf());
}

}  // namespace
