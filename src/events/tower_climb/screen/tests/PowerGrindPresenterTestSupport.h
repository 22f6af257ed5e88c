/*
 * Builds an event presenter around doubles that write to one shared call log, and gives tests the
 * means to drive it and read the result. A test starts with UseChapters or UseEvent, which create
 * the event and its progression controller; Progress, Select, Stash and CoolDown then write into
 * the saved data object handed to that controller. Make connects the doubles to the log and
 * creates the presenter, and Open carries on through Initialize, ShowAsync and
 * PlayInitializationSequence. Step raises the log's frame number before it advances the engine
 * loop, so an entry tells what was called and when. Tests then search the log or read the state
 * the doubles kept.
 */
#pragma once
// Doubles for the tower-climb presenter's display, bird-change and run-result tests: a view that
// records every call with the frame it came in (its tasks complete at once; the carousel's tweens
// last as long as the test says), pods, the stash and floor-list views under the real widget
// presenters, recording audio, analytics, reward system, level opener and run exit, and a fixture
// over the real progression, bird states and rewards of a small event on the engine loop.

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
#include "commons/system/ServiceLocator.h"
#include "costumes/ftue/FtueStepExecutor.h"
#include "costumes/tests/HatShopFtueFakes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/animation/StringHash.h"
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
#include "ui/components/TimeLabels.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::PowerGrind::PresenterTesting {

using namespace ::Brask::Tezra::PowerGrind::Testing;
namespace PresenterUI = ::Brask::Tezra::Events::PowerGrind::UI;

// The co_return is what makes this a coroutine; the routine it returns finishes without yielding a
// frame. Doubles hand it out wherever an interface wants a routine but the test needs no waiting.
inline Engine::Routine PresenterTestNoRoutine() { co_return; }

// What the presenter and its doubles did, each entry with the frame it happened in.
struct PresenterTestLog {
    // Add appends to calls and frames together, so index i names the same event in both. Code that
    // adds to one alone would break FrameOf.
    std::vector<std::string> calls;
    std::vector<int32_t> frames;
    // Starts at 0 and is raised by the fixture's Step, so whatever is logged before the first step
    // carries frame 0.
    int32_t frame = 0;

    void Add(const std::string& call) {
        calls.push_back(call);
        frames.push_back(frame);
    }
    // Compares whole strings, arguments included. "Not found" is reported as calls.size(), which
    // callers must test for before indexing; a start beyond the end gives the same answer.
    size_t IndexOf(const std::string& call, size_t from = 0) const {
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i] == call) return i;
        return calls.size();
    }
    bool Has(const std::string& call) const { return IndexOf(call) < calls.size(); }
    // The frame of the first `call`; -1 when absent.
    int32_t FrameOf(const std::string& call) const {
        // Looks at the first match only. With calls {A, B, A} in frames {0, 2, 5}, A gives 0, not
        // 5.
        const size_t at = IndexOf(call);
        return at < calls.size() ? frames[at] : -1;
    }
    std::vector<std::string> Since(size_t from) const {
        // The start is clamped to the log's length, so a position beyond the end yields an empty
        // list instead of an invalid iterator. A test can note calls.size() before an action and
        // pass it here to see just what the action caused.
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
    }
    // The calls starting with `prefix`, in order.
    std::vector<std::string> Matching(const std::string& prefix, size_t from = 0) const {
        std::vector<std::string> found;
        // rfind with position 0 can match only at the start of the string, so a prefix found
        // further inside a call does not count. An empty prefix matches each entry from the start
        // position on.
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0) found.push_back(calls[i]);
        return found;
    }
    // `expected` appear in this order (others may come between).
    ::testing::AssertionResult InOrder(const std::vector<std::string>& expected, size_t from = 0) const {
        // Walks the log once, moving the search start past each hit. With calls {A, B, A},
        // expecting {A, A} succeeds through entries 0 and 2, while {B, A, B} fails because nothing
        // is left after entry 2. An empty expectation succeeds.
        size_t at = from;
        for (const std::string& call : expected) {
            const size_t found = IndexOf(call, at);
            if (found == calls.size())
                return ::testing::AssertionFailure() << "\"" << call << "\" missing or out of order";
            // Stepping past the match keeps one log entry from satisfying two expected calls in a
            // row.
            at = found + 1;
        }
        return ::testing::AssertionSuccess();
    }
};

// A pod that keeps the last text, checkmark and label state and the full list of animations, so a
// test can check either the end state or the order of calls in the log. SetText changes the field
// without a log entry.
class PresenterTestPod final : public Engine::Behaviour, public UI::IPowerGrindLevelPod {
public:
    // Bridges the interface's lower-case accessor to the one Behaviour already has, so both return
    // the same transform. PodName on the view relies on that to recognise a pod.
    Engine::Transform* transform() override { return Engine::Behaviour::Transform(); }
    void SetText(const std::string& levelName) override { text = levelName; }
    void PlayAnimation(UI::PodAnimation podAnimation) override {
        animations.push_back(podAnimation);
        Add(std::string("PlayAnimation(") + Runtime::EnumToString(podAnimation) + ")");
    }
    void ShowCheckmark(bool show) override {
        checkmark = show;
        Add(std::string("ShowCheckmark(") + (show ? "true" : "false") + ")");
    }
    void ShowLevelLabel(bool show) override {
        label = show;
        Add(std::string("ShowLevelLabel(") + (show ? "true" : "false") + ")");
    }
    void Add(const std::string& call) {
        // The name goes in front so equal calls on different pods stay apart, as in
        // "t0p2:ShowCheckmark(true)". Without a log the fields are still updated.
        if (log) log->Add(name + ":" + call);
    }

