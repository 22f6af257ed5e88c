// The bootcamp run's room-reward strip and the room reward popup after the run.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/bootcamp/GUIBootcampRoomRewardHud.h"
#include "events/content/bootcamp/GUIBootcampRoomRewardPopup.h"
#include "events/ports/competitive/EagleCoinGlowView.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/screens/hud/HUDScoreVisual.h"
#include "player/controller/InventoryChange.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Brask::Tezra::Events::Bootcamp::Testing {
namespace {

// Keeps the posted names in order, duplicates included, so the tests can check how often and when
// a sound was played.
class BootcampTestsAudio final : public Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& name) override { posts.push_back(name); }
    std::vector<std::string> posts;
};

// Sits on the slot's glow object as the competitive glow view and remembers the last state it was
// told.
class BootcampTestsGlow final : public KXBehaviour, public Competitive::IEagleCoinGlowView {
public:
    void SetGlowActive(bool active) override { glowing = active; }
    bool glowing = false;
};

// Builds the smallest scene the strip works in, a root with the HUD, a grid below it and one
// template each for slot and counter, and drives it through bus events and frame steps. The coins
// effect is left empty, so tests that don't set it also cover a strip without one.
class BootcampHudTest : public EngineTests::EngineTest {
protected:
    BootcampHudTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        Audio::AudioManagerPort::Bind(audio);
        // The handler captures the fixture, so its key is kept and the destructor takes it off the
        // bus again.
        offsetKey = bus->RegisterHandler<Run::DisplayRoomRewardCounterEventArgs>(
            [this](const Run::DisplayRoomRewardCounterEventArgs& args) { offsets.push_back(args); });

        auto* root = Make("Strip");
        hud = root->AddComponent<GUIBootcampRoomRewardHud>();
        auto* gridObject = Make("Grid");
        // The grid is neither a scene field nor a public member of the HUD, so its place under the
        // root is the only link the fixture can give.
        gridObject->Transform()->SetParent(root->Transform());
        grid = gridObject->AddComponent<Engine::Widgets::Grid>();
        // All expected strip positions follow from this width: one move is 100 units.
        grid->SetCellWidth(100.0f);

        auto* slotTemplate = Make("Slot");
        // These refs point at the template's own children, while the tests read them per slot.
        // They hold only if each slot's refs lead to its own children, as when slot 1 shows "20"
        // and its neighbours other amounts.
        auto* slot = slotTemplate->AddComponent<GUIBootcampRoomRewardSlot>();
        slot->m_label = Child(slotTemplate, "Amount")->AddComponent<Engine::Widgets::Label>();
        slot->m_coinIcon = Child(slotTemplate, "Coin")->AddComponent<Engine::Widgets::Sprite>();
        auto* check = Child(slotTemplate, "Check");
        // Starts at scale zero, so that a scale of one seen later can only come from the slot
        // being marked as claimed.
        check->Transform()->SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
        slot->m_checkmarkIcon = check->Transform();
        slot->m_slotSprite = Child(slotTemplate, "Frame")->AddComponent<Engine::Widgets::Sprite>();
        slot->m_connectorSprite = Child(slotTemplate, "Connector");
        auto* glow = Child(slotTemplate, "Glow");
        glow->AddComponent<BootcampTestsGlow>();
        slot->m_eagleCoinGlowView = glow;
        slot->m_activeSprite = "active";
        slot->m_inactiveSprite = "inactive";
        slotTemplate->SetActive(false);
        hud->m_slotTemplate = slotTemplate;

