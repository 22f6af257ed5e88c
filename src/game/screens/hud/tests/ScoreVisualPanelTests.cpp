// The score visual panel's entries: gathering by source, the running sum at countdown start, the
// countdown's rounding and the texts of bonuses and birds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/run/ScoreEvents.h"
#include "game/screens/hud/HUDScoreVisual.h"

namespace Brask::Tezra::Run {
namespace {

using State = HUDScoreVisualEntry::EntryState;

class ScoreVisualPanelTests : public ::testing::Test {
protected:
    ScoreVisualPanelTests() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        Engine::GameObject* entryObject = Engine::GameObject::Create("EntryTemplate");
        entryObject->SetActive(false);
        entry = entryObject->AddComponent<HUDScoreVisualEntry>();
        entry->m_scoreLabel = entryObject->AddComponent<Engine::Widgets::Label>();
        // 0.1 s in, 0.5 s open, 0.2 s total, 0.4 s countdown, 0.1 s out.
        entry->m_entryDuration = 0.1f;
        entry->m_availableDuration = 0.5f;
        entry->m_displayTotalDuration = 0.2f;
        entry->m_countdownDuration = 0.4f;
        entry->m_exitDuration = 0.1f;
        Engine::GameObject* panelObject = Engine::GameObject::Create("Panel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<HUDScoreVisualPanel>();
        panel->m_entryTemplate = entry;
        panel->m_startPosition = {0.0f, 100.0f, 0.0f};
        panel->m_entryYAdvance = 40.0f;
        panelObject->SetActive(true);
        bus->RegisterHandler<ScoreUpdatedEventArgs>(
            [this](const ScoreUpdatedEventArgs& args) { sums.push_back(args.NewScore); });
    }
    ~ScoreVisualPanelTests() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    void Score(const std::string& id, int32_t raw, int32_t multiplier) {
        ScoreAddedEventArgs added;
        added.Identifier = id;
        added.RawScore = raw;
        added.ScoreMultiplier = multiplier;
        bus->Send(added);
    }
    HUDScoreVisualEntry* Entry(size_t i) const { return panel->ActiveEntries().at(i).Get(); }
    std::string Text(size_t i) const { return Entry(i)->m_scoreLabel->Text(); }
    void Frames(int32_t count) { loop.RunFrames(count, 0.05); }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    HUDScoreVisualEntry* entry = nullptr;
    HUDScoreVisualPanel* panel = nullptr;
    std::vector<int32_t> sums;
};

TEST_F(ScoreVisualPanelTests, OneSourceAddsUpInOneEntryAndTheSumGrowsOnlyWhenItsCountdownStarts) {
    Score("DarEzid", 10, 3);
    Frames(8);  // 0.4 s, open
    Score("DarEzid", 2, 3);
    ASSERT_EQ(panel->ActiveEntries().size(), 1u);
    EXPECT_EQ(Text(0), "x 12") << "a bird's raw points";
    EXPECT_TRUE(sums.empty());
    Frames(8);  // the open phase started again at 0.4 s: still open at 0.8 s
    EXPECT_EQ(Entry(0)->GetState(), State::Available);
    EXPECT_TRUE(sums.empty());

    Frames(3);  // 0.55 s after the second score: the total shows
    EXPECT_EQ(Entry(0)->GetState(), State::DisplayTotal);
    EXPECT_EQ(Text(0), "36");
    // A score from the same source now opens a second entry, placed below the first.
    Score("DarEzid", 5, 3);
    ASSERT_EQ(panel->ActiveEntries().size(), 2u);
    EXPECT_EQ(Entry(1)->PositionInPanel(), Engine::Vector3(0.0f, 60.0f, 0.0f));

    Frames(5);
    EXPECT_EQ(sums, (std::vector<int32_t>{36}));
    Frames(60);
    EXPECT_EQ(sums, (std::vector<int32_t>{36, 51}));
    EXPECT_TRUE(panel->ActiveEntries().empty()) << "exited entries go";
}

TEST_F(ScoreVisualPanelTests, BonusesShowPlainNumbersAndACountdownRoundsHalvesToEven) {
    Score("Strike", 5, 1);
    EXPECT_EQ(Text(0), "5");
    // Into the countdown: 0.1 + 0.5 + 0.2 s, then half of it (0.2 s) shows half of 5.
    Frames(16);
    ASSERT_EQ(Entry(0)->GetState(), State::Countdown);
    Frames(4);
    Frames(1);  // the label shows the factor of the frame before
    EXPECT_EQ(Text(0), "2");
    EXPECT_EQ(sums, (std::vector<int32_t>{5}));
}

TEST_F(ScoreVisualPanelTests, AReloadRemovesEveryEntryAndTheRunRestoresTheSum) {
    Score("DarEzid", 10, 1);
    Score("PinkBird", 10, 1);
    bus->Send(RunScoreResetEventArgs{400});
    bus->Send(GameStates::ReloadRoomRequestedEventArgs{});
    EXPECT_TRUE(panel->ActiveEntries().empty());
    EXPECT_EQ(panel->SummedScore(), 0);
    bus->Send(RunScoreResetEventArgs{250});
    EXPECT_EQ(panel->SummedScore(), 250);
    Frames(40);
    EXPECT_TRUE(sums.empty()) << "the removed entries never count down";
}

}  // namespace
}  // namespace Brask::Tezra::Run
