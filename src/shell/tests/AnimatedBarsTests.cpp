/*
 * Tests the sliding inventory bar, the presenter that adds stars to a star bar, and the component
 * that renders a camera into a texture. The star tests put fakes in place of the bar and the
 * waits, so a task moves on when the test resolves a gate or calls the stored completion, without
 * real time passing. The texture tests step the engine loop, because the renderer does its work
 * during a frame, and then read the results from the target camera, its render texture and the
 * widget's material.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Texture.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/app/AnimatedBars.h"
#include "shell/app/RenderCameraToTexture.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::ShellTests {
namespace {

class AnimatedBarsTest : public EngineTests::EngineTest {};

class AnimatedBarsTestsRecordingAudio final : public Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& eventName) override { events.push_back(eventName); }
    std::vector<std::string> events;
};

TEST_F(AnimatedBarsTest, OnlyAnAnchorOfExactlyZeroIsFullyVisible) {
    auto* bar = MakeWith<Core::UI::InventoryBar::AnimatedInventoryBarView>("coins");
    EXPECT_TRUE(bar->IsFullyVisible());  // no anchor: nothing slides
    auto* anchor = bar->GameObject()->AddComponent<UI::AnimatedAnchor>();
    bar->Configure({.animatedAnchor = anchor});
    // The values crowd around zero on purpose. The smallest denormal and 1e-7 would both count as
    // zero in a comparison with a usual tolerance, yet here they must make the bar not fully
    // visible. Negative zero compares equal to 0.0f, so it is expected to be visible.
    for (float value : {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(), 1e-7f, -1e-7f, 0.5f, 1.0f}) {
        anchor->Value = value;
        EXPECT_EQ(bar->IsFullyVisible(), value == 0.0f) << value;
    }
}

TEST_F(AnimatedBarsTest, SettingTheOwnersAsideAndBackKeepsThem) {
    auto* bar = MakeWith<Core::UI::InventoryBar::AnimatedInventoryBarView>("coins");
    auto* owner = Engine::GameObject::Create("screen");
    bar->AddDependency(owner, false);
    // Toggling off hides the bar but must not drop its owner. A bar that cleared its owners here
    // would still pass the IsShown check and fail the HasDependency check after toggling back.
    bar->ToggleAllDependencies(false, false);
    EXPECT_FALSE(bar->IsShown());
    bar->ToggleAllDependencies(true, false);
    EXPECT_TRUE(bar->HasDependency(owner));
    // The owner has to exist until HasDependency has been asked about it, so it goes last.
    Engine::Object::DestroyImmediate(owner);
}

TEST_F(AnimatedBarsTest, EmittingParticlesPostsTheCoinSound) {
    auto audio = std::make_shared<AnimatedBarsTestsRecordingAudio>();
    Audio::AudioManagerPort::Bind(audio);
    auto* bar = MakeWith<Core::UI::InventoryBar::AnimatedInventoryBarView>("coins");
    bar->EmitParticles({1.0f, 2.0f, 0.0f}, 5);
    // The port is bound statically, so the binding would outlast this test. It is cleared before
    // the check; the recorder stays readable through the local shared pointer.
    Audio::AudioManagerPort::Bind(nullptr);
    // Comparing with a one-element list also shows that five particles post the sound once, not
    // five times.
    EXPECT_EQ(audio->events, std::vector<std::string>{"Interface/DsC/Shop/AquilorCoin"});
}

// A star bar that keeps its completion until the test calls it.
class DeferredStarBar final : public Core::UI::InventoryBar::StarBar::IStarLevelBarView {
public:
    void AddDependency(UI::DependencyOwner, bool) override {}
    void RemoveDependency(UI::DependencyOwner, bool) override {}
    bool HasDependency(const UI::DependencyOwner&) const override { return false; }
    void ToggleAllDependencies(bool, bool) override {}
    void SetAmount(int32_t) override {}
    // Of the start position just the y is kept, which is enough to tell whether the caller's
    // position came through.
    void PlayStarGainParticleSystems(int32_t stars, float delay, Engine::Vector3 from) override {
        played.push_back({stars, delay, from.y});
    }
    // A bar that is gone returns false and stores neither the stars nor the callback, so a caller
    // that waited for the callback anyway would wait forever.
    bool AddStars(int32_t stars, std::function<void(int32_t)> onComplete) override {
        if (gone) return false;
        added = stars;
        // Kept instead of run, so the test can look at the presenter's task between adding the
        // stars and the bar's answer.
        pending = std::move(onComplete);
        return true;
    }
    struct Played {
        int32_t stars;
        float delay, fromY;
    };
    std::vector<Played> played;
    int32_t added = 0;
    bool gone = false;
    std::function<void(int32_t)> pending;
};

// Hands out a task that the test completes, and notes the requested seconds instead of waiting for
// them. Both wait methods share one gate, so a single SetResult releases every wait taken from the
// same instance.
class ManualWaits final : public Commons::Tick::ITimeAwaiter {
public:
    Runtime::Task<> WaitForSecondsAsync(float seconds) override {
        waited.push_back(seconds);
        return gate.Task();
    }
    Runtime::Task<> WaitForMillisecondsAsync(int32_t) override { return gate.Task(); }
    // Once resolved it stays resolved, and a later wait on this instance would be over at once.
    // Each presenter in these tests therefore gets its own ManualWaits.
    Runtime::TaskCompletionSource<void> gate;
    std::vector<float> waited;
};

TEST_F(AnimatedBarsTest, AddStarsEndsWithTheLevelsTheBarReportsOnlyAfterItCallsBack) {
    // Zero shows that the task also ends when no level was gained. Neither value equals the 3
    // stars added, so a presenter that returned the star count would be caught.
    for (int32_t levelsGained : {0, 2}) {
        SCOPED_TRACE(levelsGained);
        auto bar = std::make_shared<DeferredStarBar>();
        auto waits = std::make_shared<ManualWaits>();
        Core::UI::InventoryBar::StarBar::StarLevelBarPresenter presenter(bar, waits);
        Runtime::Task<int32_t> task = presenter.AddStars(3, {0.0f, 1.0f, 0.0f});
        // An assertion that stops the test, because the next lines index the first entry.
        ASSERT_EQ(bar->played.size(), 1u) << "the effect plays at once";
        EXPECT_EQ(bar->played[0].stars, 3);
        EXPECT_FLOAT_EQ(bar->played[0].delay, 0.1f);
        EXPECT_FLOAT_EQ(bar->played[0].fromY, 1.0f);
        EXPECT_EQ(waits->waited, std::vector<float>{0.5f});
        EXPECT_EQ(bar->added, 0) << "the stars are added after the delay";
        // Resolving the gate runs the rest of the presenter's work inside this call, which is why
        // the next line can expect the stars without stepping a loop.
        waits->gate.SetResult();
        EXPECT_EQ(bar->added, 3);
        EXPECT_FALSE(task.IsCompleted()) << "the bar has not called back yet";
        // Plays the bar's part. The number passed here, not the number of stars, must become the
        // task's result.
        bar->pending(levelsGained);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), levelsGained);
    }
}

TEST_F(AnimatedBarsTest, AddStarsOnABarGoneDuringTheDelayEndsCancelled) {
    auto bar = std::make_shared<DeferredStarBar>();
    auto waits = std::make_shared<ManualWaits>();
    Core::UI::InventoryBar::StarBar::StarLevelBarPresenter presenter(bar, waits);
    Runtime::Task<int32_t> task = presenter.AddStars(1, {});
    // Set between the start of the wait and its end, so the presenter learns of it from AddStars
    // returning false. No callback will come in that case, and the task has to end as cancelled
    // rather than stay open.
    bar->gone = true;
    waits->gate.SetResult();
    EXPECT_TRUE(task.IsCanceled());

    // The player info's star bar: destroyed before the stars are added.
    auto* playerInfoBar = MakeWith<Profile::Testing::FakeStarLevelBar>("stars");
    auto secondWaits = std::make_shared<ManualWaits>();
    Core::UI::InventoryBar::StarBar::StarLevelBarPresenter overInfo(playerInfoBar, secondWaits);
    Runtime::Task<int32_t> second = overInfo.AddStars(2, {});
    EXPECT_EQ(playerInfoBar->StarParticlesPlayed(), 2);
    // Destroying the game object takes the bar component with it while the presenter still refers
    // to it. The particle count is read before this point, since the bar may not be used
    // afterwards.
    Engine::Object::DestroyImmediate(playerInfoBar->GameObject());
    secondWaits->gate.SetResult();
    EXPECT_TRUE(second.IsCanceled());
}

class RenderCameraToTextureTest : public EngineTests::EngineTest {
protected:
    // The screen size is static and would carry over into later tests. Resetting it in the
    // destructor also covers a test that an ASSERT ends early.
    ~RenderCameraToTextureTest() override { Engine::Screen::SetResolution(1920, 1080); }

    // Builds a camera on the GUI layer, whose framing the renderer copies. The orthographic size
    // of 3.5 differs from the 5.0 a camera has when nobody sets it, so a copied size can be told
    // from an untouched one.
    Engine::Camera* GuiCamera(Engine::Vector3 position) {
        auto* camera = MakeWith<Engine::Camera>("gui camera");
        camera->GameObject()->SetLayer(Engine::LayerMask::NameToLayer("GUI"));
        camera->SetRect({0.1f, 0.2f, 0.8f, 0.6f});
        camera->SetOrthographicSize(3.5f);
        camera->Transform()->SetPosition(position);
        return camera;
    }
    ::Commons::UI::RenderCameraToTexture* Renderer(Engine::Camera* target) {
        auto* renderer = MakeWith<::Commons::UI::RenderCameraToTexture>("renderer");
        renderer->targetCamera = target;
        renderer->texture = MakeWith<Engine::Widgets::Texture>("texture");
        return renderer;
    }
};

TEST_F(RenderCameraToTextureTest, TheFirstFrameFramesTheCameraLikeTheGuiCameraAndLaterFramesReuseTheTexture) {
    // Must come before the first frame, because the texture takes its size from the screen when
    // that frame creates it.
    Engine::Screen::SetResolution(800, 600);
    GuiCamera({4.0f, 5.0f, -10.0f});
    auto* target = MakeWith<Engine::Camera>("world camera");
    target->Transform()->SetPosition({0.0f, 0.0f, 7.0f});
    auto* renderer = Renderer(target);
    loop.Step(kFrame);

    const std::shared_ptr<Engine::RenderTexture> texture = target->TargetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 800);
    EXPECT_EQ(texture->Height(), 600);
    EXPECT_EQ(texture->Depth(), 1);
    EXPECT_EQ(texture->FilterMode(), Engine::FilterMode::Trilinear);
    EXPECT_EQ(texture->AnisoLevel(), 4);
    EXPECT_FALSE(texture->UseMipMap());
    EXPECT_TRUE(texture->HideAndDontSave());
    EXPECT_FLOAT_EQ(target->OrthographicSize(), 3.5f);
    EXPECT_FLOAT_EQ(target->Rect().x, 0.1f);
    const Engine::Vector3 position = target->Transform()->Position();
    EXPECT_FLOAT_EQ(position.x, 4.0f);
    EXPECT_FLOAT_EQ(position.y, 5.0f);
    // Only x and y come from the GUI camera; its z of -10 plays no part. The target starts at 7,
    // and 7 - 50 gives -43.
    EXPECT_FLOAT_EQ(position.z, 7.0f - 50.0f) << "its own z, 50 units back";
    EXPECT_EQ(renderer->texture->GetMaterial()->MainRenderTexture(), texture);

    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_EQ(target->TargetTexture(), texture) << "made once, at screen size";
    // Three frames give three renders but two releases, so the texture object is reused while its
    // contents are released between frames.
    EXPECT_EQ(texture->RenderCount(), 3);
    EXPECT_EQ(texture->ReleaseCount(), 2);
    // Repeating the move in each of the three frames would have ended at 7 - 150 = -143.
    EXPECT_FLOAT_EQ(target->Transform()->Position().z, -43.0f) << "moved only once";
}

TEST_F(RenderCameraToTextureTest, ACameraWithATargetKeepsItAndItsFraming) {
    GuiCamera({4.0f, 5.0f, -10.0f});
    auto* target = MakeWith<Engine::Camera>("world camera");
    auto own = std::make_shared<Engine::RenderTexture>(64, 32, 16);
    // Assigned before the first frame, so the renderer finds a target in place. It then renders
    // into that one and skips the framing, although a GUI camera is there to copy from.
    target->SetTargetTexture(own);
    target->Transform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* renderer = Renderer(target);
    loop.Step(kFrame);
    EXPECT_EQ(target->TargetTexture(), own);
    EXPECT_EQ(own->RenderCount(), 1);
    // 5.0 is the size the camera was created with; the GUI camera's 3.5 must not appear here.
    EXPECT_FLOAT_EQ(target->OrthographicSize(), 5.0f);
    EXPECT_FLOAT_EQ(target->Transform()->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(target->Transform()->Position().z, 3.0f);
    EXPECT_EQ(renderer->texture->GetMaterial()->MainRenderTexture(), own);
}

TEST_F(RenderCameraToTextureTest, WithoutASingleGuiCameraNothingRendersAndTheNextFrameTriesAgain) {
    ::TestSupport::ExpectLoggedErrors expected;  // the frames without one GUI camera log their error
    auto* target = MakeWith<Engine::Camera>("world camera");
    auto* renderer = Renderer(target);
    loop.Step(kFrame);
    EXPECT_EQ(target->TargetTexture(), nullptr) << "no GUI camera";
    Engine::Camera* first = GuiCamera({});
    Engine::Camera* second = GuiCamera({});
    // Two candidates are refused just like none, instead of one of them being picked.
    loop.Step(kFrame);
    EXPECT_EQ(target->TargetTexture(), nullptr) << "two GUI cameras";
    // Leaves exactly one GUI camera. The next frame succeeds with the same renderer, so the failed
    // frames have not switched it off.
    Engine::Object::DestroyImmediate(second->GameObject());
    loop.Step(kFrame);
    EXPECT_NE(target->TargetTexture(), nullptr);
    EXPECT_EQ(renderer->texture->GetMaterial()->MainRenderTexture(), target->TargetTexture());
    (void)first;
}

}  // namespace
}  // namespace Brask::Tezra::ShellTests
