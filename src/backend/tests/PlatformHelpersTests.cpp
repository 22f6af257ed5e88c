/*
 * Runs the device-facing helpers against recording fakes and compares what each fake saw, in
 * order, with an expected list. The helpers get their bus, logger, bridge or picture source
 * through their constructors; AlarmTimerManager instead finds the bridge through
 * AndroidBridge::SetCurrent. Some state is process-wide: the player preferences, the loaded asset
 * bundles and the current bridge. Tests that touch it put it back, so that their order does not
 * matter. Work that is spread over time is driven by hand, through Update on the frame manager or
 * RunFrames on an EngineLoop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/config/PlatformHelpers.h"
#include "commons/assets/AssetBundle.h"
#include "backend/ports/player/ProfilePictures.h"
#include "backend/tests/EventBusTestSupport.h"
#include "backend/tests/SessionTestSupport.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/engine/AndroidBridge.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

namespace CV = Brask::Tezra::Commons::Vantor;

TEST(DevicePrefs, RestoresStoredStatesAndStoresChanges) {
    // Preferences outlive a single DevicePrefs, so both keys are removed first; a leftover mute
    // would make the unmuted defaults below fail.
    Engine::PlayerPrefs::DeleteKey(CV::DevicePrefs::MusicKey);
    Engine::PlayerPrefs::DeleteKey(CV::DevicePrefs::SfxKey);
    auto lines = std::make_shared<BackendTests::FakeDebugLogger>();
    {
        // The first object lives in its own scope, so the second can learn of the sound change
        // only from the stored preferences.
        CV::DevicePrefs fresh(lines);
        EXPECT_EQ(fresh.GetMusicMuteState(), CV::MusicMuteState::UnMuted);
        EXPECT_EQ(fresh.GetSfxMuteState(), CV::SfxMuteState::UnMuted);
        fresh.SetSfxMuteState(CV::SfxMuteState::Muted);
    }
    // Music is stored directly as 1, which pins down the stored form of Muted, while the sound
    // state has to arrive through the setter called above.
    Engine::PlayerPrefs::SetInt(CV::DevicePrefs::MusicKey, 1);
    // Drops the lines logged by the first object, leaving just those of the restore to compare.
    lines->Clear();
    CV::DevicePrefs restored(lines);
    EXPECT_EQ(restored.GetMusicMuteState(), CV::MusicMuteState::Muted);
    EXPECT_EQ(restored.GetSfxMuteState(), CV::SfxMuteState::Muted);
    EXPECT_EQ(lines->Infos(),
              (std::vector<std::string>{"[DevicePrefs] Restore", "[DevicePrefs] MusicMuteState: (Muted)",
                                        "[DevicePrefs] SfxMuteState: (Muted)"}));
    Engine::PlayerPrefs::DeleteKey(CV::DevicePrefs::MusicKey);
    Engine::PlayerPrefs::DeleteKey(CV::DevicePrefs::SfxKey);
}

// Records the keys of the done events, in the order sent.
class PlatformHelpersTestsBus final : public Brask::Tezra::GameStates::IEventManager {
public:
    std::vector<std::string> keys;

protected:
    // Types are told apart by the address of their TypeInfo, and the untyped event pointer is cast
    // only after that match. A finished request for tier 5 without an asset is kept as
    // "assetbundle_android_frames/frametier5 none".
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        if (&type == &Runtime::TypeOf<CV::OnAssetRequestDoneArgs>()) {
            const auto& done = *static_cast<const CV::OnAssetRequestDoneArgs*>(event);
            keys.push_back(done.assetKey + (done.asset ? " asset" : " none"));
        }
    }
    // Handlers are dropped and the key is a dummy, since the frame tests only look at what is
    // sent.
    Brask::Tezra::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return 0; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, Brask::Tezra::GameStates::EventHandlerKey) override {}
};

TEST(FrameAssetManager, RequestsWithoutAFramesBundleAreDoneWithTheirKeyAndReportLatestFirstOnce) {
    auto bus = std::make_shared<PlatformHelpersTestsBus>();
    CV::FrameAssetManager frames(bus);
    EXPECT_TRUE(frames.Initialize());
    // Levels count from 0 and tiers from 1: level 0 asks for frametier1, level 4 for frametier5.
    auto first = frames.GetFrameForLevelAsync(0);
    auto second = frames.GetFrameForLevelAsync(4);
    // With no bundle loaded the request is already done when it is returned, before any Update.
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->Asset(), nullptr);
    EXPECT_EQ(first->AssetKey(), "assetbundle_android_frames/frametier1");
    // The finished requests are announced by Update, newest first. The second call must add
    // nothing, or the list below would hold four entries.
    frames.Update();
    frames.Update();
    EXPECT_EQ(bus->keys, (std::vector<std::string>{"assetbundle_android_frames/frametier5 none",
                                                   "assetbundle_android_frames/frametier1 none"}));
}

TEST(FrameAssetManager, AFramesBundleLoadedByAnyLoaderAnswersItsTierTemplates) {
    namespace AB = Brask::Frameworks::Assets::AssetBundles;
    std::string pattern = (std::filesystem::temp_directory_path() / "tezra-frames-XXXXXX").string();
    // mkdtemp replaces the X characters inside the buffer it is given, so the folder can be read
    // from the pattern only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string path = (folder / CV::FrameAssetManager::FramesAssetBundleName).string();
    // The archive holds a single template, frametier3. Level 2 therefore finds an asset and level
    // 7, which asks for frametier8, does not.
    AB::AssetBundle::WriteArchive(path, {{"frametier3", {'{', '}'}}});

    Engine::EngineLoop loop;
    auto bus = std::make_shared<PlatformHelpersTestsBus>();
    CV::FrameAssetManager frames(bus);
    // Asked before the bundle is loaded, so it is answered at once without an asset. It stays
    // unannounced until the Update below and, being the oldest request, comes last there.
    auto before = frames.GetFrameForLevelAsync(2);
    EXPECT_TRUE(before->IsDone());
    EXPECT_EQ(before->Asset(), nullptr);

    // The test loads the bundle itself, without going through the manager, which has to notice a
    // bundle that somebody else loaded.
    auto bundle = AB::AssetBundle::LoadFromFile(path);
    ASSERT_NE(bundle, nullptr);
    auto tier = frames.GetFrameForLevelAsync(2);
    auto missing = frames.GetFrameForLevelAsync(7);
    EXPECT_EQ(tier->AssetKey(), "assetbundle_android_frames/frametier3");
    EXPECT_EQ(missing->AssetKey(), "assetbundle_android_frames/frametier8");
    // With the bundle loaded, one frame is run before the requests are expected to be done;
    // `before` needed none.
    loop.RunFrames(1, 0.02);
    ASSERT_TRUE(tier->IsDone());
    EXPECT_NE(tier->Asset(), nullptr);
    ASSERT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Asset(), nullptr);
    frames.Update();
    // Three requests, newest first. The same key appears twice with different endings, because the
    // outcome belongs to the request and not to the key.
    EXPECT_EQ(bus->keys, (std::vector<std::string>{"assetbundle_android_frames/frametier8 none",
                                                   "assetbundle_android_frames/frametier3 asset",
                                                   "assetbundle_android_frames/frametier3 none"}));

    // Once unloaded, requests are answered without an asset again.
    bundle->Unload(true);
    // Both checks make a new request and run no frame in between, so the answer has to be
    // immediate once more.
    EXPECT_EQ(frames.GetFrameForLevelAsync(2)->Asset(), nullptr);
    EXPECT_TRUE(frames.GetFrameForLevelAsync(2)->IsDone());
    // The overload with an error code keeps a failed clean-up from throwing out of the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

namespace {

namespace PlatformHelpersTestsGS = Brask::Tezra::GameStates;

// One event type has GameBaseEventArgs as its base and the other has none, so that both forms of
// dispatch can be seen.
struct PlatformHelpersTestsDerived : PlatformHelpersTestsGS::GameBaseEventArgs {};
struct PlatformHelpersTestsPlain {};

// Records which of its own entries each call reaches.
class PlatformHelpersTestsRecordingBus final : public PlatformHelpersTestsGS::IEventManager {
public:
    std::vector<std::string> calls;
    ErasedHandler lastHandler;

protected:
    void SendEvent(const Runtime::TypeInfo&, const void*) override { calls.push_back("send"); }
    PlatformHelpersTestsGS::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler handler) override {
        // Kept so that the test can call the handler itself and prove that the adapter passed on
        // one that works.
        lastHandler = std::move(handler);
        calls.push_back("add");
        // An arbitrary but recognisable key: it must come back from the adapter's registration and
        // turn up again in "remove 41".
        return 41;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo&, PlatformHelpersTestsGS::EventHandlerKey key) override {
        calls.push_back("remove " + std::to_string(key));
    }
    // Notes whether a base pointer came along and whether the type was flagged as derived. The
    // derived event gives "dispatch Derived base derived", the plain one "dispatch other none".
    void DispatchEvent(const Runtime::TypeInfo& type, const void*,
                       const PlatformHelpersTestsGS::GameBaseEventArgs* asBase, bool derivedFromBase) override {
        calls.push_back(std::string("dispatch ") +
                        (&type == &Runtime::TypeOf<PlatformHelpersTestsDerived>() ? "Derived" : "other") +
                        (asBase ? " base" : " none") + (derivedFromBase ? " derived" : ""));
    }
    // Handlers made from a member function arrive here with an identity and no key; the member's
    // name is enough to recognise them in the list.
    void AddIdentifiedHandler(const Runtime::TypeInfo&, const PlatformHelpersTestsGS::HandlerIdentity& identity,
                              ErasedHandler) override {
        calls.push_back(std::string("add member ") + std::string(identity.memberName));
    }
    void RemoveIdentifiedHandler(const Runtime::TypeInfo&,
                                 const PlatformHelpersTestsGS::HandlerIdentity& identity) override {
        calls.push_back(std::string("remove member ") + std::string(identity.memberName));
    }
};

struct PlatformHelpersTestsListener {
    int heard = 0;
    // Needed for its identity only: the recording bus notes the member's name and never calls it.
    void OnDerived(const PlatformHelpersTestsDerived&) { ++heard; }
};

TEST(EventManagerAdapter, EveryCallReachesTheWrappedBusWithItsBaseDispatchAndMemberIdentity) {
    auto bus = std::make_shared<PlatformHelpersTestsRecordingBus>();
    CV::EventManagerAdapter adapter(bus);
    PlatformHelpersTestsListener listener;
    int called = 0;

    adapter.Send(PlatformHelpersTestsDerived{});
    adapter.Send(PlatformHelpersTestsPlain{});
    const PlatformHelpersTestsGS::EventHandlerKey key =
        adapter.RegisterHandler<PlatformHelpersTestsPlain>(std::function<void(const PlatformHelpersTestsPlain&)>(
            [&called](const PlatformHelpersTestsPlain&) { ++called; }));
    const PlatformHelpersTestsPlain plain;
    // The stored handler is type-erased and takes the event's address, which must point to the
    // type it was registered for. This one call is what brings `called` to 1.
    bus->lastHandler(&plain);  // the wrapped bus holds the very handler
    adapter.RemoveHandler<PlatformHelpersTestsPlain>(key);
    adapter.RegisterHandler(PlatformHelpersTestsGS::MakeHandler<&PlatformHelpersTestsListener::OnDerived>(&listener));
    // A second, separately made handler for the same member and object is used on purpose: removal
    // has to match by identity, as no key was handed out.
    adapter.RemoveHandler(PlatformHelpersTestsGS::MakeHandler<&PlatformHelpersTestsListener::OnDerived>(&listener));

    EXPECT_EQ(key, 41u);
    EXPECT_EQ(called, 1);
    // "send" must not appear: the adapter has to forward to DispatchEvent, or the base information
    // would be lost on the way to the wrapped bus.
    EXPECT_EQ(bus->calls, (std::vector<std::string>{"dispatch Derived base derived", "dispatch other none", "add",
                                                    "remove 41", "add member OnDerived", "remove member OnDerived"}));
    EXPECT_THROW(CV::EventManagerAdapter(nullptr), Runtime::ArgumentNullException);
}

TEST(EventManagerAdapter, HandlersRegisteredThroughItHearWhatTheBusSends) {
    auto bus = std::make_shared<BackendTests::TestEventManager>();
    CV::EventManagerAdapter adapter(bus);
    int heard = 0;
    const PlatformHelpersTestsGS::EventHandlerKey key = adapter.RegisterHandler<PlatformHelpersTestsPlain>(
        std::function<void(const PlatformHelpersTestsPlain&)>([&heard](const PlatformHelpersTestsPlain&) { ++heard; }));
    // A second listener directly on the bus, which is never removed and so counts all three sends.
    auto onBus = bus->Record<PlatformHelpersTestsPlain>();
    bus->Send(PlatformHelpersTestsPlain{});
    adapter.Send(PlatformHelpersTestsPlain{});
    adapter.RemoveHandler<PlatformHelpersTestsPlain>(key);
    bus->Send(PlatformHelpersTestsPlain{});
    // Heard once from the bus and once through the adapter; the third send comes after the removal
    // and reaches only the recorder.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(onBus->size(), 3u);
}

}  // namespace

namespace {

// Answers the package and storage calls and records the receiver calls.
class PlatformHelpersTestsFakeAndroid final : public Engine::IAndroidBridge {
public:
    std::string storageState = "mounted";
    std::string storageDirectory;
    bool hasClass = true;
    std::string failing;  // the method whose call throws
    std::vector<std::string> calls;

    bool HasSystemFeature(const std::string&) override { return false; }
    int32_t GetStaticInt(const std::string&, const std::string&) override { return 0; }
    std::string DefaultLocale() override { return "en_US"; }
    std::string DefaultLocaleCountry() override { return "US"; }
    std::string PackageName() override { return "com.example.game"; }
    int32_t PackageVersionCode() override { return 7; }
    std::string ExternalStorageState() override { return storageState; }
    std::string ExternalStorageDirectory() override { return storageDirectory; }
    bool HasCurrentActivity() override { return true; }
    // The look-up is recorded as well, so the tests can count how often the receiver class is
    // searched for.
    bool HasClass(const std::string& className) override {
        calls.push_back("class " + className);
        return hasClass;
    }
    bool CallStaticBoolWithActivity(const std::string&, const std::string& method,
                                    const std::vector<std::string>& texts) override {
        std::string call = method;
        for (const std::string& text : texts) call += " " + text;
        // Recorded before the possible throw, so a failing call still shows up in the list. The
        // texts follow the method name, separated by spaces.
        calls.push_back(call);
        if (method == failing) throw Runtime::InvalidOperationException("no receiver");
        return true;
    }
    void CallStaticVoidWithActivity(const std::string&, const std::string& method) override {
        calls.push_back(method);
        if (method == failing) throw Runtime::InvalidOperationException("no receiver");
    }
    // Status queries are not recorded, which is why the expected lists have no entry for them.
    std::string CallStaticString(const std::string&, const std::string& method) override {
        if (method == failing) throw Runtime::InvalidOperationException("no receiver");
        return "armed";
    }
};

// Knows only the locale calls.
class PlatformHelpersTestsLocaleOnlyAndroid final : public Engine::IAndroidBridge {
public:
    // The package and storage calls are left to the interface's own versions; building an
    // ObbHelper on this bridge ends in NotSupportedException.
    bool HasSystemFeature(const std::string&) override { return false; }
    int32_t GetStaticInt(const std::string&, const std::string&) override { return 0; }
    std::string DefaultLocale() override { return "en_US"; }
    std::string DefaultLocaleCountry() override { return "US"; }
};

TEST(ObbHelper, FindsTheMainExpansionFileOnlyOnMountedStorage) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "tezra_obb_helper_test";
    // The folder has a fixed name, so remains of an aborted run are removed before the expansion
    // file is expected to be absent.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Android/obb/com.example.game");
    auto android = std::make_shared<PlatformHelpersTestsFakeAndroid>();
    android->storageDirectory = root.string();

    CV::ObbHelper missing(android);
    EXPECT_EQ(missing.ExtensionFilePath(), root.string() + "/Android/obb/com.example.game");
    EXPECT_FALSE(missing.ObbFileExists());
    // The file name is built from the version code and package name the fake reports, 7 and
    // com.example.game. The temporary stream closes at the end of the statement, so the file
    // exists when the next line looks for it.
    std::ofstream(root / "Android/obb/com.example.game/main.7.com.example.game.obb") << "x";
    EXPECT_TRUE(CV::ObbHelper(android).ObbFileExists());

    // The file is still on disk here; only the storage state has changed, so it alone must make
    // the path empty and the file count as absent.
    android->storageState = "removed";
    CV::ObbHelper unmounted(android);
    EXPECT_FALSE(unmounted.ExtensionFilePath().has_value());
    EXPECT_FALSE(unmounted.ObbFileExists());

    // A null bridge is accepted and stands for running off Android: no file, an empty package name
    // and no exception.
    CV::ObbHelper offAndroid(nullptr);
    EXPECT_FALSE(offAndroid.ObbFileExists());
    EXPECT_EQ(offAndroid.PackageName(), "");
    EXPECT_THROW(CV::ObbHelper(std::make_shared<PlatformHelpersTestsLocaleOnlyAndroid>()),
                 Runtime::NotSupportedException);
    std::filesystem::remove_all(root);
}

struct AlarmTimer : ::testing::Test {
    std::shared_ptr<PlatformHelpersTestsFakeAndroid> android = std::make_shared<PlatformHelpersTestsFakeAndroid>();
    std::unique_ptr<Engine::EngineLoop> loop = std::make_unique<Engine::EngineLoop>();

    ~AlarmTimer() override {
        // The loop has to go first, while the bridge is still set, so that objects taken down with
        // it do not find the bridge already cleared. Left to the member destructors, it would go
        // after the bridge was cleared.
        loop.reset();
        Engine::AndroidBridge::SetCurrent(nullptr);
    }
};

TEST_F(AlarmTimer, RegistersOnStartAndResumeUnregistersOnDestroyAndKeepsOneInstance) {
    // The bridge must be current before the instance is created and its first frame runs, as the
    // manager is not given one directly.
    Engine::AndroidBridge::SetCurrent(android);
    CV::AlarmTimerManager* alarm = CV::AlarmTimerManager::Instance();
    EXPECT_EQ(CV::AlarmTimerManager::Instance(), alarm);
    Engine::GameObject* second = Engine::GameObject::Create("Another");
    // A second manager on another object must stay idle; if it registered too, the list below
    // would hold more register entries.
    second->AddComponent<CV::AlarmTimerManager>();
    loop->RunFrames(1, 0.02);
    loop->SetApplicationPaused(true);
    // Resuming registers again without an unregister in between, which gives the second of the two
    // register entries.
    loop->SetApplicationPaused(false);
    EXPECT_TRUE(alarm->SelfTest());
    EXPECT_EQ(alarm->GetStatus(), "armed");
    Engine::Object::Destroy(alarm->GameObject());
    // Destroy is given a frame to take effect before "unregister" is expected; the next test uses
    // DestroyImmediate and needs none.
    loop->RunFrames(1, 0.02);
    EXPECT_EQ(android->calls, (std::vector<std::string>{"class com.duskfold.stagebindbridge.AlarmTimerReceiver",
                                                        "register PauseButtonAnimatedAnchor OnAlarmTriggered",
                                                        "register PauseButtonAnimatedAnchor OnAlarmTriggered",
                                                        "selfTest", "unregister"}));
}

TEST_F(AlarmTimer, BridgeFailuresAreLoggedAndSwallowedAndWithoutTheAndroidSideNothingIsCalled) {
    {
        ::TestSupport::ExpectLoggedErrors expected("[AlarmTimerManager] Register failed: ");
        // Set before the instance exists, so the registration in its first frame is the call that
        // throws; the error must be logged and not escape from RunFrames.
        android->failing = "register";
        Engine::AndroidBridge::SetCurrent(android);
        CV::AlarmTimerManager* alarm = CV::AlarmTimerManager::Instance();
        loop->RunFrames(1, 0.02);
        // Moves the failure to the status call, whose exception text comes back as the answer:
        // "Error: " followed by "no receiver".
        android->failing = "getStatus";
        EXPECT_EQ(alarm->GetStatus(), "Error: no receiver");
        // The instance is destroyed at once, so the next Instance() call builds a manager that
        // searches for the class anew.
        Engine::Object::DestroyImmediate(alarm->GameObject());
    }
    // Cleared after the destruction above, so that whatever the old manager called does not count
    // here.
    android->calls.clear();
    android->hasClass = false;
    CV::AlarmTimerManager* withoutClass = CV::AlarmTimerManager::Instance();
    loop->RunFrames(1, 0.02);
    EXPECT_FALSE(withoutClass->SelfTest());
    EXPECT_EQ(withoutClass->GetStatus(), "Not available in Editor");
    Engine::Object::DestroyImmediate(withoutClass->GameObject());
    // A single look-up and nothing else: the self test and the status query answer without calling
    // the bridge or searching again.
    EXPECT_EQ(android->calls, std::vector<std::string>{"class com.duskfold.stagebindbridge.AlarmTimerReceiver"});

    // Having no bridge at all must give the same answers as a bridge without the receiver class.
    Engine::AndroidBridge::SetCurrent(nullptr);
    CV::AlarmTimerManager* offAndroid = CV::AlarmTimerManager::Instance();
    loop->RunFrames(1, 0.02);
    EXPECT_FALSE(offAndroid->SelfTest());
    EXPECT_EQ(offAndroid->GetStatus(), "Not available in Editor");
    Engine::Object::DestroyImmediate(offAndroid->GameObject());
}

// Answers each look-up with the texture it is given, or keeps the callback for later.
class PlatformHelpersTestsPictures final : public Brask::Tezra::Player::IFacebookPictureSource {
public:
    std::vector<std::string> asked;
    std::shared_ptr<Engine::Texture2D> texture;
    void GetFacebookPictureUrl(const std::string& facebookId,
                               std::function<void(std::shared_ptr<Engine::Texture2D>)> onSuccess) override {
        asked.push_back(facebookId);
        // The callback runs before the look-up returns, with whatever texture is set at that
        // moment, null included.
        onSuccess(texture);
    }
};

TEST(FacebookProfilePictureHelper, SendsTheArrivedTextureWithItsIdAndNothingForAnEmptyIdOrNoTexture) {
    auto pictures = std::make_shared<PlatformHelpersTestsPictures>();
    auto bus = std::make_shared<BackendTests::TestEventManager>();
    auto sent = bus->Record<CV::OnFacebookProfilePicDownloadArgs>();
    CV::FacebookProfilePictureHelper helper(pictures, bus);

    // The empty id must not even reach the picture source, so `asked` starts with "1001".
    helper.RequestFacebookImage("");
    helper.RequestFacebookImage("1001");  // no texture came back
    // Set only after the second request, so "1001" was answered with null and sends no event while
    // "1002" sends one.
    pictures->texture = std::make_shared<Engine::Texture2D>(2, 2);
    helper.RequestFacebookImage("1002");

    EXPECT_EQ(pictures->asked, (std::vector<std::string>{"1001", "1002"}));
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ((*sent)[0].facebookId, "1002");
    // Compares pointers: the event carries the very texture that arrived, not a copy.
    EXPECT_EQ((*sent)[0].texture, pictures->texture);
}

}  // namespace