    // Set by the view's SpawnTowers together with log; a pod created in another way has an empty
    // name and logs nothing until both are filled in.
    std::string name;
    PresenterTestLog* log = nullptr;
    std::string text;
    std::vector<UI::PodAnimation> animations;
    bool checkmark = false;
    bool label = false;
};

// Every call as "Name(args)"; the pods log theirs as "t<tower>p<pod>:Call(args)".
class PresenterTestView final : public Engine::Behaviour, public PresenterUI::IPowerGrindView {
public:
    using ClickAsync = ::Brask::Tezra::UI::ClickAsyncDelegate;

    // The handlers are kept instead of being connected to input, so a test plays the part of the
    // user by calling swipeLeft, play or leftArrow itself. Storing them leaves no entry in the
    // log.
    void SetOnSwipeLeft(std::function<void()> callback) override { swipeLeft = std::move(callback); }
    void SetOnSwipeRight(std::function<void()> callback) override { swipeRight = std::move(callback); }
    void SetUpPlayButton(ClickAsync onClick, ::Brask::Tezra::UI::ClickDelegate onDisabledClick) override {
        play = std::move(onClick);
        disabledPlay = std::move(onDisabledClick);
    }
    // The handlers for close, collect, info and build-your-deck are dropped, so a test cannot
    // trigger those buttons through this view.
    void SetUpCloseButton(ClickAsync) override {}
    void SetUpCollectButton(ClickAsync) override {}
    void SetUpInfoButton(ClickAsync) override {}
    void SetUpChapterArrowButtons(ClickAsync left, ClickAsync right) override {
        leftArrow = std::move(left);
        rightArrow = std::move(right);
    }
    void SetUpBuildYourDeckButton(ClickAsync) override {}
    // The returned task is already complete, so code awaiting it has no frame to wait for. The log
    // shows that the call was made and in what order, not how long a real animation would take.
    Runtime::Task<void> ShowAsync() override {
        Add("ShowAsync");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> Close() override {
        Add("Close");
        return Runtime::CompletedTask();
    }
    void SetCollectButtonActive(bool isActive) override { Add("SetCollectButtonActive", isActive); }
    void SetCollectButtonGreen() override { Add("SetCollectButtonGreen"); }
    void SetCollectButtonEffectsActive(bool isActive) override { Add("SetCollectButtonEffectsActive", isActive); }
    void PlayCollectButtonAnimation() override { Add("PlayCollectButtonAnimation"); }
    int32_t GetRewardFlowRenderQueue() const override { return 3100; }
    Runtime::Task<void> AnimateTowerToLevelPodAsync(int32_t tower, int32_t from, int32_t to) override {
        Add("AnimateTowerToLevelPodAsync(" + std::to_string(tower) + "," + std::to_string(from) + "," +
            std::to_string(to) + ")");
        return Runtime::CompletedTask();
    }
    // The duration goes through Seconds to give short, predictable text: tower 1, index 4 and
    // 0.75f are logged as "AnimateTowerScrollAsync(1,4,0.75)".
    Runtime::Task<void> AnimateTowerScrollAsync(int32_t tower, int32_t index, float duration) override {
        Add("AnimateTowerScrollAsync(" + std::to_string(tower) + "," + std::to_string(index) + "," + Seconds(duration) +
            ")");
        return Runtime::CompletedTask();
    }
    // This is an ordinary function that returns a coroutine, so its own entry is written at the
    // moment of the call; the entries from LoseAnimation follow as that routine is run.
    Engine::Routine PlayLoseScreenAnimation(std::function<void()> onStashHidden) override {
        Add("PlayLoseScreenAnimation");
        return LoseAnimation(std::move(onStashHidden));
    }
    void SetCollectButtonToDefaultSprite() override { Add("SetCollectButtonToDefaultSprite"); }
    void PlayBossEncounter() override { Add("PlayBossEncounter"); }
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> Layer() const override { return layer; }
    // The tower is checked before the pod because the second check already indexes pods[tower].
    // Before SpawnTowers has run there are no towers, so any index throws.
    UI::IPowerGrindLevelPod* GetLevelPod(int32_t tower, int32_t index) override {
        if (tower < 0 || tower >= static_cast<int32_t>(pods.size()))
            throw Runtime::ArgumentOutOfRangeException("selectedTowerIndex");
        if (index < 0 || index >= static_cast<int32_t>(pods[tower].size()))
            throw Runtime::ArgumentOutOfRangeException("index");
        return pods[tower][index];
    }
    void HideScreenElements(bool hide) override { Add("HideScreenElements", hide); }
    // Creates one pod object per floor and names it by position: floor counts {2, 1} give t0p0,
    // t0p1 and t1p0. The number of towers follows floorCounts, while the logged count is that of
    // birdIds.
    void SpawnTowers(const std::vector<std::string>& birdIds, const std::vector<int32_t>& floorCounts,
                     int32_t selectedChapterIndex) override {
        towerBirds = birdIds;
        for (size_t t = 0; t < floorCounts.size(); ++t) {
            std::vector<PresenterTestPod*> tower;
            for (int32_t p = 0; p < floorCounts[t]; ++p) {
                auto* pod = Engine::GameObject::Create("Pod")->AddComponent<PresenterTestPod>();
                pod->name = "t" + std::to_string(t) + "p" + std::to_string(p);
                // Pods take over the log pointer the view has at this moment, so the view's log
                // must be set before towers are spawned. Make does that before it creates the
                // presenter.
                pod->log = log;
                tower.push_back(pod);
            }
            pods.push_back(tower);
        }
        Add("SpawnTowers(" + std::to_string(birdIds.size()) + "," + std::to_string(selectedChapterIndex) + ")");
    }
    // Returns a real tween, so the carousel takes time on the engine loop. With the default step
    // of 0.2 seconds, a divisor of 1 lasts 0.2 and a divisor of 2 lasts 0.1.
    Engine::Tweening::Tween AnimateTowerHorizontally(int32_t tower, int32_t offset, int32_t divisor) override {
        Add("AnimateTowerHorizontally(" + std::to_string(tower) + "," + std::to_string(offset) + "," +
            std::to_string(divisor) + ")");
        // The tween needs something to move from 0 to 1 but no transform is touched. The number is
        // held in a shared_ptr that both lambdas capture, because the tween goes on reading and
        // writing it after this function has returned.
        auto value = std::make_shared<float>(0.0f);
        return Engine::Tweening::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                                            stepSeconds / static_cast<float>(divisor));
    }
    void MoveTower(int32_t tower, int32_t offset) override {
        Add("MoveTower(" + std::to_string(tower) + "," + std::to_string(offset) + ")");
    }
    void ToggleInteractionForArrows(bool enable) override { Add("ToggleInteractionForArrows", enable); }
    void CreateAvatar(const std::string& birdId) override { Add("CreateAvatar(" + birdId + ")"); }
    // A transform is logged by its pod's name, so a test can expect "InitAvatarOnTower(t0p1)"
    // rather than compare pointers.
    void InitAvatarOnTower(Engine::Transform* position) override {
        Add("InitAvatarOnTower(" + PodName(position) + ")");
    }
    void InitAvatarOffScreen() override { Add("InitAvatarOffScreen"); }
    // Records both ends of the move at once and returns a routine with no frames in it, so the
    // avatar's walk adds no time to a sequence.
    Engine::Routine MoveAvatarOnTowerPods(Engine::Transform* from, Engine::Transform* to) override {
        Add("MoveAvatarOnTowerPods(" + PodName(from) + "," + PodName(to) + ")");
        return PresenterTestNoRoutine();
    }
    Runtime::Task<void> MoveAvatarToTower(int32_t tower) override {
        Add("MoveAvatarToTower(" + std::to_string(tower) + ")");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> MoveOffscreenAvatar() override {
        Add("MoveOffscreenAvatar");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> MoveToScreenAvatar(bool ruleBreakIsActive) override {
        Add("MoveToScreenAvatar", ruleBreakIsActive);
        return Runtime::CompletedTask();
    }
    void InitAvatarOnScreen(bool ruleBreakIsActive) override { Add("InitAvatarOnScreen", ruleBreakIsActive); }
    void SetTotalRewards(const std::vector<Rewards::RewardPtr>& rewards) override {
        Add("SetTotalRewards(" + std::to_string(rewards.size()) + ")");
    }
    void SetLevelReachedLabelText(const std::string&) override {}
    void ToggleTowerNavigationArrows(bool active) override { Add("ToggleTowerNavigationArrows", active); }
    void ToggleStartButtonGlow(bool) override {}
    void ToggleBuildYourDeckButtonGlow(bool) override {}
    void ToggleTowerScroll(bool canScroll) override { Add("ToggleTowerScroll", canScroll); }
    void RecalculateScrollBounds(int32_t tower) override {
        Add("RecalculateScrollBounds(" + std::to_string(tower) + ")");
    }
    // The hash is logged as a decimal number. Tests get the matching number from the fixture's
    // Hash by passing the animation's name.
    void SetBirdAnimation(int32_t animationHash) override {
        Add("SetBirdAnimation(" + std::to_string(animationHash) + ")");
    }
    void ToggleSpeechBubble(bool, bool) override {}
    void ToggleSpeechBubbleFlockPower(bool active) override { Add("ToggleSpeechBubbleFlockPower", active); }
    void ToggleSpeechBubbleLabel(bool active) override { Add("ToggleSpeechBubbleLabel", active); }
    void SetSpeechBubbleText(const std::string& text) override { Add("SetSpeechBubbleText(" + text + ")"); }
    void SetSpeechBubbleFlockPowerText(const std::string& text) override {
        Add("SetSpeechBubbleFlockPowerText(" + text + ")");
    }
    void ToggleStartButton(bool enabled) override { Add("ToggleStartButton", enabled); }
    void ZoomToTower() override { Add("ZoomToTower"); }
    void ZoomOutFromTower() override { Add("ZoomOutFromTower"); }
    // Null until Make assigns a label, which it does before the presenter is created.
    PresenterUI::PowerGrindBirdStateLabelView* BirdStateLabelView() const override { return stateLabel; }
    float InitialScrollToBirdDuration() const override { return 0.75f; }
    void TintBirdAvatar() override { Add("TintBirdAvatar"); }
    void ResetBirdAvatarTint() override { Add("ResetBirdAvatarTint"); }

    void Add(const std::string& call) {
        if (log) log->Add(call);
    }
    // Writes flags as words, so Add("ZoomX", true) becomes "ZoomX(true)". The presence of the
    // second argument picks this overload over the plain one.
    void Add(const std::string& name, bool value) { Add(name + "(" + (value ? "true" : "false") + ")"); }
    // std::to_string prints six decimals, and the trailing zeros are cut here. 0.75 goes from
    // "0.750000" to "0.75"; 10 goes from "10.000000" to "10." and then "10". The decimal point
    // stops the cut, so the zero that belongs to 10 survives.
    static std::string Seconds(float seconds) {
        std::string text = std::to_string(seconds);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    // Finds the pod that owns the transform by comparing pointers across the towers. A transform
    // that belongs to no spawned pod gives "?", which then shows up in the logged call instead of
    // failing here.
    std::string PodName(const Engine::Transform* transform) const {
        for (const auto& tower : pods)
            for (const PresenterTestPod* pod : tower)
                if (pod->Transform() == transform) return pod->name;
        return "?";
    }
    // Returns the concrete pod so tests can read its fields. A bad index throws std::out_of_range
    // from at(), unlike GetLevelPod, which throws the runtime's own exception for the presenter to
    // meet.
    PresenterTestPod* Pod(int32_t tower, int32_t index) const { return pods.at(tower).at(index); }

    // Not owned. The log has to outlive the view and its pods; when the pointer is null, calls go
    // unrecorded but still do the rest of their work.
    PresenterTestLog* log = nullptr;
    // A normal carousel step, in seconds (divided by the step's divisor).
    float stepSeconds = 0.2f;
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<::Brask::Tezra::UI::UIInteractionLayer>("PowerGrind");
    PresenterUI::PowerGrindBirdStateLabelView* stateLabel = nullptr;
    std::vector<std::string> towerBirds;
    // Indexed as [tower][pod], in the order SpawnTowers received the floor counts. The pointers do
    // not own the pods, which belong to their game objects.
    std::vector<std::vector<PresenterTestPod*>> pods;
    std::function<void()> swipeLeft;
    std::function<void()> swipeRight;
    ClickAsync play;
    ::Brask::Tezra::UI::ClickDelegate disabledPlay;
    ClickAsync leftArrow;
    ClickAsync rightArrow;

private:
    // Hides the stash on its second frame and ends on its fourth.
    Engine::Routine LoseAnimation(std::function<void()> onStashHidden) {
        // The callback is a by-value parameter, so it lives in the coroutine's own frame and is
        // still valid after this wait, when the caller's copy may be gone.
        co_yield nullptr;
        // Logged before the callback runs, so whatever the callback causes appears after this
        // entry. A test can use InOrder to show that something happened because the stash was
        // hidden.
        Add("LoseAnimation:StashHidden");
        if (onStashHidden) onStashHidden();
        co_yield nullptr;
        co_yield nullptr;
        Add("LoseAnimation:End");
    }
};

// Stands in for the visible stash beneath the real stash presenter. It keeps reward amounts only,
// so two rewards of different kinds with the same amount look alike here.
class PresenterTestStashView final : public Engine::Behaviour, public PresenterUI::Stash::IPowerGrindStashWidgetView {
public:
    void ClearStash() override {
        amounts.clear();
        if (log) log->Add("Stash:Clear");
    }
    // Adds to amounts without a log entry. The reward is dereferenced, so it must not be null.
    void AddRewardToStash(Rewards::RewardPtr reward, int32_t) override { amounts.push_back(reward->Amount()); }
    // Only declared here, because the body casts to PresenterTestRow, which must be a complete
    // type by then. The definition follows that class.
    Runtime::Task<void> AnimateRewardToStashAsync(
        Rewards::RewardPtr reward, Engine::Ref<PresenterUI::LevelList::IPowerGrindLevelListItemView> from) override;
    void SetStashDescriptionEnabled(bool) override {}

    PresenterTestLog* log = nullptr;
    // What the stash shows, in the order rewards were added since the last clear. Animated rewards
    // are logged by AnimateRewardToStashAsync and do not change this list.
    std::vector<int32_t> amounts;
};

// A floor row that remembers nothing but its label, which is enough for the stash view to say
// which row a reward flew from.
class PresenterTestRow final : public Engine::Behaviour, public PresenterUI::LevelList::IPowerGrindLevelListItemView {
public:
    Engine::Transform* Transform() override { return Engine::Behaviour::Transform(); }
    void SetLabel(const std::string& value) override { label = value; }
    void ShowBonusText() override {}
    void AddReward(Rewards::RewardPtr, bool) override {}
    void Highlight() override {}
    void PlayCompletedAnimation() override {}
    void SetBackground(PresenterUI::LevelList::BackgroundType) override {}
    void ShowCheckmark(bool) override {}
    void ShowLabel(bool) override {}
    // Removes the row's whole game object, not just this component, so pointers to the row must
    // not be used afterwards.
    void Destroy() override { Engine::Object::DestroyImmediate(GameObject()); }

    // The floor number the list wrote on it.
    std::string label;
};

// Marked inline because it is defined outside its class in a header; without that, two test
// sources including the header would define it twice.
inline Runtime::Task<void> PresenterTestStashView::AnimateRewardToStashAsync(
    Rewards::RewardPtr reward, Engine::Ref<PresenterUI::LevelList::IPowerGrindLevelListItemView> from) {
    // The cast recovers the test row behind the interface to read its label. A view of another
    // type gives null and is logged as "?". An amount of 10 from the row labelled 3 becomes
    // "Fly(10 from row 3)".
    const auto* row = dynamic_cast<const PresenterTestRow*>(from.Get());
    if (log) log->Add("Fly(" + std::to_string(reward->Amount()) + " from row " + (row ? row->label : "?") + ")");
    return Runtime::CompletedTask();
}

// Supplies rows to the real level-list presenter. The view keeps no record of them itself, and
// centring on a row completes at once.
class PresenterTestList final : public Engine::Behaviour,
                                public PresenterUI::LevelList::IPowerGrindLevelListWidgetView {
public:
    // Makes a separate game object for each call, so destroying one row leaves the others in
    // place.
    Engine::Ref<PresenterUI::LevelList::IPowerGrindLevelListItemView> CreateLevel() override {
        return Engine::Ref<PresenterUI::LevelList::IPowerGrindLevelListItemView>(
            Engine::GameObject::Create("Row")->AddComponent<PresenterTestRow>());
    }
    Runtime::Task<void> CenterOnLevel(Engine::Ref<Engine::Transform>) override { return Runtime::CompletedTask(); }
    void SetFadeOverlayActive(bool) override {}
};

// Sounds go into the same log as the view's calls, so a test can check that a sound came before or
// after a visual step. The "audio:" prefix lets Matching pick them out.
class PresenterTestAudio final : public PresenterUI::IPowerGrindAudioAdapter {
public:
    // Turns two context flags into fixed words: in a run that has not been won gives
    // "audio:OnLobbyEntered(run,-)", and a won run outside of play gives
    // "audio:OnLobbyEntered(lobby,won)".
    void OnLobbyEntered(const PowerGrindViewContext& context) override {
        Add(std::string("audio:OnLobbyEntered(") + (context.IsInRun ? "run" : "lobby") + "," +
            (context.HasWonRun ? "won" : "-") + ")");
    }
    void OnPlayClicked() override { Add("audio:OnPlayClicked"); }
    void OnBackButtonClicked() override { Add("audio:OnBackButtonClicked"); }
    void OnChapterWon() override { Add("audio:OnChapterWon"); }
    void OnRunWon() override { Add("audio:OnRunWon"); }
    void OnRunLost() override { Add("audio:OnRunLost"); }
    void OnBossEncounter() override { Add("audio:OnBossEncounter"); }
    void OnCollectButtonClicked() override { Add("audio:OnCollectButtonClicked"); }
    void OnRewardAddedToStash() override { Add("audio:OnRewardAddedToStash"); }
    void OnCheckmarkLevelList() override { Add("audio:OnCheckmarkLevelList"); }
    void OnCheckmarkLevelCompleted() override { Add("audio:OnCheckmarkLevelCompleted"); }
    void OnLevelFailed() override { Add("audio:OnLevelFailed"); }
    void OnBirdSpawn(const std::string& birdId) override { Add("audio:OnBirdSpawn(" + birdId + ")"); }

    void Add(const std::string& call) {
        if (log) log->Add(call);
    }
    PresenterTestLog* log = nullptr;
};

// Keeps its own list instead of using the shared log, so entries here have no frame and cannot be
// ordered against view calls. The context, event start and end, and feature access calls leave no
// trace.
class PresenterTestAnalytics final : public Analytics::IPowerGrindAnalyticsLogger {
public:
    void EnterContext(std::shared_ptr<IPowerGrindProgressionController>) override {}
    void LeaveContext() override {}
    void LogEventStarted(const std::string&) override {}
    void LogEventEnded(const std::string&) override {}
    void LogFeatureAccessed() override {}
    void LogFeatureExited() override {}
    void LogBirdChanged(const std::string& sourceBird) override {
        calls.push_back("LogBirdChanged(" + sourceBird + ")");
    }
    // The rewards and the number passed along are not recorded; a test can see that the event was
    // sent and how often, but not its contents.
    void LogPlayButtonPressed(const Rewards::RewardList&, float) override { calls.push_back("LogPlayButtonPressed"); }
    void LogLevelWon(const Rewards::RewardList&, float) override { calls.push_back("LogLevelWon"); }
    void LogCooldown() override { calls.push_back("LogCooldown"); }
    void LogCollect() override { calls.push_back("LogCollect"); }
    void LogChapterCompleted() override { calls.push_back("LogChapterCompleted"); }
    void LogEventCompleted() override { calls.push_back("LogEventCompleted"); }

    std::vector<std::string> calls;
};

// Logs registrations and hand-outs with their reward amounts.
class PresenterTestRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = GameServer::Common::Models::Rewards::RewardSource;

    // Registering a single reward is ignored, while the list version below is logged. Tests that
    // look for "RegisterRewards" see just the latter.
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList& rewards, Rewards::RewardSourceInfoPtr) override {
        Add("RegisterRewards(" + Amounts(rewards) + ")");
    }
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return PresenterTestNoRoutine(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return PresenterTestNoRoutine(); }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return PresenterTestNoRoutine();
    }
    // Of the two GiveRewardsAsync overloads this one is logged; the one taking rewards with
    // sources completes silently.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, Source, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        Add("GiveRewardsAsync(" + Amounts(rewards) + ")");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return PresenterTestNoRoutine(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return PresenterTestNoRoutine();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return PresenterTestNoRoutine(); }
    Engine::Routine CreateFreeGatchaReward() override { return PresenterTestNoRoutine(); }
    // Empty whatever was registered before, since this double records amounts as text and holds no
    // queue.
    Rewards::RewardList GetQueuedRewards(GameServer::Common::Models::Rewards::RewardType) override { return {}; }

