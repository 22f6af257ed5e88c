// The gameplay event hub: its play state and analytics, the tab and avatar it opens with per kind,
// what a Play press starts (and that the press is released however the start ends), and the
// animations after a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rendering/TextureSprite.h"

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/costume_info/CostumeEventInfoContent.h"
#include "events/content/feather_meter/FeatherMeterEventTab.h"
#include "events/content/feather_meter/FeatherMeterRewards.h"
#include "flock/cards/CardLevelCalculator.h"
#include "player/controller/PlayerController.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "events/content/panels/CostumeEventPanels.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/gameplay/GUIGameplayEventHubView.h"
#include "events/content/gameplay/GameplayEventHubWiring.h"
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
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/NotificationBadges.h"

#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/events/GameplayCompletionScreen.h"

namespace Brask::Tezra::Events::Content::Gameplay::Testing {
namespace {

namespace HubTestModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using HubTestModels::EventType;
using Runtime::TimeSpan;

// One object implements both the plain and the replayable data interface, so the fixture can hand
// the same instance to the hub in both roles. The accessors return references into the fields
// below: what the hub writes is what a test reads, and a test can change the player's progress
// between two openings or refreshes without any other call.
class HubTestData final : public IGameplayChallengeEventData, public IReplayableGameplayChallengeEventData {
public:
    int32_t& CompletedLevels() override { return progress.CompletedLevels; }
    int32_t& ClaimedLevels() override { return progress.ClaimedLevels; }
    Runtime::DateTime& PlayCooldown() override { return progress.PlayCooldown; }
    bool& HasSeenEvent() override { return progress.HasSeenEvent; }
    bool& HasSeenAdventureFtue() override { return progress.HasSeenAdventureFtue; }
    int32_t& ReplayCount() override { return replayCount; }

    // Outlives a single hub, because the fixture owns the data object. Opening twice in one test
    // therefore carries the seen flags and claimed levels over, which is how the second opening in
    // the costume test finds the event already seen.
    GameplayChallengeProgress progress;
    int32_t replayCount = 0;
};

// Stands in for the scene and draws nothing. Single fields keep the last value the hub set, while
// the vectors keep each call in order. Tests that open several hubs either clear the vectors or
// put a fresh view in the fixture, since otherwise the records of the earlier hub would still be
// in them.
class HubTestView final : public IGameplayEventHubView {
public:
    void SetHeader(const std::string& text) override { header = text; }
    void SetTopMessage(const std::string& text) override { topMessage = text; }
    void SetEventCompleted(bool value) override { completed = value; }
    void ShowPlayFace(PlayState state) override { face = state; }
    void SetPlayButtonVisible(bool visible) override { playVisible = visible; }
    void SetCooldownTimerText(const std::string& text) override { timer = text; }
    void ShowSecondaryTabButton(bool shown) override { secondaryButton = shown; }
    // Records the switch twice: in tabs as a bare value, for tests that care only which page was
    // shown, and in steps as text, so that its place among the tweens and waits can be compared as
    // one sequence.
    void ActivateTab(bool adventure) override {
        tabs.push_back(adventure);
        steps.push_back(adventure ? "show adventure" : "show secondary");
    }
    void SetSecondaryTab(SecondaryTab tab) override { secondaryTab = tab; }
    // Keeps only the go-to handler. The tab buttons' own handlers are dropped, so tests switch
    // tabs by calling LeftTabClicked and RightTabClicked on the hub. The layer is ignored too,
    // which lets the fixture open hubs with a null one.
    void SetTabHandlers(std::shared_ptr<UI::UIInteractionLayer>, std::function<std::shared_ptr<UI::UIOperation>()>,
                        std::function<std::shared_ptr<UI::UIOperation>()>,
                        std::function<Runtime::Task<void>()> goToHandler) override {
        goTo = std::move(goToHandler);
    }
    void PlayTabButtonTween(bool adventure, bool forward) override {
        // The sign is the direction: "adventure button >" is the adventure button's tween played
        // forward, "secondary button <" the secondary one played back. The at-once variant below
        // writes "at end" or "at start" instead, so a jump to a position cannot be mistaken for a
        // played tween.
        steps.push_back(std::string(adventure ? "adventure" : "secondary") + " button " + (forward ? ">" : "<"));
    }
    void SetTabButtonTweenAtOnce(bool adventure, bool atEnd) override {
        steps.push_back(std::string(adventure ? "adventure" : "secondary") + " button at " + (atEnd ? "end" : "start"));
    }
    void PlayTabTransition(int32_t group, bool forward) override {
        steps.push_back("transition " + std::to_string(group) + (forward ? " >" : " <"));
    }
    void SetTabTransitionAtOnce(int32_t group, bool atEnd) override {
        steps.push_back("transition " + std::to_string(group) + " at " + (atEnd ? "end" : "start"));
    }
    Engine::Transform* SecondaryTabRoot() override { return root; }
    std::string SecondaryTabTemplate() override { return tabTemplate; }
    void CreateAvatar(bool, const std::string&, const std::string& birdId, bool cage) override {
        // A caged bird is written with a suffix, so "Raru" and "Raru+cage" tell an unlocked bird
        // from a locked one in the same list. The scale and set arguments are not recorded.
        avatars.push_back(birdId + (cage ? "+cage" : ""));
    }
    void PlaceAvatar(int32_t tileIndex) override { avatarTile = tileIndex; }
    void JumpAvatar(int32_t from, int32_t to, float) override {
        jumps.push_back(std::to_string(from) + ">" + std::to_string(to));
    }
    // The bird's animator enters the state its hit, fall or release trigger names.
    void TriggerMainBird(const std::string& trigger) override {
        // Every trigger is recorded, but just three of them move the simulated animator. "Locked"
        // and "Sleep" leave birdState as it was, so a hub that refreshes again still sees the old
        // state and may send the same trigger once more; tests of those triggers must allow for
        // repeats.
        triggers.push_back(trigger);
        if (trigger == "AdventureImpact" || trigger == "Fall") birdState = trigger;
        if (trigger == "CardDeselected") birdState = "Idle";
    }
    void ShowGemsBar(bool shown) override { gemsBar.push_back(shown); }
    UI::INotificationBadgeView* TabBadgeView() override { return tabBadge; }
    UI::INotificationBadgeView* PlayBadgeView() override { return playBadge; }
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite) override { background = std::move(sprite); }
    void SetCooldownPrice(int32_t gems) override { price = gems; }
    void TriggerStarEffect(const std::string& trigger) override { stars.push_back(trigger); }
    void SetBirdEffectActive(bool active) override { birdEffect = active; }
    // An exact match on the simulated state. A fresh view has an empty state, so the bird is in
    // none of the states the hub asks about until a trigger or the test sets one.
    bool IsMainBirdInState(const std::string& state) override { return state == birdState; }
    // The stored handlers are called by tests as if the buttons were pressed. They stay here after
    // the hub is destroyed, which lets a test press a button of a hub that no longer exists.
    void SetButtonHandlers(std::shared_ptr<UI::UIInteractionLayer>, std::function<std::shared_ptr<UI::UIOperation>()> p,
                           std::function<std::shared_ptr<UI::UIOperation>()> b) override {
        play = std::move(p);
        back = std::move(b);
    }
    std::function<std::shared_ptr<UI::UIOperation>()> play, back;

