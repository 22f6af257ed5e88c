// The card's scene component through the reward screens' port: moves and reveal effects in real
// time (the game clock stopped), the backs, the spotted-pig mark, the art flight and the
// duplicate-costume swap, on cards built from templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "flock/tests/FlockTestSupport.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::RezidEdUrereru::UI::Card {
namespace {

using RewardType = GameServer::Common::Models::Rewards::RewardType;
using RewardRarity = GameServer::Common::Models::Rewards::RewardRarity;

// The smallest card the tests need. Each field names a child by its path from the card's root.
// Front and both effects start inactive, so a later active state proves that the card switched
// them on. The two backs start active, and Init chooses between them.
constexpr const char* kCard = R"({"name": "Card", "components": [{"type": "GUIMadnessCard", "fields": {
    "m_rewardArtParent": "Front/Art", "m_regularFront": "Front", "m_back": "Back",
    "m_backWithRandomColour": "ColourBack", "m_duplicateLabel": "Front/Duplicate",
    "m_rareEffect": "Rare", "m_epicEffect": "Epic"}}],
  "children": [
    {"name": "Front", "active": false, "children": [{"name": "Art"},
        {"name": "Duplicate", "components": [{"type": "Widgets.Label"}]}]},
    {"name": "Back"}, {"name": "ColourBack"},
    {"name": "Rare", "active": false}, {"name": "Epic", "active": false}]})";

// Stands in for the real art. Each reward becomes an empty object named "art " plus the reward's
// name, so a test can tell which art a card holds: a reward named "gems" gives "art gems".
class Art final : public Rewards::UI::IRewardArtFactory {
public:
    // Keeps a plain pointer and does not destroy the object with the wrapper. Removing the art is
    // left to the card.
    struct Wrapper final : Rewards::UI::IRewardContainer {
        explicit Wrapper(Engine::GameObject* art) : art(art) {}
        Engine::Transform* Transform() override { return art->Transform(); }
        Engine::GameObject* art;
    };
    // The requested parent is ignored, so the art is created without one. When a test finds it
    // under the card's art parent, the component must have placed it there.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size size,
                                                          Rewards::RewardContainerType type,
                                                          Frameworks::Localization::ILocale& locale, Engine::Transform*,
                                                          int32_t) override {
        return Create(reward, size, type, locale);
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size,
                                                          Rewards::RewardContainerType type,
                                                          Frameworks::Localization::ILocale&) override {
        types.push_back(type);
        return std::make_shared<Wrapper>(Engine::GameObject::Create("art " + reward->RewardName()));
    }
    // Creates nothing and records nothing. These cards get their art through the overloads that
    // take a reward.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::Mapping::RewardQuantity&,
                                                          GameServer::Common::Models::Rewards::RewardSource,
                                                          Rewards::Size, Rewards::RewardContainerType,
                                                          Frameworks::Localization::ILocale&,
                                                          Engine::Transform*) override {
        return nullptr;
    }
    // One entry for each piece of art made, which shows both the container type and how often the
    // card asked.
    std::vector<Rewards::RewardContainerType> types;
};

const Rewards::RewardDisplayContext kNoContext(std::nullopt, false, false, "", {});

// The name matters here, because it ends up in the name of the art object.
Rewards::RewardPtr MadnessCardComponentsTestsMakeReward(RewardType type, const std::string& name) {
    return std::make_shared<Rewards::BaseReward>(type, 1, name, "", "");
}

