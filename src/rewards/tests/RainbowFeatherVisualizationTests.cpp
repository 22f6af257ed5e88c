/*
 * Runs the rainbow feather reward screen on an engine loop stepped by hand, with fakes for the
 * flock, the UI core, the events and the player. The fixture builds the screen's scene objects and
 * puts the fakes in service locator slots. A test picks the running events, passes a reward to
 * Initialize, starts the Visualize routine as a task and steps frames between taps. The fakes do
 * little but record, so the checks read what was fed, given, laid out or shown. Layout, event
 * panels and the hidden gems bar are checked straight after Initialize, while the choice and the
 * transfer need frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/ports/flock/RainbowFeatherFlock.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/screens/GUIRainbowFeatherRewardVisualization.h"
#include "rewards/tests/RewardTestSupport.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/testing/FakeUICore.h"
#include "ui/tests/InfoBarFakes.h"

namespace {

using namespace RewardTesting;
namespace T = ::Brask::Tezra;
namespace Screens = Rewards::Screens;
namespace Flock = T::Flock;

// A bird card without a scene object: it keeps what the screen sets on it, so that a test can read
// the values back and tap the card itself.
class Card final : public Flock::IRainbowCardButton {
public:
    Card(int32_t id, std::string bird) : m_id(id), m_bird(std::move(bird)) {}
    int32_t ID() const override { return m_id; }
    std::string CardTemplateIdentifier() const override { return m_bird; }
    Engine::Transform* CardTransform() const override { return nullptr; }
    int32_t RenderQueue() const override { return renderQueue; }
    void SetRenderQueue(int32_t value) override { renderQueue = value; }
    // A test taps the card by calling the stored handler. Calling click before a handler has been
    // set throws std::bad_function_call.
    void SetClickHandler(std::function<void()> onClicked) override { click = std::move(onClicked); }
    void PlayLocked() override { lockedPlayed = true; }

    int32_t renderQueue = 0;
    std::function<void()> click;
    bool lockedPlayed = false;

private:
    int32_t m_id;
    std::string m_bird;
};

// Stands in for the levelling animation. It has no timing of its own: once Setup has run,
// IsLevellingUp stays true until something calls ShutDown.
class Feeder final : public Flock::IRainbowCardFeeder {
public:
    void Setup(Flock::IRainbowCardButton& card, int32_t tokens, T::UI::UIInteractionLayer*) override {
        // One entry per Setup call, as bird and amount: 30 tokens for Bird2 give "Bird2:30". A
        // second feeding would show up as a second entry.
        fed.push_back(card.CardTemplateIdentifier() + ":" + std::to_string(tokens));
        levelling = true;
    }
    bool IsLevellingUp() const override { return levelling; }
    void ShutDown() override { levelling = false; }
    std::vector<std::string> fed;
    bool levelling = false;
};

// Birds "Bird0".."BirdN-1"; the player owns the even ones.
class RainbowFeatherVisualizationTestsBirds final : public Flock::IRainbowFeatherFlock {
public:
    std::vector<std::shared_ptr<T::Cards::Card>> ObtainableBirdCards() override {
        std::vector<std::shared_ptr<T::Cards::Card>> cards;
        // Reads count on each call, so a test can change the number of birds before the next
        // Initialize. The cards are new objects every time.
        for (int i = 0; i < count; ++i) {
            auto cardTemplate = std::make_shared<T::Cards::CardTemplate>();
            cardTemplate->Identifier = "Bird" + std::to_string(i);
            cards.push_back(std::make_shared<T::Cards::Card>(cardTemplate, 50, 0,
                                                             std::make_shared<const Flock::CardsConfiguration>()));
        }
        return cards;
    }
    // The last digit is enough to tell even from odd, so Bird1 is locked and Bird2 owned, and a
    // name such as Bird10 would also come out right. The name must not be empty, as back() needs a
    // character.
    bool HasCard(const std::string& bird) override { return (bird.back() - '0') % 2 == 0; }
    std::vector<Engine::Transform*> BirdCardParents(Engine::GameObject* layoutObject) override {
        // Parents are handed out just for the object set in parentsOn. With parentsOn left null, a
        // real layout object gets an empty list.
        return layoutObject == parentsOn ? parents : std::vector<Engine::Transform*>{};
    }
    std::vector<std::shared_ptr<Flock::IRainbowCardButton>> LayOut(
        Engine::GameObject*, const std::vector<std::shared_ptr<T::Cards::Card>>& cards,
        const std::vector<Engine::Transform*>&, const std::vector<Engine::Transform*>& cardParents,
        T::UI::UIInteractionLayer*, int32_t renderQueue) override {
        laidOutUnder = cardParents;
        // Starts afresh on each layout, so an index into laidOut means a card of the latest
        // Initialize. Click handlers must be taken from here again after another layout.
        laidOut.clear();
        for (size_t i = 0; i < cards.size(); ++i) {
            // The id is the card's position in the list, so laidOut[2] has id 2 and is Bird2.
            laidOut.push_back(std::make_shared<Card>(static_cast<int32_t>(i), cards[i]->CardTemplateIdentifier()));
            laidOut.back()->renderQueue = renderQueue;
        }
        // Copies the pointers into a vector of the interface type. The fake and the caller then
        // share the same card objects, which is why a tap on laidOut reaches the screen's handler.
        return {laidOut.begin(), laidOut.end()};
    }
    std::shared_ptr<Flock::IRainbowCardFeeder> Feeder(Engine::GameObject*) override { return feeder; }
    void ShowUnlockInformation(Flock::IRainbowCardButton& card) override {
        unlockInfo.push_back(card.CardTemplateIdentifier());
    }

    int count = 8;
    // The card parents the flock reads on `parentsOn`, and those the last layout was given.
    Engine::GameObject* parentsOn = nullptr;
    std::vector<Engine::Transform*> parents, laidOutUnder;
    std::vector<std::shared_ptr<Card>> laidOut;
    // The leading :: is needed because the member function Feeder hides the class of the same name
    // inside this class.
    std::shared_ptr<::Feeder> feeder = std::make_shared<::Feeder>();
    std::vector<std::string> unlockInfo;
};

// Records the feathers handed over, as bird and amount, and ignores the source, type and other
// arguments. An empty list means that the reward has not been given yet.
class RainbowFeatherVisualizationTestsPlayer final : public T::Player::IRewardPlayerController {
public:
    std::shared_ptr<T::Player::IWallet> GetWallet() override { return nullptr; }
    int32_t GetMaxCardLevel() override { return 50; }
    void ConsumeFeathers(int32_t amount, const std::string& bird, RewardSource, RewardType,
                         const std::optional<Rewards::RepickInfo>&,
                         const std::optional<std::map<std::string, std::string>>&) override {
        given.push_back(bird + ":" + std::to_string(amount));
    }
    std::vector<std::string> given;
};

class NoTuning final : public Rewards::Classes::IRewardTuning {
public:
    std::shared_ptr<const T::Configuration::TweakDataConfiguration> TweakData() override { return nullptr; }
};

// An info bar with gems alone; the other bars are null. The gems pointer does not own the
// component, which belongs to its game object.
class InfoWithGems final : public T::Profile::IGUIPlayerInfo {
public:
    void Init(T::Profile::GUIPlayerInfoState, std::shared_ptr<T::UI::UIInteractionLayer>) override {}
    T::Profile::IEnergyBarView* EnergyBar() const override { return nullptr; }
    T::Profile::ISagaEnergyBarView* SagaEnergyBarView() const override { return nullptr; }
    T::Profile::IGemsBarView* GemsBar() const override { return gems; }
    T::Profile::ITicketsBarView* TicketsBar() const override { return nullptr; }
    T::Profile::IStarLevelBarView* StarLevelBar() const override { return nullptr; }
    T::Profile::GUIPlayerInfoState CurrentState() const override { return T::Profile::GUIPlayerInfoState::Launch; }
    Engine::GameObject* InfoObject() const override { return nullptr; }
    T::Profile::IGemsBarView* gems = nullptr;
};

// The fake UI core, with the info bar that holds the gems.
class Core final : public T::UI::Testing::FakeUICore {
public:
    // The body runs after info has been initialized, so the pointer is valid here. It does not own
    // the object: replacing info later would leave playerInfo pointing at the old one.
    Core() { playerInfo = info.get(); }
    std::shared_ptr<InfoWithGems> info = std::make_shared<InfoWithGems>();
};

class RainbowFeatherTest : public ::testing::Test {
protected:
    RainbowFeatherTest() {
        gems = Engine::GameObject::Create("gems")->AddComponent<T::Profile::Testing::FakeGemsBar>();
        gems->AddDependency(this, false);
        core->info->gems = gems;
        Engine::GameObject* object = Engine::GameObject::Create("rainbow");
        visualization = object->AddComponent<Screens::GUIRainbowFeatherRewardVisualization>();
        Engine::GameObject* flock = Engine::GameObject::Create("flock");
        // The values differ from zero and from each other, so a move that should change y alone is
        // caught if it also resets x.
        flock->Transform()->SetLocalPosition(Engine::Vector3(7, 60, 2));
        visualization->m_flock = flock;
        visualization->m_flockScaleTween = flock->AddComponent<Engine::ScaleTween>();
        visualization->m_flockScaleTween->SetTo(Engine::Vector3::One());
        // Loops over the addresses of the three fields so that the assignment below reaches the
        // screen's own references. Each gets its own panel, inactive at first, so an active one
        // was switched on by the code under test.
        for (Engine::Ref<Engine::GameObject>* panel :
             {&visualization->m_rainbowFeatherEventPanel, &visualization->m_rainbowFeatherEventPanelWithFeatherFrenzy,
              &visualization->m_featherFrenzyEventPanel}) {
            *panel = Engine::GameObject::Create("panel");
            (*panel)->SetActive(false);
        }
        visualization->SetSupportedRewards({Kind::RainbowFeathers});
    }
    // Runs before any member is destroyed, so the locator gives up the event controller while the
    // events, the loop and the other members still exist.
    ~RainbowFeatherTest() override { ServiceLocator<T::Events::IEventController>::SetService(nullptr); }

    // A reward of 30 feathers, tied to the fixture's player and events. The source reaches it
    // through PreVisualize, which is called here so that it is already known when Initialize reads
    // the reward.
    std::shared_ptr<Rewards::Classes::RainbowFeatherReward> Reward(RewardSource source = RewardSource::DailyQuestReward,
                                                                   bool mutableAmount = true) {
        auto reward = std::make_shared<Rewards::Classes::RainbowFeatherReward>(
            30, player, events, std::make_shared<NoTuning>(), mutableAmount);
        reward->PreVisualize(std::make_shared<Rewards::DefaultRewardSource>(source));
        return reward;
    }
    void RunEvents(bool rainbowSwap, bool frenzy) {
        // Replaces the events of the previous call instead of adding to them, so two false
        // arguments mean that no event runs. Call it before Initialize, which is when the panels
        // and the flock's position are decided.
        events->events.clear();
        // An end far in the future keeps the events running during the test.
        const Runtime::DateTime end(2099, 1, 1);
        if (rainbowSwap) {
            auto swap = std::make_shared<Models::Events::FeatherSwapEventConfiguration>();
            swap->IsRainbowFeather = true;
            events->events.push_back(MakeEvent(Models::Events::EventType::FeatherSwapEvent, swap, end));
        }
        if (frenzy) {
            auto configuration = std::make_shared<Models::Events::FeatherFrenzyEventConfiguration>();
            events->events.push_back(MakeEvent(Models::Events::EventType::FeatherFrenzyEvent, configuration, end));
        }
    }
    // The routine advances with the loop, so the returned task completes only after enough calls
    // to Frames. Initialize has to come first, as it supplies the reward and the cards.
    Runtime::Task<bool> Start() {
        return RoutineHelper::RunRoutineAsTask(visualization,
                                               std::make_shared<Engine::Routine>(visualization->Visualize()));
    }
    void Frames(int count) {
        // Each step is 0.05, so Frames(12) moves the loop on by 0.6.
        for (int i = 0; i < count; ++i) loop.Step(0.05);
    }
    std::vector<bool> Panels() const {
        // The order matches the panels column of the test table: rainbow, rainbow with frenzy,
        // frenzy.
        return {visualization->m_rainbowFeatherEventPanel->ActiveSelf(),
                visualization->m_rainbowFeatherEventPanelWithFeatherFrenzy->ActiveSelf(),
                visualization->m_featherFrenzyEventPanel->ActiveSelf()};
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<RainbowFeatherVisualizationTestsBirds> birds =
        std::make_shared<RainbowFeatherVisualizationTestsBirds>();
    LocatorSlot<Flock::IRainbowFeatherFlock> birdsSlot{birds};
    std::shared_ptr<Core> core = std::make_shared<Core>();
    LocatorSlot<T::UI::IUICore> coreSlot{core};
    std::shared_ptr<FakeEventController> events = std::make_shared<FakeEventController>();
    LocatorSlot<T::Events::IEventController> eventsSlot{events};
    std::shared_ptr<RainbowFeatherVisualizationTestsPlayer> player =
        std::make_shared<RainbowFeatherVisualizationTestsPlayer>();
    T::Profile::IGemsBarView* gems = nullptr;
    Screens::GUIRainbowFeatherRewardVisualization* visualization = nullptr;
};

TEST_F(RainbowFeatherTest, MoreThanEightBirdsMoveAndShrinkTheFlockHigherUpWithBothEvents) {
    struct Case {
        int birds;
        bool rainbowSwap, frenzy;
        float y, scale;
    };
    // Eight birds leave the flock at y 60 and scale 1. A ninth brings y to 45 and the scale to
    // 0.88, and both events together bring y to 35. The last case shows that the rainbow swap
    // alone keeps 45.
    for (const Case& c : {Case{8, false, false, 60, 1}, Case{9, false, false, 45, 0.88f},
                          Case{9, true, true, 35, 0.88f}, Case{9, true, false, 45, 0.88f}}) {
        birds->count = c.birds;
        RunEvents(c.rainbowSwap, c.frenzy);
        // All cases share one screen, so position and tween target are put back first. Otherwise
        // the third case would start from the 45 left by the second.
        visualization->m_flock->Transform()->SetLocalPosition(Engine::Vector3(7, 60, 2));
        visualization->m_flockScaleTween->SetTo(Engine::Vector3::One());
        visualization->Initialize(nullptr, Reward(), 3000);
        const Engine::Vector3 position = visualization->m_flock->Transform()->LocalPosition();
        EXPECT_FLOAT_EQ(position.y, c.y) << c.birds << c.rainbowSwap << c.frenzy;
        EXPECT_FLOAT_EQ(position.x, 7);
        // Checks the tween's target, not the current scale, because no frame has been stepped.
        EXPECT_FLOAT_EQ(visualization->m_flockScaleTween->To().x, c.scale);
        EXPECT_EQ(visualization->CardButtons().size(), static_cast<size_t>(c.birds));
    }
}

TEST_F(RainbowFeatherTest, EventPanelsFollowTheRunningEventsExceptForJetpackAndSeasonPassRewards) {
    struct Case {
        bool rainbowSwap, frenzy;
        RewardSource source;
        bool mutableAmount;
        std::vector<bool> panels;  // rainbow, rainbow with frenzy, frenzy
    };
    // With both events running, the combined panel replaces the two single ones. The same two
    // events show nothing for a jetpack or season pass source, or for a reward whose amount is not
    // mutable.
    for (const Case& c : {Case{true, true, RewardSource::DailyQuestReward, true, {false, true, false}},
                          Case{true, false, RewardSource::DailyQuestReward, true, {true, false, false}},
                          Case{false, true, RewardSource::DailyQuestReward, true, {false, false, true}},
                          Case{true, true, RewardSource::JetpackRunLocal, true, {false, false, false}},
                          Case{true, true, RewardSource::SeasonPass, true, {false, false, false}},
                          Case{true, true, RewardSource::DailyQuestReward, false, {false, false, false}},
                          Case{false, false, RewardSource::DailyQuestReward, true, {false, false, false}}}) {
        RunEvents(c.rainbowSwap, c.frenzy);
        // The panels are not reset between cases, so Initialize must also switch off what the
        // previous case left on: the second case needs the combined panel of the first to go away.
        visualization->Initialize(nullptr, Reward(c.source, c.mutableAmount), 3000);
        EXPECT_EQ(Panels(), c.panels) << Runtime::EnumToString(c.source) << c.rainbowSwap << c.frenzy;
    }
}

TEST_F(RainbowFeatherTest, OnlyAnOwnedTapChoosesContinueOnlySpeedsTheTransferAndTheGemsBarComesBack) {
    visualization->Initialize(nullptr, Reward(), 3000);
    EXPECT_FALSE(gems->IsShown()) << "the gems bar is set aside";
    auto shown = Start();
    Frames(3);
    // Bird1 is not owned and plays its locked state, while the owned Bird2 does not.
    EXPECT_TRUE(birds->laidOut[1]->lockedPlayed);
    EXPECT_FALSE(birds->laidOut[2]->lockedPlayed);

    // Continue cannot stand in for a choice: the routine keeps waiting. This early request does
    // not rush the later transfer either, which is still running five frames after the pick.
    visualization->SetFastForward(true);  // continue before a choice
    Frames(3);
    EXPECT_FALSE(shown.IsCompleted());
    birds->laidOut[1]->click();  // locked
    EXPECT_EQ(birds->unlockInfo, std::vector<std::string>{"Bird1"});
    EXPECT_TRUE(birds->feeder->fed.empty());
    Frames(2);
    EXPECT_FALSE(shown.IsCompleted());

    birds->laidOut[2]->click();
    // The picked card is raised while it is being fed; it is back at 4760, 200 lower, once the
    // routine has ended.
    EXPECT_EQ(birds->laidOut[2]->renderQueue, 4960);
    // Bird4 is owned as well, so this tap is ignored because feeding has begun, not because the
    // card is locked. The list below therefore holds Bird2 alone.
    birds->laidOut[4]->click();  // while feeding
    EXPECT_EQ(birds->feeder->fed, std::vector<std::string>{"Bird2:30"});
    Frames(5);
    EXPECT_TRUE(player->given.empty()) << "the transfer runs";
    // Asked for during the transfer, continue now cuts it short: two frames later the player has
    // all 30 feathers, in a single call.
    visualization->SetFastForward(true);
    Frames(2);
    EXPECT_EQ(player->given, std::vector<std::string>{"Bird2:30"});
    Frames(8);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(birds->laidOut[2]->renderQueue, 4760);
    EXPECT_TRUE(gems->IsShown());
}

TEST_F(RainbowFeatherTest, TheGemsBarIsBackWhenTheVisualizationGoesMidChoiceAndOtherRewardsAreRefused) {
    // A reward of another class is refused with a cast error, and the same screen must still
    // accept a proper reward afterwards.
    EXPECT_THROW(visualization->Initialize(nullptr, std::make_shared<TestReward>(Kind::Feathers, 3, RewardData{}), 0),
                 Runtime::InvalidCastException);
    visualization->Initialize(nullptr, Reward(), 3000);
    auto shown = Start();
    Frames(3);
    // Without this check the last expectations would prove nothing, since a bar that was never
    // hidden would pass them too.
    ASSERT_FALSE(gems->IsShown());
    // The screen goes while the routine still waits for a pick. From here on the test must not
    // touch the visualization pointer, so it reads just the gems bar and the player.
    Engine::Object::Destroy(visualization->GameObject());
    Frames(1);
    EXPECT_TRUE(gems->IsShown());
    EXPECT_TRUE(player->given.empty());
}

// The card parents are those the flock reads on the visualization's own object, emptied of the
// previous reward's cards; the art plays "Unfocus" in the intro and "TransferTokens" once a pick
// starts feeding.
TEST_F(RainbowFeatherTest, TheCardParentsComeFromItsObjectAndTheArtFollowsThePick) {
    // Has to be set before Initialize, because the fake flock returns its parents for this object
    // alone.
    birds->parentsOn = visualization->GameObject();
    for (int i = 0; i < 2; ++i) {
        Engine::Transform* parent = Engine::GameObject::Create("CardParent")->Transform();
        // Each parent starts with one leftover child, so a child count of 0 later proves that it
        // was cleared.
        Engine::GameObject::Create("OldCard")->Transform()->SetParent(parent, false);
        birds->parents.push_back(parent);
    }
    Engine::GameObject* holder = Engine::GameObject::Create("Art");
    Engine::GameObject* flight = Engine::GameObject::Create("FromReward");
    // Builds Art, then FromReward, then Feather. The animator sits on Feather and the two tweens
    // on its parent FromReward, so moving or scaling the parent carries the animated art along.
    flight->Transform()->SetParent(holder->Transform(), false);
    Engine::GameObject* feather = Engine::GameObject::Create("Feather");
    feather->Transform()->SetParent(flight->Transform(), false);
    auto* art = feather->AddComponent<Engine::Animator>();
    // No transition leads to Unfocus, so the screen has to play that state by name, whereas
    // TransferTokens is entered from any state by its trigger. Both clips last 5 and do not loop,
    // far longer than the 15 frames, 0.75 in all, that the test steps.
    art->SetController(Engine::RuntimeAnimatorController::Parse(R"({
      "parameters": [{"name": "TransferTokens", "type": "Trigger"}],
      "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Unfocus", "length": 5, "loop": false},
                {"name": "TransferTokens", "length": 5, "loop": false}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle",
                  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Unfocus", "clip": "Unfocus"},
                             {"name": "TransferTokens", "clip": "TransferTokens"}],
                  "transitions": [{"from": "Any", "to": "TransferTokens",
                                   "conditions": [{"parameter": "TransferTokens", "mode": "If"}]}]}]})",
                                                                "RainbowArt"));
    visualization->m_rewardAnimator = art;
    visualization->m_fromRewardTween = flight->AddComponent<Engine::PositionTween>();
    visualization->m_fromRewardTweenScale = flight->AddComponent<Engine::ScaleTween>();

    visualization->Initialize(nullptr, Reward(), 3000);
    // The old cards are counted one frame after Initialize, not straight away.
    Frames(1);
    for (Engine::Transform* parent : birds->parents) EXPECT_EQ(parent->ChildCount(), 0) << "the old cards went";
    // The layout must get the very parents that the flock returned, in the same order. Two parents
    // for eight cards are enough here, as the fake just records them.
    EXPECT_EQ(birds->laidOutUnder, birds->parents);
    EXPECT_EQ(visualization->BirdCardParents().size(), 2u);

    auto shown = Start();
    Frames(1);
    EXPECT_EQ(art->GetCurrentStateName(0), "Unfocus");
    birds->laidOut[2]->click();
    Frames(1);
    EXPECT_EQ(art->GetCurrentStateName(0), "TransferTokens");
    // Shortens the transfer so that the routine ends within the next 12 frames.
    visualization->SetFastForward(true);
    Frames(12);
    EXPECT_TRUE(shown.IsCompleted());
}

}  // namespace
