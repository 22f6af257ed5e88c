// The gameplay event hub: its play state and analytics, the tab and avatar it opens with per kind,
// what a Play press starts (and that the press is released however the start ends), and the
// animations after a run.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rendering/TextureSprite.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/SkipCooldownHandler.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/birds/RunRecords.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/events/GameplayCompletionScreen.h"

namespace Brask::Tezra::Events::Content::Gameplay::Testing {
namespace {

namespace HubTestModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using HubTestModels::EventType;
using Runtime::TimeSpan;

class HubTestData final : public IGameplayChallengeEventData, public IReplayableGameplayChallengeEventData {
public:
    int32_t& CompletedLevels() override { return progress.CompletedLevels; }
    int32_t& ClaimedLevels() override { return progress.ClaimedLevels; }
    Runtime::DateTime& PlayCooldown() override { return progress.PlayCooldown; }
    bool& HasSeenEvent() override { return progress.HasSeenEvent; }
    bool& HasSeenAdventureFtue() override { return progress.HasSeenAdventureFtue; }
    int32_t& ReplayCount() override { return replayCount; }

    GameplayChallengeProgress progress;
    int32_t replayCount = 0;
};

class HubTestView final : public IGameplayEventHubView {
public:
    void SetHeader(const std::string& text) override { header = text; }
    void SetTopMessage(const std::string& text) override { topMessage = text; }
    void SetEventCompleted(bool value) override { completed = value; }
    void ShowPlayFace(PlayState state) override { face = state; }
    void SetPlayButtonVisible(bool visible) override { playVisible = visible; }
    void SetCooldownTimerText(const std::string& text) override { timer = text; }
    void ShowSecondaryTabButton(bool shown) override { secondaryButton = shown; }
    void ActivateTab(bool adventure) override { tabs.push_back(adventure); }
    void CreateAvatar(bool, const std::string&, const std::string& birdId, bool cage) override {
        avatars.push_back(birdId + (cage ? "+cage" : ""));
    }
    void PlaceAvatar(int32_t tileIndex) override { avatarTile = tileIndex; }
    void JumpAvatar(int32_t from, int32_t to, float) override {
        jumps.push_back(std::to_string(from) + ">" + std::to_string(to));
    }
    void TriggerMainBird(const std::string& trigger) override { triggers.push_back(trigger); }
    void ShowGemsBar(bool shown) override { gemsBar.push_back(shown); }
    UI::INotificationBadgeView* TabBadgeView() override { return tabBadge; }
    UI::INotificationBadgeView* PlayBadgeView() override { return playBadge; }
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite) override { background = std::move(sprite); }
    void SetCooldownPrice(int32_t gems) override { price = gems; }
    void TriggerStarEffect(const std::string& trigger) override { stars.push_back(trigger); }
    void SetBirdEffectActive(bool active) override { birdEffect = active; }
    void SetButtonActions(std::shared_ptr<UI::UIInteractionLayer>, std::function<std::shared_ptr<UI::UIOperation>()> p,
                          std::function<std::shared_ptr<UI::UIOperation>()> b) override {
        play = std::move(p);
        back = std::move(b);
    }
    std::function<std::shared_ptr<UI::UIOperation>()> play, back;

    UI::INotificationBadgeView* tabBadge = nullptr;
    UI::INotificationBadgeView* playBadge = nullptr;
    std::shared_ptr<Engine::Sprite> background;
    int32_t price = -2;
    std::vector<std::string> stars;
    std::optional<bool> birdEffect;
    std::vector<bool> gemsBar;
    std::string header, topMessage, timer;
    bool completed = false, playVisible = false, secondaryButton = false;
    PlayState face = PlayState::Disabled;
    std::vector<bool> tabs;
    std::vector<std::string> avatars, jumps, triggers;
    int32_t avatarTile = -1;
};

class HubTestPopup final : public IEventContentContainerView {
public:
    const std::function<void()>& OnClose() const override { return onClose; }
    void SetOnClose(std::function<void()> value) override { onClose = std::move(value); }
    const std::function<void()>& OnSwitchStates() const override { return onSwitch; }
    void SetOnSwitchStates(std::function<void()> value) override { onSwitch = std::move(value); }
    void DisableBackButton() override {}
    std::shared_ptr<UI::UIOperation> BackAfterTween() override {
        ++backs;
        return std::make_shared<UI::FinishedOperation>();
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++backs;
        return Runtime::CompletedTask();
    }
    void RegisterCountdownLabel(Engine::Widgets::Label*) override {}
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return nullptr; }
    int32_t GetStartingRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UIOperation> CloseWithAnalytics() override { return BackAfterTween(); }

