// The saga controller's entry into the map: the splash on the run's first entry only, and the
// greeting popups after the map's entry action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/UiComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/platform/Notifications.h"
#include "runtime/Event.h"
#include "saga/SagaSceneComponents.h"
#include "shell/LaunchStandIns.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::StartScreen {
namespace {

using ::Brask::Frameworks::Assets::Asset;
using ::Brask::Frameworks::Assets::AssetType;
using ::Brask::Frameworks::Assets::TextAsset;

// A map with nothing on it, and a splash with no animation (it never ends on its own).
class MapTemplates final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    // Answers by exact key and ignores the asset type. LoadAssetAsync goes through here too, so
    // both ways of loading see the same two templates.
    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType) override {
        if (key == "ChapterScreen/World/World")
            return Text(key, R"({"name": "World", "components": [{"type": "WorldMap"}]})");
        if (key == "ChapterScreen/World/SplashSequence") {
            return Text(key, R"({"name": "Splash", "components": [{"type": "SplashSequence"}]})");
        }
        // Any other key gives a null pointer, so whatever else is requested during an entry comes
        // back as missing.
        return nullptr;
    }
    // The task is already complete when it is returned, so a load adds no delay of its own to the
    // frames that Enter runs.
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType type) override {
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Asset>&) override {}
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string&, AssetType) override { return {}; }

private:
    // Turns the JSON characters into the byte vector TextAsset::Create takes; no terminating zero
    // is included.
    static std::shared_ptr<Asset> Text(const std::string& name, const std::string& text) {
        return TextAsset::Create(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

// Find and Count agree on an empty index: every id gives nullopt and the count is 0.
class NoLevels final : public Saga::SagaLevelIndex {
public:
    std::optional<Saga::SagaLevel> Find(int32_t) const override { return std::nullopt; }
    int32_t Count() const override { return 0; }
};

// Declines the prompt; counts the asks.
class RateApp final : public Platform::IRateApplication {
public:
    bool AndroidBackButttonTriggered() override { return false; }
    bool TryToShowRateApplication() override {
        // Counts before declining, so a try is visible although no prompt appears. Only this
        // method counts; ShowRateApplication leaves the number alone.
        ++asked;
        return false;
    }
    bool ShowRateApplication() override { return false; }
    Runtime::EventSource<>& Rated() override { return rated; }
    Runtime::EventSource<>& RemindLater() override { return later; }
    Runtime::EventSource<>& Cancelled() override { return cancelled; }

    int asked = 0;
    // The interface hands these out by reference, so they have to live as long as this object.
    // Nothing in this class raises them.
    Runtime::Event<> rated, later, cancelled;
};

class SagaControllerEntryTest : public ClientCommonsTests::FrameTest {
protected:
    // The members below are initialised before this body runs, so core, events and rate can
    // already be used here.
    SagaControllerEntryTest() {
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        // The advisor's template names it; other tests of this binary may have registered their own.
        if (Engine::ComponentRegistry::Find("VisualVariantLoader") == nullptr) {
            Engine::ComponentRegistry::Register<Run::VisualVariantLoader>("VisualVariantLoader");
        }
        Saga::RegisterSagaSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // Runs with the coordinator already in the locator, while the core itself is put there
        // only afterwards.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<Platform::IRateApplication>::SetService(rate);
        // Appends each event's type in the order raised. The handler holds a plain this pointer,
        // so the event manager must not raise events once the fixture is gone.
        events->RegisterHandler<GameStates::SplashToWorlMapAnimationEvent>(
            std::function<void(const GameStates::SplashToWorlMapAnimationEvent&)>(
                [this](const GameStates::SplashToWorlMapAnimationEvent& e) { splash.push_back(e.Type); }));
    }
    // The locator's entries are static and outlive the fixture, so they are cleared to keep these
    // objects from reaching later tests.
    ~SagaControllerEntryTest() override {
        ::ServiceLocator<Platform::IRateApplication>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    // Passes equal menu info on every call, so a different outcome on a second call comes from
    // state kept since the first, not from the input.
    void Enter(StandInSagaController& controller) {
        RoutineHelper::RunRoutine(controller.Initialize(std::make_shared<GameStates::MenuStateInfo>(
            GameStates::ChapterScreenEntryAction::None, false, 1, false, false)));
        Frames(10);
    }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RateApp> rate = std::make_shared<RateApp>();
    std::vector<GameStates::SplashToWorlMapAnimationEventType> splash;
};

TEST_F(SagaControllerEntryTest, TheSplashPlaysOnTheRunsFirstEntryOnlyAndTheRatePromptIsTriedAfterEachEntry) {
    using Type = GameStates::SplashToWorlMapAnimationEventType;
    StandInSagaController controller(
        events, std::make_shared<NoLevels>(),
        std::make_shared<GameStates::GameLevelRunManager>(GameStates::GameLevelRunSources{}), nullptr,
        std::make_shared<MapTemplates>());
    Enter(controller);
    // Stops the test if no map was built, as the checks after it would then say little.
    ASSERT_NE(controller.MapController().GetWorldMap(), nullptr);
    // Compares the whole list, so a repeated Started or an extra Skipped fails as well.
    EXPECT_EQ(splash, std::vector<Type>{Type::Started}) << "the first entry plays the splash";
    EXPECT_EQ(rate->asked, 1);

    controller.End();
    Frames(2);
    // Cleared after End and its two frames, so the next comparison sees only what the second entry
    // raises.
    splash.clear();
    Enter(controller);
    EXPECT_EQ(splash, std::vector<Type>{Type::Skipped}) << "a later entry skips it";
    // The counter is not reset between entries: one ask from the first plus one from the second
    // makes 2.
    EXPECT_EQ(rate->asked, 2);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
