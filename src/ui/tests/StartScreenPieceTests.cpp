/*
 * Tests three parts of the start screen with hand-written fakes: the choice of background, the
 * block on online features while offline, and the list of event buttons. The fakes record what
 * they are asked and answer from public fields, so a test sets the fields, calls the real class
 * and compares the records. Their tasks are already finished when returned, apart from the button
 * action, whose task the test completes itself. One fake often plays several interfaces, which
 * keeps its answers consistent across them.
 */
#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "engine/PlayerPrefs.h"
#include "runtime/Guid.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/OfflineModeConfiguration.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/popups/StartScreenBackground.h"

namespace {

using namespace Brask::Tezra::UI;
using namespace Brask::Tezra::UI::StartScreen;
using Brask::Frameworks::Assets::Asset;
using Brask::Frameworks::Assets::AssetType;
namespace Bundles = Brask::Frameworks::Assets::AssetBundles;
namespace Ports = Brask::Tezra::Events::StartScreenPorts;
using StartScreenPieceTestsLiveEvent = Ports::LiveEvent;

// ---- background ----

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Every download reports failure, since the test looks at which bundles are requested and not at
// the result. Names are recorded by the single-bundle method alone.
class FakeDownloader final : public Bundles::IAssetDownloader {
public:
    Runtime::Task<bool> TryDownloadAssetAsync(std::string) override { return Runtime::FromResult(false); }
    Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string>) override {
        return Runtime::FromResult(false);
    }
    Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string bundleName) override {
        downloads.push_back(bundleName);
        return Runtime::FromResult(false);
    }
    std::vector<std::string> downloads;
};

// Answers through the asynchronous lookup that names a bundle; the other lookups always miss. A
// bundle loads only while its id is in the loadable set, so a test can make it available halfway
// through.
class FakeBundles final : public Bundles::IRemoteBundledAssetProvider {
public:
    std::set<std::string> loadable;
    std::vector<std::string> asked;

    Runtime::Task<Bundles::AssetLookupResult> TryGetAssetOfTypeAsync(std::string, AssetType) override {
        return Runtime::FromResult(Bundles::AssetLookupResult(false, nullptr));
    }
    Runtime::Task<Bundles::AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetName, std::string bundleId,
                                                                     AssetType) override {
        // Recorded before the check, so that failed attempts are visible as well, in the form
        // "bundle/asset".
        asked.push_back(bundleId + "/" + assetName);
        if (!loadable.count(bundleId)) return Runtime::FromResult(Bundles::AssetLookupResult(false, nullptr));
        // The asset carries the bundle's id as its name, which lets a test tell from the name
        // which bundle a background came from.
        return Runtime::FromResult(Bundles::AssetLookupResult(true, Asset::Create(bundleId, {})));
    }
    bool TryGetAssetOfType(const std::string&, AssetType, std::shared_ptr<Asset>&) override { return false; }
    bool TryGetAssetOfType(const std::string&, const std::string&, AssetType, std::shared_ptr<Asset>&) override {
        return false;
    }
    Runtime::Task<> UnloadBundledAssetAsync(std::string) override { return Runtime::CompletedTask(); }
};

// Stands for the built-in resources and never fails. Its assets are named after the key, so a
// fallback shows as "StartScreen/StartScreenBackground" and cannot be mistaken for a bundle.
class FakeResources final : public Brask::Frameworks::Assets::IAssetLoader {
public:
    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType) override { return Asset::Create(key, {}); }
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType) override {
        return Runtime::FromResult(Asset::Create(key, {}));
    }
    void ReleaseAsset(const std::shared_ptr<Asset>&) override {}
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string&, AssetType) override { return {}; }
};

// Wires the real provider, path provider and repository to the fakes. The provider's initialiser
// uses the members declared above it, and members are initialised in declaration order, so it has
// to stay last.
struct Background : ::testing::Test {
    std::shared_ptr<FakeConfigurationDataProvider<StartScreenConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<StartScreenConfiguration>>();
    std::shared_ptr<FakeBundles> bundles = std::make_shared<FakeBundles>();
    std::shared_ptr<StartScreenAssetDataRepository> repository = std::make_shared<StartScreenAssetDataRepository>();
    StartScreenAssetProvider provider{bundles,
                                      std::make_shared<StartScreenAssetPathProvider>(configuration, repository),
                                      repository, std::make_shared<FakeResources>()};