    UI::INotificationBadgeView* tabBadge = nullptr;
    UI::INotificationBadgeView* playBadge = nullptr;
    std::shared_ptr<Engine::Sprite> background;
    // Differs from the prices the tests set and from the price provider's default of -1, so a
    // price check cannot pass unless the hub has really called SetCooldownPrice.
    int32_t price = -2;
    std::vector<std::string> stars;
    // Optional so that "never touched" differs from "switched off": during a cooldown the hub must
    // not have called it, and after the cooldown it must hold false.
    std::optional<bool> birdEffect;
    std::vector<bool> gemsBar;
    std::string header, topMessage, timer, birdState;
    // The tabs: what the hub did with them, in order (also the waits the tests record there).
    std::vector<std::string> steps;
    SecondaryTab secondaryTab = SecondaryTab::None;
    std::function<Runtime::Task<void>()> goTo;
    Engine::Transform* root = nullptr;
    std::string tabTemplate;
    bool completed = false, playVisible = false, secondaryButton = false;
    PlayState face = PlayState::Disabled;
    std::vector<bool> tabs;
    std::vector<std::string> avatars, jumps, triggers;
    int32_t avatarTile = -1;
};

// Counts each way of leaving the popup in one number. CloseWithAnalytics goes through
// BackAfterTween and so adds one, not two. The returned operations and tasks are already finished,
// so code that waits for the popup to leave carries on within the same call.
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

// Returns whatever price the test has set and remembers the configuration it was asked with. The
// seen fields start at values unlike those the anniversary test expects (enabled, and no prices),
// so that test fails if the provider is never asked.
class HubTestPrices final : public ISkipCooldownPriceProvider {
public:
    int32_t Get(IReplayableGameplayChallengeEventData&,
                const HubTestModels::ReplayableGameplayEventConfiguration& configuration) override {
        seenEnabled = configuration.EnableSkipCooldown;
        // The price list is optional in the configuration; a missing one is recorded as an empty
        // list, which stays distinct from a list holding a single 0.
        seenPrices = configuration.SkipCooldownGemPrice.value_or(std::vector<int32_t>{});
        return price;
    }
    int32_t price = -1;
    bool seenEnabled = true;
    std::vector<int32_t> seenPrices;
};

// Answers the skip question at once with the value set by the test; false plays the player who
// does not go through with the paid skip. The call count shows whether the hub asked at all.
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

// Counts the synchronous visibility updates only. The async variant finishes without counting, so
// the tests' update numbers stand for UpdateVisibility calls alone.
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

// Writes each call as a short code: "~" is added for an animated call and "?" for a null
// requester. An expected "show~" therefore also checks that the hub named itself, or some other
// owner, as the requester.
class HubTestGemsBar final : public UI::Components::IInventoryBarPresenter {
public:
    void Show(bool animate, UI::DependencyOwner requester) override {
        calls.push_back(std::string("show") + (animate ? "~" : "") + (requester.IsNull() ? "?" : ""));
    }
    void Hide(bool animate, UI::DependencyOwner requester) override {
        calls.push_back(std::string("hide") + (animate ? "~" : "") + (requester.IsNull() ? "?" : ""));
    }
    bool IsShown() const override { return false; }
    void Update(int32_t) override {}
    std::vector<std::string> calls;
};

// Returns the first entry with the key. A missing key gives "(none)" rather than an empty text, so
// a failed comparison tells an absent entry from one that was written empty.
std::string HubTestValue(const Analytics::PopupMetadata& metadata, const std::string& key) {
    for (const auto& [name, value] : metadata) {
        if (name == key) return value;
    }
    return "(none)";
}

// Never exits by itself. It keeps the exit callback it was given, and the test calls that callback
// to play the moment the player leaves the screen.
class HubTestCompletionScreen final : public IGUIGameplayCompletionScreen {
public:
    void SetExited(std::function<void()> value) override { exited = std::move(value); }
    void Init(std::shared_ptr<UI::UIInteractionLayer>, std::shared_ptr<const HubTestModels::Event> value) override {
        event = std::move(value);
    }
    std::function<void()> exited;
    std::shared_ptr<const HubTestModels::Event> event;
};

// The secondary tabs' contents, made from templates written for the test.
class HubTestHatTab final : public Panels::GUICostumeEventContent {
public:
    // Counts initialisations, because the hub must initialise a tab's content once and reuse it on
    // later visits, and keeps the event so that a test can check its configuration type.
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer>,
              IEventContentContainerView&) override {
        ++inits;
        event = context.Event;
    }
    int32_t inits = 0;
    std::shared_ptr<const HubTestModels::Event> event;
};

class HubTestVendorTab final : public Panels::GUICostumeEventVendor {
public:
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer>,
              IEventContentContainerView&) override {
        ++inits;
        // The vendor tab needs its own context type, which carries the set and the popup's origin.
        // If the hub passes the base context, the cast gives null and the marker text lands in
        // setId, so the test fails with a readable difference instead of dereferencing null.
        const auto* own = dynamic_cast<const InitContext*>(&context);
        setId = own ? own->SetId : "(not the vendor's context)";
        origin = own ? own->PopupOrigin.Get() : nullptr;
        costumeEvent = context.Event && context.Event->Is<HubTestModels::ICostumeEventConfiguration>();
    }
    int32_t inits = 0;
    std::string setId;
    Engine::Transform* origin = nullptr;
    bool costumeEvent = false;
};

// Everything the new-bird tab's presenter reaches, recording what it is asked.
class HubTestFeatherTab final : public FeatherMeter::IFeatherMeterEventTabView,
                                public IFeatherMeterEventController,
                                public FeatherMeter::IFeatherMeterTabLocalizationProvider,
                                public Player::IGameCardAvailabilityEvaluator,
                                public FeatherMeter::IFeatherMeterBonusRewardProvider,
                                public Cards::ICardLevelCalculator,
                                public IFeatherMeterWidgetPresenter {
public:
    void SetMessages(const std::string&, const std::string&, const std::string&) override {}
    void SetLockedState(bool locked) override { calls.push_back(locked ? "locked" : "unlocked"); }
    void SetSpeechBubble(const std::string&, const std::string&, int32_t, int32_t) override {}
    void SetFeathers(const std::string&) override {}
    void SetLockedBirdVisual(Engine::GameObject*) override {}
    int32_t GetRenderQueue() override { return 0; }
    // Tells the presenter that its event is running and, with GetEventData below, that the player
    // has a record for it. Both SetEventSeen and GetEventData return the same record object.
    bool HasRunningEvent(const std::string&) override { return true; }
    std::shared_ptr<const FeatherMeterEvent> GetRunningEvent(const std::string&) override { return nullptr; }
    bool HasParticipatedExpiredEvent(const std::string&) override { return false; }
    std::shared_ptr<FeatherMeterEventData> GetEventData(const std::string&) override { return record; }
    std::shared_ptr<FeatherMeterEventData> SetEventSeen(const FeatherMeterEvent&) override {
        calls.push_back("seen");
        return record;
    }
    std::string GetHeader(bool) override { return {}; }
    std::string GetTopMessage(bool) override { return {}; }
    std::string GetBottomMessage(bool) override { return {}; }
    std::string GetSpeechBubbleDescription() override { return {}; }
    bool HasCard(const std::string&) override { return false; }
    Rewards::RewardSequence GetRewards(const FeatherMeter::FeatherMeterConfiguration&) override { return {}; }
    int32_t GetFeatherRewardAmount(const FeatherMeter::FeatherMeterConfiguration&) override { return 0; }
    int32_t Calculate(int32_t) override { return 0; }
    void Initialize(const std::string&, int32_t) override {}
    void SetMeterVisibility(bool) override {}
    Runtime::Task<void> UpdateFeatherAmountWithAnimation(int32_t, int32_t, int32_t) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> PlayUnlockAnimation() override { return Runtime::CompletedTask(); }
    void SetLockedBirdAnimation() override { calls.push_back("locked animation"); }
    void UpdateFeatherAmount(int32_t, int32_t) override {}

    std::shared_ptr<FeatherMeterEventData> record = std::make_shared<FeatherMeterEventData>();
    // One list for all the roles this class plays, so the order between calls to the controller,
    // the view and the meter widget can be compared. "seen" before "locked" means that the event
    // was marked seen before the locked state was drawn.
    std::vector<std::string> calls;
};

