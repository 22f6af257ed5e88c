/*
 * Lets a test drive the real tower-climb presenter frame by frame and then check what it did, and
 * in which order, across its collaborators. The fixture owns one log, and Make hands its address
 * to the doubles that write to it, so entries from the view, audio, rewards, popups and run exit
 * can be compared in a single sequence. A test first calls UseChapters or UseEvent, which create
 * the event and the controller, then shapes the saved data with Progress, Select, Stash or
 * CoolDown, and then calls Make or Open. After that it fires the callbacks the view double has
 * stored and steps the engine loop until the returned tasks end.
 */
#pragma once
// Doubles for the tower-climb screen presenter's tests: a view that records every call (its tasks
// complete at once; the carousel's tweens last as long as the test says), pods, the stash and
// floor-list views under the real widget presenters, recording audio, analytics, reward system,
// level opener, run exit, loading screen, popups and introduction, all writing to one log with the
// frame of each entry, and a fixture that builds a presenter over the real progression, bird states
// and rewards of a small event, with the real timer service on the engine loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/tick/TimerService.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/ftue/FtueStepExecutor.h"
#include "costumes/tests/HatShopFtueFakes.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/StringHash.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/Tweens.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rewards/RewardsProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingVisualModifier.h"
#include "events/tower_climb/runs/PowerGrindLevelOpener.h"
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"
#include "events/tower_climb/screen/IPowerGrindRunExitHandler.h"
#include "events/tower_climb/screen/PowerGrindEventPresenter.h"
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "events/tower_climb/views/IPowerGrindView.h"
#include "events/tower_climb/views/PowerGrindSmallViews.h"
#include "events/tower_climb/views/PowerGrindWidgetFactory.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetPresenter.h"
#include "events/tower_climb/views/popups/PowerGrindMoreInfoButtonHandler.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetPresenter.h"
#include "events/tower_climb/views/towers/IPowerGrindLevelPod.h"
#include "flock/deck/DeckRepositories.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/deck/tests/TextAssets.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::PowerGrind::Testing {

namespace ScreenUI = ::Brask::Tezra::Events::PowerGrind::UI;

// The lone co_return turns this into a coroutine with no yield of its own, so doubles can hand
// back a real Routine that adds no frames.
inline Engine::Routine ScreenTestNothing() { co_return; }

// `expected` appear in `calls` from `from` on, in this order (others may come between).
inline ::testing::AssertionResult ScreenTestInOrder(const std::vector<std::string>& calls,
                                                    const std::vector<std::string>& expected, size_t from = 0) {
    // The cursor sits just past the last match, so a repeated expectation needs a separate
    // occurrence. With calls {A, B, A}, expecting {A, A} matches at 0 and then at 2 and succeeds,
    // while {B, B} fails because the search for the second B starts at 2.
    size_t at = from;
    for (const std::string& call : expected) {
        // Clamping to the size keeps the start iterator valid when `from` lies past the end. The
        // search then covers an empty range and the result is an ordinary test failure.
        const auto found =
            std::find(calls.begin() + static_cast<std::ptrdiff_t>(std::min(at, calls.size())), calls.end(), call);
        // The message names the first expectation that could not be found from the cursor on. That
        // call may still be present earlier in the list, which is why it speaks of order too.
        if (found == calls.end()) return ::testing::AssertionFailure() << "\"" << call << "\" missing or out of order";
        at = static_cast<size_t>(found - calls.begin()) + 1;
    }
    // An empty `expected` list also ends here and succeeds, so it proves nothing about the calls.
    return ::testing::AssertionSuccess();
}

// What the presenter and the doubles did, each entry with the frame it happened in.
struct ScreenTestLog {
    // `calls` and `frames` run in parallel: entry i of one belongs to entry i of the other. Append
    // through Add, because FrameOf reads `frames` at an index it found in `calls`.
    std::vector<std::string> calls;
    std::vector<int32_t> frames;
    // Advanced by the fixture's Step just before the loop runs. Entries made before the first
    // step, such as those from Make or Initialize, therefore carry frame 0.
    int32_t frame = 0;

    void Add(const std::string& call) {
        calls.push_back(call);
        frames.push_back(frame);
    }
    // Absence is reported as calls.size(), not as -1. The result can go straight into Since or
    // InOrder as a start: for a missing call Since gives an empty list, and InOrder fails for a
    // non-empty expectation.
    size_t IndexOf(const std::string& call, size_t from = 0) const {
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i] == call) return i;
        return calls.size();
    }
    bool Has(const std::string& call) const { return IndexOf(call) < calls.size(); }
    // The frame of the first `call`; -1 when absent.
    int32_t FrameOf(const std::string& call) const {
        // Looks at the first occurrence. For a later repeat, find its index with IndexOf and a
        // start position, then read `frames` at that index.
        const size_t at = IndexOf(call);
        return at < calls.size() ? frames[at] : -1;
    }
    // Typical use is to remember calls.size() before an action and pass it here afterwards, which
    // leaves just the entries the action caused. A start past the end gives an empty list.
    std::vector<std::string> Since(size_t from) const {
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
    }
    // The calls starting with `prefix`, in order.
    std::vector<std::string> Matching(const std::string& prefix, size_t from = 0) const {
        std::vector<std::string> found;
        // rfind with position 0 can match at the very start only, which makes it a starts-with
        // test. "Fly(" picks "Fly(10 from row 3)" but leaves "audio:OnPlayClicked" alone.
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0) found.push_back(calls[i]);
        return found;
    }
    ::testing::AssertionResult InOrder(const std::vector<std::string>& expected, size_t from = 0) const {
        return ScreenTestInOrder(calls, expected, from);
    }
};

// Logs its calls as "t<tower>p<pod>:Call(args)".
class ScreenTestPod final : public Engine::Behaviour, public UI::IPowerGrindLevelPod {
public:
    // Gives the presenter the same transform that the view's PodName compares by address, so
    // avatar moves can be logged by pod name.
    Engine::Transform* transform() override { return Engine::Behaviour::Transform(); }
    // Kept without a log entry, so a test reads the level name from `text` and cannot place the
    // call among the others.
    void SetText(const std::string& levelName) override { text = levelName; }
    void PlayAnimation(UI::PodAnimation podAnimation) override {
        // The whole history is kept, not just the latest animation, so a test can tell one play
        // from two of the same kind.
        animations.push_back(podAnimation);
        Add(std::string("PlayAnimation(") + Runtime::EnumToString(podAnimation) + ")");
    }
    void ShowCheckmark(bool show) override {
        // The member holds the latest state while the log holds the changes, for example
        // "t0p2:ShowCheckmark(true)". A test can therefore check the end result or the moment it
        // came about.
        checkmark = show;
        Add(std::string("ShowCheckmark(") + (show ? "true" : "false") + ")");
    }
    void ShowLevelLabel(bool show) override {
        label = show;
        Add(std::string("ShowLevelLabel(") + (show ? "true" : "false") + ")");
    }
    void Add(const std::string& call) {
        // A pod without a log stays silent. SpawnTowers sets both `name` and `log`, and the name
        // becomes the prefix that tells the pods' entries apart.
        if (log) log->Add(name + ":" + call);
    }