    // The last good background is kept in PlayerPrefs, which outlives the fixture. Deleting the
    // key both before and after stops a test from inheriting or leaving a stored value.
    Background() { Engine::PlayerPrefs::DeleteKey(StartScreenAssetDataRepository::LAST_LOADED_SCREEN_KEY); }
    ~Background() override { Engine::PlayerPrefs::DeleteKey(StartScreenAssetDataRepository::LAST_LOADED_SCREEN_KEY); }

    std::string BackgroundName() { return provider.GetBackgroundTemplateOrDefault().Result()->Name(); }
};

TEST_F(Background, DownloadsOnlyAConfiguredBundleThatIsUsed) {
    auto downloader = std::make_shared<FakeDownloader>();
    StartScreenAssetDownloader download(downloader, configuration);
    // The first of three runs, with no bundle configured. The second has one but is told to use
    // resources only, and the third meets both conditions, so the single recorded download must be
    // its own.
    download.DownloadAsync().Wait();
    configuration->value.StartScreenAssetBundle = "spring";
    configuration->value.UseOnlyBackgroundFromResources = true;
    download.DownloadAsync().Wait();
    configuration->value.UseOnlyBackgroundFromResources = false;
    download.DownloadAsync().Wait();
    EXPECT_EQ(downloader->downloads, std::vector<std::string>{"spring"});
}

TEST_F(Background, FallsBackFromConfiguredToLastGoodToBuiltIn) {
    // Empty configuration, nothing stored: straight to the built-in one.
    EXPECT_EQ(BackgroundName(), "StartScreen/StartScreenBackground");
    // With no id to try, the remote provider is not asked at all, not even for an empty bundle
    // name.
    EXPECT_TRUE(bundles->asked.empty());

    // A configured bundle that does not load, none stored.
    configuration->value.StartScreenAssetBundle = "spring";
    EXPECT_EQ(BackgroundName(), "StartScreen/StartScreenBackground");
    // A single request: the failed bundle is not retried, and with nothing stored there is no
    // second bundle to ask for.
    EXPECT_EQ(bundles->asked, std::vector<std::string>{"spring/Background"});

    // Once it loads, it is remembered and used after the configuration is cleared.
    bundles->loadable.insert("spring");
    EXPECT_EQ(BackgroundName(), "spring");
    configuration->value.StartScreenAssetBundle = "";
    // Emptied so that the next check covers the stored bundle alone: with the configuration
    // cleared, exactly one lookup takes place.
    bundles->asked.clear();
    EXPECT_EQ(BackgroundName(), "spring");
    EXPECT_EQ(bundles->asked, std::vector<std::string>{"spring/Background"});

    // An empty id skips straight to the stored one; a broken configured one falls to it too.
    configuration->value.StartScreenAssetBundle = "winter";
    EXPECT_EQ(BackgroundName(), "spring");
    // The failed attempt at "winter" must not replace the stored id, or the next fallback would
    // lead to a bundle that does not load.
    EXPECT_EQ(repository->GetLastSuccessfullyLoadedBackground(), "spring");
}

// ---- offline access ----