class MadnessCardComponentTest : public EngineTests::EngineTest {
protected:
    // The directory name contains a new Guid, so tests running at the same time do not share
    // files. The resource root is set before the card is built, and the only resource written is
    // the spotted mark, which one test later deletes.
    MadnessCardComponentTest()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-card-" + Runtime::Guid::NewGuid().ToString())) {
        Engine::RegisterUiComponents();
        RegisterTowerOfFortuneSceneComponents();
        std::filesystem::create_directories(m_root / "RezidEdUrereru");
        Engine::Resources::SetRoot(m_root.string());
        Write("RezidEdUrereru/PigDetectorCard_Spotted", R"({"name": "Spotted"})");
        bus->RegisterHandler<TowerOfFortune::CardRewardTiersAudioEventArgs>(
            [this](const TowerOfFortune::CardRewardTiersAudioEventArgs& e) { sounds.push_back(e.EventName); });
        Engine::GameObject* made = Engine::Templates::InstantiateText(kCard, "Card");
        component = made->GetComponent<GUIMadnessCardComponent>();
        // The tap function notes its two times and returns a task that stays open until the test
        // completes tap. This lets a test hold a card in its waiting state for as long as it
        // likes.
        component->SetServices({{bus, nullptr, nullptr},
                                art,
                                std::make_shared<::Brask::Tezra::UI::Tests::PlainLocale>(),
                                [this](float timeout, float minWait) {
                                    waits.push_back({timeout, minWait});
                                    return tap.Task();
                                }});
        // The tests mostly call the card through this adapter, as the reward screens do, and
        // inspect the result on the component.
        card = std::make_shared<MadnessCardPortAdapter>(component);
        target = Make("target")->Transform();
        target->SetPosition(Engine::Vector3(10.0f, 0.0f, 0.0f));
    }
    // Time scale and resource root are global to the process. Leaving the clock stopped or the
    // root on a deleted directory would disturb whichever test runs next.
    ~MadnessCardComponentTest() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::Resources::SetRoot("");
        std::filesystem::remove_all(m_root);
    }

    // Takes a resource path without its extension and adds ".json". The stream is a temporary, so
    // the file is flushed and closed by the end of the statement and can be loaded straight away.
    void Write(const std::string& path, const std::string& text) { std::ofstream(m_root / (path + ".json")) << text; }
    // The path has to exist, because the result of Find is dereferenced unchecked. It works for
    // inactive children as well, which the checks on hidden effects need.
    Engine::GameObject* Child(const std::string& path) { return component->Transform()->Find(path)->GameObject(); }
    // The routine is moved into shared ownership, so it outlives this call while the component
    // runs it frame by frame. The returned task tells the test when it has ended.
    Runtime::Task<bool> Run(Engine::Routine routine) {
        return RoutineHelper::RunRoutineAsTask(component, std::make_shared<Engine::Routine>(std::move(routine)));
    }

    std::filesystem::path m_root;
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<Art> art = std::make_shared<Art>();
    Runtime::TaskCompletionSource<bool> tap;
    std::vector<std::pair<float, float>> waits;
    std::vector<std::string> sounds;
    GUIMadnessCardComponent* component = nullptr;
    std::shared_ptr<MadnessCardPortAdapter> card;
    Engine::Transform* target = nullptr;
};

TEST_F(MadnessCardComponentTest, AMoveRunsInRealTimeTurnsHalfWayAndShowsTheTierEffectForItsTime) {
    // The game clock stands still: the move and the effect still run.
    Engine::Time::SetTimeScale(0.0f);
    card->Init(3200, std::nullopt);
    int turns = 0;
    // Moves for one second, so the turn is due at 0.5 s. With the game clock at zero, a move timed
    // by it would never get there.
    Runtime::Task<bool> move = Run(card->Move(
        target, 1.0f, [&] { ++turns; }, true,
        GachaCardContent{MadnessCardComponentsTestsMakeReward(RewardType::HardCurrency, "gems")}, RewardRarity::Rare));
    // Frames last 0.02 s: 20 frames make 0.4 s and the 6 below bring it to 0.52 s, one check on
    // each side of the half-way point.
    loop.RunFrames(20, kFrame);  // 0.4 s
    EXPECT_EQ(turns, 0);
    EXPECT_FALSE(Child("Front")->ActiveSelf());
    loop.RunFrames(6, kFrame);  // past 0.5 s
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(Child("Front")->ActiveSelf());
    EXPECT_FALSE(Child("Back")->ActiveSelf());
    EXPECT_TRUE(Child("Rare")->ActiveSelf());
    EXPECT_EQ(sounds, std::vector<std::string>{"Rare"});
    ASSERT_NE(component->Art(), nullptr);
    // The fake factory ignores parents, so this shows that the component attached the art itself.
    EXPECT_EQ(component->Art()->Transform()->Parent(), component->RewardArtParent());
    EXPECT_EQ(art->types, std::vector{Rewards::RewardContainerType::WithArtAndHeaderNumber});
    // The turn is only the middle of the move. The task must stay open until the card arrives.
    EXPECT_FALSE(move.IsCompleted());
    // 56 frames in all make 1.12 s, past the end of the move. The turn count is checked again
    // below, because the callback must not fire a second time on arrival.
    loop.RunFrames(30, kFrame);
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_NEAR(component->Transform()->Position().x, 10.0f, 1e-3f);
    EXPECT_EQ(turns, 1);
    // Another 1.6 s brings the total to 2.72 s, about 2.2 s after the turn, by which time the Rare
    // effect has to have stopped by itself.
    loop.RunFrames(80, kFrame);  // 2 s after the reveal
    EXPECT_FALSE(Child("Rare")->ActiveSelf());
}