    std::function<void()> onClose, onSwitch;
    int32_t backs = 0;
};

class HubTestPrices final : public ISkipCooldownPriceProvider {
public:
    int32_t Get(IReplayableGameplayChallengeEventData&,
                const HubTestModels::ReplayableGameplayEventConfiguration& configuration) override {
        seenEnabled = configuration.EnableSkipCooldown;
        seenPrices = configuration.SkipCooldownGemPrice;
        return price;
    }
    int32_t price = -1;
    bool seenEnabled = true;
    std::vector<int32_t> seenPrices;
};

class HubTestSkip final : public ISkipCooldownHandler {
public:
    Runtime::Task<bool> Handle(std::shared_ptr<IReplayableGameplayChallengeEventData>,
                               ReplayableGameplayConfigurationPtr) override {
        ++calls;
        return Runtime::FromResult(answer);
    }
    bool answer = true;
    int32_t calls = 0;
};

class HubTestBadge final : public UI::INotificationBadgePresenter {
public:
    void UpdateVisibility(bool) override { ++updates; }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override {}
    bool GetVisibility() override { return false; }
    UI::NotificationBadgeType type{};
    UI::INotificationBadgeView* view = nullptr;
    int32_t updates = 0;
};

class HubTestGemsBar final : public UI::Components::IInventoryBarPresenter {
public:
    void Show(bool animate, const void* requester) override {
        calls.push_back(std::string("show") + (animate ? "~" : "") + (requester ? "" : "?"));
    }
    void Hide(bool animate, const void* requester) override {
        calls.push_back(std::string("hide") + (animate ? "~" : "") + (requester ? "" : "?"));
    }
    bool IsShown() const override { return false; }
    void Update(int32_t) override {}
    std::vector<std::string> calls;
};

std::string HubTestValue(const Analytics::PopupMetadata& metadata, const std::string& key) {
    for (const auto& [name, value] : metadata) {
        if (name == key) return value;
    }
    return "(none)";
}

class HubTestCompletionScreen final : public IGUIGameplayCompletionScreen {
public:
    void SetExited(std::function<void()> value) override { exited = std::move(value); }
    void Init(std::shared_ptr<UI::UIInteractionLayer>, std::shared_ptr<const HubTestModels::Event> value) override {
        event = std::move(value);
    }
    std::function<void()> exited;
    std::shared_ptr<const HubTestModels::Event> event;
};

