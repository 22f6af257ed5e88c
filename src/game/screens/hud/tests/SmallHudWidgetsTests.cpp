// The HUD's small widgets: the boss health bar, the flair banner, the room grid and the hunt
// level panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "game/birds/BossStates.h"
#include "game/deck/tests/FakeRun.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/RunInfo.h"
#include "game/tests/FakeRoom.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "game/screens/hud/RoomProgressPanels.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Run::GUIBossHealthBar;
using Run::GUIFlairBanner;

// Puts each widget on a named object of its own below the parent. The tests rely on that
// separation: they check ActiveSelf on a single widget's object while the root stays active.
template <class T>
T* Child(Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->Transform()->SetParent(parent->Transform(), false);
    return object->AddComponent<T>();
}

// Shares the event manager, the run info and a fake run between the widget tests. Each test builds
// the widget it needs, and changes the run before activating a grid panel.
class SmallHudWidgetsTests : public ::testing::Test {
protected:
    SmallHudWidgetsTests() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
        runInfo->SetCurrentRun(&run);
    }
    // The boss and asset services are set by single tests, not by the constructor. Clearing them
    // here also covers a test that leaves early on a failed ASSERT.
    ~SmallHudWidgetsTests() override {
        ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<Run::IBossStateController>::SetService(nullptr);
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
    }
    // By default a frame lasts 0.1 s, so the counts in the tests below read as tenths of a second.
    void Frames(int32_t count, double seconds = 0.1) { loop.RunFrames(count, seconds); }

    // A grid panel with a slot template whose bird positions stand 10 units apart in x.
    GUIRoomSlotPanel* MakeGrid() {
        Engine::GameObject* root = Engine::GameObject::Create("RoomsGrid");
        // The root stays inactive while the fields are filled in, and the caller activates it once
        // the run has its room count and type. Activating it here would let the panel start on
        // half-assigned fields.
        root->SetActive(false);
        auto* panel = root->AddComponent<GUIRoomSlotPanel>();
        panel->m_grid = Child<Engine::Widgets::Grid>(root, "Grid");
        panel->m_grid->SetCellWidth(10.0f);
        panel->m_birdSprite = Child<Engine::Widgets::Sprite>(root, "Bird");
        Engine::GameObject* slotObject = Engine::GameObject::Create("SlotTemplate");
        // The template is kept inactive and outside the grid, so it does not count as one of the
        // grid's children when a test expects none.
        slotObject->SetActive(false);
        auto* slot = slotObject->AddComponent<GUIRoomSlot>();
        slot->m_sprite = Child<Engine::Widgets::Sprite>(slotObject, "Sprite");
        slot->m_arrow = Child<Engine::Widgets::Sprite>(slotObject, "Arrow");
        slot->m_birdPosition = Child<Engine::Widgets::Sprite>(slotObject, "BirdPosition")->Transform();
        // Read back by the five-room test as the x scale of each slot.
        slot->m_sizeMultiplier = 0.5f;
        panel->m_roomSlotTemplate = slot;
        return panel;
    }
    // The room lives on the stack and the event carries its address, so handlers may use it only
    // during Send. The tests read the new slot index right after this returns, so they also depend
    // on handlers running inside Send.
    void CompleteRoom(int32_t index) {
        Run::Testing::FakeRoom room;
        room.SetRoomIndex(index);
        events->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, &room, nullptr));
    }

    // Comes first among the members so that it is ready before any game object is created and goes
    // away last.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Run::RunInfo> runInfo = std::make_shared<Run::RunInfo>(events);
    Run::Testing::FakeRun run;
};