// Puts small tab templates in a temporary directory and points the engine's resource root there
// while it lives. Declare it at the top of a test, before a hub is opened: the hub makes its tab
// content from these files at opening or at the first visit. The root is process-wide state, so
// the destructor has to set it again.
class HubTestTabTemplates {
public:
    HubTestTabTemplates()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-hub-tabs-" + Runtime::Guid::NewGuid().ToString())) {
        // The component registry outlives a single test, so a type may be there already from an
        // earlier test in the same run; the check keeps it from being registered twice.
        if (!Engine::ComponentRegistry::Find("HubTestHatTab"))
            Engine::ComponentRegistry::Register<HubTestHatTab>("HubTestHatTab");
        if (!Engine::ComponentRegistry::Find("HubTestVendorTab"))
            Engine::ComponentRegistry::Register<HubTestVendorTab>("HubTestVendorTab");
        std::filesystem::create_directories(m_root);
        for (const char* type : {"HubTestHatTab", "HubTestVendorTab"}) {
            // The stream is a temporary, so the file is closed and written by the end of the
            // statement, before the root is switched. The component type in the JSON must equal
            // the registered name: HubTestHatTab.json holds one component of type "HubTestHatTab".
            std::ofstream(m_root / (std::string(type) + ".json"))
                << R"({"name": "Tab", "components": [{"type": ")" << type << R"("}]})";
        }
        Engine::Resources::SetRoot(m_root.string());
    }
    ~HubTestTabTemplates() {
        Engine::Resources::SetRoot("");
        // The overload with an error code is used because a file system exception leaving a
        // destructor would end the whole test program. A directory that cannot be removed is
        // simply left behind.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    // Not copyable, since the destructor of a copy would delete the directory and switch the
    // resource root while the first object still needs both.
    HubTestTabTemplates(const HubTestTabTemplates&) = delete;
    HubTestTabTemplates& operator=(const HubTestTabTemplates&) = delete;

private:
    std::filesystem::path m_root;
};

// Plays both the tower's controller and its launcher, so one object answers whether the tower can
// be played and records what was launched. The launch task stays pending until the test completes
// it, which makes the time between the press and the end of the launch observable.
class HubTestTower final : public RezidEdUrereru::IRezidEdUrereruController,
                           public RezidEdUrereru::IRezidEdUrereruLauncher {
public:
    bool IsFeaturePlayable(std::string& why) override {
        why = reason;
        return playable;
    }
    bool HasFreeEntryAvailable() override { return false; }
    bool IsFeaturePlayable() override {
        // The local text shadows the member of the same name. The other overload fills it from the
        // member and it is then dropped, because callers of this variant want only the answer.
        std::string reason;
        return IsFeaturePlayable(reason);
    }
    bool IsFeatureAvailable(std::string& reason) override { return IsFeaturePlayable(reason); }
    ::Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    Runtime::Task<void> LaunchAsync(std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform* from) override {
        // Keeps a share of the operation, so the test can still look at it after the hub has let
        // go of it, and tell "launched but not finished" from "finished".
        launched = operation;
        origin = from;
        return launch.Task();
    }
    bool playable = true;
    std::string reason;
    std::shared_ptr<UI::AsyncOperation> launched;
    Engine::Transform* origin = nullptr;
    Runtime::TaskCompletionSource<void> launch;
};

// Tiles: 'L' a level, 'R' a reward.
std::vector<HubTestModels::GameplayTileSettings> HubTestTiles(const std::string& layout) {
    std::vector<HubTestModels::GameplayTileSettings> tiles;
    for (char c : layout) {
        HubTestModels::GameplayTileSettings tile;
        // Any character other than 'L' makes a reward tile. "LRL" gives three tiles: a level at
        // index 0, a reward at 1 and a level at 2.
        if (c == 'L') tile.RunSettings.emplace();
        else tile.Reward.emplace();
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// Opens hubs with services that record what they are asked and answer at once, so that by default
// an operation is finished when the call that began it returns. Open uses the services as they
// stand: a test changes them first, or calls SetServices again on a hub that is already open.
class GameplayEventHubTest : public EngineTests::EngineTest {
protected:
    // Runs after all members below have been initialised, so it may hand out the time, data and
    // price objects although they are declared after the services. The callbacks capture the
    // fixture and read its fields when called, so a test can change ownedBird, ownsCostume or
    // failRun while a hub is open.
    GameplayEventHubTest() {
        services.ServerTime = time;
        services.Data = data;
        services.ReplayableData = data;
        services.SkipPriceProvider = prices;
        services.SkipHandler = skip;
        // Returns the key as the text, so expected headers and advice in the tests are plain
        // localisation keys. Tests about placeholders replace this function.
        services.Localize = [](const std::string& key) { return key; };
        services.HasBirdCard = [this](const std::string& bird) { return bird == ownedBird; };
        services.IsCoreBird = [](const std::string&) { return true; };
        services.IsGuestBird = [](const std::string&) { return false; };
        services.OwnsAnyCostumeOfSet = [this](const std::string&) { return ownsCostume; };
        services.PrepareRun = [this](std::shared_ptr<const GameplayHubEvent>, int32_t tile) {
            // Throws before the tile is recorded. After a failed start both startedTiles and
            // played are untouched, and a test can tell a failure while preparing from a run that
            // was prepared but not played.
            if (failRun) throw Runtime::InvalidOperationException("no run");
            startedTiles.push_back(tile);
            return std::make_shared<GameStates::StartEventRunInfo>();
        };
        services.PlayEventRun = [this](std::shared_ptr<GameStates::StartEventRunInfo> info) { played = info; };
        services.PlaySound = [this](const std::string& sound, float delay) {
            // Cuts the delay to three characters: 0.7 is printed as "0.700000" and recorded as
            // "0.7", which avoids comparing floats.
            sounds.push_back(sound + "@" + std::to_string(delay).substr(0, 3));
        };
        services.ClearAllNotifications = [this] { ++clears; };
        services.ShowCompletionScreen = [this] {
            ++completionScreens;
            return Runtime::CompletedTask();
        };
        services.TrackOperation = [this](std::shared_ptr<UI::UIOperation> op) { tracked = op; };
        services.Advise = [this](const std::string& text, float seconds, bool) {
            // Records the text and the whole seconds, as in "Advisory-ExtraBirdAdv/3". A fraction
            // would be cut off, and the side flag is ignored here; the tower test replaces this
            // function to record it.
            advice.push_back(text + "/" + std::to_string(static_cast<int>(seconds)));
        };
    }

    // Makes an enabled event that began an hour before the fake clock's present time and ends
    // three days after it. The dates are fixed when the event is made, so moving the clock on by
    // more than three days ends it. Each event gets an id of its own.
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
    // An event whose bird is the one the fixture's player owns by default, so the hub can be
    // played unless a test empties ownedBird or sets a cooldown.
    std::shared_ptr<const HubTestModels::Event> SingleBird(const std::string& tiles = "LRL") {
        auto config = std::make_shared<HubTestModels::GameplaySingleBirdEventConfiguration>();
        config->BirdIdentifier = "Zevad";
        config->Tiles = HubTestTiles(tiles);
        return MakeEvent(EventType::GameplaySingleBirdEvent, config);
    }

    // Services and view must be set before Init, which uses both. A null returned state means that
    // the popup was opened from the menu, while a state info means the player is back from a run
    // and the hub animates its result. Hubs opened earlier in the test are not destroyed by this
    // call.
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
    // Five minutes from the fake clock's present time. Whether the hub then offers a paid replay
    // or just the timer depends on the price: 25 gives PaidReplay and 0 gives CoolDown.
    void OnCooldown() { data->progress.PlayCooldown = time->now + TimeSpan::FromMinutes(5); }

    GameplayEventHubServices services;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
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
    // Tests bind WaitRealtime and WaitFrame to these to hold the hub in the middle of an animation
    // or a switch until they set the result. Once completed, the same task also answers later
    // waits, so one SetResult lets several waits in a row pass.
    Runtime::TaskCompletionSource<void> waits;
    Runtime::TaskCompletionSource<void> frame;
};

// Checks how ownership, cooldown and price combine. With an owned bird and no cooldown the hub is
// free even though the price is 30; a cooldown with price 30 is a paid replay, with price 0 it is
// not skippable; without the bird it is disabled. The opening entry value is "null" for the states
// that cannot be played, while closing still reports the number, 0 or 30.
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
        // The minimum date lies before the fake clock's time, so it stands for a cooldown that is
        // over. It is written in each case because the data object is shared by all the hubs this
        // loop opens.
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
        // The trailing space is part of the value the hub reports, here and in the "success " of a
        // started run, so expected texts must keep it.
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
    // The fake clock and the frame loop are separate. Moving the clock past the five-minute
    // cooldown changes nothing on the view by itself; the hub's timed refresh has to come round in
    // the frames that follow before the new face shows.
    time->now = time->now + TimeSpan::FromMinutes(6);
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(view->face, PlayState::FreeToPlay) << "the cooldown ran out while the hub was open";

    Engine::Object::DestroyImmediate(hub->GameObject());
    // A new cooldown would turn the face back to CoolDown at the next refresh. That it stays
    // FreeToPlay shows that the destroyed hub's timer has stopped.
    OnCooldown();
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(view->face, PlayState::FreeToPlay) << "a destroyed hub refreshes nothing";
}

// The configuration here sets nothing but tiles, and yet the price provider is asked with the skip
// switched off and the single price 0. The hub must supply those values itself for this kind of
// event, and likewise the avatar, since no bird is named in the configuration.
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

// The tab shown at opening depends on what the player has seen and may play. An unseen event opens
// on the hat tab and is marked seen there, while the adventure's first-time flag stays unset until
// the adventure tab has really been shown. Once seen, the adventure comes first, unless the player
// owns no costume of the set.
TEST_F(GameplayEventHubTest, ATofCostumeHubOpensOnTheHatTabFirstAndOnTheAdventureOnceSeen) {
    HubTestTabTemplates templates;
    view->tabTemplate = "HubTestHatTab";
    view->root = Make("HatEventTab")->Transform();
    auto config = std::make_shared<HubTestModels::GameplayTOFCostumeEventConfiguration>();
    config->Tiles = HubTestTiles("LL");
    auto event = MakeEvent(EventType::GameplayTOFCostumeEvent, config);
    auto* first = Open(event);
    EXPECT_FALSE(first->IsAdventureTabShown());
    EXPECT_EQ(view->secondaryTab, IGameplayEventHubView::SecondaryTab::HatEvent);
    // At opening the buttons and transitions jump to their positions instead of playing, so the
    // popup does not open with a tab animation. Group 45 moves the adventure page and group 46 the
    // secondary one.
    EXPECT_EQ(view->steps,
              (std::vector<std::string>{"secondary button at end", "adventure button at start", "show secondary",
                                        "transition 45 at start", "transition 46 at start"}));
    auto* content = dynamic_cast<HubTestHatTab*>(first->HatEventTabContent());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->inits, 1);
    ASSERT_TRUE(content->event);
    EXPECT_TRUE(content->event->Is<HubTestModels::ITOFCostumeEventConfiguration>());
    EXPECT_TRUE(data->progress.HasSeenEvent);
    EXPECT_FALSE(data->progress.HasSeenAdventureFtue);

    view->steps.clear();
    auto* second = Open(event);
    EXPECT_TRUE(second->IsAdventureTabShown());
    // The template already stands on the adventure tab, so opening there needs no tab steps. The
    // hat tab's content is not made either, because content is created when its tab is first
    // shown.
    EXPECT_TRUE(view->steps.empty());
    EXPECT_EQ(second->HatEventTabContent(), nullptr);
    EXPECT_TRUE(data->progress.HasSeenAdventureFtue);

    // Seen, but the player cannot play and did not come back from a run: the hat tab again.
    ownsCostume = false;
    EXPECT_FALSE(Open(event)->IsAdventureTabShown());
}