class FakeAdvisor final : public Brask::Tezra::StartScreen::IAdvisoryBirdPresenter,
                          public Brask::Tezra::StartScreen::IAdvisoryBirdPresenterFactory {
public:
    std::shared_ptr<Brask::Tezra::StartScreen::IAdvisoryBirdPresenter> Create() override {
        // Hands out this same object with a deleter that does nothing, because the test owns it on
        // its stack. The advisor therefore has to outlive whoever asked for it.
        return std::shared_ptr<Brask::Tezra::StartScreen::IAdvisoryBirdPresenter>(this, [](auto*) {});
    }
    void Hide() override {}
    void ShowLocalized(const std::string&, float, Brask::Tezra::StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    // The one method that records. A message sent through ShowLocalized instead would leave the
    // list empty and fail the tests.
    void Show(const std::string& key, float seconds, Brask::Tezra::StartScreen::AdvisorSide side,
              const std::string& character, std::optional<Engine::Vector3> offset) override {
        shown.push_back(key);
        lastSeconds = seconds;
        lastSide = side;
        lastCharacter = character;
        hadOffset = offset.has_value();
    }
    std::vector<std::string> shown;
    // The starting values of these four fields all differ from what the test expects, so a match
    // proves that Show really set them.
    float lastSeconds = 0;
    Brask::Tezra::StartScreen::AdvisorSide lastSide = Brask::Tezra::StartScreen::AdvisorSide::Left;
    std::string lastCharacter;
    bool hadOffset = true;
};

// Plays every backend role of the access block at once, so one set of flags drives the offline
// check, the recovery and the refresh. By default the backend is online and recovers.
class FakeBackend final : public Brask::Tezra::Backend::UIPorts::IOfflineModeChecker,
                          public Brask::Tezra::Backend::UIPorts::IVantorConnectionRecovery,
                          public Brask::Tezra::Backend::UIPorts::IOnlineStateRefresher,
                          public Brask::Tezra::Backend::Vantor::IOfflineModeConfigurationProvider {
public:
    bool offlineModeEnabled = true;
    bool offline = false;
    bool unreachable = false;
    bool recovers = true;
    // When set, the recovery or the refresh fails with this message.
    std::string recoveryError;
    std::string refreshError;
    int refreshes = 0;
    int recoveries = 0;

    bool IsOfflineMode() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override {
        // Offline mode has to be enabled for the answer to be true. With it disabled an
        // unreachable network still gives false, which the first step of the blocking test relies
        // on.
        return Runtime::FromResult(offlineModeEnabled && (offline || unreachable));
    }
    Runtime::Task<bool> TryRecover() override {
        // Counted before the outcome is decided, so failed attempts count too. The failure travels
        // inside the returned task and is not thrown from the call.
        ++recoveries;
        if (!recoveryError.empty())
            return Runtime::FromException<bool>(std::make_exception_ptr(std::runtime_error(recoveryError)));
        return Runtime::FromResult(recovers);
    }
    Runtime::Task<void> RefreshAsync() override {
        ++refreshes;
        if (!refreshError.empty())
            return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error(refreshError)));
        return Runtime::CompletedTask();
    }
    bool IsOfflineModeEnabled() override { return offlineModeEnabled; }
    Brask::Tezra::Backend::Vantor::OfflineModeConfiguration Get() override { return {}; }
};

// Wraps an object owned elsewhere in a shared_ptr whose deleter does nothing. The object must
// outlive every copy, so tests declare it before the class that receives it. Several separate
// wrappers of one object are fine, as none of them deletes it.
template <class T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

TEST(OfflineAccess, BlocksOnlyWithOfflineModeEnabledAndTellsThePlayer) {
    FakeAdvisor advisor;
    FakeBackend backend;
    OfflineAccessBlock block(Borrow(advisor), Borrow(backend), Borrow(backend), Borrow(backend), Borrow(backend));

    backend.offlineModeEnabled = false;
    backend.unreachable = true;
    EXPECT_FALSE(block.TryBlock().Result());
    EXPECT_TRUE(advisor.shown.empty());

    backend.offlineModeEnabled = true;
    EXPECT_TRUE(block.TryBlock().Result());
    ASSERT_EQ(advisor.shown, std::vector<std::string>{"AccessibleOnlineOnly-Message"});
    EXPECT_FLOAT_EQ(advisor.lastSeconds, 2.0f);
    EXPECT_EQ(advisor.lastSide, Brask::Tezra::StartScreen::AdvisorSide::Right);
    EXPECT_EQ(advisor.lastCharacter, "DarEzid");
    EXPECT_FALSE(advisor.hadOffset);
    // The offline check comes first and ends the matter: no recovery is attempted when the network
    // is already known to be unreachable.
    EXPECT_EQ(backend.recoveries, 0);

    // Now the network is reachable but the recovery answers false. The player is told a second
    // time, and the refresh, which comes after a successful recovery, is not reached.
    backend.unreachable = false;
    backend.recovers = false;
    EXPECT_TRUE(block.TryBlock().Result());
    EXPECT_EQ(advisor.shown.size(), 2u);
    EXPECT_EQ(backend.refreshes, 0);

    // With the recovery succeeding the feature opens after exactly one refresh, and the message
    // count stays at 2.
    backend.recovers = true;
    EXPECT_FALSE(block.TryBlock().Result());
    EXPECT_EQ(backend.refreshes, 1);
    EXPECT_EQ(advisor.shown.size(), 2u);
}