TEST_F(SmallHudWidgetsTests, TheBossBarShowsThePercentageALivingBossNeverReadsZero) {
    Engine::GameObject* root = Engine::GameObject::Create("BossBar");
    auto* bar = root->AddComponent<GUIBossHealthBar>();
    bar->m_progressbar = Child<Engine::Widgets::ProgressBar>(root, "Bar");
    bar->m_percentageLabel = Child<Engine::Widgets::Label>(root, "Percent");
    // The percentage is cut down, not rounded: 0.999 gives 99%, and 0.0101 is 1.01 and gives 1%.
    // The exception is a fraction above zero that would be cut to 0: 0.005 is half a percent and
    // shows 1%. Exactly 0 still shows 0%.
    const struct {
        float fraction;
        std::string shown;
    } cases[] = {{0.005f, "1%"}, {0.0f, "0%"}, {0.999f, "99%"}, {0.5f, "50%"}, {1.0f, "100%"}, {0.0101f, "1%"}};
    for (const auto& c : cases) {
        bar->UpdateHealth(c.fraction);
        EXPECT_EQ(bar->m_percentageLabel->Text(), c.shown) << c.fraction;
        // The lift to 1% applies to the label alone; the bar takes the fraction unchanged, so
        // 0.005 stays 0.005.
        EXPECT_FLOAT_EQ(bar->m_progressbar->Value(), c.fraction);
    }
}

TEST_F(SmallHudWidgetsTests, TheBossBarShowsTheActiveBossAndHidesForGoodOnTheLoseScreen) {
    auto collection = std::make_shared<Run::BossMetadataCollection>();
    collection->BossList.emplace_back();
    collection->BossList.back().Type = Run::BossType::Grunthar;
    collection->BossList.back().HealthBarAsset = "boss_bar_grunthar";
    collection->BossList.back().LocaName = "Grunthar-Name";
    collection->BonusEventMetadata = "Bonus";
    auto bosses = std::make_shared<Run::BossStateController>(collection, nullptr);
    bosses->Initialize();
    // Init further down takes the image and name from the active boss, so the boss is chosen and
    // the controller registered before it runs.
    bosses->SetActiveBoss(Run::BossType::Grunthar);
    ::ServiceLocator<Run::IBossStateController>::SetService(bosses);

    Engine::GameObject* root = Engine::GameObject::Create("BossBar");
    auto* bar = root->AddComponent<GUIBossHealthBar>();
    bar->m_progressbar = Child<Engine::Widgets::ProgressBar>(root, "Bar");
    bar->m_bossImage = Child<Engine::Widgets::Sprite>(root, "Image");
    bar->m_bossName = Child<Engine::Widgets::Label>(root, "Name");
    // No percentage label is assigned in this test, so Init and the lose screen event also have to
    // work without one.
    bar->Init(7);
    EXPECT_EQ(bar->m_bossImage->SpriteName(), "boss_bar_grunthar");
    EXPECT_EQ(bar->m_bossName->Text(), "Grunthar-Name");

    events->Send(Run::LoseScreenDisplayedEventArgs{});
    EXPECT_FALSE(bar->m_progressbar->GameObject()->ActiveSelf());

    // The bar is destroyed at once, not at the end of a frame, so the event that follows would
    // reach a dead object if its handler were still registered. There is no value to check:
    // getting through the call is the test.
    Engine::Object::DestroyImmediate(root);
    events->Send(Run::LoseScreenDisplayedEventArgs{});  // no handler left on a destroyed bar
}