// Fixes the whole order of a switch: the buttons and the outgoing page animate, a wait follows,
// then the pages are swapped between two frames, and the incoming page animates with a wait of its
// own. The waits are written into the same list as the view's steps, so moving a wait to the other
// side of the swap makes the comparison fail.
TEST_F(GameplayEventHubTest, ASwitchRunsItsStepsOverFramesAndMakesTheTabsContentOnce) {
    HubTestTabTemplates templates;
    view->tabTemplate = "HubTestHatTab";
    view->root = Make("HatEventTab")->Transform();
    services.WaitRealtime = [this](float seconds) {
        // The first four characters of the printed float: 0.25 is "0.250000" and becomes "0.25".
        view->steps.push_back("wait " + std::to_string(seconds).substr(0, 4));
        return Runtime::CompletedTask();
    };
    services.WaitFrame = [this] {
        view->steps.push_back("frame");
        return Runtime::CompletedTask();
    };
    data->progress.HasSeenEvent = true;
    auto config = std::make_shared<HubTestModels::GameplayTOFCostumeEventConfiguration>();
    config->Tiles = HubTestTiles("LL");
    prices->price = 25;
    auto* hub = Open(MakeEvent(EventType::GameplayTOFCostumeEvent, config));
    ASSERT_TRUE(hub->IsAdventureTabShown());
    EXPECT_EQ(hub->HatEventTabContent(), nullptr);
    view->steps.clear();

    view->gemsBar.clear();
    auto away = hub->LeftTabClicked();
    EXPECT_TRUE(away->HasFinished());
    // Leaving the adventure tab hides the gems bar even when it was not showing. Coming back shows
    // it only because the cooldown set below, together with the price of 25, makes the next play a
    // paid one.
    EXPECT_EQ(view->gemsBar, std::vector<bool>{false});
    EXPECT_FALSE(hub->IsAdventureTabShown());
    EXPECT_EQ(view->steps,
              (std::vector<std::string>{"adventure button <", "secondary button >", "transition 45 >", "wait 0.25",
                                        "frame", "show secondary", "frame", "transition 46 >", "wait 0.25"}));
    auto* content = dynamic_cast<HubTestHatTab*>(hub->HatEventTabContent());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->inits, 1);

    view->steps.clear();
    // Opening on the adventure tab has already set this flag. It is cleared so that the check
    // after the switch proves that returning to the tab sets it too.
    data->progress.HasSeenAdventureFtue = false;
    OnCooldown();  // a paid replay: the gems bar comes with the adventure tab
    auto back = hub->RightTabClicked();
    EXPECT_TRUE(back->HasFinished());
    EXPECT_EQ(view->gemsBar, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hub->IsAdventureTabShown());
    EXPECT_EQ(view->steps,
              (std::vector<std::string>{"adventure button >", "secondary button <", "transition 46 <", "wait 0.25",
                                        "frame", "show adventure", "frame", "transition 45 <", "wait 0.25"}));
    EXPECT_TRUE(data->progress.HasSeenAdventureFtue);

    EXPECT_TRUE(hub->LeftTabClicked()->HasFinished());
    // The third switch must bring back the same object. Comparing the pointer, the count of one
    // initialisation and the root's single child together rules out a second content made beside
    // or in place of the first.
    EXPECT_EQ(hub->HatEventTabContent(), content);
    EXPECT_EQ(content->inits, 1);
    EXPECT_EQ(view->root->ChildCount(), 1);
}