        auto* counterTemplate = Make("Counter");
        auto* counter = counterTemplate->AddComponent<GUIBootcampRoomRewardCounter>();
        counter->m_label = Child(counterTemplate, "Total")->AddComponent<Engine::Widgets::Label>();
        // The counter's glow view stays empty, which BootcampSetCoinGlow takes as no glow.
        counter->m_coinIcon = Child(counterTemplate, "Icon")->Transform();
        counterTemplate->SetActive(false);
        hud->m_coinCounterTemplate = counterTemplate;
        hud->m_coinCounterParent = root->Transform();
    }
    // The audio port and the service locator are process-wide; left bound, they would hand this
    // test's fakes to the next one.
    ~BootcampHudTest() override {
        bus->RemoveHandler<Run::DisplayRoomRewardCounterEventArgs>(offsetKey);
        Audio::AudioManagerPort::Bind(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        auto* child = Make(name);
        child->Transform()->SetParent(parent->Transform());
        return child;
    }
    // Goes over the bus instead of calling the HUD, so the subscription is tested too. Both
    // pointers are null: the event type alone has to be enough.
    void CompleteRoom() {
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, nullptr, nullptr));
    }
    void RunSeconds(double seconds) {
        // Steps whole frames and can overrun the asked time by about one, so the checks keep some
        // distance from the moments they test.
        for (double t = 0.0; t < seconds; t += kFrame) loop.Step(kFrame);
    }
    float GridX() const { return grid->Transform()->LocalPosition().x; }
    std::vector<std::string> SlotSprites() const {
        std::vector<std::string> names;
        for (auto* slot : hud->Slots()) names.push_back(slot->m_slotSprite->SpriteName());
        return names;
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<BootcampTestsAudio> audio = std::make_shared<BootcampTestsAudio>();
    GameStates::EventHandlerKey offsetKey = 0;
    std::vector<Run::DisplayRoomRewardCounterEventArgs> offsets;
    GUIBootcampRoomRewardHud* hud = nullptr;
    Engine::Widgets::Grid* grid = nullptr;
};

// Takes a whole run room by room, with nothing claimed before. The strip stands still for the
// first and last room, while the active mark and the coin total go on at each.
TEST_F(BootcampHudTest, ThreeUnclaimedRoomsEachCountAndOnlyTheMiddleOneMovesTheStrip) {
    hud->Init(0, {10, 20, 30}, true);
    loop.Step(kFrame);
    ASSERT_EQ(hud->Slots().size(), 3u);
    EXPECT_EQ(hud->Slots()[1]->m_label->Text(), "20");
    EXPECT_TRUE(hud->Slots()[0]->m_eagleCoinGlowView->GetComponent<BootcampTestsGlow>()->glowing);
    EXPECT_TRUE(hud->Slots()[0]->m_connectorSprite->ActiveSelf());
    // A connector leads on to the next slot, so the last slot has none.
    EXPECT_FALSE(hud->Slots()[2]->m_connectorSprite->ActiveSelf());
    EXPECT_EQ(SlotSprites(), (std::vector<std::string>{"active", "inactive", "inactive"}));
    const float start = GridX();
    // With three rooms the strip starts one cell width left of zero.
    EXPECT_FLOAT_EQ(start, -100.0f);

    struct Step {
        float gridX;
        std::vector<std::string> sprites;
        int32_t coins;
    };
    // One row per completed room. The first moves only the active mark, the second also shifts the
    // strip by one cell, and the last leaves no slot active. Coins are running totals: 10, 10 + 20
    // = 30, 30 + 30 = 60.
    const std::vector<Step> steps = {{start, {"inactive", "active", "inactive"}, 10},
                                     {start - 100.0f, {"inactive", "inactive", "active"}, 30},
                                     {start - 100.0f, {"inactive", "inactive", "inactive"}, 60}};
    for (size_t room = 0; room < steps.size(); ++room) {
        CompleteRoom();
        // Outlasts both the counter's four seconds and a grid move that starts two seconds in and
        // takes two more, so each row is checked at rest.
        RunSeconds(5.0);
        SCOPED_TRACE(room);
        EXPECT_FLOAT_EQ(GridX(), steps[room].gridX);
        EXPECT_EQ(SlotSprites(), steps[room].sprites);
        ASSERT_NE(hud->CoinCounter(), nullptr);
        EXPECT_EQ(hud->CoinCounter()->CoinCount(), steps[room].coins);
        // After the last room the index is 3, one past the last slot, so it must not be used on
        // the slots unchecked.
        EXPECT_EQ(hud->CurrentRoomIndex(), static_cast<int32_t>(room) + 1);
    }
    ASSERT_EQ(offsets.size(), 3u);
    // Comes to 0.7 * 2 + 0.9 + 0.5 + 1.2 = 4.0 seconds, the time the score panel is told to stay
    // aside. The comparison allows a small difference because float sums depend on the order of
    // adding.
    const float duration = GUIBootcampRoomRewardCounter::IN_OUT_DURATION * 2 +
                           GUIBootcampRoomRewardCounter::PUNCH_DELAY + GUIBootcampRoomRewardCounter::PUNCH_DURATION +
                           GUIBootcampRoomRewardCounter::DISPLAY_INTERVAL;
    EXPECT_FLOAT_EQ(offsets[0].DisplayOffset, 55.0f);
    EXPECT_NEAR(offsets[0].Duration, duration, 1e-4);
    EXPECT_EQ(audio->posts, std::vector<std::string>(3, "Interface/DsC/Shop/AquilorCoin"));
    EXPECT_FALSE(hud->Slots()[0]->m_eagleCoinGlowView->GetComponent<BootcampTestsGlow>()->glowing);

    // A fourth completion with only three rooms: the index stays at 3 and the score panel gets no
    // further event.
    CompleteRoom();
    RunSeconds(3.0);
    EXPECT_EQ(hud->CurrentRoomIndex(), 3);
    EXPECT_EQ(offsets.size(), 3u);
}

