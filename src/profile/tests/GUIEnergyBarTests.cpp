/*
 * Drives one energy bar through its public calls and through events sent over a real event
 * manager, then checks label texts, heart colours, the button area and which objects are active.
 * The fixture builds the bar, hands it its parts and two energy callbacks, and leaves Init to the
 * tests, which call it before they check anything. State is shared through the fixture: a test
 * changes energy or sends a tick on bus, and reads the outcome from the same objects the bar was
 * given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "profile/info_bars/GUIEnergyBar.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile::InfoBars;

class EnergyBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        Engine::GameObject* object = Engine::GameObject::Create("energy");
        anchor = object->AddComponent<UI::AnimatedAnchor>();
        visuals = Engine::GameObject::Create("get more visuals");
        bar = object->AddComponent<GUIEnergyBar>();
        bar->Configure({.animatedAnchor = anchor, .getMoreButtonVisuals = visuals});
        GUIEnergyBar::Parts parts;
        parts.timeLeftTitleLabel = Engine::GameObject::Create("title")->AddComponent<Engine::Widgets::Label>();
        parts.timeLeftCounterLabel = counter =
            Engine::GameObject::Create("counter")->AddComponent<Engine::Widgets::Label>();
        // The inner emplace_back returns the new element, so one expression fills both the bar's
        // parts and the fixture's list. Index i in hearts is therefore the sprite the bar has at
        // position i.
        for (int i = 0; i < 5; ++i)
            parts.heartSprites.push_back(
                hearts.emplace_back(Engine::GameObject::Create("heart")->AddComponent<Engine::Widgets::Sprite>()));
        parts.getMoreButtonCollider = collider =
            Engine::GameObject::Create("button")->AddComponent<Engine::BoxCollider>();
        parts.infiniteHeartObject = symbol = Engine::GameObject::Create("symbol");
        bar->ConfigureParts(parts);
        GUIEnergyBar::Services services;
        // Captures the fixture rather than a value, so a test can change energy between calls and
        // the bar sees the new number the next time it asks.
        services.currentEnergy = [this] { return energy; };
        services.maxEnergy = [] { return 5; };
        bar->SetServices(std::move(services));
    }
    // Runs before the fixture's members are destroyed, so the global slot no longer names this
    // test's bus while the loop is being torn down or when the next test starts.
    void TearDown() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    // Declared first so that it exists before any object is created in SetUp and is destroyed
    // after the bus.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    int32_t energy = 0;
    UI::AnimatedAnchor* anchor = nullptr;
    Engine::GameObject* visuals = nullptr;
    Engine::GameObject* symbol = nullptr;
    Engine::Widgets::Label* counter = nullptr;
    Engine::BoxCollider* collider = nullptr;
    std::vector<Engine::Widgets::Sprite*> hearts;
    GUIEnergyBar* bar = nullptr;
};

TEST_F(EnergyBarTest, TheNextLifeTickShowsHoursMinutesAndSecondsWithoutDays) {
    bar->Init(nullptr);
    // Three arguments are hours, minutes and seconds; four put days in front. One day and two
    // hours must read "2:00:00", so the day is dropped rather than turned into 26 hours. Without
    // hours the minutes lead unpadded, as in "4:05", and a zero span empties the label.
    const struct {
        Runtime::TimeSpan left;
        const char* text;
    } cases[] = {
        {Runtime::TimeSpan(0, 4, 5), "4:05"},
        {Runtime::TimeSpan(1, 2, 3), "1:02:03"},
        {Runtime::TimeSpan(1, 2, 0, 0), "2:00:00"},
        {Runtime::TimeSpan(), ""},
    };
    for (const auto& c : cases) {
        Saga::EnergyTimeTickEventArgs tick;
        tick.Set(c.left);
        bus->Send(tick);
        EXPECT_EQ(counter->Text(), c.text);
    }
}

TEST_F(EnergyBarTest, TheGetMoreButtonShowsExactlyAtZeroEnergyWithTheFlagClear) {
    bar->Init(nullptr);
    // Init itself works out the button state: energy is 0 and the flag is clear, so the visuals
    // are on.
    EXPECT_TRUE(visuals->ActiveSelf());
    bar->SetGetMoreButtonActiveFlag(true);  // the out-of-energy popup opens
    EXPECT_FALSE(visuals->ActiveSelf());
    bar->SetGetMoreButtonActiveFlag(false);
    EXPECT_TRUE(visuals->ActiveSelf());
    energy = 1;  // a refill alone recomputes nothing
    EXPECT_TRUE(visuals->ActiveSelf());
    // A second Init reads the callback again, finds 1 instead of 0 and hides the visuals.
    bar->Init(nullptr);
    EXPECT_FALSE(visuals->ActiveSelf());
}

TEST_F(EnergyBarTest, FiveLivesGiveAButtonAreaOverTheWholeRow) {
    bar->Init(nullptr);
    collider->SetSize(Engine::Vector3(10, 50, 1));
    collider->SetCenter(Engine::Vector3(0, 7, 3));
    // The width of 240 comes to 48 for each of the five lives, and the centre at minus half of it
    // makes the area run from x = -240 to 0. Height, depth and the centre's y are kept, while the
    // centre's z goes from 3 to 0. Current energy is 0 here, so the width does not depend on it.
    bar->UpdateButtonSize();
    EXPECT_EQ(collider->Size(), Engine::Vector3(240, 50, 1));
    EXPECT_EQ(collider->Center(), Engine::Vector3(-120, 7, 0));
}

TEST_F(EnergyBarTest, PreparingForInfiniteHeartsGreysTheLivesAlreadyLost) {
    bar->Init(nullptr);
    bar->SetGetMoreButtonActiveFlag(true);
    symbol->SetActive(true);
    // The argument is the number of lives left: with 2, hearts 0 and 1 turn white and 2 to 4 grey,
    // although the energy callback still says 0. The call also clears the flag set above, which
    // brings the visuals back at zero energy.
    bar->PrepareForInfiniteEnergyAnimation(2);
    for (size_t i = 0; i < hearts.size(); ++i) {
        const Engine::Color expected = i < 2 ? Engine::Color::White() : Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
        EXPECT_EQ(hearts[i]->Color(), expected) << i;
    }
    EXPECT_FALSE(bar->GetMoreButtonActiveFlag());
    EXPECT_TRUE(visuals->ActiveSelf());
    EXPECT_FALSE(symbol->ActiveSelf());
}

TEST_F(EnergyBarTest, AnExpiredInfiniteTickOnAnInactiveBarClearsTheTimerAndTheSymbol) {
    bar->Init(nullptr);
    counter->SetText("12:00");
    symbol->SetActive(true);
    // Pins the precondition: no owner was added, so the bar is still switched off, and the tick
    // has to be handled all the same.
    ASSERT_FALSE(bar->GameObject()->ActiveInHierarchy());
    Saga::InfiniteEnergyTimeTickEventArgs tick;
    tick.Set(Runtime::TimeSpan(), false);
    bus->Send(tick);
    EXPECT_EQ(counter->Text(), "");
    EXPECT_FALSE(symbol->ActiveSelf());
}

TEST_F(EnergyBarTest, GoingToGetALifeAsksForOneFreeLifeOfTheBarsKind) {
    std::vector<Player::Ports::Game::EnergyType> asked;
    bus->RegisterHandler<Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs>(
        std::function<void(const Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs&)>(
            [&](const Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs& e) { asked.push_back(e.Type); }));
    // No kind has been set yet, so the first request carries Default; the second carries the kind
    // set just before it.
    bar->Init(nullptr);
    bar->GoGetALife();
    bar->SetEnergyType(EnergyType::DailyChallenge);
    bar->GoGetALife();
    EXPECT_EQ(asked, (std::vector<Player::Ports::Game::EnergyType>{EnergyType::Default, EnergyType::DailyChallenge}));
}

TEST_F(EnergyBarTest, TheDailyChallengeKindUsesItsOwnRowEnergyAndPopup) {
    Engine::GameObject* row = Engine::GameObject::Create("hearts");
    Engine::GameObject* purpleRow = Engine::GameObject::Create("purple hearts");
    GUIEnergyBar::Parts parts;
    parts.timeLeftCounterLabel = counter;
    parts.heartSprites = hearts;
    parts.infiniteHeartObject = symbol;
    parts.heartContainer = row;
    parts.purpleHeartContainer = purpleRow;
    std::vector<Engine::Widgets::Sprite*> purple;
    for (int i = 0; i < 3; ++i)
        purple.push_back(Engine::GameObject::Create("purple heart")->AddComponent<Engine::Widgets::Sprite>());
    parts.purpleHeartSprites = purple;
    // Hands over a whole new set of parts, reusing the fixture's counter, hearts and symbol and
    // adding a purple row of three sprites.
    bar->ConfigureParts(parts);
    std::vector<EnergyType> opened;
    GUIEnergyBar::Services services;
    // The regular and daily challenge numbers all differ (2 of 5 against 0 of 3), so a value read
    // from the wrong callback fails the checks.
    services.currentEnergy = [] { return 2; };
    services.maxEnergy = [] { return 5; };
    services.currentDailyChallengeEnergy = [] { return 0; };
    services.maxDailyChallengeEnergy = [] { return 3; };
    services.openOutOfEnergyPopup = [&opened](EnergyType kind) { opened.push_back(kind); };
    bar->SetServices(std::move(services));
    bar->Init(nullptr);

    symbol->SetActive(true);
    bar->SetEnergyType(EnergyType::DailyChallenge);
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_TRUE(purpleRow->ActiveSelf());
    EXPECT_EQ(bar->MaxLives(), 3);
    EXPECT_EQ(bar->GetCurrentEnergy(), 0);
    EXPECT_FALSE(symbol->ActiveSelf()) << "the infinite-energy look goes";
    // A marker text: the tick below would write "4:05" if the bar were of the Default kind.
    counter->SetText("kept");
    Saga::EnergyTimeTickEventArgs tick;
    tick.Set(Runtime::TimeSpan(0, 4, 5));
    bus->Send(tick);
    EXPECT_EQ(counter->Text(), "kept") << "the regular timer is not the daily challenge's";
    bar->PrepareForInfiniteEnergyAnimation(1);
    EXPECT_EQ(purple[0]->Color(), Engine::Color::White());
    EXPECT_EQ(purple[2]->Color(), bar->LostLifeColor());
    // The popup callback has run by the time the returned operation is checked, and there is
    // nothing left to wait for. This press adds the first entry of opened.
    EXPECT_TRUE(bar->OnGetMoreButtonPressed()->HasFinished());

    bar->SetEnergyType(EnergyType::Default);
    EXPECT_TRUE(row->ActiveSelf());
    EXPECT_FALSE(purpleRow->ActiveSelf());
    EXPECT_EQ(bar->MaxLives(), 5);
    EXPECT_EQ(bar->GetCurrentEnergy(), 2);
    bar->OnGetMoreButtonPressed();
    EXPECT_EQ(opened, (std::vector<EnergyType>{EnergyType::DailyChallenge, EnergyType::Default}));
}

}  // namespace
