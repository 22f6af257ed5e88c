/*
 * Drives the stereo spreader, the component that adds it to audio sources, and the volume sway on
 * a stepped game loop. Tests build objects, step a frame so that they start, then push sample
 * blocks through the source or read component state back. A fake filter controller in the service
 * locator stands in for the hub, so it is installed before a spreader starts and removed when the
 * test ends. Sample rate and block size are static settings, made before the spreaders that use
 * them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "audio/components/StereoSpreader.h"
#include "audio/hub/AudioEventHandler.h"
#include "audio/tests/AudioTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/audio/AudioSource.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Engine::AudioSystem;

// Switches every filter on at registration, as the hub does while headphones are connected.
class Controller final : public IAudioFilterController {
public:
    // Borrowed pointers; the tests only look at how many there are.
    std::vector<Engine::Behaviour*> registered;
    void RegisterCustomAudioFilter(Engine::Behaviour* filter) override {
        registered.push_back(filter);
        filter->SetEnabled(true);
    }
    void UnregisterCustomAudioFilter(Engine::Behaviour* filter) override { std::erase(registered, filter); }
};

class StereoSpreaderTest : public AudioTest {
protected:
    // The controller member is initialised before this body runs, so the locator receives a live
    // object.
    StereoSpreaderTest() { ::ServiceLocator<IAudioFilterController>::SetService(controller); }
    // The locator outlives the fixture, so the service is taken out before the next test.
    ~StereoSpreaderTest() override { ::ServiceLocator<IAudioFilterController>::SetService(nullptr); }

    // A spreader on a source of its own, started.
    StereoSpreader* Spreader(float delayTime = 0.028f) {
        Engine::GameObject* object = Make("Source");
        source = object->AddComponent<Engine::AudioSource>();
        auto* spreader = object->AddComponent<StereoSpreader>();
        // Set before the frame that starts the spreader, so the lengths the tests read afterwards
        // come from this delay.
        spreader->SetDelayTime(delayTime);
        loop.Step(kFrame);
        return spreader;
    }

    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    // The source of the latest Spreader() call, null before the first one.
    Engine::AudioSource* source = nullptr;
};

TEST_F(StereoSpreaderTest, TheDelayIsTheWholeNumberOfSamplesInTheDelayTime) {
    // The product is cut, not rounded: 0.028 s at 44100 Hz is 1234.8 samples and gives 1234. The
    // buffer length does not follow the rate.
    for (auto [rate, samples] : {std::pair{48000, 1344}, {44100, 1234}, {22050, 617}}) {
        AudioSystem::SetOutputSampleRate(rate);
        StereoSpreader* spreader = Spreader();
        EXPECT_EQ(spreader->DelayLength(), samples) << rate;
        EXPECT_EQ(spreader->BufferLength(), 1024);
    }
    EXPECT_EQ(controller->registered.size(), 3U);
}

TEST_F(StereoSpreaderTest, LeftIsLoweredAndRightTakesTheStreamDelayedSilentUntilTheDelayFills) {
    AudioSystem::SetOutputSampleRate(1000);
    // Four frames of two channels make the eight floats of each block below.
    AudioSystem::SetBlockSize(4);
    for (float delayTime : {0.004f, 0.003f}) {  // an even and an odd delay
        StereoSpreader* spreader = Spreader(delayTime);
        const int32_t d = spreader->DelayLength();
        ASSERT_TRUE(spreader->IsProcessing());
        std::vector<float> x;
        std::vector<float> out;
        for (int32_t block = 0; block < 3; ++block) {
            std::vector<float> data(8);
            // Samples count up from 1 across the blocks, so each value is distinct and a read from
            // a wrong index shows. x keeps the input because ProcessBlock overwrites data.
            for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(x.size() + i + 1);
            x.insert(x.end(), data.begin(), data.end());
            source->ProcessBlock(data, 2);
            out.insert(out.end(), data.begin(), data.end());
        }
        for (int32_t n = 0; n < static_cast<int32_t>(x.size()); ++n) {
            // Even n is left, odd n right. The delay counts interleaved samples, so an even one
            // feeds the right channel from earlier left samples and an odd one from earlier right
            // samples: at n = 5 the output is x[0] = 1 for d = 4, but x[1] = 2 for d = 3. At n = 1
            // and n = 3 the index is negative for both.
            const float expected = n % 2 == 0      ? 0.85f * x[static_cast<size_t>(n)]
                                   : n - 1 - d < 0 ? 0.0f
                                                   : x[static_cast<size_t>(n - 1 - d)];
            EXPECT_FLOAT_EQ(out[static_cast<size_t>(n)], expected) << "d " << d << " n " << n;
        }
        // Destroying the object and stepping a frame lets the spreader unregister, which the empty
        // list after the loop depends on.
        Engine::Object::Destroy(spreader->GameObject());
        loop.Step(kFrame);
    }
    EXPECT_TRUE(controller->registered.empty());
}

TEST_F(StereoSpreaderTest, ABlockItCannotTakePassesUnchangedAndTheNextFrameDisablesIt) {
    // Each row breaks one condition: 2048 floats would fit 1024 stereo frames but come as one
    // channel, while 1000 floats have two channels but the wrong length.
    struct Case {
        int32_t channels;
        size_t length;
        const char* warning;
    } cases[] = {
        {1, 2048,
         "Incorrect channel configuration (1) or unexpected buffer size (2048). Stereo spreader will be disabled."},
        {2, 1000,
         "Incorrect channel configuration (2) or unexpected buffer size (1000). Stereo spreader will be disabled."},
    };
    for (const Case& c : cases) {
        StereoSpreader* spreader = Spreader();
        std::vector<float> data(c.length, 0.5f);
        source->ProcessBlock(data, c.channels);
        EXPECT_EQ(data, std::vector<float>(c.length, 0.5f));
        // The bad block does not switch the component off by itself; that waits for the next frame
        // on the main thread.
        EXPECT_TRUE(spreader->Enabled());
        loop.Step(kFrame);
        EXPECT_FALSE(spreader->Enabled());
        EXPECT_EQ(log.Entries().back().message, c.warning);
        // Switched on again with the flag still set, it goes off at the next frame.
        spreader->SetEnabled(true);
        loop.Step(kFrame);
        EXPECT_FALSE(spreader->Enabled());
    }
}

TEST_F(StereoSpreaderTest, TheAudioThreadsErrorReachesTheMainThreadWithoutALock) {
    StereoSpreader* spreader = Spreader();
    std::atomic<bool> stop = false;
    std::thread audio([&] {
        std::vector<float> block(2048, 0.25f);
        std::vector<float> mono(7, 0.25f);
        // Each hundredth call passes seven mono samples, so the first error comes at i = 99. The
        // count bounds the thread even if stop is not set.
        for (int32_t i = 0; i < 20000 && !stop.load(); ++i)
            spreader->OnAudioFilterRead(i % 100 == 99 ? mono : block, i % 100 == 99 ? 1 : 2);
    });
    // The audio thread runs on its own: wait for its flag on the wall clock, stepping frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The ten-second limit makes a lost flag fail the expectations below instead of hanging the
    // test.
    while (spreader->Enabled() && std::chrono::steady_clock::now() < until) {
        loop.Step(kFrame);
        std::this_thread::yield();
    }
    stop = true;
    // The thread holds references to the spreader and to stop, so it must end before the test
    // does.
    audio.join();
    loop.Step(kFrame);
    EXPECT_TRUE(spreader->StoppedBecauseOfError());
    EXPECT_FALSE(spreader->Enabled());
}

TEST_F(StereoSpreaderTest, TheAdderPutsASpreaderOnEverySourceBelowItInactiveOnesIncluded) {
    Engine::GameObject* top = Make("Top");
    Engine::GameObject* active = Make("Active");
    Engine::GameObject* hidden = Make("Hidden");
    active->Transform()->SetParent(top->Transform());
    hidden->Transform()->SetParent(top->Transform());
    active->AddComponent<Engine::AudioSource>();
    hidden->AddComponent<Engine::AudioSource>();
    // Deactivated before the adder exists, so a search limited to active children would miss it.
    hidden->SetActive(false);
    top->AddComponent<StereoSpreaderAdder>();
    loop.Step(kFrame);
    EXPECT_NE(active->GetComponent<StereoSpreader>(), nullptr);
    EXPECT_NE(hidden->GetComponent<StereoSpreader>(), nullptr);
}

TEST_F(StereoSpreaderTest, SwayMovesTheVolumeAlongTheCurveAndWrapsItsPosition) {
    // Around a volume of -6 dB with a swing of 3 dB, a curve value c gives -6 + 3 * (2c - 1): 0.5
    // leaves -6, 1 gives -3 and 0 gives -9.
    struct Case {
        float curve, decibels;
    } cases[] = {{0.5f, -6.0f}, {1.0f, -3.0f}, {0.0f, -9.0f}};
    for (const Case& c : cases) {
        Engine::GameObject* object = Make("Sway");
        auto* component = object->AddComponent<Engine::AudioComponent>();
        component->SetVolume(Engine::AudioComponent::DecibelsToLinear(-6.0f));
        auto* sway = object->AddComponent<SwayVolume>();
        sway->Configure(Engine::AnimationCurve::Constant(0.0f, 1.0f, c.curve), 1.0f, 3.0f);
        loop.Step(kFrame);
        EXPECT_NEAR(Engine::AudioComponent::LinearToDecibels(component->Volume()), c.decibels, 1e-4f) << c.curve;
    }
    Engine::GameObject* object = Make("Wrap");
    object->AddComponent<Engine::AudioComponent>();
    auto* sway = object->AddComponent<SwayVolume>();
    sway->Configure(Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), 1.0f, 3.0f);
    loop.Step(kFrame);
    sway->SetPosition(0.98f);
    // 0.98 + 0.05 = 1.03 runs past the end of the 0 to 1 range and comes back as 0.03.
    loop.Step(0.05);
    EXPECT_NEAR(sway->Position(), 0.03f, 1e-5f);
    // Without an audio component it does nothing.
    auto* idle = Make("Idle")->AddComponent<SwayVolume>();
    loop.Step(kFrame);
    EXPECT_EQ(idle->Position(), 0.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
