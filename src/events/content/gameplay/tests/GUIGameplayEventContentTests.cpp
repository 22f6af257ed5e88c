// The gameplay event hub: its play state and analytics, the tab and avatar it opens with per kind,
// what a Play press starts (and that the press is released however the start ends), and the
// animations after a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/gameplay/GUIGameplayEventHubView.h"
#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/SkipCooldownHandler.h"
#include "events/content/widgets/GUIBirdAvatar.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/birds/RunRecords.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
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
    void ShowGemsBar(bool) override {}
    bool IsMainBirdInState(const std::string& state) override { return state == birdState; }
    void SetButtonHandlers(std::shared_ptr<UI::UIInteractionLayer>, std::function<std::shared_ptr<UI::UIOperation>()>,
                           std::function<std::shared_ptr<UI::UIOperation>()>) override {}

    std::string header, topMessage, timer, birdState;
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

TEST_F(GameplayEventHubTest, ThePlayButtonRefreshesEverySecondWhileTheHubLives) {
    OnCooldown();
    prices->price = 0;
    auto* hub = Open(SingleBird());
    EXPECT_EQ(view->face, PlayState::CoolDown);
    time->now = time->now + TimeSpan::FromMinutes(6);
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(view->face, PlayState::FreeToPlay) << "the cooldown ran out while the hub was open";

    Engine::Object::DestroyImmediate(hub->GameObject());
    OnCooldown();
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(view->face, PlayState::FreeToPlay) << "a destroyed hub refreshes nothing";
}

TEST_F(GameplayEventHubTest, AnAnniversaryHubWarnsAndPricesWithAFreeSkipThatIsSwitchedOff) {
    auto config = std::make_shared<HubTestModels::TenthAnniversaryEventConfiguration>();
    config->Tiles = HubTestTiles("LL");
    prices->price = 0;
    auto* hub = Open(MakeEvent(EventType::TenthAnniversaryEvent, config));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "is a replayable event."));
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