// When the services supply a gems bar presenter, the hub drives that one and leaves the view's own
// ShowGemsBar alone, which is why the view's list stays empty here. The badges are updated when
// the adventure tab returns and at each Play button refresh, but not when the player leaves for
// the other tab.
TEST_F(GameplayEventHubTest, TheTabButtonsMoveThePlayersGemsBarAndTheAdventureTabAndEachPlayRefreshUpdateTheBadges) {
    view->tabBadge = MakeWith<UI::NotificationBadgeView>("TabBadge");
    view->playBadge = MakeWith<UI::NotificationBadgeView>("PlayBadge");
    std::vector<std::shared_ptr<HubTestBadge>> badges;
    services.MakeBadgePresenter = [&badges](UI::NotificationBadgeType, UI::INotificationBadgeView*) {
        badges.push_back(std::make_shared<HubTestBadge>());
        return badges.back();
    };
    auto bar = std::make_shared<HubTestGemsBar>();
    services.MakeGemsBarPresenter = [bar]() -> std::shared_ptr<UI::Components::IInventoryBarPresenter> { return bar; };
    data->progress.HasSeenEvent = true;
    OnCooldown();
    prices->price = 25;
    auto config = std::make_shared<HubTestModels::GameplayTOFCostumeEventConfiguration>();
    config->Tiles = HubTestTiles("LL");
    auto* hub = Open(MakeEvent(EventType::GameplayTOFCostumeEvent, config));
    ASSERT_TRUE(hub->IsAdventureTabShown());
    ASSERT_EQ(badges.size(), 2u);
    bar->calls.clear();
    // Opening already updates the badges, so the checks count from this number instead of assuming
    // how many updates an opening makes.
    const int32_t updates = badges[0]->updates;

    hub->LeftTabClicked();
    EXPECT_EQ(badges[0]->updates, updates);
    hub->RightTabClicked();
    EXPECT_EQ(bar->calls, (std::vector<std::string>{"hide~", "show~"}));
    EXPECT_EQ(view->gemsBar, std::vector<bool>{});
    // Once as the adventure tab shows, once with the Play button's refresh as it becomes active.
    EXPECT_EQ(badges[0]->updates, updates + 2);
    EXPECT_EQ(badges[1]->updates, badges[0]->updates);
    hub->UpdatePlayButtonLogic();
    EXPECT_EQ(badges[0]->updates, updates + 3) << "each refresh of the Play button updates the badges";
    EXPECT_EQ(badges[1]->updates, badges[0]->updates);
}

// The vendor gets the set's id, the hub's own transform as the popup origin, and an event seen as
// a costume event. The pearls bar is requested on each visit and released on leaving, so two
// visits with a return between them give true, false, true, while the vendor itself is initialised
// once.
TEST_F(GameplayEventHubTest, ACostumeHubsVendorTabIsMadeForItsSetAndAPurchaseRedrawsTheAvatar) {
    HubTestTabTemplates templates;
    view->tabTemplate = "HubTestVendorTab";
    view->root = Make("HatVendorTab")->Transform();
    std::vector<bool> pearls;
    services.DependOnPearlsBar = [&pearls](bool depend) { pearls.push_back(depend); };
    services.BirdOnTiles = [](const std::string&) { return std::string("Red"); };
    auto config = std::make_shared<HubTestModels::GameplayCostumeEventConfiguration>();
    config->SetHatSetId("Pirates");
    config->Tiles = HubTestTiles("LL");
    auto* hub = Open(MakeEvent(EventType::GameplayCostumeEvent, config));
    ASSERT_TRUE(hub->IsAdventureTabShown());
    EXPECT_EQ(view->secondaryTab, IGameplayEventHubView::SecondaryTab::HatVendor);

    hub->LeftTabClicked();
    auto* vendor = dynamic_cast<HubTestVendorTab*>(hub->HatVendorTabContent());
    ASSERT_NE(vendor, nullptr);
    EXPECT_EQ(vendor->setId, "Pirates");
    EXPECT_EQ(vendor->origin, hub->Transform());
    EXPECT_TRUE(vendor->costumeEvent);
    const size_t avatars = view->avatars.size();
    ASSERT_TRUE(vendor->PurchaseSucessfullCallback);
    // Plays a successful purchase in the vendor. The hub has hooked this callback to create the
    // avatar again, so that the bird can show the costume just bought.
    vendor->PurchaseSucessfullCallback();
    EXPECT_EQ(view->avatars.size(), avatars + 1);

    hub->RightTabClicked();
    hub->LeftTabClicked();
    EXPECT_EQ(vendor->inits, 1);
    EXPECT_EQ(pearls, (std::vector<bool>{true, false, true}));
}