// The server gone behind a session that is still logged in: the recovery or the refresh fails. The
// feature stays closed and the player is told, as when the recovery answers false; the failure is
// logged and never reaches the caller (which would only log it, the player told nothing).
TEST(OfflineAccess, AFailedRecoveryOrRefreshBlocksAndTellsThePlayer) {
    struct Row {
        const char* name;
        // A pointer to member selects which error text to set, so one loop body serves both
        // failures.
        std::string FakeBackend::*failing;
        int refreshes;
    };
    // The number is the expected refresh count: 0 when the recovery fails, because the refresh
    // follows it, and 1 when the refresh itself fails, because the fake counts before failing.
    for (const Row& row :
         {Row{"recovery", &FakeBackend::recoveryError, 0}, Row{"refresh", &FakeBackend::refreshError, 1}}) {
        FakeAdvisor advisor;
        FakeBackend backend;
        backend.*row.failing = "Request Timeout";
        OfflineAccessBlock block(Borrow(advisor), Borrow(backend), Borrow(backend), Borrow(backend), Borrow(backend));
        ::TestSupport::ExpectLoggedErrors logged("Request Timeout");
        Runtime::Task<bool> blocking = block.TryBlock();
        // Checked before Result is read, so that a fault reaching the caller is reported under the
        // row's name.
        ASSERT_TRUE(blocking.IsCompletedSuccessfully()) << row.name << ": the failure reaches the caller";
        EXPECT_TRUE(blocking.Result()) << row.name;
        EXPECT_EQ(advisor.shown, std::vector<std::string>{"AccessibleOnlineOnly-Message"}) << row.name;
        EXPECT_EQ(backend.refreshes, row.refreshes) << row.name;
        EXPECT_EQ(logged.Count(), 1u) << row.name;
    }
}

TEST(OfflineAccess, OnlineOnlyBadgeNeverAsksItsResolverWhileOffline) {
    // Always answers true, so the false expected while offline can come only from the wrapper
    // around it, and the count shows that it was not consulted.
    class Counting final : public INotificationBadgeResolver {
    public:
        Runtime::Task<bool> GetNotificationState() override {
            ++asked;
            return Runtime::FromResult(true);
        }
        int asked = 0;
    };
    FakeBackend backend;
    auto inner = std::make_shared<Counting>();
    OnlineOnlyBadgeResolver resolver(Borrow(backend), inner);
    backend.offline = true;
    EXPECT_FALSE(resolver.GetNotificationState().Result());
    EXPECT_EQ(inner->asked, 0);
    backend.offline = false;
    EXPECT_TRUE(resolver.GetNotificationState().Result());
    EXPECT_EQ(inner->asked, 1);
}

// ---- event buttons ----

std::shared_ptr<StartScreenPieceTestsLiveEvent> StartScreenPieceTestsMakeEvent(int index) {
    auto event = std::make_shared<StartScreenPieceTestsLiveEvent>();
    // The index becomes the first byte of the id and the rest stays zero, so separate events made
    // with the same index have equal ids. The cast keeps eight bits: 1 and 257 would collide.
    uint8_t bytes[16] = {};
    bytes[0] = static_cast<uint8_t>(index);
    event->SetId(Runtime::Guid::FromBytes(bytes, 16));
    return event;
}

// Counts the click at once but leaves its task open until the test completes it. The context flag
// starts as true, so reading false proves that a click arrived without a context.
class FakeAction final : public Brask::Tezra::StartScreen::IEventButtonAction {
public:
    Runtime::Task<void> OnButtonClickedAsync(Brask::Tezra::StartScreen::StartupActionContext* context) override {
        ++clicks;
        hadContext = context != nullptr;
        return completion.Task();
    }
    int clicks = 0;
    bool hadContext = true;
    Runtime::TaskCompletionSource<void> completion;
};