TEST_F(GameplayEventHubTest, ALockedOrAsleepBirdIsNudgedOnlyWhenItsAnimatorIsNotThereYet) {
    struct Case {
        bool guestHub;
        bool hasCard;
        Saga::GuestBirdSelectionCardState selection;
        const char* animatorState;
        const char* trigger;  // "" none
    };
    using Selection = Saga::GuestBirdSelectionCardState;
    const Case cases[] = {
        {false, true, Selection::Locked, "Idle", "Locked"}, {false, true, Selection::Locked, "Sadness", ""},
        {false, false, Selection::Idle, "LockedState", ""}, {false, true, Selection::Empty, "Idle", "Sleep"},
        {false, true, Selection::Empty, "Sleeping", ""},    {true, true, Selection::Idle, "Idle", "Locked"},
        {true, true, Selection::Idle, "Sadness2", "Sleep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animatorState) + (c.guestHub ? " guest hub" : ""));
        ownedBird = c.hasCard ? "Zevad" : "";
        services.IsGuestBird = [](const std::string&) { return true; };
        services.GuestBirdState = [&c](const std::string&) { return c.selection; };
        view->birdState = c.animatorState;
        view->triggers.clear();
        GUIGameplayEventContent* hub = nullptr;
        if (c.guestHub) {
            auto config = std::make_shared<HubTestModels::GameplayGuestBirdsEventConfiguration>();
            config->Tiles = HubTestTiles("LL");
            hub = Open<GUIGameplayGuestBirdsEventContent>(MakeEvent(EventType::GameplayGuestBirdsEvent, config));
        } else {
            hub = Open(SingleBird());
        }
        hub->UpdatePlayButtonLogic();
        EXPECT_EQ(hub->GetPlayState(), PlayState::Disabled);
        const std::vector<std::string> none;
        if (std::string(c.trigger).empty()) {
            EXPECT_EQ(view->triggers, none);
        } else {
            ASSERT_FALSE(view->triggers.empty());
            EXPECT_EQ(std::count(view->triggers.begin(), view->triggers.end(), c.trigger),
                      static_cast<std::ptrdiff_t>(view->triggers.size()));
        }
    }
}

TEST_F(GameplayEventHubTest, TheTextsNameTheHatSetAndTheLockedBirdAsThePlayerReadsThem) {
    services.Localize = [](const std::string& key) { return key + " {0}"; };
    services.LocalizedBirdName = [](const std::string& bird) { return "name of " + bird; };
    services.LocalizedSetName = [](const std::string& set) { return "set " + set; };
    services.LocalizedSetEventHeader = [](const std::string& set) { return "adventure of " + set; };
    ownedBird = "";
    Open(SingleBird());
    EXPECT_EQ(view->topMessage, "Adventure-Bird-Subheader name of Zevad");

    auto config = std::make_shared<HubTestModels::GameplayCostumeEventConfiguration>();
    config->SetHatSetId("Pirates");
    config->Tiles = HubTestTiles("LL");
    ownsCostume = false;
    auto* hub = Open(MakeEvent(EventType::GameplayCostumeEvent, config));
    EXPECT_EQ(view->header, "Mini-Map-Header adventure of Pirates");
    EXPECT_EQ(view->topMessage, "Mini-Map-Description3 set Pirates");
    hub->PlayButtonPressed();
    EXPECT_EQ(advice, std::vector<std::string>{"Mini-Map-Advisory-Bird2 set Pirates/2"});
}

TEST_F(GameplayEventHubTest, TheSceneViewsPlayAndBackButtonsPressPlayAndLeaveOnTheHubsLayer) {
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto layer = std::make_shared<UI::UIInteractionLayer>("EventPopup");
    coordinator->PushLayer(layer);
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    auto* hub = MakeWith<GUIGameplayEventContent>("Hub");
    auto* sceneView = hub->GameObject()->AddComponent<GUIGameplayEventHubView>();
    auto* play = MakeWith<UI::GUI::Button>("Play");
    auto* back = MakeWith<UI::GUI::Button>("Back");
    sceneView->m_playButton = play->GameObject();
    sceneView->m_backButton = back;
    hub->SetServices(services);
    GUIEventPopupInitContext context;
    context.Event = SingleBird();
    hub->Init(context, layer, popup);

    play->PerformClick();
    EXPECT_EQ(startedTiles, std::vector<int32_t>{0});
    EXPECT_TRUE(played);
    const int32_t backsAfterStart = popup.backs;
    back->PerformClick();
    EXPECT_EQ(popup.backs, backsAfterStart + 1);
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
}

TEST_F(GameplayEventHubTest, TheMainBirdIsTheAnimatorOfTheAvatarJustCreated) {
    auto* sceneView = MakeWith<GUIGameplayEventHubView>("View");
    auto* avatar = MakeWith<GUIBirdAvatar>("Avatar");
    GUIBirdAvatar::Services avatarServices;
    avatarServices.LineUpBirdScales = [] { return Flock::Birds::BirdScaleConfiguration(); };
    avatarServices.MakeCardFront = [this](const std::string& birdId, float, Engine::Transform* under, int32_t, float,
                                          const std::string&, bool) {
        Engine::GameObject* card = Make("Card " + birdId);
        card->Transform()->SetParent(under, false);
        card->AddComponent<Engine::Animator>();
        return card;
    };
    avatar->SetServices(avatarServices);
    sceneView->m_avatar = avatar;
    sceneView->m_mainBirdAnimator = MakeWith<Engine::Animator>("TemplateBird");

    sceneView->CreateAvatar(true, std::string(), "Zevad", false);
    ASSERT_NE(avatar->BirdAnimator(), nullptr);
    EXPECT_EQ(sceneView->m_mainBirdAnimator.Get(), avatar->BirdAnimator());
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
    EXPECT_TRUE(hub->LeftTabClicked()->HasFinished()) << "a switch while the tabs are locked finishes at once";
    EXPECT_TRUE(hub->IsAdventureTabShown());
    EXPECT_TRUE(view->tabs.empty());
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

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Gameplay::Testing