// Checks the real scene view instead of the recording one. Choosing the secondary tab only selects
// which page, button and template belong to the event's kind; the page becomes active when
// ActivateTab asks for it, and the pages of the other kinds must stay hidden throughout.
TEST_F(GameplayEventHubTest, TheSceneViewDrawsTheTabOfItsKindWithTheTemplatesFields) {
    using Tab = IGameplayEventHubView::SecondaryTab;
    struct Case {
        Tab tab;
        const char* page;
        const char* button;
        const char* contentTemplate;
    };
    const Case cases[] = {
        {Tab::HatEvent, "HatEventTab", "HatEventButton", "UI/HatEventTab"},
        {Tab::HatVendor, "HatVendorTab", "HatVendorButton", "UI/HatVendorTab"},
        {Tab::NewBird, "NewBirdTab", "NewBirdButton", "UI/NewBirdTab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto* hubView = MakeWith<GUIGameplayEventHubView>("HubView");
        // Pages are made inactive, so a page found active later was switched on by the view and
        // not by its setup.
        auto page = [this](const char* name) {
            auto* object = Make(name);
            object->SetActive(false);
            return object;
        };
        auto button = [this](const char* name) { return Make(name)->AddComponent<UI::GUI::Button>(); };
        hubView->m_gameplayEventTab = page("GameplayEventTab");
        hubView->m_hatEventTab = page("HatEventTab");
        hubView->m_hatVendorTab = page("HatVendorTab");
        hubView->m_newBirdTab = page("NewBirdTab");
        hubView->m_gameplayEventButton = button("GameplayEventButton");
        hubView->m_hatEventButton = button("HatEventButton");
        hubView->m_hatVendorEventButton = button("HatVendorButton");
        hubView->m_newBirdTabButton = button("NewBirdButton");
        hubView->m_hatEventTabTemplate = "UI/HatEventTab";
        hubView->m_hatVendorTabTemplate = "UI/HatVendorTab";
        hubView->m_featherMeterTemplate = "UI/NewBirdTab";
        auto* transition = Make("TabTween")->AddComponent<Engine::PlayTween>();
        hubView->m_tabPlayTween = transition;
        std::vector<Engine::GameObject*> pages = {hubView->m_hatEventTab.Get(), hubView->m_hatVendorTab.Get(),
                                                  hubView->m_newBirdTab.Get()};
        // The result is dereferenced without a check. That holds because each case names one of
        // the three pages made above; a new case must use one of those names as well.
        auto* shownPage = *std::find_if(pages.begin(), pages.end(),
                                        [&c](Engine::GameObject* p) { return p->Name() == std::string(c.page); });

        hubView->SetSecondaryTab(c.tab);
        EXPECT_FALSE(shownPage->ActiveSelf());
        EXPECT_EQ(hubView->SecondaryTabTemplate(), c.contentTemplate);
        EXPECT_EQ(hubView->SecondaryTabRoot(), shownPage->Transform());
        hubView->ActivateTab(false);
        EXPECT_FALSE(hubView->m_gameplayEventTab->ActiveSelf());
        for (auto* other : pages) EXPECT_EQ(other->ActiveSelf(), other == shownPage) << other->Name();
        hubView->ActivateTab(true);
        EXPECT_TRUE(hubView->m_gameplayEventTab->ActiveSelf());
        EXPECT_FALSE(shownPage->ActiveSelf());
        hubView->PlayTabTransition(GUIGameplayEventContent::SecondaryTabTweenGroup, true);
        // The view's single tween component serves both page transitions. The group passed in is
        // written to it before it plays, and 46 is the group the hub uses for the secondary page.
        EXPECT_EQ(transition->TweenGroup(), 46);

        hubView->ShowSecondaryTabButton(false);
        for (auto* held : {hubView->m_gameplayEventButton.Get(), hubView->m_hatEventButton.Get()})
            EXPECT_FALSE(held->GameObject()->ActiveSelf());
        hubView->ShowSecondaryTabButton(true);
        const std::vector<UI::GUI::Button*> buttons = {
            hubView->m_hatEventButton.Get(), hubView->m_hatVendorEventButton.Get(), hubView->m_newBirdTabButton.Get()};
        auto* shownButton = *std::find_if(buttons.begin(), buttons.end(), [&c](UI::GUI::Button* b) {
            return b->GameObject()->Name() == std::string(c.button);
        });
        EXPECT_TRUE(shownButton->GameObject()->ActiveSelf());
        EXPECT_TRUE(hubView->m_gameplayEventButton->GameObject()->ActiveSelf());
    }
}

// With a requirement of 10, a locked bird with 4 feathers opens on the new-bird tab. With 10
// feathers the meter is full and the adventure comes first although the card is still missing, so
// the avatar keeps its cage. An unlocked bird opens on the adventure whatever the meter says.
TEST_F(GameplayEventHubTest, ALockedFeatherMeterBirdOpensOnTheNewBirdTab) {
    struct Case {
        int32_t feathers;
        bool unlocked;
        bool newBirdTab;
    };
    const Case cases[] = {{4, false, true}, {10, false, false}, {4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.feathers) + (c.unlocked ? " unlocked" : " locked"));
        auto config = std::make_shared<HubTestModels::GamePlayFeatherMeterEventConfiguration>();
        config->BirdIdentifier = "Raru";
        config->MeterRequirement = 10;
        config->Tiles = HubTestTiles("LL");
        ownedBird = c.unlocked ? "Raru" : "";
        services.FeathersAccumulated = [&c](const std::string&) { return c.feathers; };
        std::vector<std::string> made;
        services.MakeFeatherMeterTab = [&made](std::shared_ptr<const FeatherMeterEvent> event,
                                               const std::string& viewTemplate, Engine::Transform* root,
                                               IEventContentContainerView&) {
            made.push_back(event->Configuration()->BirdIdentifier + "/" + viewTemplate + "/" +
                           (root != nullptr ? root->GameObject()->Name() : "no root"));
            // Returns no presenter: this test only looks at what the hub asks for, and the hub has
            // to cope with a null one. The request is recorded as bird, template and parent, for
            // example "Raru/UI/FeatherMeterTab/NewBirdTab".
            return std::shared_ptr<FeatherMeter::FeatherMeterEventTabPresenter>();
        };
        view = std::make_shared<HubTestView>();
        view->tabTemplate = "UI/FeatherMeterTab";
        view->root = Make("NewBirdTab")->Transform();
        auto* hub = Open(MakeEvent(EventType::GamePlayFeatherMeter, config));
        EXPECT_EQ(hub->IsAdventureTabShown(), !c.newBirdTab);
        EXPECT_TRUE(view->secondaryButton);
        EXPECT_EQ(view->secondaryTab, IGameplayEventHubView::SecondaryTab::NewBird);
        EXPECT_EQ(made, c.newBirdTab ? std::vector<std::string>{"Raru/UI/FeatherMeterTab/NewBirdTab"}
                                     : std::vector<std::string>{});
        EXPECT_EQ(view->avatars, std::vector<std::string>{c.unlocked ? "Raru" : "Raru+cage"});
    }
}

// One fake fills each of the presenter's roles. The first showing marks the event seen and draws
// the locked state; the two later visits add one "locked animation" each and nothing else, and the
// factory is called once in all.
TEST_F(GameplayEventHubTest, TheNewBirdTabIsMadeAndInitialisedOnceThenRefreshedOnEachVisit) {
    auto tab = std::make_shared<HubTestFeatherTab>();
    int32_t made = 0;
    services.MakeFeatherMeterTab = [tab, &made](std::shared_ptr<const FeatherMeterEvent> event, const std::string&,
                                                Engine::Transform*, IEventContentContainerView&) {
        ++made;
        FeatherMeter::FeatherMeterEventTabPresenter::Services parts;
        parts.Controller = tab;
        parts.Localization = tab;
        parts.Cards = tab;
        parts.BonusRewards = tab;
        parts.CardLevels = tab;
        parts.Widget = tab;
        return std::make_shared<FeatherMeter::FeatherMeterEventTabPresenter>(*tab, std::move(event), parts);
    };
    services.FeathersAccumulated = [](const std::string&) { return 4; };
    auto config = std::make_shared<HubTestModels::GamePlayFeatherMeterEventConfiguration>();
    config->BirdIdentifier = "Raru";
    config->MeterRequirement = 10;
    config->Tiles = HubTestTiles("LL");
    auto* hub = Open(MakeEvent(EventType::GamePlayFeatherMeter, config));
    ASSERT_FALSE(hub->IsAdventureTabShown());
    EXPECT_EQ(tab->calls, (std::vector<std::string>{"seen", "locked"}));

    hub->RightTabClicked();
    hub->LeftTabClicked();
    hub->RightTabClicked();
    hub->LeftTabClicked();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(tab->calls, (std::vector<std::string>{"seen", "locked", "locked animation", "locked animation"}));
}

// A trigger sent to an animator that is already in the wanted state would restart its animation,
// so the hub first asks for the state. A locked bird counts as being there in "Sadness" or
// "LockedState" and an empty selection in "Sleeping"; from "Idle" the bird is sent "Locked" or
// "Sleep".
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
            // Compares the number of matching triggers with the number of all triggers. The test
            // view does not follow these triggers, so opening and the extra refresh may each send
            // one; what matters is that no other trigger is among them.
            EXPECT_EQ(std::count(view->triggers.begin(), view->triggers.end(), c.trigger),
                      static_cast<std::ptrdiff_t>(view->triggers.size()));
        }
    }
}

// The localisation fake appends a placeholder to the key, so an expected text proves both which
// key was chosen and what was put into it: "Mini-Map-Header {0}" becomes "Mini-Map-Header
// adventure of Pirates". The names come from the separate name functions, not from the raw
// identifiers.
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
    // The player owns no costume of the set, so the press starts no run and shows advice for two
    // seconds instead, naming the set by its localised name.
    hub->PlayButtonPressed();
    EXPECT_EQ(advice, std::vector<std::string>{"Mini-Map-Advisory-Bird2 set Pirates/2"});
}

// Uses the real view, added to the hub's own object, and never calls SetView: Init has to find it
// there. The coordinator goes into the service locator with the layer pushed before the buttons
// are clicked, and is taken out at the end because the locator outlives the test.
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
    // Taken after the start, since starting a run may itself leave the popup. The check then
    // measures only what the back button adds.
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
    // A template animator is already in place. Creating the avatar must replace it with the
    // animator of the new card, or later triggers would go to a bird that is no longer the one
    // shown.
    sceneView->m_mainBirdAnimator = MakeWith<Engine::Animator>("TemplateBird");

    sceneView->CreateAvatar(true, std::string(), "Zevad", false);
    ASSERT_NE(avatar->BirdAnimator(), nullptr);
    EXPECT_EQ(sceneView->m_mainBirdAnimator.Get(), avatar->BirdAnimator());
}