TEST_F(MadnessCardComponentTest, HidingTheRevealLeavesAnEpicEffectRunning) {
    card->Init(3200, std::nullopt);
    // Tier 5 starts the Epic effect, which has to run its full time. Tier 3 below starts Rare,
    // which may be cut short.
    card->SpawnCardFrontForReward(5, MadnessCardComponentsTestsMakeReward(RewardType::HardCurrency, "gems"), true,
                                  kNoContext);
    card->HideRevealEffect();
    EXPECT_TRUE(Child("Epic")->ActiveSelf());
    card->SpawnCardFrontForReward(3, MadnessCardComponentsTestsMakeReward(RewardType::HardCurrency, "gems"), true,
                                  kNoContext);
    card->HideRevealEffect();
    EXPECT_FALSE(Child("Rare")->ActiveSelf());
}

TEST_F(MadnessCardComponentTest, ABackColourShowsOnlyTheColouredBack) {
    card->Init(3200, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Child("ColourBack")->ActiveSelf());
    EXPECT_FALSE(Child("Back")->ActiveSelf());
    // A second Init on the same card without a colour has to undo the first one, so a reused card
    // does not keep its coloured back.
    card->Init(3200, std::nullopt);
    EXPECT_FALSE(Child("ColourBack")->ActiveSelf());
    EXPECT_TRUE(Child("Back")->ActiveSelf());
}

TEST_F(MadnessCardComponentTest, TheSpottedMarkSitsBelowTheArtForItsTimeAndAMissingOneRaises) {
    Runtime::Task<bool> mark = Run(component->ShowAndAnimatePigDetection(1.0f));
    // Looked up before any frame has run, so the routine has to place the mark in its first step.
    Engine::Transform* spotted = component->RewardArtParent()->Find("Spotted");
    ASSERT_NE(spotted, nullptr);
    EXPECT_EQ(spotted->LocalPosition(), Engine::Vector3(0.0f, -13.0f, 0.0f));
    // 55 frames make 1.1 s, just past the one second asked for.
    loop.RunFrames(55, kFrame);
    EXPECT_EQ(component->RewardArtParent()->Find("Spotted"), nullptr);

    // The mark was already loaded once above. Deleting its file makes the next call fail only
    // because the template is looked up again each time.
    std::filesystem::remove(m_root / "RezidEdUrereru/PigDetectorCard_Spotted.json");
    try {
        Engine::Routine routine = component->ShowAndAnimatePigDetection(1.0f);
        // Stepped by hand rather than through Run, so the exception reaches the catch below
        // directly and not by way of a task.
        routine.MoveNext();
        FAIL() << "no error";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Unable to load resource at RezidEdUrereru/PigDetectorCard_Spotted");
    }
}