// Tiles: 'L' a level, 'R' a reward.
std::vector<HubTestModels::GameplayTileSettings> HubTestTiles(const std::string& layout) {
    std::vector<HubTestModels::GameplayTileSettings> tiles;
    for (char c : layout) {
        HubTestModels::GameplayTileSettings tile;
        if (c == 'L') tile.RunSettings.emplace();
        else tile.Reward.emplace();
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

class GameplayEventHubTest : public EngineTests::EngineTest {
protected:
    GameplayEventHubTest() {
        services.ServerTime = time;
        services.Data = data;
        services.ReplayableData = data;
        services.SkipPriceProvider = prices;
        services.SkipHandler = skip;
        services.Localize = [](const std::string& key) { return key; };
        services.HasBirdCard = [this](const std::string& bird) { return bird == ownedBird; };
        services.IsCoreBird = [](const std::string&) { return true; };
        services.IsGuestBird = [](const std::string&) { return false; };
        services.OwnsAnyCostumeOfSet = [this](const std::string&) { return ownsCostume; };
        services.PrepareRun = [this](std::shared_ptr<const GameplayHubEvent>, int32_t tile) {
            if (failRun) throw Runtime::InvalidOperationException("no run");
            startedTiles.push_back(tile);
            return std::make_shared<GameStates::StartEventRunInfo>();
        };
        services.PlayEventRun = [this](std::shared_ptr<GameStates::StartEventRunInfo> info) { played = info; };
        services.PlaySound = [this](const std::string& sound, float delay) {
            sounds.push_back(sound + "@" + std::to_string(delay).substr(0, 3));
        };
        services.ClearAllNotifications = [this] { ++clears; };
        services.ShowCompletionScreen = [this] {
            ++completionScreens;
            return Runtime::CompletedTask();
        };
        services.TrackOperation = [this](std::shared_ptr<UI::UIOperation> op) { tracked = op; };
        services.Advise = [this](const std::string& text, float seconds, bool) {
            advice.push_back(text + "/" + std::to_string(static_cast<int>(seconds)));
        };
    }

    template <class TConfig>
    std::shared_ptr<const HubTestModels::Event> MakeEvent(EventType type, std::shared_ptr<TConfig> config) {
        auto event = std::make_shared<HubTestModels::TypedEvent<TConfig>>();
        event->SetId(Runtime::Guid::NewGuid());
        event->Type = type;
        event->StartDate = time->now - TimeSpan::FromHours(1);
        event->EndDate = time->now + TimeSpan::FromDays(3);
        event->IsEnabled = true;
        event->SetConfiguration(std::move(config));
        return event;
    }
    std::shared_ptr<const HubTestModels::Event> SingleBird(const std::string& tiles = "LRL") {
        auto config = std::make_shared<HubTestModels::GameplaySingleBirdEventConfiguration>();
        config->BirdIdentifier = "Zevad";
        config->Tiles = HubTestTiles(tiles);
        return MakeEvent(EventType::GameplaySingleBirdEvent, config);
    }

    template <class THub = GUIGameplayEventContent>
    THub* Open(std::shared_ptr<const HubTestModels::Event> event,
               std::shared_ptr<StartScreen::StartScreenStateInfo> returned = nullptr) {
        auto* hub = MakeWith<THub>("Hub");
        hub->SetServices(services);
        hub->SetView(view);
        GUIEventPopupInitContext context;
        context.Event = std::move(event);
        context.StartScreenContext = std::move(returned);
        hub->Init(context, nullptr, popup);
        return hub;
    }
    void OnCooldown() { data->progress.PlayCooldown = time->now + TimeSpan::FromMinutes(5); }

    GameplayEventHubServices services;
    std::shared_ptr<::Brask::Tezra::Events::Testing::ManualServerTime> time =
        std::make_shared<::Brask::Tezra::Events::Testing::ManualServerTime>();
    std::shared_ptr<HubTestData> data = std::make_shared<HubTestData>();
    std::shared_ptr<HubTestPrices> prices = std::make_shared<HubTestPrices>();
    std::shared_ptr<HubTestSkip> skip = std::make_shared<HubTestSkip>();
    std::shared_ptr<HubTestView> view = std::make_shared<HubTestView>();
    HubTestPopup popup;
    std::string ownedBird = "Zevad";
    bool ownsCostume = true;
    bool failRun = false;
    std::vector<int32_t> startedTiles;
    std::shared_ptr<GameStates::StartEventRunInfo> played;
    std::shared_ptr<UI::UIOperation> tracked;
    std::vector<std::string> sounds, advice;
    int32_t clears = 0;
    int32_t completionScreens = 0;
    Runtime::TaskCompletionSource<void> waits;
    Runtime::TaskCompletionSource<void> frame;
};

TEST_F(GameplayEventHubTest, PlayStateDrivesTheFaceAndTheOpenAndCloseMetadata) {
    struct Case {
        bool owned;
        bool cooldown;
        int32_t price;
        PlayState state;
        const char* status;
        const char* entry;
        const char* closeEntry;
    };
    const Case cases[] = {
        {true, false, 30, PlayState::FreeToPlay, "free", "0", "0"},
        {true, true, 30, PlayState::PaidReplay, "paid", "30", "30"},
        {true, true, 0, PlayState::CoolDown, "disabled", "null", "0"},
        {false, false, 30, PlayState::Disabled, "disabled", "null", "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        ownedBird = c.owned ? "Zevad" : "";
        data->progress.PlayCooldown = c.cooldown ? time->now + TimeSpan::FromMinutes(5) : Runtime::DateTime::MinValue();
        prices->price = c.price;
        auto* hub = Open(SingleBird());
        EXPECT_EQ(hub->GetPlayState(), c.state);
        EXPECT_EQ(view->face, c.state);
        auto open = hub->OnPopupOpenMetadata();
        EXPECT_EQ(HubTestValue(open, "status"), c.status);
        EXPECT_EQ(HubTestValue(open, "entry_value"), c.entry);
        EXPECT_EQ(HubTestValue(open, "active_tab"), "Adventure");
        auto close = hub->OnPopupCloseMetadata();
        EXPECT_EQ(HubTestValue(close, "status"), "closed ");
        EXPECT_EQ(HubTestValue(close, "entry_value"), c.closeEntry);
        if (c.cooldown) {
            EXPECT_FALSE(view->timer.empty());
        }
    }
}

TEST_F(GameplayEventHubTest, AnAnniversaryHubWarnsAndPricesWithAFreeSkipThatIsSwitchedOff) {
    auto config = std::make_shared<HubTestModels::TenthAnniversaryEventConfiguration>();
    config->Tiles = HubTestTiles("LL");
    prices->price = 0;
    auto event = MakeEvent(EventType::TenthAnniversaryEvent, config);
    auto* hub = Open(event);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "[GUIEventPopup] Event " + event->Id().ToString() + " is a replayable event."));
    EXPECT_FALSE(prices->seenEnabled);
    EXPECT_EQ(prices->seenPrices, std::vector<int32_t>{0});
    EXPECT_EQ(hub->CooldownPrice(), 0);
    ASSERT_FALSE(view->avatars.empty());
    EXPECT_EQ(view->avatars.back(), "DarEzid");
}

TEST_F(GameplayEventHubTest, ATofCostumeHubOpensOnTheHatTabFirstAndOnTheAdventureOnceSeen) {
    auto config = std::make_shared<HubTestModels::GameplayTOFCostumeEventConfiguration>();
    config->Tiles = HubTestTiles("LL");
    auto event = MakeEvent(EventType::GameplayTOFCostumeEvent, config);
    auto* first = Open(event);
    EXPECT_FALSE(first->IsAdventureTabShown());
    EXPECT_EQ(view->tabs, std::vector<bool>{false});
    EXPECT_TRUE(data->progress.HasSeenEvent);
    EXPECT_FALSE(data->progress.HasSeenAdventureFtue);

    view->tabs.clear();
    auto* second = Open(event);
    EXPECT_TRUE(second->IsAdventureTabShown());
    EXPECT_TRUE(view->tabs.empty());
    EXPECT_TRUE(data->progress.HasSeenAdventureFtue);
}

TEST_F(GameplayEventHubTest, ALockedFeatherMeterBirdOpensOnTheNewBirdTab) {
    auto config = std::make_shared<HubTestModels::GamePlayFeatherMeterEventConfiguration>();
    config->BirdIdentifier = "Raru";
    config->MeterRequirement = 10;
    config->Tiles = HubTestTiles("LL");
    services.FeathersAccumulated = [](const std::string&) { return 4; };
    auto* hub = Open(MakeEvent(EventType::GamePlayFeatherMeter, config));
    EXPECT_FALSE(hub->IsAdventureTabShown());
    EXPECT_TRUE(view->secondaryButton);
    EXPECT_EQ(view->avatars, std::vector<std::string>{"Raru+cage"});
}

TEST_F(GameplayEventHubTest, TheAvatarStandsOnTileZeroUntilAWinThenOnTheLastClaimedTile) {
    EXPECT_EQ(GUIGameplayEventContent::AvatarTileIndex(0, 5, 3), 0);
    EXPECT_EQ(GUIGameplayEventContent::AvatarTileIndex(2, 1, 3), 1);
    EXPECT_EQ(GUIGameplayEventContent::AvatarTileIndex(3, 9, 3), 2);
    data->progress.CompletedLevels = 3;
    data->progress.ClaimedLevels = 7;
    Open(SingleBird());
    EXPECT_EQ(view->avatarTile, 2);
}

TEST_F(GameplayEventHubTest, TabSwitchesToTheShownTabOrWhileLockedFinishAtOnce) {
    auto* hub = Open(SingleBird());
    auto same = hub->RightTabClicked();
    EXPECT_TRUE(same->HasFinished());
    EXPECT_TRUE(view->tabs.empty());

    services.WaitRealtime = [this](float) { return waits.Task(); };
    hub->SetServices(services);
    auto away = hub->LeftTabClicked();
    EXPECT_FALSE(away->HasFinished());
    EXPECT_FALSE(hub->IsAdventureTabShown());
    waits.SetResult();
    EXPECT_TRUE(away->HasFinished());
    EXPECT_EQ(view->tabs, std::vector<bool>{false});
}

TEST_F(GameplayEventHubTest, AMissingPieceNamesTheLastStepOfOpening) {
    services.Data = nullptr;
    auto* hub = MakeWith<GUIGameplayEventContent>("Hub");
    hub->SetServices(services);
    hub->SetView(view);
    GUIEventPopupInitContext context;
    context.Event = SingleBird();
    try {
        hub->Init(context, nullptr, popup);
        FAIL() << "no failure";
    } catch (const Runtime::NullReferenceException& error) {
        EXPECT_EQ(std::string(error.Message()), "GUIGameplayEventContent.Init(), last step executed: 3");
    }
}

TEST_F(GameplayEventHubTest, PressingPlayOnCooldownDoesNothingAndAnEndedEventClosesThePopup) {
    OnCooldown();
    prices->price = 0;
    auto* hub = Open(SingleBird());
    auto op = hub->PlayButtonPressed();
    EXPECT_TRUE(op->HasFinished());
    EXPECT_TRUE(startedTiles.empty());
    EXPECT_EQ(popup.backs, 0);

    time->now = time->now + TimeSpan::FromDays(4);
    hub->PlayButtonPressed();
    EXPECT_EQ(popup.backs, 1);
    EXPECT_TRUE(startedTiles.empty());
}

TEST_F(GameplayEventHubTest, AFreeStartAndAPaidReplayWriteWhatWasPaid) {
    data->progress.CompletedLevels = 2;
    auto* hub = Open(SingleBird());
    auto free = hub->PlayButtonPressed();
    EXPECT_TRUE(free->HasFinished());
    EXPECT_EQ(startedTiles, std::vector<int32_t>{2});
    ASSERT_TRUE(played);
    EXPECT_EQ(*GameStates::TryGetMetadata<int32_t>(played->Metadata, "PaidPrice"), 0);
    EXPECT_FALSE(played->Metadata.contains("accumulatedGemsSpent"));
    EXPECT_EQ(HubTestValue(hub->OnPopupCloseMetadata(), "status"), "success ");

    played = nullptr;
    OnCooldown();
    prices->price = 25;
    auto* paid = Open(SingleBird());
    EXPECT_EQ(paid->GetPlayState(), PlayState::PaidReplay);
    auto replay = paid->PlayButtonPressed();
    EXPECT_TRUE(replay->HasFinished());
    EXPECT_EQ(skip->calls, 1);
    ASSERT_TRUE(played);
    EXPECT_EQ(*GameStates::TryGetMetadata<int32_t>(played->Metadata, "PaidPrice"), 25);
    const auto* spent =
        GameStates::TryGetMetadata<std::vector<Run::LevelGemsSpentEntry>>(played->Metadata, "accumulatedGemsSpent");
    ASSERT_NE(spent, nullptr);
    ASSERT_EQ(spent->size(), 1u);
    EXPECT_EQ(spent->front().Category, "Skip_time");
    EXPECT_EQ(spent->front().GemCost, 25);
    EXPECT_EQ(spent->front().RoomNumber, 0);
}

TEST_F(GameplayEventHubTest, ARefusedSkipOrAThrowingStartStillReleasesThePress) {
    OnCooldown();
    prices->price = 25;
    skip->answer = false;
    auto* hub = Open(SingleBird());
    auto refused = hub->PlayButtonPressed();
    EXPECT_TRUE(refused->HasFinished());
    EXPECT_TRUE(startedTiles.empty());

    data->progress.PlayCooldown = Runtime::DateTime::MinValue();
    failRun = true;
    ::TestSupport::ExpectLoggedErrors expected;
    auto thrown = hub->PlayButtonPressed();
    EXPECT_TRUE(thrown->HasFinished());
    EXPECT_FALSE(played);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "the Play press is released"));
}