TEST_F(GameplayEventHubTest, TheAvatarStandsOnTileZeroUntilAWinThenOnTheLastClaimedTile) {
    // With no level completed the result is 0 whatever has been claimed. Otherwise the claimed
    // count gives the tile, held to the last one: 1 claimed of three tiles gives tile 1, and 9
    // claimed gives tile 2.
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
    // The hub was opened without this wait, so the changed services are set again. The next switch
    // then stays in its first wait until the test completes it.
    hub->SetServices(services);
    auto away = hub->LeftTabClicked();
    EXPECT_FALSE(away->HasFinished());
    // The shown tab changes as soon as the switch begins, before its animation has ended and
    // before the page is activated. Code that asks during the switch already gets the new tab.
    EXPECT_FALSE(hub->IsAdventureTabShown());
    waits.SetResult();
    EXPECT_TRUE(away->HasFinished());
    EXPECT_EQ(view->tabs, std::vector<bool>{false});

    // Back from a win, the board animates once the popup has shown: the tabs stay where they are.
    data->progress.CompletedLevels = 1;
    services.WaitRealtime = nullptr;
    services.WaitFrame = [this] { return frame.Task(); };
    auto returned = std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::None, true,
                                                                        0, false, Runtime::Guid(), false);
    auto* animating = Open(SingleBird(), returned);
    // The tabs are locked from opening until the result's animation is over. A switch in between
    // would take away the board the bird is about to hop on, so a click then finishes at once and
    // leaves no step behind.
    ASSERT_TRUE(animating->AreTabsLocked());
    view->steps.clear();
    EXPECT_TRUE(animating->LeftTabClicked()->HasFinished());
    EXPECT_TRUE(animating->IsAdventureTabShown());
    EXPECT_TRUE(view->steps.empty());
    animating->Show();
    frame.SetResult();
    EXPECT_FALSE(animating->AreTabsLocked());
}

TEST_F(GameplayEventHubTest, TheGoToInTheHatTabLeavesThePopupThenOpensTheTowerOrSaysWhyNot) {
    auto tower = std::make_shared<HubTestTower>();
    services.TowerOfFortune = tower;
    services.TowerOfFortuneLauncher = tower;
    // Replaced to record the side as well, because the reason the tower cannot be opened must
    // appear on the left.
    services.Advise = [this](const std::string& text, float seconds, bool rightSide) {
        advice.push_back(text + "/" + std::to_string(static_cast<int>(seconds)) + (rightSide ? "/right" : "/left"));
    };
    int32_t backsAtClose = -1;
    // Notes how often the popup had left at the moment it is told to close. The value 1 proves the
    // order: first the popup goes back, then its close callback runs.
    popup.onClose = [this, &backsAtClose] { backsAtClose = popup.backs; };
    auto* origin = Make("Origin")->Transform();
    auto config = std::make_shared<HubTestModels::GameplayTOFCostumeEventConfiguration>();
    config->Tiles = HubTestTiles("LL");
    auto* hub = MakeWith<GUIGameplayEventContent>("Hub");
    hub->SetServices(services);
    hub->SetView(view);
    GUIEventPopupInitContext context;
    context.Event = MakeEvent(EventType::GameplayTOFCostumeEvent, config);
    // Opened by hand because the origin has to be in the context before Init; the launcher must
    // later receive this very transform.
    context.GoToPopupOrigin = origin;
    hub->Init(context, nullptr, popup);
    ASSERT_TRUE(view->goTo);

    auto pressed = view->goTo();
    EXPECT_TRUE(pressed.IsCompleted());  // the tower is not waited for
    EXPECT_EQ(backsAtClose, 1);
    ASSERT_TRUE(tower->launched);
    EXPECT_EQ(tower->origin, origin);
    // The press is over while the launch is still running. The operation given to the launcher is
    // what stays open, and it finishes when the launch task does.
    EXPECT_FALSE(tower->launched->HasFinished());
    tower->launch.SetResult();
    EXPECT_TRUE(tower->launched->HasFinished());
    EXPECT_TRUE(advice.empty());

    tower->launched = nullptr;
    tower->playable = false;
    tower->reason = "Tower-Locked";
    // Even when the tower cannot be played the popup is left, so the count goes to 2. The advice
    // joins the tower's title with the reason the controller gave, and nothing is launched.
    EXPECT_TRUE(view->goTo().IsCompleted());
    EXPECT_FALSE(tower->launched);
    EXPECT_EQ(popup.backs, 2);
    EXPECT_EQ(advice, std::vector<std::string>{"Tower-Of-Fortune-Title Tower-Locked/2/left"});
}

// Init counts its steps as it goes, and a missing service surfaces as a null reference error that
// names the last step done. Without the player's data this is step 3; steps added or moved before
// that point change the number expected here.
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

// A press during a cooldown that cannot be skipped returns a finished operation and leaves the
// popup open. After four days the five-minute cooldown is over too, so the bird could be played
// again; it is the event's end, at three days, that makes the press close the popup.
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

// Both kinds of start write the price paid into the run's metadata. A free start writes 0 and adds
// no gem spending; a paid replay asks the skip handler once, writes 25 and adds one spending entry
// of 25 gems for room 0. With two levels completed the run begins on tile 2.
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

    // Cleared so that the check after the second press can pass only through a run started by that
    // press.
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

// The press holds an operation that must end on each way out, or the interface would stay blocked
// behind it. Here it ends after the player refuses the skip, and again after preparing the run
// throws, when the error is logged and no run is played.
TEST_F(GameplayEventHubTest, ARefusedSkipOrAThrowingStartStillReleasesThePress) {
    OnCooldown();
    prices->price = 25;
    skip->answer = false;
    auto* hub = Open(SingleBird());
    auto refused = hub->PlayButtonPressed();
    EXPECT_TRUE(refused->HasFinished());
    EXPECT_TRUE(startedTiles.empty());

    data->progress.PlayCooldown = Runtime::DateTime::MinValue();
    // Read by the fixture's callback at the press, so the hub that is already open fails at its
    // next start. With the cooldown cleared that start is free and the skip handler, still set to
    // refuse, does not get in the way.
    failRun = true;
    ::TestSupport::ExpectLoggedErrors expected;
    auto thrown = hub->PlayButtonPressed();
    EXPECT_TRUE(thrown->HasFinished());
    EXPECT_FALSE(played);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "the Play press is released"));
}

// A default state info stands for a lost run. Completed and claimed levels are equal, so there is
// nothing to claim: the bird falls, does not hop, and the claimed count stays at 1.
TEST_F(GameplayEventHubTest, ALossPlaysOnlyTheFall) {
    data->progress.CompletedLevels = 1;
    data->progress.ClaimedLevels = 1;
    auto returned = std::make_shared<StartScreen::StartScreenStateInfo>();
    Open(SingleBird(), returned);
    EXPECT_EQ(view->triggers, std::vector<std::string>{"Fall"});
    EXPECT_TRUE(view->jumps.empty());
    EXPECT_EQ(data->progress.ClaimedLevels, 1);
}

// The board has tiles 0 to 2. One claimed level puts the bird on tile 1, and three completed
// levels lead past the end, so a single hop to tile 2 is played while the claimed count still
// rises to 3. Reaching the end also clears the notifications and shows the completion screen once.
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
    // The animation needs both the Show call and the following frame. Until then the tabs stay
    // locked and no hop is made, so the hop is not played behind a popup that has yet to appear.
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

// The task completes through the exit callback alone. Whoever awaits it goes on after the player
// has left the screen, not when the screen has been set up.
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
    // Captured by reference, so setting it later unlocks the birds for the hub that is already
    // open, and the second press asks again instead of using an earlier answer.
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