    // Joins the amounts with commas and writes -1 for a null entry: 10, null and 5 give "10,-1,5",
    // and an empty list gives an empty string. It is static so the fixture's reward popup can log
    // in the same format, which lets a test compare what was shown with what was given.
    static std::string Amounts(const Rewards::RewardList& rewards) {
        std::string text;
        for (const Rewards::RewardPtr& reward : rewards)
            text += (text.empty() ? "" : ",") + std::to_string(reward ? reward->Amount() : -1);
        return text;
    }
    void Add(const std::string& call) {
        if (log) log->Add(call);
    }
    PresenterTestLog* log = nullptr;
};

// Records that a run was requested and goes no further, so the test stays on the event screen.
class PresenterTestLevelOpener final : public IPowerGrindLevelOpener {
public:
    void StartRun(std::shared_ptr<const PowerGrindEvent>) override {
        if (log) log->Add("StartRun");
    }
    PresenterTestLog* log = nullptr;
};

// Logs the preparation and the exit as separate entries, so a test can check with InOrder that one
// came before the other.
class PresenterTestRunExit final : public IPowerGrindRunExitHandler {
public:
    Runtime::Task<void> PrepareExitAsync() override {
        if (log) log->Add("PrepareExitAsync");
        return Runtime::CompletedTask();
    }
    void ExitToStartScreen() override {
        if (log) log->Add("ExitToStartScreen");
    }
    PresenterTestLog* log = nullptr;
};