    std::string name;
    ScreenTestLog* log = nullptr;
    std::string text;
    std::vector<UI::PodAnimation> animations;
    bool checkmark = false;
    bool label = false;
};

// Every call as "Name(args)", in order, in `calls` and in the shared log.
class ScreenTestView final : public Engine::Behaviour, public ScreenUI::IPowerGrindView {
public:
    using ClickAsync = ::Brask::Tezra::UI::ClickAsyncDelegate;

    void SetOnSwipeLeft(std::function<void()> callback) override {
        swipeLeft = std::move(callback);
        // The member is tested rather than the parameter, whose content is unspecified after the
        // move. "none" in the log shows that the presenter took its handler away again.
        Record(std::string("SetOnSwipeLeft(") + (swipeLeft ? "set" : "none") + ")");
    }
    void SetOnSwipeRight(std::function<void()> callback) override {
        swipeRight = std::move(callback);
        Record(std::string("SetOnSwipeRight(") + (swipeRight ? "set" : "none") + ")");
    }
    // Both handlers are stored and the test picks which one to call. This double does not link
    // them to ToggleStartButton, so calling `play` works whatever the button's recorded state is.
    void SetUpPlayButton(ClickAsync onClick, ::Brask::Tezra::UI::ClickDelegate onDisabledClick) override {
        play = std::move(onClick);
        disabledPlay = std::move(onDisabledClick);
        Record("SetUpPlayButton");
    }
    void SetUpCloseButton(ClickAsync callback) override {
        close = std::move(callback);
        Record("SetUpCloseButton");
    }
    void SetUpCollectButton(ClickAsync callback) override {
        collect = std::move(callback);
        Record("SetUpCollectButton");
    }
    void SetUpInfoButton(ClickAsync callback) override {
        info = std::move(callback);
        Record("SetUpInfoButton");
    }
    void SetUpChapterArrowButtons(ClickAsync left, ClickAsync right) override {
        leftArrow = std::move(left);
        rightArrow = std::move(right);
        Record("SetUpChapterArrowButtons");
    }
    void SetUpBuildYourDeckButton(ClickAsync callback) override {
        buildYourDeck = std::move(callback);
        Record("SetUpBuildYourDeckButton");
    }
    Runtime::Task<void> ShowAsync() override {
        // None of these task-returning methods is a coroutine, so a failure set through `failOn`
        // is thrown out of the call itself instead of arriving as a failed task.
        Record("ShowAsync");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> Close() override {
        Record("Close");
        return Runtime::CompletedTask();
    }
    void SetCollectButtonActive(bool isActive) override { Record("SetCollectButtonActive", isActive); }
    void SetCollectButtonGreen() override { Record("SetCollectButtonGreen"); }
    void SetCollectButtonEffectsActive(bool isActive) override { Record("SetCollectButtonEffectsActive", isActive); }
    void PlayCollectButtonAnimation() override { Record("PlayCollectButtonAnimation"); }
    // A fixed value that a test can compare with the `renderQueue` stored for a hand-out to see
    // whether the view's queue was passed on.
    int32_t GetRewardFlowRenderQueue() const override { return 3100; }
    Runtime::Task<void> AnimateTowerToLevelPodAsync(int32_t tower, int32_t from, int32_t to) override {
        Record("AnimateTowerToLevelPodAsync(" + std::to_string(tower) + "," + std::to_string(from) + "," +
               std::to_string(to) + ")");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> AnimateTowerScrollAsync(int32_t tower, int32_t index, float duration) override {
        // The duration goes through Seconds to keep the text short and predictable: tower 1, index
        // 4 and 0.75 s give "AnimateTowerScrollAsync(1,4,0.75)".
        Record("AnimateTowerScrollAsync(" + std::to_string(tower) + "," + std::to_string(index) + "," +
               Seconds(duration) + ")");
        return Runtime::CompletedTask();
    }
    Engine::Routine PlayLoseScreenAnimation(std::function<void()> onStashHidden) override {
        // Logged when the presenter asks for the animation. The two "LoseAnimation:" entries come
        // later, from the routine itself as frames pass, so the log separates the request from the
        // progress.
        Record("PlayLoseScreenAnimation");
        return LoseAnimation(std::move(onStashHidden));
    }
    void SetCollectButtonToDefaultSprite() override { Record("SetCollectButtonToDefaultSprite"); }
    void PlayBossEncounter() override { Record("PlayBossEncounter"); }
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> Layer() const override { return layer; }
    UI::IPowerGrindLevelPod* GetLevelPod(int32_t tower, int32_t index) override {
        // Before SpawnTowers `pods` is empty, so any index throws here. The check keeps a wrong
        // tower or pod index from the presenter from turning into undefined behaviour in the
        // vector access.
        if (tower < 0 || tower >= static_cast<int32_t>(pods.size()))
            throw Runtime::ArgumentOutOfRangeException("selectedTowerIndex");
        if (index < 0 || index >= static_cast<int32_t>(pods[tower].size()))
            throw Runtime::ArgumentOutOfRangeException("index");
        return pods[tower][index];
    }
    void HideScreenElements(bool hide) override { Record("HideScreenElements", hide); }
    void SpawnTowers(const std::vector<std::string>& birdIds, const std::vector<int32_t>& floorCounts,
                     int32_t selectedChapterIndex) override {
        towerBirds = birdIds;
        // Towers are sized from `floorCounts` and named by position: {2, 3} gives t0p0 and t0p1,
        // then t1p0 to t1p2. The bird ids are kept in `towerBirds` and do not affect how many pods
        // are made.
        for (size_t t = 0; t < floorCounts.size(); ++t) {
            std::vector<ScreenTestPod*> tower;
            for (int32_t p = 0; p < floorCounts[t]; ++p) {
                // Each pod gets a game object of its own and so a transform of its own, which
                // PodName needs to tell pods apart. The view keeps plain pointers and does not
                // delete them.
                auto* pod = Engine::GameObject::Create("Pod")->AddComponent<ScreenTestPod>();
                pod->name = "t" + std::to_string(t) + "p" + std::to_string(p);
                pod->log = log;
                tower.push_back(pod);
            }
            pods.push_back(tower);
        }
        // Logged after the pods exist, so they are in place even when `failOn` makes this call
        // throw. The first number is the count of bird ids, not of floor counts.
        Record("SpawnTowers(" + std::to_string(birdIds.size()) + "," + std::to_string(selectedChapterIndex) + ")");
    }
    Engine::Tweening::Tween AnimateTowerHorizontally(int32_t tower, int32_t offset, int32_t divisor) override {
        Record("AnimateTowerHorizontally(" + std::to_string(tower) + "," + std::to_string(offset) + "," +
               std::to_string(divisor) + ")");
        // Both lambdas share ownership of this number, so it lives as long as the tween holds
        // them. A plain local would be gone once this method returned, while the tween still wrote
        // to it.
        auto value = std::make_shared<float>(0.0f);
        // The tween moves a dummy value from 0 to 1 and no transform, since just its length
        // matters to the presenter. With the default 0.2 s step, divisor 1 lasts 0.2 s and divisor
        // 2 lasts 0.1 s. The divisor must not be zero.
        return Engine::Tweening::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                                            stepSeconds / static_cast<float>(divisor));
    }
    void MoveTower(int32_t tower, int32_t offset) override {
        Record("MoveTower(" + std::to_string(tower) + "," + std::to_string(offset) + ")");
    }
    void ToggleInteractionForArrows(bool enable) override { Record("ToggleInteractionForArrows", enable); }
    void CreateAvatar(const std::string& birdId) override { Record("CreateAvatar(" + birdId + ")"); }
    void InitAvatarOnTower(Engine::Transform* position) override {
        // The pod's name stands in for the pointer, giving for example "InitAvatarOnTower(t0p3)".
        // A transform that belongs to no pod shows as "?".
        Record("InitAvatarOnTower(" + PodName(position) + ")");
    }
    void InitAvatarOffScreen() override { Record("InitAvatarOffScreen"); }
    Engine::Routine MoveAvatarOnTowerPods(Engine::Transform* from, Engine::Transform* to) override {
        Record("MoveAvatarOnTowerPods(" + PodName(from) + "," + PodName(to) + ")");
        // The walk between pods adds no frames, so frame gaps around it in the log come from
        // something else.
        return ScreenTestNothing();
    }
    Runtime::Task<void> MoveAvatarToTower(int32_t tower) override {
        Record("MoveAvatarToTower(" + std::to_string(tower) + ")");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> MoveOffscreenAvatar() override {
        Record("MoveOffscreenAvatar");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> MoveToScreenAvatar(bool ruleBreakIsActive) override {
        Record("MoveToScreenAvatar", ruleBreakIsActive);
        return Runtime::CompletedTask();
    }
    void InitAvatarOnScreen(bool ruleBreakIsActive) override { Record("InitAvatarOnScreen", ruleBreakIsActive); }
    void SetTotalRewards(const std::vector<Rewards::RewardPtr>& rewards) override {
        // Logs how many rewards were shown, not their amounts, so two different lists of the same
        // length look alike here.
        Record("SetTotalRewards(" + std::to_string(rewards.size()) + ")");
    }
    void SetLevelReachedLabelText(const std::string& text) override {
        Record("SetLevelReachedLabelText(" + text + ")");
    }
    void ToggleTowerNavigationArrows(bool active) override { Record("ToggleTowerNavigationArrows", active); }
    void ToggleStartButtonGlow(bool glowEnabled) override { Record("ToggleStartButtonGlow", glowEnabled); }
    void ToggleBuildYourDeckButtonGlow(bool glowEnabled) override {
        Record("ToggleBuildYourDeckButtonGlow", glowEnabled);
    }
    void ToggleTowerScroll(bool canScroll) override { Record("ToggleTowerScroll", canScroll); }
    void RecalculateScrollBounds(int32_t tower) override {
        Record("RecalculateScrollBounds(" + std::to_string(tower) + ")");
    }
    void SetBirdAnimation(int32_t animationHash) override {
        // The hash is written as a decimal number. Build the expected text from the fixture's Hash
        // with the animation's name instead of writing the number by hand.
        Record("SetBirdAnimation(" + std::to_string(animationHash) + ")");
    }
    void ToggleSpeechBubble(bool isOpening, bool hideInstantly) override {
        Record(std::string("ToggleSpeechBubble(") + (isOpening ? "true" : "false") + "," +
               (hideInstantly ? "true" : "false") + ")");
    }
    void ToggleSpeechBubbleFlockPower(bool active) override { Record("ToggleSpeechBubbleFlockPower", active); }
    void ToggleSpeechBubbleLabel(bool active) override { Record("ToggleSpeechBubbleLabel", active); }
    void SetSpeechBubbleText(const std::string& text) override { Record("SetSpeechBubbleText(" + text + ")"); }
    void SetSpeechBubbleFlockPowerText(const std::string& text) override {
        Record("SetSpeechBubbleFlockPowerText(" + text + ")");
    }
    void ToggleStartButton(bool enabled) override { Record("ToggleStartButton", enabled); }
    void ZoomToTower() override { Record("ZoomToTower"); }
    void ZoomOutFromTower() override { Record("ZoomOutFromTower"); }
    // Null until the fixture's Make assigns it, so a view created on its own needs `stateLabel`
    // set before a presenter uses it.
    ScreenUI::PowerGrindBirdStateLabelView* BirdStateLabelView() const override { return stateLabel; }
    float InitialScrollToBirdDuration() const override { return 0.75f; }
    void TintBirdAvatar() override { Record("TintBirdAvatar"); }
    void ResetBirdAvatarTint() override { Record("ResetBirdAvatarTint"); }

    void Record(const std::string& call) {
        // Both lists are written before the possible throw, so the failing call can still be seen
        // afterwards. Setters store their callbacks before recording, so those survive a failure
        // too.
        calls.push_back(call);
        if (log) log->Add(call);
        // Compares the whole text with its arguments: "ToggleStartButton(true)" makes enabling
        // fail and lets "ToggleStartButton(false)" through. The failure recurs at every matching
        // call until `failOn` is changed.
        if (call == failOn) throw Runtime::InvalidOperationException("the view failed at " + call);
    }
    void Record(const std::string& name, bool value) { Record(name + "(" + (value ? "true" : "false") + ")"); }

    static std::string Seconds(float seconds) {
        // std::to_string writes six decimals, which are then trimmed: 0.75 goes from "0.750000" to
        // "0.75". 2 goes from "2.000000" to "2." and then loses the dot. 0 ends as "0", because
        // trimming stops at the dot and keeps the zero before it.
        std::string text = std::to_string(seconds);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    // "t<tower>p<pod>" for a pod's transform, "?" otherwise.
    std::string PodName(const Engine::Transform* transform) const {
        // Pods are matched by the address of their transform, so a different transform at the same
        // place in the scene does not count as the pod.
        for (const auto& tower : pods)
            for (const ScreenTestPod* pod : tower)
                if (pod->Transform() == transform) return pod->name;
        return "?";
    }
    // Uses at(), so a wrong index throws std::out_of_range in the test. A negative index becomes a
    // huge unsigned one and throws as well.
    ScreenTestPod* Pod(int32_t tower, int32_t index) const { return pods.at(tower).at(index); }
    // Needs the full text including arguments. "ToggleStartButton" on its own counts nothing,
    // because that call is recorded with "(true)" or "(false)".
    size_t Count(const std::string& call) const {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    bool Has(const std::string& call) const { return Count(call) > 0; }
    // The calls since `from` (an index into calls).
    std::vector<std::string> Since(size_t from) const {
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
    }

    // Holds the view's calls alone, while the shared log mixes in the other doubles. Positions in
    // the two lists differ, so an index taken from one must not be used with the other.
    std::vector<std::string> calls;
    // The call that throws InvalidOperationException after it was recorded.
    std::string failOn;
    // The log the test shares with the other doubles.
    ScreenTestLog* log = nullptr;
    // A normal carousel step, in seconds (divided by the step's divisor).
    float stepSeconds = 0.2f;
    // Created once with the view, so Layer() gives the same object throughout and a test can
    // inspect the very layer the presenter works with.
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<::Brask::Tezra::UI::UIInteractionLayer>("PowerGrind");
    ScreenUI::PowerGrindBirdStateLabelView* stateLabel = nullptr;
    std::vector<std::string> towerBirds;
    // Indexed by tower and then by pod, in the order SpawnTowers created them.
    std::vector<std::vector<ScreenTestPod*>> pods;
    // A test plays the player by calling these stored handlers. They are empty until the presenter
    // sets them, and calling an empty std::function throws std::bad_function_call.
    std::function<void()> swipeLeft;
    std::function<void()> swipeRight;
    ClickAsync play;
    ::Brask::Tezra::UI::ClickDelegate disabledPlay;
    ClickAsync close;
    ClickAsync collect;
    ClickAsync info;
    ClickAsync leftArrow;
    ClickAsync rightArrow;
    ClickAsync buildYourDeck;

private:
    // Hides the stash on its second frame and ends on its fourth.
    Engine::Routine LoseAnimation(std::function<void()> onStashHidden) {
        // The callback is a by-value parameter and so lives in the coroutine's frame across the
        // yields. This first yield puts the hiding of the stash a frame after the start, so work
        // the presenter does too early shows up before it in the log.
        co_yield nullptr;
        Record("LoseAnimation:StashHidden");
        // Runs between the two log entries, so what the callback does synchronously is logged
        // after "LoseAnimation:StashHidden" and before "LoseAnimation:End". An empty callback is
        // allowed.
        if (onStashHidden) onStashHidden();
        // Two more frames pass before the end, leaving a gap in which a test can check that the
        // presenter waits for the whole animation and not just for the hidden stash.
        co_yield nullptr;
        co_yield nullptr;
        Record("LoseAnimation:End");
    }
};

// Logs "Stash:Clear" and each flight as "Fly(<amount> from row <floor>)".
class ScreenTestStashView final : public Engine::Behaviour, public ScreenUI::Stash::IPowerGrindStashWidgetView {
public:
    void ClearStash() override {
        amounts.clear();
        if (log) log->Add("Stash:Clear");
    }
    // Adds the amount without a log entry and ignores the index. The reward must not be null,
    // since it is dereferenced at once.
    void AddRewardToStash(Rewards::RewardPtr reward, int32_t) override { amounts.push_back(reward->Amount()); }
    // Defined further down, after ScreenTestRow, because the body casts to that class and
    // dynamic_cast needs the complete type.
    Runtime::Task<void> AnimateRewardToStashAsync(
        Rewards::RewardPtr reward, Engine::Ref<ScreenUI::LevelList::IPowerGrindLevelListItemView> from) override;
    void SetStashDescriptionEnabled(bool) override {}

    ScreenTestLog* log = nullptr;
    std::vector<int32_t> amounts;
    int32_t flights = 0;
};

// A floor row that keeps its label and drops the other visual calls. The label is what lets the
// stash double say which floor a reward flew from.
class ScreenTestRow final : public Engine::Behaviour, public ScreenUI::LevelList::IPowerGrindLevelListItemView {
public:
    // The qualified call reaches the base class's method. An unqualified Transform() would call
    // this override again without end.
    Engine::Transform* Transform() override { return Engine::Behaviour::Transform(); }
    void SetLabel(const std::string& value) override { label = value; }
    void ShowBonusText() override {}
    void AddReward(Rewards::RewardPtr, bool) override {}
    void Highlight() override {}
    void PlayCompletedAnimation() override {}
    void SetBackground(ScreenUI::LevelList::BackgroundType) override {}
    void ShowCheckmark(bool) override {}
    void ShowLabel(bool) override {}
    // Destroys the whole game object and not merely this component, so the row must not be touched
    // after the call.
    void Destroy() override { Engine::Object::DestroyImmediate(GameObject()); }

    // The floor number the list wrote on it.
    std::string label;
};

// `inline` is needed because this body stands outside its class in a header, and several test
// files may include it.
inline Runtime::Task<void> ScreenTestStashView::AnimateRewardToStashAsync(
    Rewards::RewardPtr reward, Engine::Ref<ScreenUI::LevelList::IPowerGrindLevelListItemView> from) {
    // Counts flights apart from `amounts`, which this method leaves alone. A flight by itself does
    // not make the recorded stash grow.
    ++flights;
    // The interface offers no way to read the label back, so the concrete row is needed. An empty
    // reference or another kind of row gives null and "?" in the text, and a reward of 30 from the
    // row labelled 4 gives "Fly(30 from row 4)".
    const auto* row = dynamic_cast<const ScreenTestRow*>(from.Get());
    if (log) log->Add("Fly(" + std::to_string(reward->Amount()) + " from row " + (row ? row->label : "?") + ")");
    return Runtime::CompletedTask();
}

class ScreenTestList final : public Engine::Behaviour, public ScreenUI::LevelList::IPowerGrindLevelListWidgetView {
public:
    // Makes a fresh row on its own game object at every call. The list double keeps no record of
    // them, so a row is found through the list's presenter or the scene.
    Engine::Ref<ScreenUI::LevelList::IPowerGrindLevelListItemView> CreateLevel() override {
        return Engine::Ref<ScreenUI::LevelList::IPowerGrindLevelListItemView>(
            Engine::GameObject::Create("Row")->AddComponent<ScreenTestRow>());
    }
    Runtime::Task<void> CenterOnLevel(Engine::Ref<Engine::Transform>) override { return Runtime::CompletedTask(); }
    void SetFadeOverlayActive(bool active) override { fade = active; }

    // Empty until the list's presenter first sets the overlay, which keeps "not called" apart from
    // "called with false".
    std::optional<bool> fade;
};

// Writes its entries with an "audio:" prefix, so sounds cannot be mistaken for view calls in the
// shared log and can be picked out with Matching.
class ScreenTestAudio final : public ScreenUI::IPowerGrindAudioAdapter {
public:
    void OnLobbyEntered(const PowerGrindViewContext& context) override {
        // Turns the two context flags into text: in a run that was won it gives
        // "audio:OnLobbyEntered(run,won)", and outside a run without a win
        // "audio:OnLobbyEntered(lobby,-)".
        Record(std::string("OnLobbyEntered(") + (context.IsInRun ? "run" : "lobby") + "," +
               (context.HasWonRun ? "won" : "-") + ")");
    }
    void OnPlayClicked() override { Record("OnPlayClicked"); }
    void OnBackButtonClicked() override { Record("OnBackButtonClicked"); }
    void OnChapterWon() override { Record("OnChapterWon"); }
    void OnRunWon() override { Record("OnRunWon"); }
    void OnRunLost() override { Record("OnRunLost"); }
    void OnBossEncounter() override { Record("OnBossEncounter"); }
    void OnCollectButtonClicked() override { Record("OnCollectButtonClicked"); }
    void OnRewardAddedToStash() override { Record("OnRewardAddedToStash"); }
    void OnCheckmarkLevelList() override { Record("OnCheckmarkLevelList"); }
    void OnCheckmarkLevelCompleted() override { Record("OnCheckmarkLevelCompleted"); }
    void OnLevelFailed() override { Record("OnLevelFailed"); }
    void OnBirdSpawn(const std::string& birdId) override { Record("OnBirdSpawn(" + birdId + ")"); }

    void Record(const std::string& call) {
        calls.push_back("audio:" + call);
        if (log) log->Add("audio:" + call);
    }
    std::vector<std::string> calls;
    ScreenTestLog* log = nullptr;
};

// Keeps its own list and does not write to the shared log. A test can check the order of analytics
// events among themselves, but not against view or reward calls.
class ScreenTestAnalytics final : public Tezra::PowerGrind::Analytics::IPowerGrindAnalyticsLogger {
public:
    void EnterContext(std::shared_ptr<IPowerGrindProgressionController>) override { calls.push_back("EnterContext"); }
    void LeaveContext() override { calls.push_back("LeaveContext"); }
    void LogEventStarted(const std::string& eventId) override { calls.push_back("LogEventStarted(" + eventId + ")"); }
    void LogEventEnded(const std::string& eventId) override { calls.push_back("LogEventEnded(" + eventId + ")"); }
    void LogFeatureAccessed() override { calls.push_back("LogFeatureAccessed"); }
    void LogFeatureExited() override { calls.push_back("LogFeatureExited"); }
    void LogBirdChanged(const std::string& sourceBird) override {
        calls.push_back("LogBirdChanged(" + sourceBird + ")");
    }
    // The rewards and the number passed along are dropped, so a test sees that the event was sent
    // but not with which values. The same holds for LogLevelWon.
    void LogPlayButtonPressed(const Rewards::RewardList&, float) override { calls.push_back("LogPlayButtonPressed"); }
    void LogLevelWon(const Rewards::RewardList&, float) override { calls.push_back("LogLevelWon"); }
    void LogCooldown() override { calls.push_back("LogCooldown"); }
    void LogCollect() override { calls.push_back("LogCollect"); }
    void LogChapterCompleted() override { calls.push_back("LogChapterCompleted"); }
    void LogEventCompleted() override { calls.push_back("LogEventCompleted"); }

    std::vector<std::string> calls;
};

// Records registrations and hand-outs with what the stash held at that moment, and logs them as
// "RegisterRewards(<amounts>)" and "GiveRewardsAsync(<amounts>)"; registering throws while
// `failRegistration` is set.
class ScreenTestRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = GameServer::Common::Models::Rewards::RewardSource;
    // What one call received, together with the state of the saved data at that moment. The data
    // may change right afterwards, so reading it at the end of the test could not show whether the
    // stash was emptied before or after the call.
    struct Call {
        std::vector<int32_t> amounts;
        // Counts stash entries and does not add up their quantities: two entries of 10 and 20 give
        // 2.
        size_t stashEntriesAtCall = 0;
        bool birdFinishedAtCall = false;
        // Stays empty when RegisterRewards got no source info. The render queue and
        // `shouldRegister` are filled by GiveRewardsAsync and keep their defaults for
        // registrations.
        std::optional<Source> source;
        int32_t renderQueue = 0;
        bool shouldRegister = false;
    };

    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList& rewards, Rewards::RewardSourceInfoPtr info) override {
        // Throws before anything is noted, so a refused registration leaves no entry in
        // `registered` or the log. A test can then check that the presenter did not go on as if
        // the rewards were saved.
        if (failRegistration) throw Runtime::InvalidOperationException("the reward queue cannot be saved");
        Call call = Snapshot(rewards);
        if (info) call.source = info->Source();
        registered.push_back(call);
        Add("RegisterRewards(" + Amounts(rewards) + ")");
    }
    // The routine-based ways to hand out rewards do nothing and leave no trace. A hand-out made
    // through one of them shows up as missing from `given`.
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return ScreenTestNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return ScreenTestNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return ScreenTestNothing();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, Source source, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool shouldRegisterRewards) override {
        // Taken before the entry is logged and the finished task returned, so it shows the saved
        // data as the presenter left it when it asked for the hand-out.
        Call call = Snapshot(rewards);
        call.source = source;
        call.renderQueue = renderQueue;
        call.shouldRegister = shouldRegisterRewards;
        given.push_back(call);
        Add("GiveRewardsAsync(" + Amounts(rewards) + ")");
        return Runtime::CompletedTask();
    }
    // The overload for rewards with sources completes without recording, so `given` covers the
    // other overload alone.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return ScreenTestNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return ScreenTestNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return ScreenTestNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return ScreenTestNothing(); }
    Rewards::RewardList GetQueuedRewards(GameServer::Common::Models::Rewards::RewardType) override { return {}; }

    static std::string Amounts(const Rewards::RewardList& rewards) {
        std::string text;
        // Joins the amounts with commas, giving "10,20" for two rewards. A null reward shows as
        // -1, and an empty list gives no text, so the entry reads "RegisterRewards()".
        for (const Rewards::RewardPtr& reward : rewards)
            text += (text.empty() ? "" : ",") + std::to_string(reward ? reward->Amount() : -1);
        return text;
    }
    void Add(const std::string& call) {
        if (log) log->Add(call);
    }

    ScreenTestLog* log = nullptr;
    // The same saved data the controller works on, set by the fixture's Make. Without it a
    // snapshot still lists the amounts but reports no stash entries and an unfinished bird.
    std::shared_ptr<Events::PowerGrindEventData> data;
    bool failRegistration = false;
    std::vector<Call> registered;
    std::vector<Call> given;

private:
    Call Snapshot(const Rewards::RewardList& rewards) const {
        Call call;
        for (const Rewards::RewardPtr& reward : rewards) call.amounts.push_back(reward ? reward->Amount() : -1);
        if (data) {
            // A missing stash list counts as empty, so a test need not tell the two apart.
            call.stashEntriesAtCall = data->StashedRewards ? data->StashedRewards->size() : 0;
            // Looks for the selected bird's progress. With no progress list, or no entry for that
            // bird, the flag stays false.
            if (data->BirdProgressions) {
                for (const Events::PowerGrindBirdProgression& each : *data->BirdProgressions)
                    if (each.BirdId == data->SelectedBird) call.birdFinishedAtCall = each.IsFinished;
            }
        }
        return call;
    }
};

class ScreenTestLevelOpener final : public IPowerGrindLevelOpener {
public:
    void StartRun(std::shared_ptr<const PowerGrindEvent>) override {
        // Counts starts without looking at the event. A test for a double click can check that
        // `runs` is still 1.
        ++runs;
        if (log) log->Add("StartRun");
    }
    int32_t runs = 0;
    ScreenTestLog* log = nullptr;
};

class ScreenTestRunExit final : public IPowerGrindRunExitHandler {
public:
    Runtime::Task<void> PrepareExitAsync() override {
        // Both steps of leaving a run land in the shared log, so a test can check that the
        // preparation comes before "ExitToStartScreen".
        Record("PrepareExitAsync");
        return Runtime::CompletedTask();
    }
    void ExitToStartScreen() override { Record("ExitToStartScreen"); }
    void Record(const std::string& call) {
        calls.push_back(call);
        if (log) log->Add(call);
    }
    std::vector<std::string> calls;
    ScreenTestLog* log = nullptr;
};

class ScreenTestFlockPower final : public Flock::ITotalFlockPowerCalculator {
public:
    int32_t Calculate() override { return 0; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    // The single-bird overload alone gives a non-zero power. A 120 in a recorded speech-bubble
    // text therefore points to this call and not to the total or the list of birds.
    int32_t Calculate(const std::string&) override { return 120; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
};

class ScreenTestDeckLauncher final : public BuildYourDeck::IDeckPopupLauncher {
public:
    Runtime::Task<void> Launch() override { return Runtime::CompletedTask(); }
};

class ScreenTestDeck final : public BuildYourDeck::IReadOnlyDeckRepository {
public:
    BuildYourDeck::Deck Load() override { return {}; }
};

// Runs every step at once on no overlay.
class ScreenTestFtueExecutor final : public Costumes::Ftue::IFtueStepExecutor {
public:
    Runtime::Task<void> Execute(std::shared_ptr<Costumes::Ftue::IFtueStep> step) override {
        // The step gets a default-built toolkit reference, so steps run through this executor must
        // manage without an overlay.
        return step->Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit>());
    }
    // A list handed over as a whole is reported complete with none of its steps run. A step that a
    // test needs to see must come through the single-step overload.
    Runtime::Task<void> Execute(Costumes::Ftue::FtueSteps) override { return Runtime::CompletedTask(); }
    void Dispose() override {}
};

// The introduction: logs "Intro" when it starts and ends when `done` is set (at once while `held`
// is false).
class ScreenTestIntro final : public Costumes::Ftue::IFtueStep {
public:
    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit>) override {
        ++runs;
        if (log) log->Add("Intro");
        // `held` is read when the introduction starts. Clearing it later does not end one that is
        // already waiting, which takes a result on `done`.
        if (!held) return Runtime::CompletedTask();
        return done.Task();
    }
    bool held = false;
    Runtime::TaskCompletionSource<void> done;
    int32_t runs = 0;
    ScreenTestLog* log = nullptr;
};

// A presenter over a fresh event of the given chapters; the test fills the saved data and the
// context before Make() and may set any double first.
class PowerGrindScreenTest : public EngineTests::EngineTest {
protected:
    using Quantity = TowerClimbTestQuantity;

    // Code that looks the server time up in the locator gets the same fake clock that the fixture
    // passes to the controller and the state provider, so moving `clock->now` moves time for both.
    void SetUp() override { ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock); }
    void TearDown() override {
        // The presenter goes first, while the clock is still registered, so anything it does while
        // being destroyed can still look up the time. Clearing the service afterwards keeps this
        // test's clock from leaking into the next one.
        presenter.reset();
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    }

    // Chapters of `floors` plain floors each (10 feathers, multiplier 1), all birds unlocked.
    void UseChapters(const std::vector<std::string>& birds, int32_t floors) {
        // One chapter per bird, in the order given, so the position in `birds` is the chapter's
        // index. UseChapters({a, b}, 3) gives two chapters of three floors.
        std::vector<GameServer::Common::Models::Events::BirdChapter> chapters;
        for (const std::string& bird : birds)
            chapters.push_back(MakeTowerClimbTestChapter(bird, TowerClimbTestPlainFloors(floors)));
        UseEvent(std::move(chapters));
    }
    // An event of these chapters, all their birds unlocked; it started a day ago and ends in a week.
    void UseEvent(std::vector<GameServer::Common::Models::Events::BirdChapter> chapters) {
        // Reads the ids before the next statement moves the chapters away. To test a locked bird,
        // take it out of `unlocked` after this call.
        for (const auto& chapter : chapters) unlocked->unlocked.insert(chapter.Id.ToString());
        event = MakeTowerClimbTestEvent(std::move(chapters));
        // The dates are fixed from the clock at this call. Moving the clock afterwards ages the
        // event, and more than seven days later it is past its end.
        event->StartDate = clock->now - Runtime::TimeSpan::FromDays(1);
        event->EndDate = clock->now + Runtime::TimeSpan::FromDays(7);
        // Each call builds a new controller over the same saved data. Make hands the current one
        // to the presenter, the list and the state provider, so switching events after Make would
        // leave them with the old one.
        controller = std::make_shared<PowerGrindProgressionController>(event, data, clock, multiplier);
    }
    Events::PowerGrindBirdProgression& Progress(const std::string& bird) {
        // The result is dropped. The call is there for its effect on the saved data, whose
        // `BirdProgressions` is dereferenced right after. It needs the controller, so UseChapters
        // or UseEvent must have run.
        controller->GetCurrentProgression();
        for (Events::PowerGrindBirdProgression& each : *data->BirdProgressions)
            if (each.BirdId == bird) return each;
        Events::PowerGrindBirdProgression added;
        added.BirdId = bird;
        data->BirdProgressions->push_back(added);
        // The reference points into a vector. Asking for another bird that has no entry yet
        // appends one and may move the storage, so finish with one reference before fetching the
        // next.
        return data->BirdProgressions->back();
    }
    void Select(const std::string& bird) {
        // Runs before the assignment so that whatever it sets up in the saved data cannot
        // overwrite the bird chosen here.
        controller->GetCurrentProgression();
        data->SelectedBird = bird;
    }
    void Stash(const std::vector<Quantity>& rewards) {
        controller->GetCurrentProgression();
        // Appends, so two calls add up, and equal ids stay separate entries. Stashing 10 and then
        // 20 feathers makes StashSize 2, not 1.
        for (const Quantity& each : rewards) {
            Events::PersistentRewardQuantity stored;
            stored.Id = each.Id.Value();
            stored.Quantity = each.Quantity;
            data->StashedRewards->push_back(stored);
        }
    }
    size_t StashSize() const { return data->StashedRewards ? data->StashedRewards->size() : 0; }
    // The bird cools down until `until` from now.
    void CoolDown(const std::string& bird, Runtime::TimeSpan until) {
        Events::PowerGrindBirdProgression& progress = Progress(bird);
        // `until` is a length of time added to the clock's present, not a date. A test ends the
        // cooldown by moving the clock past that point.
        progress.CooldownTimeStamp = clock->now + until;
    }

    // Wires everything together but does not start the presenter. A test that wants to change the
    // view, for example its `failOn` or `stepSeconds`, does so between this call and Initialize.
    // Open leaves no such gap, as it runs both.
    void Make() {
        view = MakeWith<ScreenTestView>("PowerGrindView");
        view->log = &log;
        // The label is a real view on its own object, given a countdown label as well, so the
        // presenter can work on both without a null reference.
        view->stateLabel = MakeWith<ScreenUI::PowerGrindBirdStateLabelView>("StateLabel");
        view->stateLabel->labelView = MakeWith<::Brask::Tezra::UI::Components::TimeLabelView>("Countdown");
        audio->log = &log;
        rewardSystem->log = &log;
        rewardSystem->data = data;
        levelOpener->log = &log;
        runExit->log = &log;
        uiCore->onLoadingScreen = [this](const ::Brask::Tezra::UI::Testing::FakeUICore::LoadingScreen& screen) {
            // Loading screens that are not asynchronous leave no entry, so their absence from the
            // log does not mean that none was shown.
            if (screen.async) log.Add("ShowLoadingScreenAsync");
        };
        intro->log = &log;
        stash = MakeWith<ScreenTestStashView>("Stash");
        stash->log = &log;
        list = MakeWith<ScreenTestList>("List");
        // The presenters of the stash and the list are the real ones over recording views. Their
        // logic takes part in the test, and a wrong reward or row shows up in the "Fly(...)"
        // entries.
        auto stashWidget = std::make_shared<ScreenUI::Stash::PowerGrindStashWidgetPresenter>(
            Engine::Ref<ScreenUI::Stash::IPowerGrindStashWidgetView>(stash), mapper);
        auto listWidget = std::make_shared<ScreenUI::LevelList::PowerGrindLevelListWidgetPresenter>(
            Engine::Ref<ScreenUI::LevelList::IPowerGrindLevelListWidgetView>(list),
            std::make_shared<PowerGrindFloorRewardsProvider>(controller, multiplier, mapper), controller);
        // One provider goes both to the visual modifier and to the presenter, so they agree on
        // whether rule breaking is active. It reads the event's id, so the event must exist by
        // now.
        auto ruleBreaking = std::make_shared<PowerGrindRuleBreakingProvider>(event->Id(), nullptr);
        // Gives a new executor at every call. Both introductions get this factory, so neither
        // depends on an executor the other one holds.
        auto executors = [] { return std::make_unique<ScreenTestFtueExecutor>(); };
        // Built here and not with the fixture's other members, because the controller does not
        // exist until UseEvent has run and may have been replaced since.
        states = std::make_shared<PowerGrindEventBirdStateProvider>(controller, unlocked, clock);

        ScreenUI::PowerGrindEventPresenter::Services services;
        services.View = Engine::Ref<ScreenUI::IPowerGrindView>(view);
        services.Context = context;
        services.Event = event;
        services.LevelOpener = levelOpener;
        services.RunExitHandler = runExit;
        services.ProgressionController = controller;
        services.RewardSystem = rewardSystem;
        services.InfoButtonHandler = std::make_shared<UI::PowerGrindMoreInfoButtonHandler>();
        services.RewardMapper = mapper;
        services.BirdStateProvider = states;
        services.FlockPowerCalculator = std::make_shared<ScreenTestFlockPower>();
        services.TimeLabelPresenterFactory =
            std::make_shared<::Brask::Tezra::UI::Components::TimeLabelPresenterFactory>(clock, localization);
        services.LocalizationAdapter = localization;
        services.AnalyticsLogger = analytics;
        services.UICore = uiCore;
        services.AudioAdapter = audio;
        services.TimerService = std::make_shared<Commons::Tick::TimerService>();
        // The factory functions hand back the widgets built above instead of new ones, so the
        // presenter ends up working on the views in `stash` and `list` that the test inspects.
        services.WidgetFactory = std::make_shared<ScreenUI::PowerGrindWidgetFactory>(
            [stashWidget] { return stashWidget; }, [listWidget] { return listWidget; });
        services.RewardsProvider = std::make_shared<RewardsProvider>(multiplier);
        services.DeckPopupLauncher = std::make_shared<ScreenTestDeckLauncher>();
        services.RuleBreakingVisualModifier = std::make_shared<PowerGrindRuleBreakingVisualModifier>(
            std::make_shared<Run::Testing::TextAssets>(), ruleBreaking);
        services.FtueLauncher = std::make_shared<UI::FTUE::PowerGrindFtueLauncher>(intro, flags, executors);
        services.BirdPowerFtue = std::make_shared<UI::FTUE::PowerGrindBirdPowerFtue>(flags, localization, executors);
        services.RuleBreakingProvider = ruleBreaking;
        services.NotificationBadgeStateController = badge;
        services.SelectedDeckRepository = [] { return std::make_shared<ScreenTestDeck>(); };
        services.Popups.ConfirmCashOut = [this]() -> Runtime::Task<bool> {
            log.Add("ConfirmCashOut");
            ++confirmations;
            // With a held confirmation the popup stays open until the test sets its result, which
            // allows checks while the player is still deciding. Otherwise the answer is
            // `confirmCashOut` as it stands when the popup opens.
            if (heldConfirmation) return heldConfirmation->Task();
            return Runtime::FromResult(confirmCashOut);
        };
        services.Popups.ShowCelebration = [this](bool all, bool chapter) -> Runtime::Task<bool> {
            // Writes the two flags as words: a finished chapter with more to come gives
            // "Celebration(-,chapter)", and both flags set give "Celebration(all,chapter)".
            log.Add(std::string("Celebration(") + (all ? "all" : "-") + "," + (chapter ? "chapter" : "-") + ")");
            celebrations.emplace_back(all, chapter);
            if (heldCelebration) return heldCelebration->Task();
            return Runtime::FromResult(true);
        };
        services.Popups.ShowRewards = [this](Rewards::RewardList rewards) -> Runtime::Task<bool> {
            // Uses the same text form as the reward system, so the amounts in the popup can be
            // compared directly with those in "GiveRewardsAsync(...)".
            log.Add("RewardPopup(" + ScreenTestRewardSystem::Amounts(rewards) + ")");
            return Runtime::FromResult(true);
        };
        services.Popups.ShowBossEncounter =
            [this](GameServer::Common::Models::Events::FloorRewards) -> Runtime::Task<void> {
            log.Add("BossPopup");
            return Runtime::CompletedTask();
        };
        // Comes last because the services are moved into the presenter and must be complete by
        // then.
        presenter = ScreenUI::PowerGrindEventPresenter::Create(std::move(services));
    }

    // One frame of the engine loop, counted in the log.
    void Step() {
        // Counted before the loop runs, so what happens during the first step carries frame 1 and
        // stays apart from the set-up entries at 0.
        ++log.frame;
        loop.Step(kFrame);
    }
    // Steps frames until the task ends (at most `frames` of them); true when it ended.
    template <class T>
    bool RunUntil(const Runtime::Task<T>& task, int32_t frames = 600) {
        // A task that is already complete costs no frame, so the frame numbers do not shift. The
        // limit turns a task that hangs into a false result instead of an endless test.
        for (int32_t i = 0; i < frames && !task.IsCompleted(); ++i) Step();
        // True means ended, not succeeded: a failed task counts as well. Check
        // IsCompletedSuccessfully afterwards where the difference matters, as Open does for the
        // opening sequence.
        return task.IsCompleted();
    }
    // Make and Initialize, then the view's show and the opening sequence, run to their end.
    void Open() {
        Make();
        presenter->Initialize();
        Runtime::Task<void> showing = presenter->ShowAsync();
        // A failed ASSERT leaves Open but not the test that called it. A test that cannot go on
        // without an open screen should wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RunUntil(showing));
        Runtime::Task<void> opening = presenter->PlayInitializationSequence();
        ASSERT_TRUE(RunUntil(opening));
        ASSERT_TRUE(opening.IsCompletedSuccessfully());
    }
    int32_t Hash(const char* name) const { return Engine::StringToHash(name); }
    static bool Contains(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // `expected` appear in `calls` in this order (others may come between).
    static ::testing::AssertionResult InOrder(const std::vector<std::string>& calls,
                                              const std::vector<std::string>& expected) {
        return ScreenTestInOrder(calls, expected);
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = MakeTowerClimbTestMapper();
    // Members are initialised in the order they are declared, so this line must stay below
    // `mapper`, which it uses.
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
    // One object shared by the controller, the reward system's snapshots and the test, so a change
    // made through any of them is seen by the others.
    std::shared_ptr<Events::PowerGrindEventData> data = std::make_shared<Events::PowerGrindEventData>();
    std::shared_ptr<TowerClimbTestUnlockedBirds> unlocked = std::make_shared<TowerClimbTestUnlockedBirds>();
    // Null, like `controller`, until UseChapters or UseEvent has run. Progress, Select, Stash and
    // Make depend on that.
    std::shared_ptr<TowerClimbTestEvent> event;
    std::shared_ptr<PowerGrindProgressionController> controller;
    std::shared_ptr<PowerGrindEventBirdStateProvider> states;
    PowerGrindViewContext context;

    // The view's calls, the pods, the stash, the audio, the reward system, the level opener, the
    // run exit, the loading screen, the popups and the introduction, in the order they happened.
    ScreenTestLog log;
    std::shared_ptr<ScreenTestAudio> audio = std::make_shared<ScreenTestAudio>();
    std::shared_ptr<ScreenTestAnalytics> analytics = std::make_shared<ScreenTestAnalytics>();
    std::shared_ptr<ScreenTestRewardSystem> rewardSystem = std::make_shared<ScreenTestRewardSystem>();
    std::shared_ptr<ScreenTestLevelOpener> levelOpener = std::make_shared<ScreenTestLevelOpener>();
    std::shared_ptr<ScreenTestRunExit> runExit = std::make_shared<ScreenTestRunExit>();
    std::shared_ptr<::Brask::Tezra::UI::Testing::FakeUICore> uiCore =
        std::make_shared<::Brask::Tezra::UI::Testing::FakeUICore>();
    std::shared_ptr<ScreenTestIntro> intro = std::make_shared<ScreenTestIntro>();
    std::shared_ptr<HatShop::Ftue::Testing::Flags> flags = std::make_shared<HatShop::Ftue::Testing::Flags>();
    std::shared_ptr<HatShop::Ftue::Testing::RecordingLocalization> localization =
        std::make_shared<HatShop::Ftue::Testing::RecordingLocalization>();
    std::shared_ptr<PowerGrindNotificationBadgeStateController> badge =
        std::make_shared<PowerGrindNotificationBadgeStateController>();

    bool confirmCashOut = true;
    int32_t confirmations = 0;
    // Emplace it before the popup opens, since it is looked at only then. The test later sets the
    // result on it to close the popup. `heldCelebration` works the same way.
    std::optional<Runtime::TaskCompletionSource<bool>> heldConfirmation;
    std::optional<Runtime::TaskCompletionSource<bool>> heldCelebration;
    // One pair per celebration, in order: first whether everything was finished, then whether a
    // chapter was. The size tells how many were shown.
    std::vector<std::pair<bool, bool>> celebrations;

    // This pointer and the two below are null until Make and do not own their objects, which live
    // on game objects in the scene.
    ScreenTestView* view = nullptr;
    ScreenTestStashView* stash = nullptr;
    ScreenTestList* list = nullptr;
    std::shared_ptr<ScreenUI::PowerGrindEventPresenter> presenter;
};

}  // namespace Brask::Tezra::PowerGrind::Testing