TEST_F(GameplayEventHubTest, ALossPlaysOnlyTheFall) {
    data->progress.CompletedLevels = 1;
    data->progress.ClaimedLevels = 1;
    auto returned = std::make_shared<StartScreen::StartScreenStateInfo>();
    Open(SingleBird(), returned);
    EXPECT_EQ(view->triggers, std::vector<std::string>{"Fall"});
    EXPECT_TRUE(view->jumps.empty());
    EXPECT_EQ(data->progress.ClaimedLevels, 1);
}

TEST_F(GameplayEventHubTest, AWinOnTheLastLevelHopsClearsTheNotificationsAndShowsTheCompletionScreen) {
    data->progress.CompletedLevels = 3;
    data->progress.ClaimedLevels = 1;
    auto returned = std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::None, true,
                                                                        0, false, Runtime::Guid(), false);
    services.WaitFrame = [this] { return frame.Task(); };
    auto* hub = Open(SingleBird(), returned);
    EXPECT_TRUE(view->jumps.empty());  // waits for the intro
    EXPECT_TRUE(hub->AreTabsLocked());
    hub->Show();
    frame.SetResult();
    EXPECT_EQ(view->jumps, (std::vector<std::string>{"1>2"}));
    EXPECT_EQ(sounds, std::vector<std::string>{"Menu/LevelSelect@0.7"});
    EXPECT_EQ(data->progress.ClaimedLevels, 3);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(completionScreens, 1);
    ASSERT_TRUE(tracked);
    EXPECT_TRUE(tracked->HasFinished());
    EXPECT_FALSE(hub->AreTabsLocked());
}