// Fixed numbers: 120 for a single bird and 0 for either total. The difference shows in any
// displayed text which overload the power came from.
class PresenterTestFlockPower final : public Flock::ITotalFlockPowerCalculator {
public:
    int32_t Calculate() override { return 0; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string&) override { return 120; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
};

// Completes as if the popup had been opened and closed, without any effect on the deck.
class PresenterTestDeckLauncher final : public BuildYourDeck::IDeckPopupLauncher {
public:
    Runtime::Task<void> Launch() override { return Runtime::CompletedTask(); }
};

// Supplies a default-constructed deck on each load.
class PresenterTestDeck final : public BuildYourDeck::IReadOnlyDeckRepository {
public:
    BuildYourDeck::Deck Load() override { return {}; }
};

// The advisor, player info, popup stack and reward screen are null here, so a path under test that
// needs one of them requires a fuller double. The coordinator is a real one.
class PresenterTestUICore final : public ::Brask::Tezra::UI::IUICore {
public:
    ::Brask::Tezra::UI::GUIAdvisorCharacter* Advisor() const override { return nullptr; }
    Profile::IGUIPlayerInfo* PlayerInfo() const override { return nullptr; }
    ::Brask::Tezra::UI::IFullScreenPopupStack* GetFullScreenPopupStack() const override { return nullptr; }
    // Returns a reference to the member, so it stays valid only as long as this object does.
    const std::shared_ptr<::Brask::Tezra::UI::UICoordinator>& Coordinator() const override { return coordinator; }
    Rewards::IGUIRewardVisualizationScreen* GetOrSpawnRewardVisualizationScreen() override { return nullptr; }
    void CreatePlayerInfo(Profile::GUIPlayerInfoState,
                          std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer>) override {}
    // The function passed in is ignored, so work that waits for that callback does not run. The
    // task version below is the one that logs and completes.
    void ShowLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition>, std::function<void()>, bool, bool) override {
    }
    Runtime::Task<void> ShowLoadingScreenAsync(std::shared_ptr<const Saga::ChapterDefinition>, bool) override {
        if (log) log->Add("ShowLoadingScreenAsync");
        return Runtime::CompletedTask();
    }
    bool IsLoadingScreenShowing() const override { return false; }
    void DestroyPlayerInfo() override {}