// Without a player controller Init stops after its first step. Nothing is drawn, no flag is
// written to the player's data, and a later refresh must do nothing as well. The derived hub has
// to respect the same stop before it sets its own header.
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
    // The badge views are made once and shared by all the cases, because each case compares their
    // addresses with the ones the presenters were given.
    auto* tabView = MakeWith<UI::NotificationBadgeView>("TabBadge");
    auto* playView = MakeWith<UI::NotificationBadgeView>("PlayBadge");
    struct Case {
        bool cooldown;
        int32_t price;
        bool hasBackground;
        bool barPresenter;
        std::vector<std::string> barCalls;
        // What the view itself is told about the gems bar. It is used when the factory gives no
        // presenter: the last case is a paid replay without one, so the view is asked to show the
        // bar, while in the first case the presenter does it and the view hears nothing.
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
        // At least one update rather than an exact number, since opening may refresh the Play
        // button, and with it the badges, more than once.
        EXPECT_GE(badges[0]->updates, 1);
        EXPECT_GE(badges[1]->updates, 1);
        EXPECT_EQ(artKeys, std::vector<std::string>{"PopupBackground"});
        EXPECT_EQ(view->background, c.hasBackground ? art : nullptr);
        EXPECT_EQ(view->price, c.price);
        EXPECT_EQ(bar->calls, c.barCalls);
        EXPECT_EQ(view->gemsBar, c.viewBar);
    }
}

// Follows a cooldown over several refreshes. The first one hits the bird and sends the stars
// "Continue"; the view then reports the bird as hit, so the next refresh sends no second hit and
// gives the stars "First". When the cooldown is over the bird is released and its effect switched
// off.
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

// The hub keeps to the animator's state rather than to a memory of what it has sent. On cooldown
// an idle bird is hit, while one already hit or fallen just gets its stars. Without a cooldown a
// hit bird is released and an idle one is left alone.
TEST_F(GameplayEventHubTest, TheBirdAndItsStarsFollowTheStateTheBirdsAnimatorIsIn) {
    struct Case {
        bool cooldown;
        const char* animatorState;
        std::vector<std::string> bird, stars;
    };
    const Case cases[] = {
        {true, "Idle", {"AdventureImpact"}, {"Continue"}},
        {true, "AdventureImpact", {}, {"First"}},
        {true, "Fall", {}, {"First"}},
        {false, "AdventureImpact", {"CardDeselected"}, {}},
        {false, "Idle", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animatorState) + (c.cooldown ? " on cooldown" : ""));
        view = std::make_shared<HubTestView>();
        view->birdState = c.animatorState;
        data->progress.PlayCooldown = c.cooldown ? time->now + TimeSpan::FromMinutes(5) : Runtime::DateTime::MinValue();
        Open(SingleBird());
        EXPECT_EQ(view->triggers, c.bird);
        EXPECT_EQ(view->stars, c.stars);
    }
}

TEST_F(GameplayEventHubTest, BackFromARunThePlayButtonStaysHiddenWhileItsAnimationPlays) {
    std::vector<GUIGameplayEventContent*> hubs;
    // Both waits are held open, so the check of the Play button happens while the fall or the win
    // animation is still under way.
    services.WaitRealtime = [this](float) { return waits.Task(); };
    services.WaitFrame = [this] { return frame.Task(); };
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        view = std::make_shared<HubTestView>();
        data->progress.CompletedLevels = won ? 2 : 1;
        data->progress.ClaimedLevels = 1;
        auto returned = std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::None,
                                                                            won, 0, false, Runtime::Guid(), false);
        hubs.push_back(Open(SingleBird(), returned));
        EXPECT_FALSE(view->playVisible);
    }
    // Let both animations run out, so nothing waits once the test is over.
    for (auto* hub : hubs) hub->Show();
    waits.TrySetResult();
    // Uses the Try variant, as the line before does, so completing a wait cannot throw if it has
    // been completed already.
    frame.TrySetResult();
}

TEST_F(GameplayEventHubTest, TheInformationButtonIsSetUpForTheHubsEventAndShowsForTheHatAdventureOnly) {
    struct Wire {
        UI::GUI::Button* button;
        // Takes the place of the template loader: SceneFields offers each scene field by name, and
        // this puts the test's button into the button field it is offered.
        void operator()(const char*, Engine::Ref<UI::GUI::Button>& field) { field = button; }
    };
    auto single = SingleBird();
    auto evolution = std::make_shared<HubTestModels::GameplayTOFEvolutionEventConfiguration>();
    evolution->Tiles = HubTestTiles("LL");
    auto hatAdventure = MakeEvent(EventType::GameplayTOFEvolutionEvent, evolution);
    auto coordinator = std::make_shared<UI::UICoordinator>();
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    for (const auto& [event, shown] : {std::pair{single, false}, std::pair{hatAdventure, true}}) {
        SCOPED_TRACE(shown ? "hat adventure" : "single bird");
        auto* hub = MakeWith<GUIGameplayEventContent>("Hub");
        auto* info = MakeWith<Events::Gameplay::GUIGameplayEventInfoHandler>("Info");
        Wire wire{MakeWith<UI::GUI::Button>("InfoButton")};
        // Starts in the opposite state to the one expected, so in both cases the check passes only
        // if setting up the hub has really switched the button.
        wire.button->GameObject()->SetActive(!shown);
        Events::Gameplay::GUIGameplayEventInfoHandler::SceneFields(wire, *info);
        hub->m_infoPopupHandler = info;
        hub->SetServices(services);
        hub->SetView(view);
        GUIEventPopupInitContext context;
        context.Event = event;
        hub->Init(context, std::make_shared<UI::UIInteractionLayer>("EventPopup"), popup);
        EXPECT_EQ(wire.button->GameObject()->ActiveSelf(), shown);
    }
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
}

// Loads the hub from a template with lengths of its own, unlike the 0.25 seconds another test sees
// for the tab switch. A lost run waits for the fall of 2.5 seconds, and the switch then waits
// twice for 0.5, once for each page's transition. These values are exact in binary, so the floats
// can be compared directly.
TEST_F(GameplayEventHubTest, TheFallAndTheTabSwitchLastAsLongAsTheHubsTemplateSays) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tezra-hub-tuned-" + Runtime::Guid::NewGuid().ToString());
    std::filesystem::create_directories(root);
    std::ofstream(root / "HubTestTuned.json") << R"({"name": "Hub", "components": [{"type": "GUIGameplayEventContent",
        "fields": {"m_fallAnimationLength": 2.5, "m_tabTransitionTime": 0.5}}]})";
    // Another test in the same run may have registered the hub's components already, so they are
    // registered only when the name is unknown.
    if (!Engine::ComponentRegistry::Find("GUIGameplayEventContent")) RegisterGameplayEventHubComponents();
    Engine::Resources::SetRoot(root.string());
    auto* hub =
        Engine::Templates::InstantiateComponent<GUIGameplayEventContent>("HubTestTuned", Make("Root")->Transform());
    // The template has been read into the new object by now, so the root is switched back and the
    // directory removed before the checks. A failing assertion below then leaves neither of them
    // behind.
    Engine::Resources::SetRoot("");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    ASSERT_NE(hub, nullptr);

    std::vector<float> waited;
    services.WaitRealtime = [&waited](float seconds) {
        waited.push_back(seconds);
        return Runtime::CompletedTask();
    };
    hub->SetServices(services);
    hub->SetView(view);
    auto config = std::make_shared<HubTestModels::GameplayCostumeEventConfiguration>();
    config->SetHatSetId("Pirates");
    config->Tiles = HubTestTiles("LL");
    data->progress.CompletedLevels = 1;
    // Equal counts together with a default state info make this a lost run, so the fall is the
    // only animation that waits before the tab is switched.
    data->progress.ClaimedLevels = 1;
    GUIEventPopupInitContext context;
    context.Event = MakeEvent(EventType::GameplayCostumeEvent, config);
    context.StartScreenContext = std::make_shared<StartScreen::StartScreenStateInfo>();
    hub->Init(context, nullptr, popup);
    hub->LeftTabClicked();
    EXPECT_EQ(waited, (std::vector<float>{2.5f, 0.5f, 0.5f}));
}

// The view keeps the button handlers longer than the hub may live, so they must notice that the
// hub is gone. Pressing Play then gives a finished operation instead of null, which callers can
// still wait on, and neither button starts a run or leaves the popup again.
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
