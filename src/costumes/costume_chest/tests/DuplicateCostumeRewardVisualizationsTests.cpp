/*
 * Drives the two duplicate-costume reward visualizations frame by frame and checks what they show,
 * play and announce, and when. Fake cards, bars, resources and sounds write what they are asked
 * into lists, which the tests compare as strings or number pairs. A shared fixture binds the sound
 * port and steps the engine loop; one derived fixture serves the coin visualization, the other
 * starts the duplicate hat's timeline in its constructor. Each run follows the same path:
 * SetServices, Initialize with a reward and a render queue, Visualize as a coroutine, and usually
 * SetFastForward as the player's tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "costumes/costume_chest/duplicates/DuplicateCostumeRewardVisualizations.h"
#include "costumes/costume_chest/tests/CostumeChestHandoutTestSupport.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/costumes/DuplicateCostumeCoins.h"
#include "rewards/ports/tower_of_fortune/DuplicateCostumeBonus.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::CostumeChest::Tests {
namespace {

using DuplicateVisualizationsTestsRewardType = Rewards::RewardModels::RewardType;
using DuplicateVisualizationsTestsRewardSource = Rewards::RewardModels::RewardSource;
using DuplicateVisualizationsTestsTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
namespace Http = Resources::Commons::HttpRepositories;

// Logs the calls whose order matters as short strings and lets the others do nothing. The log is
// held by reference and belongs to the card factory, so the factory must outlive its cards.
class DuplicateVisualizationsTestsCard final : public RezidEdUrereru::GUIMadnessCard {
public:
    explicit DuplicateVisualizationsTestsCard(Engine::GameObject* object, std::vector<std::string>& log)
        : m_object(object), m_log(log) {}
    Engine::GameObject* GameObject() override { return m_object.Get(); }
    Engine::GameObject* Button() override { return nullptr; }
    Engine::GameObject* ButtonA() override { return nullptr; }
    // The suffix appears when a back colour is passed, so an expected "init 5290" also proves that
    // no colour was given.
    void Init(int32_t renderQueue, std::optional<Engine::Color> backColor) override {
        m_log.push_back("init " + std::to_string(renderQueue) + (backColor ? " coloured" : ""));
    }
    // Reads the scale at the moment of the call, which shows whether the card was scaled before
    // the capture. Three characters are kept: 1.8 prints as "1.800000" and is logged as "1.8".
    // This cuts rather than rounds, and suits scales below 10.
    void CaptureScale() override {
        const Engine::Vector3 scale = m_object->Transform()->LocalScale();
        m_log.push_back("capture " + std::to_string(scale.x).substr(0, 3) + "x" + std::to_string(scale.y).substr(0, 3));
    }
    void ResetAndShowBack() override { m_log.push_back("back"); }
    void ScaleUpBack(float) override {}
    // Finishes without moving the object and without calling the callback.
    Engine::Routine Move(Engine::Transform*, float, std::function<void()>, bool, RezidEdUrereru::GachaCardContent,
                         GameServer::Common::Models::Rewards::RewardRarity) override {
        return CostumeChestHandoutTestsNothing();
    }
    Runtime::Task<void> MoveAsync(Engine::Transform*, float, std::function<void()>, bool,
                                  RezidEdUrereru::GachaCardContent,
                                  GameServer::Common::Models::Rewards::RewardRarity) override {
        return Runtime::CompletedTask();
    }
    void FlipCardFront() override {}
    void ShowFront() override { m_log.push_back("front"); }
    // With a Costume reward, a forced tier of Upgraded and the next evolution shown, this logs
    // "spawn Costume tier Upgraded next".
    void SpawnCardFrontForReward(int32_t, Rewards::RewardPtr reward, bool,
                                 const Rewards::RewardDisplayContext& context) override {
        m_log.push_back("spawn " + Runtime::EnumToString(reward->RewardType()) + " tier " + context.ForcedTierToShow() +
                        (context.ShowNextEvolution() ? " next" : ""));
    }
    void SetDuplicateTextActive(bool shown, const std::string& text) override {
        m_log.push_back(std::string(shown ? "duplicate " : "no duplicate ") + text);
    }
    void AddToRenderQueue(int32_t) override {}
    void SetRenderQueue(int32_t) override {}
    Engine::Routine ReplaceDuplicateCostume(Rewards::RewardPtr, float) override {
        return CostumeChestHandoutTestsNothing();
    }
    Runtime::Task<bool> ReplaceDuplicateCostumeAsync(Rewards::RewardPtr, float, bool) override { co_return false; }
    void HideRevealEffect() override {}
    void SetExtraFoodReward(Rewards::RewardPtr) override {}

private:
    Engine::Ref<Engine::GameObject> m_object;
    std::vector<std::string>& m_log;
};

// All cards made here write to the one `log`, so its order is the order of calls across cards. A
// test that runs several cases clears `log` and `made` between them.
class DuplicateVisualizationsTestsCards final : public RezidEdUrereru::IGUIMadnessCardFactory {
public:
    std::vector<std::string> log;
    int made = 0;
    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> Create(Engine::Transform* parent) override {
        ++made;
        auto* object = Engine::GameObject::Create("card");
        // False keeps the card's local placement, so it follows the parent's scale and position.
        object->Transform()->SetParent(parent, false);
        return std::make_shared<DuplicateVisualizationsTestsCard>(object, log);
    }
};

class DuplicateVisualizationsTestsBar final : public UI::Components::IAnimatedInventoryBarPresenter {
public:
    std::vector<std::pair<int32_t, int32_t>> counts;
    void Show(bool, UI::DependencyOwner) override {}
    void Hide(bool, UI::DependencyOwner) override {}
    bool IsShown() const override { return false; }
    void Update(int32_t) override {}
    // Records the start and final amounts and completes at once, so the bar's count-up adds no
    // time to the timeline under test.
    Runtime::Task<> UpdateWithAnimationAsync(int32_t startAmount, int32_t finalAmount, Engine::Vector3) override {
        counts.emplace_back(startAmount, finalAmount);
        return Runtime::CompletedTask();
    }
};

// Hands out the same bar for every resource id, so the counts of successive rewards collect in one
// list while `asked` keeps the ids.
class DuplicateVisualizationsTestsBars final : public UI::Components::IResourceInventoryBarProvider {
public:
    std::shared_ptr<DuplicateVisualizationsTestsBar> bar = std::make_shared<DuplicateVisualizationsTestsBar>();
    std::vector<std::string> asked;
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> Get(const std::string& resourceId) override {
        asked.push_back(resourceId);
        return bar;
    }
};

class DuplicateVisualizationsTestsResources final : public Http::IReadOnlyPlayerResourceHttpRepository {
public:
    int64_t balance = 0;
    Http::PlayerResourcePtr Get(const std::string&) override { return nullptr; }
    // The balance is visible through this call alone, since Get answers null and the lists are
    // empty. A new resource is built each time, so changing `balance` affects later calls and not
    // resources already handed out.
    Runtime::Task<Http::PlayerResourcePtr> GetAsync(std::string resourceId) override {
        auto held = std::make_shared<Http::PlayerResource>();
        held->SetResourceId(resourceId);
        held->SetAmount(balance);
        co_return held;
    }
    Http::PlayerResourceList GetAll() override { return {}; }
    Runtime::Task<Http::PlayerResourceList> GetAllAsync() override { co_return Http::PlayerResourceList{}; }
};

// What the factory was asked to build by type, as "<type> <amount> <source> <keys>".
std::vector<std::string> DuplicateVisualizationsTestsAsked(const Rewards::Testing::FakeRewardFactory& factory) {
    std::vector<std::string> asked;
    for (const auto& call : factory.calls) {
        // Calls through the factory's other entries are left out, so an empty result means no
        // typed build, not that the factory went unused.
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Typed) continue;
        std::string keys;
        // Each key brings its own leading space, so a call without data ends right after the
        // source.
        for (const auto& [key, value] : call.data) keys += " " + key;
        asked.push_back(Runtime::EnumToString(call.type) + " " + std::to_string(call.amount) + " " +
                        Runtime::EnumToString(call.source) + keys);
    }
    return asked;
}

class DuplicateVisualizationsTestsSounds final : public Audio::IAudioEventPoster {
public:
    std::vector<std::string> posted;
    void PostEvent(const std::string& eventName) override { posted.push_back(eventName); }
    void PostEventAction(const std::string& eventName, Audio::AudioEventAction action) override {
        // Play is stored under the bare event name, like PostEvent, so both count as the same
        // sound. Other actions get their number in front, as in "Action1
        // Interface/WinScreen/Counter".
        posted.push_back(action == Audio::AudioEventAction::Play
                             ? eventName
                             : "Action" + std::to_string(static_cast<int>(action)) + " " + eventName);
    }
};

// The 3 reappears in the hat test as the label text "+3".
class DuplicateVisualizationsTestsBonus final : public RezidEdUrereru::IDuplicateCostumeBonus {
public:
    int32_t GetBonusMultiplierForDuplicateCostume() override { return 3; }
};

// Runs `routine` to its end as a nested coroutine and then sets `done`. The flag is held by
// reference and written on a later frame, so it must still exist by then. It stays false as long
// as the inner routine is waiting.
Engine::Routine DuplicateVisualizationsTestsTrack(Engine::Routine routine, bool& done) {
    auto inner = std::make_shared<Engine::Routine>(std::move(routine));
    co_yield inner;
    done = true;
}

// `withPart` sets the part and the tier together: either the coins name the Pirate hat of Red at
// Upgraded, or they carry neither.
std::shared_ptr<Costumes::DuplicateCostumeCoins> DuplicateVisualizationsTestsCoins(int32_t amount, bool withPart) {
    std::optional<Costumes::CostumePartId> part;
    if (withPart) part = Costumes::CostumePartId("Pirate", "Red");
    return std::make_shared<Costumes::DuplicateCostumeCoins>(
        DuplicateVisualizationsTestsRewardType::DuplicateCostumeCoins, amount, "Hat coins", "DuplicateCostumeCoins",
        part,
        withPart ? std::optional<DuplicateVisualizationsTestsTier>(DuplicateVisualizationsTestsTier::Upgraded)
                 : std::nullopt);
}

class DuplicateVisualizationsTest : public EngineTests::EngineTest {
protected:
    // `sounds` has a default initialiser, so it already exists when the constructor body binds it.
    DuplicateVisualizationsTest() { Audio::AudioManagerPort::Bind(sounds); }
    // The bound port and the time scale are global to the process. Both are put back here so that
    // a later test does not inherit these sounds or the 0.25 speed one test sets.
    ~DuplicateVisualizationsTest() override {
        Audio::AudioManagerPort::Bind(nullptr);
        Engine::Time::SetTimeScale(1.0f);
    }

    // Steps whole frames until the time is covered, so a run can overshoot by part of a frame. The
    // small tolerance stops rounding in the summed `t` from adding one frame too many.
    void RunFor(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }
    // Two smoke effects under the visualization's object.
    template <class V>
    void AddSmoke(V* visualization, std::vector<Engine::Ref<Engine::ParticleSystem>>& effects) {
        // The count of two is what the tests rely on when they expect "Interface/Smoke" to be
        // posted twice.
        for (int i = 0; i < 2; ++i) {
            Engine::GameObject* smoke = Make("smoke");
            smoke->Transform()->SetParent(visualization->Transform(), false);
            effects.emplace_back(smoke->AddComponent<Engine::ParticleSystem>());
        }
    }
    size_t Posted(const std::string& sound) const {
        return static_cast<size_t>(std::count(sounds->posted.begin(), sounds->posted.end(), sound));
    }

    std::shared_ptr<DuplicateVisualizationsTestsSounds> sounds = std::make_shared<DuplicateVisualizationsTestsSounds>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<DuplicateVisualizationsTestsCards> cards = std::make_shared<DuplicateVisualizationsTestsCards>();
};

class DuplicateCostumeCoinsVisualizationTest : public DuplicateVisualizationsTest {
protected:
    DuplicateCostumeCoinsVisualizationTest() {
        visualization = MakeWith<DuplicateCostumeCoinsRewardVisualization>("coins");
        Engine::GameObject* cardParent = Make("card parent");
        Engine::GameObject* content = Make("content");
        visualization->cardParent = Engine::Ref<Engine::GameObject>(cardParent);
        visualization->rewardContentParent = Engine::Ref<Engine::Transform>(content->Transform());
        visualization->titleText =
            Engine::Ref<Engine::Widgets::Label>(Make("title")->AddComponent<Engine::Widgets::Label>());
        AddSmoke(visualization, visualization->smokeEffects);
        // This is the balance after the whole roll has been paid. Bar values for single rewards
        // have to be worked back from it.
        resources->balance = 560;
        // Plain rewards for the typed form.
        factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
            // Null for every other entry means the visualization gets its hat only if it asks for
            // it by type.
            if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Typed) return nullptr;
            return std::make_shared<Rewards::BaseReward>(call.type, call.amount, "hat", "", "");
        };
        visualization->SetServices({events, bars, cards, factory, rewardSystem, resources, art});
        // Keeps the amount of each reward announced for its popup sound, in order. The amounts 10,
        // 20 and 30 differ, so a repeated or swapped reward would show.
        events->RegisterHandler<Audio::PopupRewardAudioEventArgs>(
            [this](const Audio::PopupRewardAudioEventArgs& e) { rewardSounds.push_back(e.Reward->Amount()); });
    }

    // Shows one reward to its end: a tap once it waits for input.
    void ShowToTheEnd(const Rewards::RewardPtr& reward) {
        // Successive calls reuse one visualization. Initialize therefore has to clear the previous
        // tap, or the next reward would end before the check for waiting below.
        visualization->Initialize(nullptr, reward, 3000);
        bool done = false;
        visualization->StartCoroutine(DuplicateVisualizationsTestsTrack(visualization->Visualize(), done));
        RunFor(3.0);
        ASSERT_FALSE(done) << "the coins stay until the tap";
        // Stands for the tap. The routine must then finish within 0.1 s.
        visualization->SetFastForward(true);
        RunFor(0.1);
        ASSERT_TRUE(done);
    }

    DuplicateCostumeCoinsRewardVisualization* visualization = nullptr;
    std::shared_ptr<DuplicateVisualizationsTestsBars> bars = std::make_shared<DuplicateVisualizationsTestsBars>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory =
        std::make_shared<Rewards::Testing::FakeRewardFactory>();
    std::shared_ptr<CostumeChestHandoutTestsRewardSystem> rewardSystem =
        std::make_shared<CostumeChestHandoutTestsRewardSystem>();
    std::shared_ptr<DuplicateVisualizationsTestsResources> resources =
        std::make_shared<DuplicateVisualizationsTestsResources>();
    std::shared_ptr<CostumeChestHandoutTestsRewardArt> art = std::make_shared<CostumeChestHandoutTestsRewardArt>();
    std::vector<int32_t> rewardSounds;
};

// Works back from the balance of 560 with 10, 20 and 30 in the queue. After the first reward 20 +
// 30 are still to be shown, so its bar ends at 560 - 50 = 510 and starts at 500. The second ends
// at 560 - 30 = 530, and the third reaches 560.
TEST_F(DuplicateCostumeCoinsVisualizationTest, ThreeDuplicatesOfARollCountTheBarUpInTurnToTheRealBalance) {
    auto first = DuplicateVisualizationsTestsCoins(10, true);
    auto second = DuplicateVisualizationsTestsCoins(20, false);
    auto third = DuplicateVisualizationsTestsCoins(30, true);
    // The queue is set once for all three rewards, so each bar range has to follow from the
    // reward's place in it.
    rewardSystem->queue = {first, second, third};

    for (const auto& reward : {first, second, third}) {
        ShowToTheEnd(reward);
        EXPECT_EQ(visualization->CoinsContainer(), nullptr) << "the coins go at the tap";
    }

    EXPECT_EQ(bars->bar->counts, (std::vector<std::pair<int32_t, int32_t>>{{500, 510}, {510, 530}, {530, 560}}));
    // One request per reward: the bar is asked for again each time.
    EXPECT_EQ(bars->asked, std::vector<std::string>(3, "DuplicateCostumeCoins"));
    EXPECT_EQ(rewardSounds, (std::vector<int32_t>{10, 20, 30}));
}

TEST_F(DuplicateCostumeCoinsVisualizationTest, OnlyACoinRewardThatNamesItsHatShowsTheCardAndTheDust) {
    struct Case {
        bool withPart;
        int cards;
        size_t smoke;
    };
    // Without a part there is no card and no smoke; with one there is a single card and a smoke
    // sound for each of the two effects.
    for (const Case& c : {Case{false, 0, 0u}, Case{true, 1, 2u}}) {
        SCOPED_TRACE(c.withPart ? "with a part" : "without a part");
        // Both cases run on the same fixture, so each record is emptied first; otherwise the
        // second case would also count the first one's calls.
        cards->made = 0;
        cards->log.clear();
        factory->calls.clear();
        sounds->posted.clear();
        art->made.clear();
        auto reward = DuplicateVisualizationsTestsCoins(20, c.withPart);
        rewardSystem->queue = {reward};

        visualization->Initialize(nullptr, reward, 3000);
        // Checked before Visualize starts: Initialize alone must make the coin container, and make
        // it hidden.
        ASSERT_EQ(art->made.size(), 1u);
        EXPECT_EQ(art->made[0].type, Rewards::RewardContainerType::WithArt);
        EXPECT_EQ(art->made[0].size, Rewards::Size::Large);
        // Initialize was given 3000, so the coins are drawn 50 above it.
        EXPECT_EQ(art->made[0].renderQueue, 3050);
        EXPECT_FALSE(art->made[0].container->ActiveSelf()) << "hidden until the change";
        EXPECT_EQ(visualization->titleText->Text(), "Shop-Bonus-System-Earned");
        bool done = false;
        visualization->StartCoroutine(DuplicateVisualizationsTestsTrack(visualization->Visualize(), done));
        // Long enough for the card to have turned into coins, with no tap yet, so the container
        // must be present and active.
        RunFor(2.5);
        ASSERT_NE(visualization->CoinsContainer(), nullptr);
        EXPECT_TRUE(visualization->CoinsContainer()->ActiveSelf());
        EXPECT_EQ(cards->made, c.cards);
        EXPECT_EQ(Posted("Interface/Smoke"), c.smoke);
        if (c.withPart) {
            // The card shows a hat, not the coins: one Costume reward is built, with the part and
            // tier taken from the coin reward.
            EXPECT_EQ(DuplicateVisualizationsTestsAsked(*factory),
                      std::vector<std::string>{"Costume 1 CostumeChest CostumePartId Evolution"});
            // The order is part of the check. The card gets its render queue, 3000 + 2290, then
            // captures its scale, shows its back, receives the hat and turns to the front before
            // the duplicate text appears.
            EXPECT_EQ(cards->log, (std::vector<std::string>{"init 5290", "capture 1.8x1.8", "back",
                                                            "spawn Costume tier Upgraded next", "front",
                                                            "duplicate Duplicate-Hat-Set-Message1"}));
            EXPECT_FALSE(visualization->Card()->GameObject()->ActiveSelf()) << "the card turned to dust";
        } else {
            EXPECT_TRUE(DuplicateVisualizationsTestsAsked(*factory).empty());
        }
        visualization->SetFastForward(true);
        RunFor(0.1);
        EXPECT_TRUE(done);
    }
}

TEST_F(DuplicateCostumeCoinsVisualizationTest, AnotherRewardTypeLeavesItWithoutARewardAndATapFirstEndsAtOnce) {
    // A BlackPearl reward is not hat coins, so nothing is prepared: no container, no bar request,
    // and Visualize ends within a single frame instead of waiting for a tap.
    visualization->Initialize(
        nullptr,
        std::make_shared<Rewards::BaseReward>(DuplicateVisualizationsTestsRewardType::BlackPearl, 5, "", "", ""), 3000);
    bool done = false;
    visualization->StartCoroutine(DuplicateVisualizationsTestsTrack(visualization->Visualize(), done));
    loop.Step(kFrame);
    EXPECT_TRUE(done);
    EXPECT_TRUE(art->made.empty());
    EXPECT_TRUE(bars->asked.empty());
}

// The constructor already starts the routine, so each test begins at time zero of the timeline
// with no frame stepped.
class DuplicateHatVisualizationTest : public DuplicateVisualizationsTest {
protected:
    DuplicateHatVisualizationTest() {
        visualization = MakeWith<GUIDuplicateCostumeRewardVisualization>("duplicate hat");
        visualization->m_cardParent = Engine::Ref<Engine::GameObject>(Make("card parent"));
        visualization->m_bonusHatPowerCard =
            Engine::Ref<Engine::Widgets::Label>(Make("bonus")->AddComponent<Engine::Widgets::Label>());
        AddSmoke(visualization, visualization->m_smokeEffects);
        // Just the events, the cards and the bonus are filled in; the remaining services keep
        // their defaults.
        GUIDuplicateCostumeRewardVisualization::Services services;
        services.Events = events;
        services.Cards = cards;
        services.DuplicateBonus = std::make_shared<DuplicateVisualizationsTestsBonus>();
        visualization->SetServices(services);
        // Collects each announced hat as "set/bird", which lets the tests check both that it is
        // announced and at what point.
        events->RegisterHandler<Costumes::CostumeChangedEventArgs>([this](const Costumes::CostumeChangedEventArgs& e) {
            changed.push_back(e.costumePartId.SetId + "/" + e.costumePartId.BirdId);
        });
        auto reward = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
        reward->SetRewardType(DuplicateVisualizationsTestsRewardType::DuplicateCostume);
        reward->SetAmount(1);
        reward->SetCostumePartId(Costumes::CostumePartId("Pirate", "Red"));
        visualization->Initialize(nullptr, reward, 3000);
        // `done` is a member here because the routine outlives this constructor and writes to the
        // flag later.
        visualization->StartCoroutine(DuplicateVisualizationsTestsTrack(visualization->Visualize(), done));
    }

    // False both before a card exists and after it is hidden, so a test should first see it true.
    bool CardShown() const { return visualization->Card() && visualization->Card()->GameObject()->ActiveSelf(); }

    GUIDuplicateCostumeRewardVisualization* visualization = nullptr;
    std::vector<std::string> changed;
    bool done = false;
};

// The timeline: card 1.5 s, dust 2 x 0.05 s + 0.05 s, 1.5 s, unlock 1 s, bonus 0.5 s + 1 s + 1 s.
TEST_F(DuplicateHatVisualizationTest, TheTimelineRunsOnUnscaledTimeWhateverTheGameSpeed) {
    // At this speed a wait on scaled time would take four times as long: the 1.5 s card would stay
    // for 6 s and fail the check at 1.7 s.
    Engine::Time::SetTimeScale(0.25f);
    EXPECT_EQ(visualization->m_bonusHatPowerCard->Text(), "+3");
    EXPECT_EQ(cards->log[0], "init 5290");

    // The two runs bracket the card's end: 1.4 s is before 1.5 s, and 1.7 s is after both puffs of
    // dust, which are over by 1.65 s.
    RunFor(1.4);
    EXPECT_TRUE(CardShown());
    RunFor(0.3);
    EXPECT_FALSE(CardShown()) << "the card goes 1.5 s in";
    EXPECT_EQ(Posted("Interface/Smoke"), 2u);
    // Stops at 6.4 s, just short of the full 1.5 + 0.15 + 1.5 + 1 + 2.5 = 6.65 s. The hat must not
    // be announced yet; the next 0.6 s passes the end.
    RunFor(6.4 - 1.7);
    EXPECT_TRUE(changed.empty()) << "the bonus labels still run";
    RunFor(0.6);
    EXPECT_EQ(changed, std::vector<std::string>{"Pirate/Red"});
    EXPECT_NEAR(visualization->AccumulatedDelta(), 6.65f, 1e-4f);
    // The looser tolerance leaves room for waits that end on a frame boundary rather than at their
    // exact length.
    EXPECT_NEAR(visualization->WaitingDelta(), 6.65f, 0.03f) << "the time grows only while a wait runs";

    // Two more seconds must leave the waiting time unchanged: the wait for the tap is not part of
    // the timeline.
    RunFor(2.0);
    EXPECT_FALSE(done) << "it waits for the tap";
    EXPECT_NEAR(visualization->WaitingDelta(), 6.65f, 0.03f);
    visualization->SetFastForward(true);
    RunFor(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(Posted("Action1 Interface/WinScreen/Counter"), 1u);
}

// Covers the early tap: waits are cut short, but the announcement after them must still happen.
TEST_F(DuplicateHatVisualizationTest, ATapDuringTheTimelineEndsEveryRemainingWait) {
    auto* cardTween = Make("card tween")->AddComponent<Engine::ScaleTween>();
    cardTween->SetDuration(0.5f);
    visualization->m_cardTween = Engine::Ref<Engine::ScaleTween>(cardTween);
    // Half a second in, the card's own 1.5 s wait is still running, and about 6.15 s of the
    // timeline remain. The 0.2 s after the tap can suffice only if every later wait ends early
    // too.
    RunFor(0.5);
    visualization->SetFastForward(true);
    RunFor(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(changed, std::vector<std::string>{"Pirate/Red"}) << "the hat is still announced";
    // At most about 0.7 s was stepped in total, so skipped waits must not be counted as time
    // waited.
    EXPECT_LT(visualization->WaitingDelta(), 1.0f);
    EXPECT_EQ(Posted("Action1 Interface/WinScreen/Counter"), 0u) << "no wait for input after a tap";
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest::Tests