// Plays all the collaborators of the button list presenter. Tests change the running and hidden
// events and raise the two event sources by hand, and the counters show how many buttons the
// presenter made and dropped.
class FakeEventWorld final : public Ports::IEventFetcher,
                             public Ports::IEventNotificationService,
                             public Ports::IIconNameProviderFactory,
                             public Brask::Tezra::StartScreen::IActionHandleEventFactory,
                             public IEventButtonControllerFactory,
                             public IEventButtonListView {
public:
    class Button final : public IEventButtonView {
    public:
        // Holds a plain reference to the world for counting, so a button must not outlive it.
        Button(FakeEventWorld& world, std::shared_ptr<const StartScreenPieceTestsLiveEvent> event)
            : world(world), event(std::move(event)) {}
        const StartScreenPieceTestsLiveEvent& Event() const override { return *event; }
        // Counts and nothing more. The button stays in the world's list, whose indices therefore
        // run over all buttons ever created and not just the current ones.
        void DestroyButton() override { ++world.destroyed; }
        void UpdateNotificationBadgeStatus() override { ++badgeUpdates; }
        FakeEventWorld& world;
        std::shared_ptr<const StartScreenPieceTestsLiveEvent> event;
        int badgeUpdates = 0;
    };
    class Controller final : public EventButtonControllerBase {
    public:
        Controller(std::shared_ptr<const StartScreenPieceTestsLiveEvent> event, bool displayable)
            : EventButtonControllerBase(std::move(event)), displayable(displayable) {}
        bool CanDisplayEventButton() override { return displayable; }
        bool displayable;
    };

    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    std::vector<Ports::LiveEventPtr> GetRunningEventsWithPopup() override { return running; }
    Runtime::EventSource<Runtime::Guid, bool>& EventNotificationEnabledChanged() override { return notification; }
    bool IsNotificationEnabled(const Runtime::Guid&) override { return false; }
    std::shared_ptr<Ports::IIconNameProvider> Create(
        Brask::Tezra::GameServer::Common::Models::Events::EventType) override {
        return nullptr;
    }
    std::shared_ptr<Brask::Tezra::StartScreen::IEventButtonAction> GetActionHandleEvent(
        const StartScreenPieceTestsLiveEvent&) override {
        return action;
    }
    std::shared_ptr<EventButtonControllerBase> CreateController(
        std::shared_ptr<const StartScreenPieceTestsLiveEvent> event) override {
        // Visibility is fixed when the controller is made, so a later change to the hidden set
        // affects only controllers created after it.
        return std::make_shared<Controller>(event, !hidden.count(event->Id()));
    }
    std::shared_ptr<IEventButtonView> CreateEventButton(std::shared_ptr<EventButtonControllerBase> controller,
                                                        std::shared_ptr<Brask::Tezra::StartScreen::IEventButtonAction>,
                                                        std::shared_ptr<Ports::IIconNameProvider>) override {
        ++created;
        // Takes the first running event as a start, then the loop swaps in the one whose id
        // matches the controller's. The running list must not be empty here, as front on an empty
        // vector is undefined.
        auto button = std::make_shared<Button>(*this, running.front());
        for (const auto& event : running) {
            if (event->Id() == controller->Event().Id()) button->event = event;
        }
        buttons.push_back(button);
        return button;
    }

    Runtime::Event<> refreshed;
    Runtime::Event<Runtime::Guid, bool> notification;
    std::vector<Ports::LiveEventPtr> running;
    std::set<Runtime::Guid> hidden;
    std::shared_ptr<FakeAction> action = std::make_shared<FakeAction>();
    std::vector<std::shared_ptr<Button>> buttons;
    int created = 0;
    int destroyed = 0;
};

struct EventButtons : ::testing::Test {
    std::shared_ptr<FakeEventWorld> world = std::make_shared<FakeEventWorld>();
    // The world is passed six times, once for each interface the presenter depends on.
    std::unique_ptr<EventButtonListPresenter> presenter =
        std::make_unique<EventButtonListPresenter>(world, world, world, world, world, world);
};