// Checks the timing inside one room by stopping before, at and after each step, where the other
// tests look only at the end state.
TEST_F(BootcampHudTest, TheSoundAndCoinsWaitASecondAndGridMovesOverTwoSeconds) {
    auto* effectObject = Make("CoinsEffect");
    auto* particles = effectObject->AddComponent<Engine::ParticleSystem>();
    // The system must emit nothing by itself and, with its long lifetime, lose nothing during the
    // test, so that the particle count shows just the coins the strip sends.
    particles->SetPlayOnAwake(false);
    particles->SetRateOverTime(0.0f);
    particles->SetStartLifetime(100.0f);
    particles->SetLoop(false);
    particles->Play();
    auto* effect = effectObject->AddComponent<UI::ParticleSystemLerper>();
    effect->Configure({particles, 1.0f, 0.01f, 30, 2, nullptr});
    hud->m_coinsEffect = effect;
    hud->Init(0, {1, 2, 3}, false);
    CompleteRoom();
    // Brackets the one-second delay: nothing at 0.9 seconds, the sound by 1.1. The coins are
    // counted at 1.3, when all five are out.
    RunSeconds(0.9);
    EXPECT_TRUE(audio->posts.empty());
    EXPECT_EQ(particles->ParticleCount(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(audio->posts.size(), 1u);
    RunSeconds(0.2);
    EXPECT_EQ(particles->ParticleCount(), 5);
    // From the first slot (the strip stands still for the first room) to the counter.
    EXPECT_EQ(effectObject->Transform()->Position(), hud->Slots()[0]->Transform()->Position());
    // Keeps the comparison above from passing merely because both positions are still at the
    // origin.
    EXPECT_NE(effectObject->Transform()->Position(), Engine::Vector3());
    ASSERT_NE(hud->CoinCounter(), nullptr);
    EXPECT_EQ(effect->Target(), hud->CoinCounter()->Transform());
    // Brings the first room to about 5.1 seconds, past its four-second animation, so the second
    // room starts from rest.
    RunSeconds(3.8);
    CompleteRoom();
    // Read after the event but before any frame; the strip still stands, as it moves only once the
    // counter has had its two seconds.
    const float before = GridX();
    RunSeconds(2.0 + 1.0);  // the counter's two seconds, then one into the grid's move
    // Halfway through the move the strip must be at neither end, which rules out a jump at the
    // start or at the finish.
    EXPECT_NE(GridX(), before);
    EXPECT_NE(GridX(), before - 100.0f);
    // Now 4.5 seconds after the event, half a second past the end of the move.
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(GridX(), before - 100.0f);
}

// Two of three rooms were paid out in an earlier run: their slots start tinted and checked without
// glow, and completing them again gives no coins, sound or score-panel event.
TEST_F(BootcampHudTest, ClaimedRoomsOnlyAdvanceTheStrip) {
    hud->Init(2, {10, 20, 30}, true);
    EXPECT_EQ(hud->Slots()[0]->m_label->Color(), GUIBootcampRoomRewardSlot::TintColor);
    EXPECT_EQ(hud->Slots()[1]->m_checkmarkIcon->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(hud->Slots()[0]->m_eagleCoinGlowView->GetComponent<BootcampTestsGlow>()->glowing);
    EXPECT_TRUE(hud->Slots()[2]->m_eagleCoinGlowView->GetComponent<BootcampTestsGlow>()->glowing);
    // Both events arrive with no frame between them, so the second has to wait its turn while the
    // first is worked off. An index of 2 afterwards shows that neither was lost.
    CompleteRoom();
    CompleteRoom();
    RunSeconds(4.0);
    EXPECT_EQ(hud->CurrentRoomIndex(), 2);
    // The counter is made only when a room first pays out, so code that reads it has to expect
    // null until then.
    EXPECT_EQ(hud->CoinCounter(), nullptr);
    EXPECT_TRUE(offsets.empty());
    EXPECT_TRUE(audio->posts.empty());
    CompleteRoom();
    RunSeconds(5.0);
    ASSERT_NE(hud->CoinCounter(), nullptr);
    // The total counts this run's coins only: 30, not the 60 of all three rooms.
    EXPECT_EQ(hud->CoinCounter()->CoinCount(), 30);
    EXPECT_EQ(offsets.size(), 1u);
}

// A single room is first and last at once, so both the missing connector and the still strip have
// to hold for index 0.
TEST_F(BootcampHudTest, OneRoomHasNoConnectorStartsActiveAndNeverMoves) {
    hud->Init(0, {15}, false);
    ASSERT_EQ(hud->Slots().size(), 1u);
    EXPECT_FALSE(hud->Slots()[0]->m_connectorSprite->ActiveSelf());
    EXPECT_EQ(SlotSprites(), std::vector<std::string>{"active"});
    const float start = GridX();
    CompleteRoom();
    RunSeconds(5.0);
    EXPECT_FLOAT_EQ(GridX(), start);
    EXPECT_EQ(hud->CoinCounter()->CoinCount(), 15);
}

// With no rewards the HUD switches its own object off. The completed room that follows must not
// reach for a slot, and the index stays at 0.
TEST_F(BootcampHudTest, NoRoomRewardsShowNoStripAndIgnoreRooms) {
    hud->Init(0, {}, true);
    CompleteRoom();
    RunSeconds(3.0);
    EXPECT_TRUE(hud->Slots().empty());
    EXPECT_FALSE(hud->GameObject()->ActiveSelf());
    EXPECT_EQ(hud->CurrentRoomIndex(), 0);
    // Catches errors and exceptions that end up in the log and would not fail the test otherwise.
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

// Records each call and holds the count-up open: the returned task completes only when a test sets
// the result on `counted`, so the popup can be looked at, or destroyed, in the middle of it.
class BootcampTestsBar final : public UI::Components::IAnimatedInventoryBarPresenter {
public:
    void Show(bool, UI::DependencyOwner requester) override { shows.push_back(requester); }
    void Hide(bool, UI::DependencyOwner requester) override { hides.push_back(requester); }
    bool IsShown() const override { return !shows.empty(); }
    void Update(int32_t) override {}
    Runtime::Task<> UpdateWithAnimationAsync(int32_t start, int32_t final, Engine::Vector3) override {
        animations.push_back({start, final});
        return counted.Task();
    }
    std::vector<std::pair<int32_t, int32_t>> animations;
    std::vector<UI::DependencyOwner> shows, hides;
    Runtime::TaskCompletionSource<void> counted;
};

// Sets up popups by hand with injected services, so neither a template nor a backend is needed,
// and collects the inventory changes they send.
class BootcampPopupTest : public EngineTests::EngineTest {
protected:
    BootcampPopupTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        changeKey = bus->RegisterHandler<Player::InventoryChangeEventArgs>(
            [this](const Player::InventoryChangeEventArgs& args) { changes.push_back(args); });
        // The multiplier has a text of its own: for 2 the sub-header reads "Double coins!", with
        // the word and not the digit in place of {0}.
        texts->texts = {{"AQB-Room-Reward", "{0} coins for {1} rooms"},
                        {"AQB-Coin-Craze-Event-SubHeader2", "{0} coins!"},
                        {"Feather-Frenzy-Multiplier", "Double"}};
    }
    ~BootcampPopupTest() override {
        bus->RemoveHandler<Player::InventoryChangeEventArgs>(changeKey);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    GUIBootcampRoomRewardPopup* Open(int32_t rooms, int32_t coins, std::optional<int32_t> multiplier) {
        auto* object = Make("RoomRewardPopup");
        auto* popup = object->AddComponent<GUIBootcampRoomRewardPopup>();
        popup->m_roomsLabel = Make("Rooms")->AddComponent<Engine::Widgets::Label>();
        popup->m_coinRushContent = Make("CoinRush");
        popup->m_coinRushSubHeader = Make("SubHeader")->AddComponent<Engine::Widgets::Label>();
        popup->m_content = Make("Content")->Transform();
        // Has to come before Init, which fills in whatever is still empty from the process's
        // services. The 500 stands for the total after the reward.
        popup->SetServices({texts, bar, [] { return 500; }});
        popup->Init(std::make_shared<GUIBootcampRoomRewardPopup::InitContext>(rooms, coins, multiplier), *stack);
        popup->Show();
        return popup;
    }
    void RunSeconds(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) loop.Step(kFrame);
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::Tests::TableLocalization> texts = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<BootcampTestsBar> bar = std::make_shared<BootcampTestsBar>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The stack gets no root transform; the popups are made directly and never through
    // ShowTemplate.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    GameStates::EventHandlerKey changeKey = 0;
    std::vector<Player::InventoryChangeEventArgs> changes;
};

// Follows the coins from the report to the bar, with a check on each side of both waits.
TEST_F(BootcampPopupTest, ReportsTheCoinsAndCountsTheBarUpFromBeforeTheReward) {
    auto* popup = Open(3, 120, std::nullopt);
    EXPECT_EQ(popup->m_roomsLabel->Text(), "120 coins for 3 rooms");
    // No frame has run since Show, so the change must have been sent within that call.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, 120);
    EXPECT_EQ(changes[0].Type, Player::InventoryChangeType::DailyScoreChallenge);
    EXPECT_EQ(changes[0].CurrencyType, Player::InventoryChangeCurrencyType::AquilorCoins);
    EXPECT_EQ(changes[0].Details, "3");
    EXPECT_EQ(changes[0].OriginalSource, "NA");
    EXPECT_FALSE(changes[0].CurrencyDetails.has_value());
    EXPECT_FALSE(changes[0].Context.has_value());
    // The bar waits for BAR_DELAY, half a second; 0.6 seconds is just past it.
    EXPECT_TRUE(bar->animations.empty());
    RunSeconds(0.6);
    ASSERT_EQ(bar->animations.size(), 1u);
    // 500 in total less the 120 earned gives the start of 380.
    EXPECT_EQ(bar->animations[0], (std::pair<int32_t, int32_t>{380, 500}));
    EXPECT_TRUE(bar->shows.empty());
    bar->counted.SetResult();
    // No frame runs in between: setting the result resumes the waiting task at once, and only then
    // is the bar shown, with the popup as requester.
    ASSERT_EQ(bar->shows.size(), 1u);
    EXPECT_EQ(bar->shows[0], popup);
}

TEST_F(BootcampPopupTest, CoinRushContentOnlyForAMultiplierAboveOne) {
    struct Case {
        std::optional<int32_t> multiplier;
        bool shown;
    };
    // 1 is the edge case: a multiplier is present but changes nothing, so the note stays hidden
    // just as without one.
    for (const Case& c : std::vector<Case>{{std::nullopt, false}, {1, false}, {2, true}}) {
        auto* popup = Open(1, 10, c.multiplier);
        EXPECT_EQ(popup->m_coinRushContent->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(popup->m_coinRushSubHeader->Text(), "Double coins!");
        }
        bar->counted.SetResult();
        // Each case needs a fresh source; the used one is already completed and would not hold a
        // later count open.
        bar->counted = Runtime::TaskCompletionSource<void>();
    }
}

// Destroys the popup while its task waits for the count. The task then resumes without a live
// popup and has to stop before it shows the bar or touches a member.
TEST_F(BootcampPopupTest, TheBarIsNotShownOnceThePopupIsGone) {
    auto* popup = Open(2, 50, 3);
    RunSeconds(0.6);
    ASSERT_EQ(bar->animations.size(), 1u);
    Engine::Object::DestroyImmediate(popup->GameObject());
    bar->counted.SetResult();
    EXPECT_TRUE(bar->shows.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Events::Bootcamp::Testing