TEST_F(GameplayEventHubTest, TheCompletionScreenRunsUntilItHasExited) {
    auto screen = std::make_shared<HubTestCompletionScreen>();
    auto event = SingleBird();
    auto shown = GUIGameplayEventContent::RunCompletionScreen(screen, event);
    EXPECT_EQ(screen->event, event);
    EXPECT_FALSE(shown.IsCompleted());
    ASSERT_TRUE(screen->exited);
    screen->exited();
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(GameplayEventHubTest, TheGuestBirdsHubStartsTheRunWhenAllGuestBirdsAreUnlocked) {
    auto config = std::make_shared<HubTestModels::GameplayGuestBirdsEventConfiguration>();
    config->Tiles = HubTestTiles("LL");
    bool unlocked = false;
    services.AreAllGuestBirdsUnlocked = [&unlocked] { return unlocked; };
    auto* hub = Open<GUIGameplayGuestBirdsEventContent>(MakeEvent(EventType::GameplayGuestBirdsEvent, config));
    EXPECT_EQ(view->header, "AdventureName-ExtraBirdAdv");
    EXPECT_TRUE(hub->PlayButtonPressed()->HasFinished());
    EXPECT_EQ(advice, std::vector<std::string>{"Advisory-ExtraBirdAdv/3"});
    EXPECT_TRUE(startedTiles.empty());

    unlocked = true;
    auto op = hub->PlayButtonPressed();
    EXPECT_TRUE(op->HasFinished());
    EXPECT_EQ(startedTiles, std::vector<int32_t>{0});
    EXPECT_TRUE(played);
}

TEST_F(GameplayEventHubTest, WithoutAPlayerTheHubOpensNoFurtherThanItsEvent) {
    services.HasPlayerController = [] { return false; };
    auto* hub = Open(SingleBird());
    EXPECT_EQ(hub->InitStep(), 1);
    EXPECT_TRUE(view->avatars.empty());
    EXPECT_FALSE(data->progress.HasSeenAdventureFtue);
    hub->UpdatePlayButtonLogic();  // Nothing opened, nothing refreshed.
    EXPECT_EQ(view->face, PlayState::Disabled);
    // The guest-birds hub stops with it.
    Open<GUIGameplayGuestBirdsEventContent>(SingleBird());
    EXPECT_EQ(view->header, "");
    EXPECT_TRUE(view->avatars.empty());
}

// The badges of types 29 and 30 over the view's badge views, each updated at opening; the
// event's background; the price label; the gems bar shown only for a paid replay.
TEST_F(GameplayEventHubTest, TheOpeningShowsTheBadgesTheBackgroundThePriceAndForAPaidReplayTheGemsBar) {
    auto* tabView = MakeWith<UI::NotificationBadgeView>("TabBadge");
    auto* playView = MakeWith<UI::NotificationBadgeView>("PlayBadge");
    struct Case {
        bool cooldown;
        int32_t price;
        bool hasBackground;
        bool barPresenter;
        std::vector<std::string> barCalls;
        std::vector<bool> viewBar;
    };
    const Case cases[] = {
        {true, 25, true, true, {"show~"}, {}},
        {false, 25, false, true, {}, {}},
        {true, 0, true, true, {}, {}},  // A cooldown that cannot be skipped.
        {true, 25, false, false, {}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + (c.cooldown ? " cooldown" : " free"));
        view = std::make_shared<HubTestView>();
        view->tabBadge = tabView;
        view->playBadge = playView;
        data->progress.PlayCooldown = c.cooldown ? time->now + TimeSpan::FromMinutes(5) : Runtime::DateTime::MinValue();
        prices->price = c.price;
        std::vector<std::shared_ptr<HubTestBadge>> badges;
        services.MakeBadgePresenter = [&badges](UI::NotificationBadgeType type, UI::INotificationBadgeView* badgeView) {
            auto badge = std::make_shared<HubTestBadge>();
            badge->type = type;
            badge->view = badgeView;
            badges.push_back(badge);
            return badge;
        };
        auto art = std::make_shared<Engine::TextureSprite>(nullptr, Engine::Rect{}, Engine::Vector2{});
        std::vector<std::string> artKeys;
        services.EventSprite = [&](const std::string& key) -> std::shared_ptr<Engine::Sprite> {
            artKeys.push_back(key);
            return c.hasBackground ? art : nullptr;
        };
        auto bar = std::make_shared<HubTestGemsBar>();
        services.MakeGemsBarPresenter = [&]() -> std::shared_ptr<UI::Components::IInventoryBarPresenter> {
            return c.barPresenter ? bar : nullptr;
        };
        Open(SingleBird());
        ASSERT_EQ(badges.size(), 2u);
        EXPECT_EQ(badges[0]->type, UI::NotificationBadgeType::EventAdventureTab);
        EXPECT_EQ(badges[0]->view, tabView);
        EXPECT_EQ(badges[1]->type, UI::NotificationBadgeType::PlayEventAdventure);
        EXPECT_EQ(badges[1]->view, playView);
        EXPECT_GE(badges[0]->updates, 1);
        EXPECT_GE(badges[1]->updates, 1);
        EXPECT_EQ(artKeys, std::vector<std::string>{"PopupBackground"});
        EXPECT_EQ(view->background, c.hasBackground ? art : nullptr);
        EXPECT_EQ(view->price, c.price);
        EXPECT_EQ(bar->calls, c.barCalls);
        EXPECT_EQ(view->gemsBar, c.viewBar);
    }
}

TEST_F(GameplayEventHubTest, OnCooldownTheBirdHitsOnceAndTheStarsCircleItUntilTheCooldownEnds) {
    OnCooldown();
    prices->price = 0;
    auto* hub = Open(SingleBird());
    EXPECT_EQ(view->triggers, std::vector<std::string>{"AdventureImpact"});
    EXPECT_EQ(view->stars, std::vector<std::string>{"Continue"});
    hub->UpdatePlayButtonLogic();
    EXPECT_EQ(view->triggers, std::vector<std::string>{"AdventureImpact"});
    EXPECT_EQ(view->stars, (std::vector<std::string>{"Continue", "First"}));
    EXPECT_FALSE(view->birdEffect.has_value());

    data->progress.PlayCooldown = time->now - TimeSpan::FromSeconds(1);
    hub->UpdatePlayButtonLogic();
    EXPECT_EQ(view->triggers, (std::vector<std::string>{"AdventureImpact", "CardDeselected"}));
    EXPECT_EQ(view->birdEffect, false);

    // A bird that fell after a lost run is not hit again: the stars start at once.
    view = std::make_shared<HubTestView>();
    OnCooldown();
    data->progress.CompletedLevels = 1;
    data->progress.ClaimedLevels = 1;
    auto* fallen = Open(SingleBird(), std::make_shared<StartScreen::StartScreenStateInfo>());
    ASSERT_FALSE(view->triggers.empty());
    EXPECT_EQ(view->triggers.back(), "Fall");
    fallen->UpdatePlayButtonLogic();
    EXPECT_EQ(view->triggers.back(), "Fall");
    ASSERT_FALSE(view->stars.empty());
    EXPECT_EQ(view->stars.back(), "First");
}

TEST_F(GameplayEventHubTest, ThePlayButtonPressesPlayAndTheBackButtonLeavesThroughThePopupWhileTheHubLives) {
    auto* hub = Open(SingleBird());
    ASSERT_TRUE(view->play);
    ASSERT_TRUE(view->back);
    auto pressed = view->play();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(pressed->HasFinished());
    EXPECT_EQ(startedTiles, std::vector<int32_t>{0});
    const int32_t backsAfterStart = popup.backs;
    view->back();
    EXPECT_EQ(popup.backs, backsAfterStart + 1);

    Engine::Object::DestroyImmediate(hub->GameObject());
    EXPECT_TRUE(view->play()->HasFinished());
    view->back();
    EXPECT_EQ(startedTiles.size(), 1u);
    EXPECT_EQ(popup.backs, backsAfterStart + 1);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Gameplay::Testing