    std::shared_ptr<::Brask::Tezra::UI::UICoordinator> coordinator =
        std::make_shared<::Brask::Tezra::UI::UICoordinator>();
    PresenterTestLog* log = nullptr;
};

// Runs every tutorial step at once; the introduction does nothing.
class PresenterTestFtueExecutor final : public Costumes::Ftue::IFtueStepExecutor {
public:
    Runtime::Task<void> Execute(std::shared_ptr<Costumes::Ftue::IFtueStep> step) override {
        // The step gets a default-constructed toolkit reference, so it must not depend on tutorial
        // objects in the scene. The step's own task is returned, and the caller waits as long as
        // the step takes.
        return step->Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit>());
    }
    // Unlike the overload above, this completes without running the steps it was given.
    Runtime::Task<void> Execute(Costumes::Ftue::FtueSteps) override { return Runtime::CompletedTask(); }
    void Dispose() override {}
};

class PresenterTestIntro final : public Costumes::Ftue::IFtueStep {
public:
    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit>) override {
        return Runtime::CompletedTask();
    }
};

// A presenter over a fresh event; the test fills the saved data and the context before Make().
class PowerGrindPresenterTest : public EngineTests::EngineTest {
protected:
    using Quantity = TowerClimbTestQuantity;

    // Registers the test clock globally, so code that asks the service locator for the time agrees
    // with the objects that are given the same clock directly.
    void SetUp() override { ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock); }
    // The presenter goes first, while the clock is still registered, in case its destruction or a
    // callback asks for the time. Clearing the service afterwards keeps this test's clock from
    // reaching the next test.
    void TearDown() override {
        presenter.reset();
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    }

    // Chapters of `floors` plain floors each (10 feathers, multiplier 1), all birds unlocked.
    void UseChapters(const std::vector<std::string>& birds, int32_t floors) {
        // Two birds and three floors give two chapters of three floors each, in the order of the
        // names. UseEvent then builds the event from them, so calling this is enough on its own.
        std::vector<GameServer::Common::Models::Events::BirdChapter> chapters;
        for (const std::string& bird : birds) {
            chapters.push_back(MakeTowerClimbTestChapter(bird, TowerClimbTestPlainFloors(floors)));
            unlocked->unlocked.insert(bird);
        }
        UseEvent(std::move(chapters));
    }
    // Must run before Progress, Select, Stash, CoolDown and Make, which use the event or
    // controller created here without checking for null.
    void UseEvent(std::vector<GameServer::Common::Models::Events::BirdChapter> chapters) {
        // Reads the chapter ids now because the next line moves the chapters away.
        for (const auto& chapter : chapters) unlocked->unlocked.insert(chapter.Id.ToString());
        event = MakeTowerClimbTestEvent(std::move(chapters));
        // The dates are relative to the test clock, one day back and seven days ahead, so the
        // current time falls inside the event until a test moves it.
        event->StartDate = clock->now - Runtime::TimeSpan::FromDays(1);
        event->EndDate = clock->now + Runtime::TimeSpan::FromDays(7);
        controller = std::make_shared<PowerGrindProgressionController>(event, data, clock, multiplier);
    }
    Events::PowerGrindBirdProgression& Progress(const std::string& bird) {
        // The result is not needed, but the call comes before BirdProgressions is dereferenced
        // below without a check, so the list has to be there by then.
        controller->GetCurrentProgression();
        for (Events::PowerGrindBirdProgression& each : *data->BirdProgressions)
            if (each.BirdId == bird) return each;
        // A bird without an entry gets a new one, so tests need not care whether it already
        // exists.
        Events::PowerGrindBirdProgression added;
        added.BirdId = bird;
        data->BirdProgressions->push_back(added);
        // Returns the stored entry, not the local copy, so changes reach the controller's data.
        // Use the reference at once: a later call for another new bird appends to the same
        // container and can move its entries.
        return data->BirdProgressions->back();
    }
    void Select(const std::string& bird) {
        // Asked for first, so that whatever this call does to the saved data happens before the
        // selection is written and the test's choice stands.
        controller->GetCurrentProgression();
        data->SelectedBird = bird;
    }
    // Appends to what is already stashed. Entries are not merged, so two rewards with the same id
    // remain two entries and StashSize counts both.
    void Stash(const std::vector<Quantity>& rewards) {
        controller->GetCurrentProgression();
        for (const Quantity& each : rewards) {
            Events::PersistentRewardQuantity stored;
            stored.Id = each.Id.Value();
            stored.Quantity = each.Quantity;
            data->StashedRewards->push_back(stored);
        }
    }
    // A stash that was never created and an empty one both count as 0.
    size_t StashSize() const { return data->StashedRewards ? data->StashedRewards->size() : 0; }
    // The bird cools down until `until` from now.
    void CoolDown(const std::string& bird, Runtime::TimeSpan until) {
        Events::PowerGrindBirdProgression& progress = Progress(bird);
        // Stored as a point in time on the test clock, not as a remaining duration. A negative
        // span gives a cooldown that has already run out, and moving the clock forward shortens a
        // positive one.
        progress.CooldownTimeStamp = clock->now + until;
    }

    // Needs an event from UseEvent. The log pointers are set before the presenter exists, so calls
    // made during its creation are recorded too, with frame 0 if no step has been taken.
    void Make() {
        view = MakeWith<PresenterTestView>("PowerGrindView");
        view->log = &log;
        view->stateLabel = MakeWith<PresenterUI::PowerGrindBirdStateLabelView>("StateLabel");
        // The state label has a time label of its own, which must be filled in by hand here since
        // no prefab supplies it.
        view->stateLabel->labelView = MakeWith<::Brask::Tezra::UI::Components::TimeLabelView>("Countdown");
        // These doubles exist from the fixture's construction but log nothing until they are
        // connected here. The analytics double is not among them because it keeps a separate list.
        audio->log = &log;
        rewardSystem->log = &log;
        levelOpener->log = &log;
        runExit->log = &log;
        uiCore->log = &log;
        stash = MakeWith<PresenterTestStashView>("Stash");
        stash->log = &log;
        list = MakeWith<PresenterTestList>("List");
        // The stash and list presenters are the production ones over test views, so their logic is
        // exercised along with the event presenter. Both work from the fixture's mapper or
        // controller, not from copies.
        auto stashWidget = std::make_shared<PresenterUI::Stash::PowerGrindStashWidgetPresenter>(
            Engine::Ref<PresenterUI::Stash::IPowerGrindStashWidgetView>(stash), mapper);
        auto listWidget = std::make_shared<PresenterUI::LevelList::PowerGrindLevelListWidgetPresenter>(
            Engine::Ref<PresenterUI::LevelList::IPowerGrindLevelListWidgetView>(list),
            std::make_shared<PowerGrindFloorRewardsProvider>(controller, multiplier, mapper), controller);
        // One provider is shared by the visual modifier and the presenter's services, so both
        // answer from the same state.
        auto ruleBreaking = std::make_shared<PowerGrindRuleBreakingProvider>(event->Id(), nullptr);
        // A factory, so each tutorial run can own its executor. It captures nothing and is passed
        // to both tutorial objects.
        auto executors = [] { return std::make_unique<PresenterTestFtueExecutor>(); };
        // Created here because it needs the controller from UseEvent. The fixture keeps it, so a
        // test can query the same provider the presenter uses.
        states = std::make_shared<PowerGrindEventBirdStateProvider>(controller, unlocked, clock);

        PresenterUI::PowerGrindEventPresenter::Services services;
        services.View = Engine::Ref<PresenterUI::IPowerGrindView>(view);
        services.Context = context;
        services.Event = event;
        services.LevelOpener = levelOpener;
        services.RunExitHandler = runExit;
        services.ProgressionController = controller;
        services.RewardSystem = rewardSystem;
        services.InfoButtonHandler = std::make_shared<UI::PowerGrindMoreInfoButtonHandler>();
        services.RewardMapper = mapper;
        services.BirdStateProvider = states;
        services.FlockPowerCalculator = std::make_shared<PresenterTestFlockPower>();
        // Built on the test clock, so the countdown text follows the time the test sets and not
        // the machine's.
        services.TimeLabelPresenterFactory =
            std::make_shared<::Brask::Tezra::UI::Components::TimeLabelPresenterFactory>(clock, localization);
        services.LocalizationAdapter = localization;
        services.AnalyticsLogger = analytics;
        services.UICore = uiCore;
        services.AudioAdapter = audio;
        services.TimerService = std::make_shared<Commons::Tick::TimerService>();
        // The factories return the same widget on every call. Each lambda holds a shared_ptr,
        // which keeps the widget alive after Make's local variables are gone.
        services.WidgetFactory = std::make_shared<PresenterUI::PowerGrindWidgetFactory>(
            [stashWidget] { return stashWidget; }, [listWidget] { return listWidget; });
        services.RewardsProvider = std::make_shared<RewardsProvider>(multiplier);
        services.DeckPopupLauncher = std::make_shared<PresenterTestDeckLauncher>();
        services.RuleBreakingVisualModifier = std::make_shared<PowerGrindRuleBreakingVisualModifier>(
            std::make_shared<Run::Testing::TextAssets>(), ruleBreaking);
        services.FtueLauncher = std::make_shared<UI::FTUE::PowerGrindFtueLauncher>(
            std::make_shared<PresenterTestIntro>(), flags, executors);
        services.BirdPowerFtue = std::make_shared<UI::FTUE::PowerGrindBirdPowerFtue>(flags, localization, executors);
        services.RuleBreakingProvider = ruleBreaking;
        services.NotificationBadgeStateController = std::make_shared<PowerGrindNotificationBadgeStateController>();
        services.SelectedDeckRepository = [] { return std::make_shared<PresenterTestDeck>(); };
        // Answers yes at once, so a cash-out goes through without a player. Nothing is logged for
        // it.
        services.Popups.ConfirmCashOut = [] { return Runtime::FromResult(true); };
        // A false flag is written as "-", so a finished chapter that is not the last gives
        // "Celebration(-,chapter)". The lambda captures the fixture, which is one more reason for
        // TearDown to release the presenter first.
        services.Popups.ShowCelebration = [this](bool all, bool chapter) -> Runtime::Task<bool> {
            log.Add(std::string("Celebration(") + (all ? "all" : "-") + "," + (chapter ? "chapter" : "-") + ")");
            return Runtime::FromResult(true);
        };
        // Uses the reward system's format: amounts 10 and 5 give "RewardPopup(10,5)". The true it
        // returns is ready at once.
        services.Popups.ShowRewards = [this](Rewards::RewardList rewards) -> Runtime::Task<bool> {
            log.Add("RewardPopup(" + PresenterTestRewardSystem::Amounts(rewards) + ")");
            return Runtime::FromResult(true);
        };
        services.Popups.ShowBossEncounter =
            [this](GameServer::Common::Models::Events::FloorRewards) -> Runtime::Task<void> {
            log.Add("BossPopup");
            return Runtime::CompletedTask();
        };
        // The services are moved in, so the local must not be used after this. The presenter is
        // created but not initialized; Open does that, or a test that wants to look at the steps
        // one by one.
        presenter = PresenterUI::PowerGrindEventPresenter::Create(std::move(services));
    }

    void Step() {
        // Raised before the loop runs, so calls made during the first step carry frame 1. Calls a
        // test makes between steps carry the number of the last step taken.
        ++log.frame;
        loop.Step(kFrame);
    }
    // Steps frames until the task ends (at most `frames` of them); true when it ended.
    template <class T>
    bool RunUntil(const Runtime::Task<T>& task, int32_t frames = 600) {
        // A task that is already complete takes no steps. The check after the loop also counts a
        // task that ended in the very last frame allowed. Ending is not the same as succeeding, so
        // callers that care must check that as well.
        for (int32_t i = 0; i < frames && !task.IsCompleted(); ++i) Step();
        return task.IsCompleted();
    }
    // Make and Initialize, then the view's show and the opening sequence, run to their end.
    void Open() {
        // ASSERT macros return from this function only, not from the test that called it. A test
        // that must not go on after a failed opening has to check HasFatalFailure itself.
        Make();
        presenter->Initialize();
        Runtime::Task<void> showing = presenter->ShowAsync();
        ASSERT_TRUE(RunUntil(showing));
        // Started once the view's show has ended, so its log entries come after "ShowAsync".
        Runtime::Task<void> opening = presenter->PlayInitializationSequence();
        ASSERT_TRUE(RunUntil(opening));
        ASSERT_TRUE(opening.IsCompletedSuccessfully());
    }
    // Gives the number the view logs in SetBirdAnimation; append it with std::to_string to build
    // the expected entry.
    int32_t Hash(const char* name) const { return Engine::StringToHash(name); }

    std::shared_ptr<TowerClimbTestClock> clock = std::make_shared<TowerClimbTestClock>();
    // Must stay above multiplier, whose initializer uses it: members are initialized in the order
    // they are declared.
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = MakeTowerClimbTestMapper();
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
    // Shared with the controller, so what Progress, Select and Stash write here is the data the
    // controller holds, and tests can read back what it saved.
    std::shared_ptr<Events::PowerGrindEventData> data = std::make_shared<Events::PowerGrindEventData>();
    std::shared_ptr<TowerClimbTestUnlockedBirds> unlocked = std::make_shared<TowerClimbTestUnlockedBirds>();
    // Null until UseEvent runs, as is the controller; states stays null until Make.
    std::shared_ptr<TowerClimbTestEvent> event;
    std::shared_ptr<PowerGrindProgressionController> controller;
    std::shared_ptr<PowerGrindEventBirdStateProvider> states;
    PowerGrindViewContext context;

    // The doubles hold raw pointers to this log. It is declared before the presenter and so is
    // destroyed after it.
    PresenterTestLog log;
    std::shared_ptr<PresenterTestAudio> audio = std::make_shared<PresenterTestAudio>();
    std::shared_ptr<PresenterTestAnalytics> analytics = std::make_shared<PresenterTestAnalytics>();
    std::shared_ptr<PresenterTestRewardSystem> rewardSystem = std::make_shared<PresenterTestRewardSystem>();
    std::shared_ptr<PresenterTestLevelOpener> levelOpener = std::make_shared<PresenterTestLevelOpener>();
    std::shared_ptr<PresenterTestRunExit> runExit = std::make_shared<PresenterTestRunExit>();
    std::shared_ptr<PresenterTestUICore> uiCore = std::make_shared<PresenterTestUICore>();
    std::shared_ptr<HatShop::Ftue::Testing::Flags> flags = std::make_shared<HatShop::Ftue::Testing::Flags>();
    std::shared_ptr<HatShop::Ftue::Testing::RecordingLocalization> localization =
        std::make_shared<HatShop::Ftue::Testing::RecordingLocalization>();

    // The three views are null until Make and are not owned by these pointers, so a test must call
    // Make or Open before reading them.
    PresenterTestView* view = nullptr;
    PresenterTestStashView* stash = nullptr;
    PresenterTestList* list = nullptr;
    std::shared_ptr<PresenterUI::PowerGrindEventPresenter> presenter;
};

}  // namespace Brask::Tezra::PowerGrind::PresenterTesting