TEST_F(MadnessCardComponentTest, TheArtFliesOffAndTheParentComesBack) {
    card->SpawnCardFrontForReward(1, MadnessCardComponentsTestsMakeReward(RewardType::HardCurrency, "gems"), false,
                                  kNoContext);
    Engine::GameObject* placed = component->Art();
    ASSERT_NE(placed, nullptr);
    // A half-second tween sits on the art parent, where the flight can find it. It is disabled at
    // once so that it does not move the parent before the flight starts.
    Engine::TransformTween* tween =
        Engine::TransformTween::Begin(component->RewardArtParent()->GameObject(), 0.5f, nullptr, nullptr);
    tween->SetEnabled(false);
    Runtime::Task<bool> flight = Run(component->MoveRewardArtTo(target));
    // 0.2 s into the flight the art still exists. The 20 frames below bring the total to 0.6 s,
    // past the tween's 0.5 s.
    loop.RunFrames(10, kFrame);
    EXPECT_NE(component->Art(), nullptr);
    loop.RunFrames(20, kFrame);
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_EQ(component->Art(), nullptr);
    // The parent travels with the art, so it has to return to its origin. Otherwise the next art
    // would appear where the last one flew to.
    EXPECT_EQ(component->RewardArtParent()->LocalPosition(), Engine::Vector3::Zero());
}

TEST_F(MadnessCardComponentTest, ADuplicateCostumeShowsTheLabelThenItsReplacement) {
    card->SpawnCardFrontForReward(1, MadnessCardComponentsTestsMakeReward(RewardType::Costume, "hat"), false,
                                  kNoContext);
    auto* label = Child("Front/Duplicate")->GetComponent<Engine::Widgets::Label>();
    Runtime::Task<bool> swap = Run(
        card->ReplaceDuplicateCostume(MadnessCardComponentsTestsMakeReward(RewardType::Feathers, "feathers"), 0.5f));
    // No frame has run yet, so the label has to appear in the routine's first step.
    EXPECT_TRUE(label->GameObject()->ActiveSelf());
    EXPECT_EQ(label->Text(), Engine::Widgets::Localization::Get(DUPLICATE_HAT_MESSAGE, false));
    // The label lasts 0.5 s: still there after 0.4 s, and gone after 0.6 s, when the replacement
    // has taken the costume's place.
    loop.RunFrames(20, kFrame);
    EXPECT_TRUE(label->GameObject()->ActiveSelf());
    loop.RunFrames(10, kFrame);
    EXPECT_FALSE(label->GameObject()->ActiveSelf());
    ASSERT_NE(component->Art(), nullptr);
    EXPECT_EQ(component->Art()->Name(), "art feathers");

    // The task form waits for a tap and answers it.
    Runtime::Task<bool> tapped = card->ReplaceDuplicateCostumeAsync(
        MadnessCardComponentsTestsMakeReward(RewardType::HardCurrency, "gems"), 0.5f, true);
    EXPECT_TRUE(label->GameObject()->ActiveSelf());
    // Exactly one wait, so the routine form above went by time alone and never asked for a tap.
    // The duration is passed on as the minimum wait.
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].second, 0.5f);
    tap.SetResult(true);
    // One frame lets the continuation run after the tap. The result given to tap is what the
    // caller gets back.
    loop.RunFrames(1, kFrame);
    ASSERT_TRUE(tapped.IsCompleted());
    EXPECT_TRUE(tapped.Result());
    EXPECT_EQ(component->Art()->Name(), "art gems");
}

TEST_F(MadnessCardComponentTest, ADestroyedCardEndsItsPortCallsQuietly) {
    // The adapter is held by the test and outlives the component. From here on the raw component
    // pointer must not be used, only the adapter.
    Engine::Object::DestroyImmediate(component->GameObject());
    EXPECT_EQ(card->GameObject(), nullptr);
    card->Init(1, std::nullopt);
    // The routine is still returned, but it ends on its first step. A screen that awaits the move
    // of a destroyed card goes on instead of hanging.
    Engine::Routine move = card->Move(target, 1.0f, nullptr, true, GachaCardContent{nullptr}, RewardRarity::Common);
    EXPECT_FALSE(move.MoveNext());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI::Card
