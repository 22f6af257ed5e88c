#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Panel.h"
#include "runtime/tasks/Task.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "store/shop/GemShopOpening.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace {

using namespace Brask::Tezra;

class Screen final : public Brask::Tezra::UI::GUIFullscreenPopup {};

class Helper final : public Offers::IShopScreenHelper {
public:
    explicit Helper(bool reachable) : reachable(reachable) {}
    Runtime::Task<bool> CheckInternetAndPaymentsAsync(bool silent) override {
        silentAsked = silent;
        return Runtime::FromResult(reachable);
    }
    bool reachable;
    // Starts as true, so reading false later proves that the check was made and was asked not to
    // be silent.
    bool silentAsked = true;
};

class GemShopOpeningTest : public EngineTests::EngineTest {
protected:
    // Steps the loop a fixed number of frames, which gives waiting coroutines the chance to
    // resume.
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(kFrame);
    }
};

TEST_F(GemShopOpeningTest, OnDoneRunsOnceOnEveryPath) {
    enum class Path { Blocked, Unreachable, Closed, Destroyed, Throws, NoScreen };
    struct Case {
        const char* name;
        Path path;
        bool shown;
        bool faults;
    };
    const std::vector<Case> cases = {
        {"offline", Path::Blocked, false, false},
        {"payments unreachable", Path::Unreachable, false, false},
        {"the screen closes", Path::Closed, true, false},
        {"the screen is destroyed without closing", Path::Destroyed, true, false},
        {"the opening throws", Path::Throws, false, true},
        {"no screen could be shown", Path::NoScreen, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int done = 0;
        Screen* screen = nullptr;
        Engine::Widgets::Panel* panel = nullptr;
        auto helper = std::make_shared<Helper>(c.path != Path::Unreachable);
        std::shared_ptr<Shop::GUIShopBase::InitContext> context;
        Shop::GemShopOpening::Services services;
        // The check answers at once with a finished task, so a blocked opening never depends on
        // the number of frames stepped.
        services.TryBlockOffline = [&] { return Runtime::FromResult(c.path == Path::Blocked); };
        services.ShopScreenHelper = helper;
        services.ShowScreen =
            [&](std::shared_ptr<Shop::GUIShopBase::InitContext> given) -> Brask::Tezra::UI::GUIFullscreenPopup* {
            // The context is kept before the path is looked at, and shared ownership keeps it
            // readable after the opening has ended.
            context = given;
            if (c.path == Path::Throws) throw std::runtime_error("no template");
            if (c.path == Path::NoScreen) return nullptr;
            Engine::GameObject* root = Make("GemShop");
            screen = root->AddComponent<Screen>();
            Engine::GameObject* child = Make("Panel");
            child->Transform()->SetParent(root->Transform(), false);
            // The panel sits on a child of the screen, so the offset has to reach panels below the
            // root too. With the offset of 100 passed in below, depth 5 becomes 105 and render
            // queue 3000 becomes 3100.
            panel = child->AddComponent<Engine::Widgets::Panel>();
            panel->SetDepth(5);
            panel->SetRenderQueue(Engine::Widgets::RenderQueueMode::StartAt);
            panel->SetStartingRenderQueue(3000);
            return screen;
        };
        Runtime::Task<void> opening = Shop::GemShopOpening::OpenGemShopAsync(
            services, Shop::IAPScreenEntryPointType::MainMenuShopButton, 2, true, [&] { ++done; }, 100);
        Wait(3);
        if (c.shown) {
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(done, 0) << "not before the screen has closed";
            EXPECT_EQ(panel->Depth(), 105) << "a shop over a shop renders above it";
            EXPECT_EQ(panel->StartingRenderQueue(), 3100);
            EXPECT_FALSE(helper->silentAsked);
            EXPECT_EQ(context->EntryPointType, Shop::IAPScreenEntryPointType::MainMenuShopButton);
            EXPECT_EQ(context->ShopBundleAmount, 2);
            EXPECT_TRUE(context->ShowShopOnFullscreen);
            // A screen can go in two ways: it raises its exit event, or its object is destroyed
            // without that event. The opening has to notice both, or the callback would stay
            // pending in the second case.
            if (c.path == Path::Closed) {
                screen->Exited.Raise();
            } else {
                Engine::Object::DestroyImmediate(screen->GameObject());
            }
            Wait(3);
        }
        // The exact count catches a callback that is missing as well as one that runs twice, for
        // instance once for the fault and again at the end.
        EXPECT_EQ(done, 1);
        ASSERT_TRUE(opening.IsCompleted());
        EXPECT_EQ(opening.IsCompletedSuccessfully(), !c.faults);
        if (c.faults) {
            EXPECT_NE(opening.Exception(), nullptr);
        }
    }
}

}  // namespace
