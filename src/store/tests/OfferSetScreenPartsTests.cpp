/*
 * Drives the parts behind the offer set screen one by one: the choice of item layout, the prize
 * flow, the completion celebration, the greying of widgets and the hat info presenter. The fixture
 * holds a set of three products and turns the calls of the prize flow into lines of one shared
 * list, so their order is compared as a whole. Waits are completion sources that a test resolves
 * by hand, followed by a few frames in which the waiting code continues. The layout and presenter
 * tests run without the engine fixture, on plain values, lambdas and a recording pop-up.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OfferSetScreenParts.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace {

using namespace Brask::Tezra;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// The layout tests vary the visual flag and use the amounts just to tell features apart; the
// fixture uses the amount as the prize that must turn up in the handout.
Offers::OfferFeature OfferSetScreenPartsTestsFeature(int32_t amount, bool ignoreVisually = false) {
    Offers::OfferFeature feature;
    feature.FeatureBonus = RewardType::HardCurrency;
    feature.Amount = amount;
    feature.IgnoreAddonVisually = ignoreVisually;
    return feature;
}

TEST(OfferSetItemLayoutTest, FeaturesIgnoredVisuallyTakeNoPosition) {
    const std::vector<Offers::OfferFeature> four = {
        OfferSetScreenPartsTestsFeature(1), OfferSetScreenPartsTestsFeature(2), OfferSetScreenPartsTestsFeature(3),
        OfferSetScreenPartsTestsFeature(4)};
    // The result is an index into the list of sizes, not a size. Four shown features do not fit in
    // 2 or 3, so the 5 at index 2 is chosen although it leaves one place empty.
    EXPECT_EQ(Offers::ChooseOfferSetItemLayout({2, 3, 5}, four), std::optional<size_t>(2));
    const std::vector<Offers::OfferFeature> threeShown = {
        OfferSetScreenPartsTestsFeature(1), OfferSetScreenPartsTestsFeature(2, true),
        OfferSetScreenPartsTestsFeature(3), OfferSetScreenPartsTestsFeature(4)};
    // The second feature is flagged, so four entries need three places and the size 3 at index 1
    // fits exactly.
    EXPECT_EQ(Offers::ChooseOfferSetItemLayout({2, 3, 5}, threeShown), std::optional<size_t>(1));
    // When no size is large enough the result is empty instead of the largest layout, so a caller
    // has to handle that case.
    EXPECT_EQ(Offers::ChooseOfferSetItemLayout({2}, four), std::nullopt);
}

class OfferSetScreenPartsTest : public EngineTests::EngineTest {
protected:
    OfferSetScreenPartsTest() {
        offers.configuration->value.HideAllOffers = false;
        std::vector<Offers::OfferProduct> products(3);
        // The ids run from p0 to p2, and the tests claim products by these names.
        for (size_t i = 0; i < products.size(); ++i) products[i].Id = "p" + std::to_string(i);
        setTemplate = Offers::Tests::SetTemplate("s1", products);
        setTemplate->Duration = 60;
        setTemplate->CompletionPrize = OfferSetScreenPartsTestsFeature(250);
        factory->buildFromData = true;
    }
    // Builds the callbacks that write to the shared step list. They reach the set through this
    // when they run, so a test may assign it after the fixture is built, but must do so before the
    // counter is redrawn.
    Offers::OfferSetPrizeFlow::Services Services() {
        Offers::OfferSetPrizeFlow::Services services;
        services.Controller = controller;
        services.RewardFactory = factory;
        services.RewardSystem = rewardSystem;
        // Hands out the task of a new completion source, which holds the prize flow at this point
        // until the test resolves the matching entry in celebration.
        services.Celebrate = [this](const std::string& title, const std::string& message) {
            steps.push_back("celebrate " + title + "|" + message);
            celebration.emplace_back();
            return celebration.back().Task();
        };
        services.SetInteractionAllowed = [this](bool allowed) { steps.push_back(allowed ? "allow" : "block"); };
        // The suffix is added if the prize is already claimed at the moment of the redraw, which
        // lets the step list prove that claiming comes before redrawing.
        services.RedrawCounter = [this] {
            steps.push_back("counter " + Offers::OfferSetClaimedCounter(*set) +
                            (set->IsPrizeClaimed() ? " prize" : ""));
        };
        rewardSystem->onHandout = [this] { steps.push_back("handout"); };
        return services;
    }

    Offers::Tests::OfferServices offers;
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>
        payments = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>();
    // Members are initialised in the order they are declared, so offers and payments have to stay
    // above the controller that reads them here.
    std::shared_ptr<Offers::OfferController> controller = std::make_shared<Offers::OfferController>(
        Offers::OfferController::Services{nullptr, offers.storage, offers.configuration, offers.time, payments, nullptr,
                                          offers.data, nullptr, nullptr, nullptr, nullptr, nullptr});
    std::shared_ptr<StoreTesting::PresetRewardFactory> factory = std::make_shared<StoreTesting::PresetRewardFactory>();
    std::shared_ptr<StoreTesting::RecordingRewardSystem> rewardSystem =
        std::make_shared<StoreTesting::RecordingRewardSystem>();
    std::shared_ptr<Offers::OfferSetTemplate> setTemplate;
    std::shared_ptr<Offers::OfferSet> set;
    std::vector<std::string> steps;
    std::vector<Runtime::TaskCompletionSource<void>> celebration;
};

TEST_F(OfferSetScreenPartsTest, TheLastProductBringsTheCelebrationThenThePrizeThenTheCheckBox) {
    setTemplate->OfferPrizeWinningTitleLocalization = "Won-Title";
    set = offers.Make<Offers::OfferSet>(setTemplate);
    controller->AddOffer(set);
    set->Claim("p0");
    EXPECT_EQ(Offers::OfferSetClaimedCounter(*set), "1/3");
    // With one of three products claimed the flow returns a finished task and calls nothing. Input
    // is not blocked either, so there is nothing to allow again.
    Runtime::Task<void> early = Offers::OfferSetPrizeFlow::RunIfDue(set, Services());
    EXPECT_TRUE(early.IsCompleted());
    EXPECT_TRUE(steps.empty()) << "no prize before every product is claimed";

    set->Claim("p1");
    set->Claim("p2");
    Runtime::Task<void> prize = Offers::OfferSetPrizeFlow::RunIfDue(set, Services());
    // No frame has run yet: the flow gets as far as the celebration within the call itself, and
    // blocks input before it starts to celebrate.
    EXPECT_EQ(steps, (std::vector<std::string>{"block", "celebrate Won-Title|"}));
    EXPECT_TRUE(rewardSystem->handouts.empty()) << "the prize waits for the celebration";
    celebration[0].TrySetResult();
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(prize.IsCompletedSuccessfully());
    // The handout comes before the redraw, so the counter already reads as claimed, and input
    // returns last, when nothing of the flow is left to disturb.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"block", "celebrate Won-Title|", "handout", "counter 3/3 prize", "allow"}));
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].source, RewardSource::OfferSetBonus);
    ASSERT_EQ(rewardSystem->handouts[0].rewards.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].rewards[0]->Amount(), 250);
    // The claim is kept on the set itself, so asking again after the flow has ended finds no prize
    // due.
    EXPECT_FALSE(Offers::OfferSetPrizeFlow::PrizeDue(*set)) << "claimed once";
}

class RecordingSounds final : public Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& eventName) override { posted.push_back(eventName); }
    std::vector<std::string> posted;
};

// Follows the screen through three waits, told apart by their length: 0.5 seconds before the
// confetti, 3 seconds before leaving, and 0.25 seconds for the tween to play back.
TEST_F(OfferSetScreenPartsTest, TheCelebrationFallsBackToItsOwnTextsSoundsAndExitsAfterItsWait) {
    auto sounds = std::make_shared<RecordingSounds>();
    Audio::AudioManagerPort::Bind(sounds);
    // A failed ASSERT returns from the test early. The destructor still runs then, so the port
    // does not keep this recorder for the tests that follow.
    struct Unbind {
        ~Unbind() { Audio::AudioManagerPort::Bind(nullptr); }
    } unbind;
    Engine::GameObject* root = Make("Completion");
    auto* screen = root->AddComponent<Offers::GUIOfferSetPrizeCompletionScreen>();
    screen->m_titleLabel = Make("Title")->AddComponent<Engine::Widgets::Label>();
    screen->m_messageLabel = Make("Message")->AddComponent<Engine::Widgets::Label>();
    // A tween of its group comes in with it and plays back as it goes.
    auto* tween = root->AddComponent<Engine::PlayTween>();
    screen->m_playTween = tween;
    Engine::GameObject* moving = Make("Moving");
    moving->Transform()->SetParent(root->Transform());
    auto* scale = moving->AddComponent<Engine::ScaleTween>();
    scale->SetDuration(0.25f);
    scale->SetTo({2.0f, 2.0f, 2.0f});
    // The scale tween sits on a child object, so the group reaches it through this setting and the
    // parenting above. Its 0.25 seconds return later as the length of the exit wait.
    tween->SetIncludeChildren(true);
    auto* flock = Make("Flock")->AddComponent<Brask::Tezra::UI::VisualBirdFlock>();
    screen->m_visualBirdFlock = flock;
    int exits = 0;
    screen->Exited = [&] { ++exits; };
    // Indexing creates a source the first time a length is asked for, so the checks use count,
    // which adds nothing. The float keys compare reliably because 3, 0.5 and 0.25 are exact in
    // binary.
    std::map<float, Runtime::TaskCompletionSource<void>> waits;
    // The lookup wraps the key in angle brackets, so the labels reveal which key was asked for.
    // The wait function ignores its token and leaves the timing to the test.
    screen->Init(
        "", "", [](const std::string& key) { return "<" + key + ">"; },
        [&](float seconds, Runtime::CancellationToken) { return waits[seconds].Task(); });
    EXPECT_EQ(screen->m_titleLabel->Text(), "<Daily-Challenge-Completed-Advisor-Message1>");
    EXPECT_EQ(screen->m_messageLabel->Text(), "<Triple-Offer-Complete>");
    ASSERT_EQ(waits.size(), 2u);
    ASSERT_EQ(waits.count(3.0f), 1u) << "its wait";
    ASSERT_EQ(waits.count(0.5f), 1u) << "the confetti's";
    EXPECT_EQ(sounds->posted, std::vector<std::string>{"Misc/WhooshMid"});
    EXPECT_TRUE(tween->IsPlaying()) << "the tween group comes in";
    EXPECT_TRUE(flock->Initiated()) << "the flock is set up";
    // The confetti wait ends on its own and adds its sound; the exit depends on the other wait, so
    // the count stays at 0.
    waits[0.5f].TrySetResult();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(sounds->posted, (std::vector<std::string>{"Misc/WhooshMid", "Interface/Clans/ClanChest/Confetti"}));
    EXPECT_EQ(exits, 0);
    loop.RunFrames(20, kFrame);
    EXPECT_EQ(scale->Transform()->LocalScale(), (Engine::Vector3{2.0f, 2.0f, 2.0f})) << "came in";
    // The end of the main wait starts the playback and asks for a new wait as long as the tween.
    // Exited fires after that second wait, together with hiding the root and a second whoosh.
    waits[3.0f].TrySetResult();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(exits, 0) << "it waits for the tween to play back";
    ASSERT_EQ(waits.count(0.25f), 1u) << "the longest tween of the group";
    waits[0.25f].TrySetResult();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(sounds->posted,
              (std::vector<std::string>{"Misc/WhooshMid", "Interface/Clans/ClanChest/Confetti", "Misc/WhooshMid"}));
    Audio::AudioManagerPort::Bind(nullptr);
}

TEST_F(OfferSetScreenPartsTest, GreyingIsUndoneByWidgetPositionInactiveWidgetsIncluded) {
    Engine::GameObject* item = Make("Item");
    auto* first = Make("First")->AddComponent<Engine::Widgets::Label>();
    auto* hidden = Make("Hidden")->AddComponent<Engine::Widgets::Label>();
    first->GameObject()->Transform()->SetParent(item->Transform());
    hidden->GameObject()->Transform()->SetParent(item->Transform());
    // Hidden before the colours are recorded: a search that skipped inactive widgets would leave
    // this one out of both greying and restoring.
    hidden->GameObject()->SetActive(false);
    first->SetColor(Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    hidden->SetColor(Engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    Offers::OfferWidgetColours colours;
    // Has to come before Grey, which is static, keeps nothing and overwrites the colours. The two
    // labels differ in colour, so restoring them in the wrong order would show.
    colours.Record(*item);
    Offers::OfferWidgetColours::Grey(*item);
    EXPECT_EQ(first->Color(), Offers::OfferWidgetColours::GREYED);
    EXPECT_EQ(hidden->Color(), Offers::OfferWidgetColours::GREYED) << "inactive widgets grey too";
    colours.Restore();
    EXPECT_EQ(first->Color(), (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(hidden->Color(), (Engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

// Texts and stars are kept as histories, which shows the order of updates, while the button flag
// holds the latest value alone.
class RecordingPopUp final : public Offers::IOfferSetCostumeInfoPopUp {
public:
    void SetHeader(const std::string& text) override { headers.push_back(text); }
    void CreateBird(const Costumes::CostumePartId&) override {}
    void SetNextPreviousButtonsActive(bool active) override { buttons = active; }
    void LoadCustomization(const Costumes::CostumePartId&) override {}
    void SetFlockPowerText(const std::string& text) override { flockPowers.push_back(text); }
    void DisplayStars(int32_t tier) override { stars.push_back(tier); }
    std::vector<std::string> headers;
    std::vector<std::string> flockPowers;
    std::vector<int32_t> stars;
    bool buttons = false;
};

TEST(OfferSetCostumeInfoTest, NextAndPreviousWrapAroundAndAnOwnedHatLeadsToTheFirst) {
    auto popUp = std::make_shared<RecordingPopUp>();
    Offers::GUIOfferSetCostumeInfoPresenter presenter(popUp,
                                                      [](const Costumes::CostumePartId& part) { return part.SetId; });
    const std::vector<Costumes::CostumePartId> hats = {{"a", "red"}, {"b", "red"}, {"c", "red"}};
    // Starting at index 2 shows c; Next wraps to a, Previous wraps back to c, and the second
    // Previous reaches b. That makes four headers, one from ShowBird and one from each step.
    presenter.ShowBird(hats, hats[2]);
    EXPECT_TRUE(popUp->buttons);
    presenter.Next();
    presenter.Previous();
    presenter.Previous();
    EXPECT_EQ(popUp->headers, (std::vector<std::string>{"c", "a", "c", "b"}));

    popUp->headers.clear();
    // This hat is not in the list. It is shown all the same, and Next then goes to index 0 as if
    // the hat stood before the first.
    presenter.ShowBird(hats, {"owned", "red"});
    presenter.Next();
    EXPECT_EQ(popUp->headers, (std::vector<std::string>{"owned", "a"}));
    presenter.ShowBird({hats[0]}, hats[0]);
    EXPECT_FALSE(popUp->buttons) << "one hat: no next or previous";
}

TEST(OfferSetCostumeInfoTest, AnEvolvingHatShowsItsOwnedTierAndFlockPowerAndAHatWithoutTiersClearsThem) {
    auto popUp = std::make_shared<RecordingPopUp>();
    Offers::GUIOfferSetCostumeInfoPresenter::Evolution evolution;
    // "evolving" reaches tier 2 and the player owns tier 1; "plain" has no tiers.
    evolution.MaxTier = [](const Costumes::CostumePartId& part) { return part.SetId == "evolving" ? 2 : 0; };
    evolution.OwnedTier = [](const Costumes::CostumePartId& part) { return part.SetId == "evolving" ? 1 : 0; };
    // The 9 for the plain hat is a decoy: its highest tier is 0, so this power must not reach the
    // pop-up.
    evolution.FlockPower = [](const Costumes::CostumePartId& part) { return part.SetId == "evolving" ? 1.5f : 9.0f; };
    Offers::GUIOfferSetCostumeInfoPresenter presenter(popUp, nullptr, evolution);
    const std::vector<Costumes::CostumePartId> hats = {{"evolving", "red"}, {"plain", "red"}};
    presenter.ShowBird(hats, hats[0]);
    presenter.Next();
    EXPECT_EQ(popUp->flockPowers, (std::vector<std::string>{"1.5", ""}));
    // The evolving hat shows the owned tier 1, not the reachable 2. The plain hat sends -1, which
    // replaces the stars left over from the hat before it.
    EXPECT_EQ(popUp->stars, (std::vector<int32_t>{1, -1}));
    // A whole number is written without decimals, while 1.5 above keeps its fraction.
    EXPECT_EQ(Offers::GUIOfferSetCostumeInfoPresenter::FlockPowerText(2.0f), "2");
}

}  // namespace
