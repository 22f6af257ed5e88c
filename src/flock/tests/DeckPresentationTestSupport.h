#pragma once
// Recording stand-ins for the deck popup's card views, animators and clocks: every wait ends at
// once unless a test holds it, and frame times are played from a list.

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/tick/ITickAwaiter.h"
#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "flock/deck/DeckCardPresentation.h"
#include "flock/ports/game/DeckCards.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Flock::Testing {

class RecordingCardView final : public ICardView {
public:
    void SetCard(const BuildYourDeck::Card& card, int32_t renderQueue) override {
        shownCard = card;
        renderQueues.push_back(renderQueue);
    }
    void SetRenderQueue(int32_t renderQueue) override { renderQueues.push_back(renderQueue); }
    void SetCardButtonEnabled(bool enabled) override { buttonEnabled = enabled; }
    void SetColorDarkening(float value) override { darkening.push_back(value); }
    Runtime::Task<void> PlayJoyAnimation() override {
        ++joys;
        return Runtime::CompletedTask();
    }
    void SetOverlay(Engine::GameObject*) override {}

    int32_t RenderQueue() const { return renderQueues.empty() ? -1 : renderQueues.back(); }
    float Darkening() const { return darkening.empty() ? 1.0f : darkening.back(); }

    BuildYourDeck::Card shownCard;
    std::vector<int32_t> renderQueues;
    std::vector<float> darkening;
    bool buttonEnabled = true;
    int joys = 0;
};

class RecordingCardAnimator final : public ICardAnimator {
public:
    void SetSelected(bool value) override { calls.push_back(std::string("Selected=") + (value ? "1" : "0")); }
    void SetHighlighted(bool value) override { calls.push_back(std::string("Highlighted=") + (value ? "1" : "0")); }
    void TriggerSwap() override { calls.push_back("Swap"); }
    Runtime::Task<void> WaitUntilSelected() override { return Wait("wait Selected"); }
    Runtime::Task<void> WaitUntilHighlighted() override { return Wait("wait Highlighted"); }
    Runtime::Task<void> WaitUntilSwapEvent() override { return Wait("wait Swap"); }
    Runtime::Task<void> WaitUntilDefault() override { return Wait("wait Default"); }
    Runtime::Task<void> WaitUntilCardDepthEvent() override { return Wait("wait CardDepth"); }

    bool Called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }

    std::vector<std::string> calls;

private:
    Runtime::Task<void> Wait(std::string call) {
        calls.push_back(std::move(call));
        return Runtime::CompletedTask();
    }
};

struct CardParams final : ICardViewConfigurableParams {
    float ColorDarkeningValue() const override { return value; }
    float ColorDarkeningTransitionTime() const override { return time; }
    float value = 0.6f;
    float time = 0.3f;
};

// Frame times from a list; past its end the last one again.
class ListedTicks final : public Commons::Tick::ITickAwaiter {
public:
    explicit ListedTicks(std::vector<float> frames = {0.1f}) : m_frames(frames.begin(), frames.end()) {}
    Runtime::Task<float> WaitUntilNextTick() override {
        ++ticks;
        float frame = m_frames.front();
        if (m_frames.size() > 1) m_frames.pop_front();
        return Runtime::FromResult(frame);
    }
    int ticks = 0;

private:
    std::deque<float> m_frames;
};

class RecordedWaits final : public Commons::Tick::ITimeAwaiter {
public:
    Runtime::Task<> WaitForSecondsAsync(float seconds) override {
        waited.push_back(seconds);
        return Runtime::CompletedTask();
    }
    Runtime::Task<> WaitForMillisecondsAsync(int32_t ms) override { return WaitForSecondsAsync(ms / 1000.0f); }
    std::vector<float> waited;
};

struct PopupParams final : IDeckPopupParams {
    int32_t GetRenderQueue() override { return renderQueue; }
    float DelayToTriggerSwapAnimationInSeconds() override { return 0.3f; }
    int32_t renderQueue = 3000;
};

// Locked: the ids listed.
class LockedIds final : public Cards::Advice::ILockedCardHandler {
public:
    explicit LockedIds(std::vector<std::string> ids = {}) : locked(std::move(ids)) {}
    bool IsCardLocked(const std::string& birdId) override {
        for (const auto& id : locked)
            if (id == birdId) return true;
        return false;
    }
    Runtime::Task<void> HandleLockedCard(const BuildYourDeck::Card& card) override {
        advised.push_back(card.Id);
        return Runtime::CompletedTask();
    }
    std::vector<std::string> locked;
    std::vector<std::string> advised;
};

// One card presenter over recording parts.
struct TestCard {
    TestCard(BuildYourDeck::Card card, int32_t index, std::vector<float> frames = {0.1f})
        : view(std::make_shared<RecordingCardView>()),
          animator(std::make_shared<RecordingCardAnimator>()),
          params(std::make_shared<CardParams>()),
          ticks(std::make_shared<ListedTicks>(std::move(frames))),
          presenter(std::make_shared<CardPresenter>(view, animator, params, ticks, index, std::move(card))) {}
    std::shared_ptr<RecordingCardView> view;
    std::shared_ptr<RecordingCardAnimator> animator;
    std::shared_ptr<CardParams> params;
    std::shared_ptr<ListedTicks> ticks;
    std::shared_ptr<CardPresenter> presenter;
};

}  // namespace Brask::Tezra::Flock::Testing
