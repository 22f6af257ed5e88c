/*
 * Tests the splash overlay, the splash texture, the object that reacts to splash events, the
 * bundle download and the initializer's declared order. SplashManager asks FakeUICore for an
 * overlay and gets a FakeSplashOverlay, which keeps the text it was given so that a test can read
 * it back. Object destruction is checked only after a Frame() call. The localization, event and
 * splash manager services and the loaded bundles are shared beyond one test, so the fixture's
 * destructor clears them.
 */
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/platform/GameAssetDownloader.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "bootstrap/splash/SplashInitializers.h"
#include "bootstrap/splash/SplashManager.h"
#include "bootstrap/splash/SplashScreen.h"
#include "bootstrap/splash/SplashScreenDownloader.h"
#include "bootstrap/splash/SplashScreenEvents.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "bootstrap/tests/TutorialTestSupport.h"
#include "commons/assets/AssetBundle.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Guid.h"
#include "runtime/text/Format.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Splash {
namespace {

using Frameworks::Localization::ILocalizationAdapter;
using Frameworks::Localization::LocalizationDictionary;

// Answers lookups with the key itself, apart from one key, so the text of an overlay can be
// predicted without loading a dictionary.
class FakeLocalization final : public ILocalizationAdapter {
public:
    std::string Language() override { return "Simplified Chinese"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(LocalizationDictionary dictionary) override { m_dictionary = std::move(dictionary); }
    // With customer id "A1B2" this one translation leads to the overlay text "Player ID : A1B2".
    // The space instead of the hyphen shows that the lookup really took place.
    std::string Get(const std::string& key) override { return key == "Player-ID" ? "Player ID" : key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return key; }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return false; }

private:
    LocalizationDictionary m_dictionary;
};

// Is a Behaviour so that it can be attached to a game object, and an ISplashOverlay so that the
// manager can hold it.
class FakeSplashOverlay final : public Engine::Behaviour, public UI::ISplashOverlay {
public:
    void Init(std::string text, GameStates::IEventManager&) override { m_text = std::move(text); }
    Engine::GameObject* OverlayObject() override { return GameObject(); }
    // Hands out the component's own destruction token, so it is cancelled whether the manager or
    // somebody else destroys the object.
    Runtime::CancellationToken OverlayDestroyedToken() override { return DestroyCancellationToken(); }
    const std::string& Text() const noexcept { return m_text; }

private:
    std::string m_text;
};

class FakeUICore final : public UI::IUIRootProvider {
public:
    Engine::Transform* UIRoot() const override { return root.Get(); }
    // Makes a new object on every call. A manager that asked twice would end up with a different
    // pointer, which is what the created-once check compares.
    UI::ISplashOverlay* CreateSplashOverlay() override {
        Engine::GameObject* object = Engine::GameObject::Create("GUISplashOverlay");
        object->Transform()->SetParent(root.Get(), false);
        return object->AddComponent<FakeSplashOverlay>();
    }
    // Must be set before CreateSplashOverlay runs, since the new object is parented to it; the
    // fixture's constructor does so.
    Engine::Ref<Engine::Transform> root;
};

// Gives null for a null overlay as well as for one of another type, so assert on the result before
// reading Text().
FakeSplashOverlay* Shown(UI::ISplashOverlay* overlay) { return dynamic_cast<FakeSplashOverlay*>(overlay); }

class SplashTests : public ClientCommonsTests::FrameTest {
protected:
    SplashTests() {
        ::ServiceLocator<ILocalizationAdapter>::SetService(std::make_shared<FakeLocalization>());
        uiCore.root = Engine::Ref<Engine::Transform>(Engine::GameObject::Create("UIRoot")->Transform());
    }
    // Clears what outlives the fixture. A service left registered would still point to this test's
    // fakes, and a bundle left loaded would upset the check that no bundles remain.
    ~SplashTests() override {
        ::ServiceLocator<ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<ISplashManager>::SetService(nullptr);
        Brask::Frameworks::Assets::AssetBundles::AssetBundle::UnloadAllAssetBundles(true);
        // Only LoadSplashBundle creates the folder, so usually there is nothing to remove. The
        // error_code overload keeps a file system error from being thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Works on the fixture's own manager. Tests that need a manager without an overlay make a
    // second one and call its InitializeOverlay directly.
    void InitializeOverlay() { manager.InitializeOverlay(uiCore, *fakes.playerController, *fakes.events); }

    // Loads a splash bundle holding the splash texture.
    void LoadSplashBundle() {
        using Brask::Frameworks::Assets::AssetBundles::AssetBundle;
        std::filesystem::create_directories(m_folder);
        auto path = (m_folder / SplashTextureProvider::BundleName).string();
        // The archive has one entry of four bytes, the start of a PNG signature. It is no complete
        // picture; the texture test only compares the byte count.
        AssetBundle::WriteArchive(path, {{"SplashScreen_Skarn.png", {0x89, 0x50, 0x4e, 0x47}}});
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(AssetBundle::LoadFromFile(path), nullptr);
    }

    TutorialTests::TutorialFakes fakes;
    FakeUICore uiCore;
    SplashManager manager;

private:
    // The fresh GUID keeps test runs on the same machine from sharing or deleting each other's
    // folder.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("tezra-splash-" + Runtime::Guid::NewGuid().ToString());
};

TEST_F(SplashTests, OverlayShowsTheCustomerIdUnlessItIsUnknownAndIsCreatedOnce) {
    fakes.playerController->customerId = "unknown";
    InitializeOverlay();
    UI::ISplashOverlay* first = manager.Overlay();
    ASSERT_NE(Shown(first), nullptr);
    EXPECT_EQ(Shown(first)->Text(), "");
    EXPECT_EQ(first->OverlayObject()->Transform()->Parent(), uiCore.root.Get());
    EXPECT_FALSE(manager.SplashOverlayDestructionToken().IsCancellationRequested());

    // The id is now known, but the overlay already exists, so this call must neither replace it
    // nor ask for another one.
    fakes.playerController->customerId = "A1B2";
    InitializeOverlay();
    EXPECT_EQ(manager.Overlay(), first) << "a second call keeps the first overlay";

    // A new manager has no overlay yet, so it creates one and takes the id as it is now.
    SplashManager other;
    other.InitializeOverlay(uiCore, *fakes.playerController, *fakes.events);
    EXPECT_EQ(Shown(other.Overlay())->Text(), "Player ID : A1B2");
}

TEST_F(SplashTests, DestroyOverlayOnlyActsOnALivingOverlay) {
    manager.DestroyOverlay();
    EXPECT_EQ(manager.Overlay(), nullptr);

    InitializeOverlay();
    Engine::Object::Destroy(manager.Overlay()->OverlayObject());  // as a scene change does
    // The destruction is looked at only after a frame has run, here and in the other tests that
    // destroy objects.
    Frame();
    EXPECT_TRUE(manager.SplashOverlayDestructionToken().IsCancellationRequested());
    // The overlay was destroyed behind the manager's back. There is nothing to compare here: the
    // call passes by returning without touching the dead object.
    manager.DestroyOverlay();

    SplashManager other;
    other.InitializeOverlay(uiCore, *fakes.playerController, *fakes.events);
    other.DestroyOverlay();
    Frame();
    EXPECT_EQ(other.Overlay(), nullptr);
    // The token is read after Overlay() has become null, so the manager must be able to answer
    // without a living overlay.
    EXPECT_TRUE(other.SplashOverlayDestructionToken().IsCancellationRequested());
}

TEST_F(SplashTests, TextureIsLookedForOnceUntilTheManagerIsDisposed) {
    auto* splashObject = Engine::GameObject::Create("Picture");
    // Starts inactive so that the later ActiveSelf() check can only pass if SetSplashScreenTexture
    // switched the picture on.
    splashObject->SetActive(false);
    auto* screen = Engine::GameObject::Create("Splash")->AddComponent<SplashScreen>();
    screen->m_splashObject = Engine::Ref<Engine::GameObject>(splashObject);

    manager.SetSplashScreenTexture(*screen);
    EXPECT_EQ(screen->Texture(), nullptr);
    EXPECT_TRUE(splashObject->ActiveSelf()) << "the built-in picture is still shown";

    LoadSplashBundle();
    // The bundle is available by now, yet the earlier miss is remembered and the texture stays
    // null.
    manager.SetSplashScreenTexture(*screen);
    EXPECT_EQ(screen->Texture(), nullptr) << "no second look after a failed one";

    // Dispose forgets the remembered miss, so the next call looks again and finds the bundle
    // loaded above.
    manager.Dispose();
    manager.SetSplashScreenTexture(*screen);
    ASSERT_NE(screen->Texture(), nullptr);
    // These are the four bytes written by LoadSplashBundle.
    EXPECT_EQ(screen->Texture()->Bytes().size(), 4u);
    EXPECT_TRUE(Brask::Frameworks::Assets::AssetBundles::AssetBundle::GetAllLoadedAssetBundles().empty())
        << "the bundle is unloaded once the texture is read";
}

TEST_F(SplashTests, SplashScreenFollowsTheGameStatesEventsUntilItIsDestroyed) {
    ::ServiceLocator<GameStates::IEventManager>::SetService(fakes.events);
    // The component is handed no event manager, so the service has to be registered before it is
    // added.
    auto* splash = Engine::GameObject::Create("SplashScreen");
    splash->AddComponent<SplashScreenDestroyer>();
    // Handlers are counted after a frame, which gives the new component the chance to subscribe.
    Frame();
    EXPECT_EQ(fakes.events->HandlerCount<DestroySplashScreenEvent>(), 1u);

    fakes.events->Send(DisableSplashScreenEvent{});
    EXPECT_FALSE(splash->ActiveSelf());
    // The object is inactive when this event arrives, so its handlers must stay subscribed while
    // it is disabled.
    fakes.events->Send(EnableSplashScreenEvent{});
    EXPECT_TRUE(splash->ActiveSelf());
    fakes.events->Send(DestroySplashScreenEvent{});
    Frame();
    EXPECT_EQ(Engine::GameObject::Find("SplashScreen"), nullptr);
    // All three handlers must be gone with the object; one left behind would be called for a
    // destroyed component.
    EXPECT_EQ(fakes.events->HandlerCount<DestroySplashScreenEvent>(), 0u);
    EXPECT_EQ(fakes.events->HandlerCount<DisableSplashScreenEvent>(), 0u);
    EXPECT_EQ(fakes.events->HandlerCount<EnableSplashScreenEvent>(), 0u);
}

// Calls its handlers before returning, so a test needs no waiting to see how the caller takes each
// answer.
class FakeDownloader final : public Platform::GameAssetDownloader {
public:
    void GetDownloadableAssets(const std::vector<std::string>& requiredAssets, DownloadableAssetsHandler onSuccess,
                               ErrorHandler onError) override {
        // Recorded before the possible throw, so a failing request is counted too.
        requests.push_back(requiredAssets);
        if (fail) throw Runtime::InvalidOperationException("asset store offline");
        // One request gets an error, an empty answer and then a list with the wanted bundle in
        // second place. The caller has to cope with all three in a row.
        onError("ignored");
        onSuccess(std::nullopt);
        onSuccess(std::vector<Platform::CloudAssetInfo>{{"other"}, {SplashTextureProvider::BundleName}});
    }
    std::vector<std::vector<std::string>> requests;
    bool fail = false;
};

TEST_F(SplashTests, DownloadAsksForTheSplashBundleAndOnlyLogsItsErrors) {
    // The failed download is logged.
    TestSupport::ExpectLoggedErrors expected("asset store offline");
    auto downloader = std::make_shared<FakeDownloader>();
    SplashScreenDownloader(downloader).StartDownload();
    ASSERT_EQ(downloader->requests.size(), 1u);
    EXPECT_EQ(downloader->requests[0], std::vector<std::string>{"splashscreen_android"});

    downloader->fail = true;
    // The exception thrown inside GetDownloadableAssets must not leave StartDownload; it has to
    // turn up as an Exception entry in the log.
    SplashScreenDownloader(downloader).StartDownload();
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "asset store offline"));
}

// The initializer declares no group itself, only what it runs after. The early group is found on
// that predecessor, so the test follows the After entry and reads its declaration.
TEST_F(SplashTests, OverlayInitializerRunsInTheEarlyGroupAfterTheUICore) {
    auto declaration = Bootstrap::DeclarationOf(Runtime::TypeOf<SplashOverlayInitializer>());
    EXPECT_FALSE(declaration.Group.has_value());
    ASSERT_EQ(declaration.After.size(), 1u);
    EXPECT_EQ(declaration.After[0]->Name(), "UICoreInitializer");
    EXPECT_EQ(Bootstrap::DeclarationOf(*declaration.After[0]).Group,
              Bootstrap::InitializationGroup::EarlyInitialization);
}

}  // namespace
}  // namespace Brask::Tezra::Splash