TEST_F(EventButtons, SameEventsInAnotherOrderKeepTheButtonsAReplacedOneRebuildsAll) {
    auto a = StartScreenPieceTestsMakeEvent(1), b = StartScreenPieceTestsMakeEvent(2),
         c = StartScreenPieceTestsMakeEvent(3);
    world->running = {a, b};
    presenter->CreateEventButtons();
    EXPECT_EQ(world->created, 2);
    EXPECT_TRUE(presenter->HasAnyEventButtons());

    // The same ids in another order count as no change, so both buttons survive the refresh.
    world->running = {b, a};
    world->refreshed.Raise();
    EXPECT_EQ(world->created, 2);
    EXPECT_EQ(world->destroyed, 0);

    // One of two events is replaced, yet the button for the remaining event is rebuilt too: 2
    // destroyed, and 2 + 2 = 4 created.
    world->running = {a, c};
    world->refreshed.Raise();
    EXPECT_EQ(world->destroyed, 2);
    EXPECT_EQ(world->created, 4);

    // An event whose controller hides its button counts as a difference at every refresh.
    world->hidden.insert(c->Id());
    // Three events run but one is hidden, so two buttons replace the previous two: destroyed goes
    // from 2 to 4 and created from 4 to 6.
    world->running = {a, b, c};
    world->refreshed.Raise();
    EXPECT_EQ(world->destroyed, 4);
    EXPECT_EQ(world->created, 6);
    // Nothing has changed since the last refresh, but three running events never match two
    // buttons, so the pair is rebuilt again.
    world->refreshed.Raise();
    EXPECT_EQ(world->destroyed, 6);
    EXPECT_EQ(world->created, 8);

    presenter->Dispose();
    // An empty list would clear the buttons if the presenter were still listening. The count
    // staying at 6 also shows that Dispose destroys none itself.
    world->running = {};
    world->refreshed.Raise();
    EXPECT_EQ(world->destroyed, 6);
}

TEST_F(EventButtons, NotificationChangeUpdatesTheFirstMatchingButton) {
    auto a = StartScreenPieceTestsMakeEvent(1), b = StartScreenPieceTestsMakeEvent(2);
    world->running = {a, b};
    presenter->CreateEventButtons();
    // The flag passed is false and the badge still updates: the event prompts the button to look
    // again, whichever way the setting went.
    world->notification.Raise(b->Id(), false);
    EXPECT_EQ(world->buttons[0]->badgeUpdates, 0);
    EXPECT_EQ(world->buttons[1]->badgeUpdates, 1);
    // An id that belongs to no button is ignored, so the count stays at 1.
    world->notification.Raise(StartScreenPieceTestsMakeEvent(9)->Id(), true);
    EXPECT_EQ(world->buttons[1]->badgeUpdates, 1);
}

TEST(EventPopups, LauncherRunsTheButtonActionWithoutAContext) {
    auto world = std::make_shared<FakeEventWorld>();
    EventPopupLauncher launcher(world);
    launcher.LaunchEventPopup(*StartScreenPieceTestsMakeEvent(1));
    EXPECT_EQ(world->action->clicks, 1);
    EXPECT_FALSE(world->action->hadContext);
    // The launch has already returned while the action was pending. Completing it here means
    // nothing is left waiting when the test ends.
    world->action->completion.SetResult();
}

TEST(EventPopups, ControllerBaseDates) {
    auto event = StartScreenPieceTestsMakeEvent(1);
    event->StartDate = Runtime::DateTime(2026, 1, 1);
    event->EndDate = Runtime::DateTime(2026, 1, 10);
    // The arguments are days, hours, minutes and seconds, so the grace period is one day. It is
    // part of the event's span: the button counts as completed on 10 minus 1, the 9th, and ends
    // with the event on the 10th.
    event->GracePeriod = Runtime::TimeSpan(1, 0, 0, 0);
    EventButtonControllerBase controller(event);
    EXPECT_TRUE(controller.CanDisplayEventButton());
    EXPECT_EQ(controller.ButtonStartDate(), event->StartDate);
    EXPECT_EQ(controller.ButtonCompletedDate(), Runtime::DateTime(2026, 1, 9));
    EXPECT_EQ(controller.ButtonEndDate(), event->EndDate);
    EXPECT_EQ(controller.OptionalOverlayingText(), "");
}

}  // namespace