// Padding brings a message to an even length with one trailing space: "Strike" has 6 units and
// stays as it is, "Birdy" has 5 and becomes 6.
TEST_F(SmallHudWidgetsTests, TheBannerPadsOddMessagesAndHidesOnRealTimeWhilePaused) {
    Engine::GameObject* root = Engine::GameObject::Create("Flair");
    auto* banner = root->AddComponent<GUIFlairBanner>();
    banner->m_label = Child<Engine::Widgets::Label>(root, "Label");
    banner->m_time = 1.0f;

    banner->Show("Strike");
    EXPECT_EQ(banner->m_label->Text(), "Strike");
    banner->Show("Birdy");
    EXPECT_EQ(banner->m_label->Text(), "Birdy ");
    EXPECT_EQ(GUIFlairBanner::Padded("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9 ")
        << "counted in UTF-16 units, not bytes";
    // This character is one code point but two UTF-16 units. Counting code points would give an
    // odd 1 and add a space that must not be there.
    EXPECT_EQ(GUIFlairBanner::Padded("\xF0\x9F\x90\xA6"), "\xF0\x9F\x90\xA6") << "one surrogate pair is two units";

    // With the time scale at 0, scaled time stands still, so only a timer on real time can hide
    // the banner. 6 frames are 0.6 s of its 1.0 s.
    Engine::Time::SetTimeScale(0.0f);
    Frames(6);
    EXPECT_TRUE(root->ActiveSelf());
    banner->Show("Birdie");  // restarts the time
    // 0.9 s after the second Show the banner is still up, although 1.5 s have passed since the
    // time scale was set; without the restart it would be gone. Three more frames make 1.2 s and
    // hide it.
    Frames(9);
    EXPECT_TRUE(root->ActiveSelf());
    Frames(3);
    EXPECT_FALSE(root->ActiveSelf());
    // The time scale is global, so it is put back for the tests that run later in the same
    // process.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SmallHudWidgetsTests, AFiveRoomGridNamesItsSlotsAndWalksTheMarkerOnRoomCompletion) {
    run.Rooms = 5;
    GUIRoomSlotPanel* panel = MakeGrid();
    panel->GameObject()->SetActive(true);
    Frames(3);
    ASSERT_EQ(panel->RoomSlots().size(), 5u);
    for (int32_t i = 0; i < 5; ++i) {
        GUIRoomSlot* slot = panel->RoomSlots()[static_cast<size_t>(i)].Get();
        EXPECT_EQ(slot->GameObject()->Name(), "RoomSlot_" + std::to_string(i));
        EXPECT_EQ(slot->Transform()->Parent(), panel->m_grid->Transform());
        // An arrow leads from a slot to the next one, so five slots have four arrows and slot 4
        // shows none.
        EXPECT_EQ(slot->m_arrow->GameObject()->ActiveSelf(), i != 4) << i;
        // Red marks the current room and blue the others; the run starts in room 0.
        EXPECT_EQ(slot->m_sprite->SpriteName(), i == 0 ? "hud_run_red" : "hud_run_blue") << i;
        EXPECT_FLOAT_EQ(slot->Transform()->LocalScale().x, 0.5f);
    }
    const float slot1 = panel->RoomSlots()[1]->BirdPosition()->Position().x;
    const float slot0 = panel->RoomSlots()[0]->BirdPosition()->Position().x;
    // If both slots stood at the same x, the marker checks below would pass without any movement,
    // so the test stops here in that case.
    ASSERT_NE(slot0, slot1);
    EXPECT_FLOAT_EQ(panel->m_birdSprite->Transform()->Position().x, slot0);

    // Completing room 0 moves the index and the colours to slot 1 immediately. Only the marker
    // lags behind: it waits 0.6 s and then walks for 2.8 s, 3.4 s in all, while the frames below
    // add up to 4.5 s.
    CompleteRoom(0);
    EXPECT_EQ(panel->CurrentRoomSlotIndex(), 1);
    EXPECT_EQ(panel->RoomSlots()[0]->m_sprite->SpriteName(), "hud_run_blue");
    EXPECT_EQ(panel->RoomSlots()[1]->m_sprite->SpriteName(), "hud_run_red");
    Frames(5);  // 0.5 s: still waiting
    EXPECT_FLOAT_EQ(panel->m_birdSprite->Transform()->Position().x, slot0);
    Frames(40);  // the 0.6 s wait and the 2.8 s walk are over
    EXPECT_NEAR(panel->m_birdSprite->Transform()->Position().x, slot1, 1e-3);

    // The slot after room 4 would be 5, outside the valid 0 to 4, so the index stays at 1. The two
    // direct calls below check that out-of-range indices on either side are ignored in the same
    // way.
    CompleteRoom(4);  // the last room: the grid stays
    EXPECT_EQ(panel->CurrentRoomSlotIndex(), 1);
    panel->HighlightRoomSlot(5);
    panel->HighlightRoomSlot(-1);
    EXPECT_EQ(panel->CurrentRoomSlotIndex(), 1);

    // Destroying the panel must also unregister its room handler; the event after it has no result
    // to check and only has to pass without touching the dead panel.
    Engine::Object::DestroyImmediate(panel->GameObject());
    CompleteRoom(1);  // the handler went with the panel
}

TEST_F(SmallHudWidgetsTests, OneRoomAndArenaRunsShowNoSlotAndNoMarker) {
    // Three separate reasons for an empty grid: a single room, an arena run even though it has 4
    // rooms, and no rooms at all.
    const struct {
        int32_t rooms;
        Run::RunType type;
    } cases[] = {{1, Run::RunType::Normal}, {4, Run::RunType::Arena}, {0, Run::RunType::Normal}};
    for (const auto& c : cases) {
        run.Rooms = c.rooms;
        run.Type = c.type;
        // Every case gets a new panel, because the slots are decided from the run when the panel
        // becomes active; the run is therefore changed first.
        GUIRoomSlotPanel* panel = MakeGrid();
        panel->GameObject()->SetActive(true);
        Frames(1);
        EXPECT_TRUE(panel->RoomSlots().empty()) << c.rooms;
        EXPECT_FALSE(panel->m_birdSprite->GameObject()->ActiveSelf()) << c.rooms;
        EXPECT_EQ(panel->m_grid->Transform()->ChildCount(), 0) << c.rooms;
    }
}

TEST_F(SmallHudWidgetsTests, TheGridHidesAndDeactivatesAsAsked) {
    run.Rooms = 3;
    GUIRoomSlotPanel* panel = MakeGrid();
    panel->GameObject()->SetActive(true);
    Frames(1);
    panel->Hide();
    EXPECT_FALSE(panel->m_grid->GameObject()->ActiveSelf());
    panel->Show();
    EXPECT_TRUE(panel->m_grid->GameObject()->ActiveSelf());
    // With true, the grid and the marker go dark but the panel's own object stays active; with
    // false, the panel's object itself is switched off.
    panel->Deactivate(true);
    EXPECT_FALSE(panel->m_grid->GameObject()->ActiveSelf());
    EXPECT_FALSE(panel->m_birdSprite->GameObject()->ActiveSelf());
    EXPECT_TRUE(panel->GameObject()->ActiveSelf());
    panel->Deactivate(false);
    EXPECT_FALSE(panel->GameObject()->ActiveSelf());

    // Off screen the marker is placed at once.
    panel->HighlightRoomSlot(2);
    EXPECT_FLOAT_EQ(panel->m_birdSprite->Transform()->Position().x,
                    panel->RoomSlots()[2]->BirdPosition()->Position().x);
}

TEST_F(SmallHudWidgetsTests, TheHuntPanelCountsAgainstTheTargetWithTheCakeIcon) {
    auto assets = std::make_shared<Run::Testing::TextAssets>();
    // The key is the path the panel asks the loader for, and the loaded texture carries the same
    // path as its name, which is how the test recognises the icon. The loader is registered before
    // Init, since Init loads the icon.
    assets->texts["HuntObjectTextures/CakeHunt"] = "png";
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
    Engine::GameObject* root = Engine::GameObject::Create("Hunt");
    auto* panel = root->AddComponent<GUIHuntLevelPanel>();
    panel->m_slider = Child<Engine::Widgets::ProgressBar>(root, "Slider");
    panel->m_label = Child<Engine::Widgets::Label>(root, "Label");
    panel->m_huntObjectIcon = Child<Engine::Widgets::Texture>(root, "Icon");

    panel->Init(12);
    EXPECT_EQ(panel->m_label->Text(), "0 / 12");
    ASSERT_NE(panel->m_huntObjectIcon->MainTexture(), nullptr);
    EXPECT_EQ(panel->m_huntObjectIcon->MainTexture()->Name(), "HuntObjectTextures/CakeHunt");
    // The fraction and the count are passed separately: 3 of 12 is 0.25. The slider shows the
    // fraction, while the label combines the count with the target kept from Init.
    panel->HuntObjectCollected(0.25f, 3);
    EXPECT_EQ(panel->m_label->Text(), "3 / 12");
    EXPECT_FLOAT_EQ(panel->m_slider->Value(), 0.25f);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
