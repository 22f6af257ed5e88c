/*
 * Turns room, construction and death events into the "popped/total" label and its animations. A
 * room activation fills the list of pigs left, a finished construction sets the total, and each
 * pig death recomputes the popped count; the results travel through two callbacks to the
 * presenter, which calls the view. The view owns the presenter and the presenter holds the
 * counter, while the pointers back are raw, so the view's OnDestroy has to run the clean-up. The
 * view plays one sequence at a time and kills the old one before starting another.
 */
#include "game/run/hud/PigCounter.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/CharacterProps.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/IRoom.h"
#include "runtime/text/Format.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::Run {

using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;

bool ShouldShowPigCounter(bool showRunPigCounter, RunType runType) {
    return showRunPigCounter && runType != RunType::ScoreLevel;
}

// --- model ---

PigCounter::PigCounter(std::shared_ptr<GameStates::IEventManager> eventManagerAdapter, MinionTest isMinion)
    : m_eventManagerAdapter(std::move(eventManagerAdapter)), m_isMinion(std::move(isMinion)) {
    // The handlers capture this, so the keys are kept for Dispose, which the destructor also
    // calls; a handler left registered would point at a dead counter.
    m_roomKey = m_eventManagerAdapter->RegisterHandler<GameStates::GameRoomEventArgs>(
        [this](const GameStates::GameRoomEventArgs& args) { OnRoomEvent(args); });
    m_diedKey = m_eventManagerAdapter->RegisterHandler<DestructibleDiedEventArgs>(
        [this](const DestructibleDiedEventArgs& args) { OnDestructibleDied(args); });
    m_constructionKey = m_eventManagerAdapter->RegisterHandler<Level::ConstructionCompletedEventArgs>(
        [this](const Level::ConstructionCompletedEventArgs& args) { OnConstructionCompleted(args); });
}

PigCounter::~PigCounter() { Dispose(); }

bool PigCounter::IsGrubling(const Pig* pig) { return pig != nullptr && pig->GetPigType() == PigType::Grubling; }

void PigCounter::Dispose() {
    // The presenter's CleanUp disposes the counter and the destructor does so again; the flag
    // keeps the keys from being removed twice.
    if (m_disposed) return;
    m_disposed = true;
    m_eventManagerAdapter->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
    m_eventManagerAdapter->RemoveHandler<DestructibleDiedEventArgs>(m_diedKey);
    m_eventManagerAdapter->RemoveHandler<Level::ConstructionCompletedEventArgs>(m_constructionKey);
    m_pigCountUpdated = nullptr;
}

void PigCounter::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated || args.Room == nullptr) return;
    m_room = args.Room;
    m_remainingPigs.clear();
    for (const Pig* pig : m_room->Pigs()) {
        // Without a minion test the list stays empty. The list holds plain pointers and does not
        // own the pigs.
        if (pig != nullptr && m_isMinion && m_isMinion(pig)) m_remainingPigs.push_back(pig);
    }
}

void PigCounter::OnConstructionCompleted(const Level::ConstructionCompletedEventArgs& args) {
    m_totalPigs = args.RealPigs;
    // No puff while the first room is built.
    if (m_pigCountInitialized) m_pigCountInitialized(0, args.RealPigs, m_room != nullptr);
}

void PigCounter::OnDestructibleDied(const DestructibleDiedEventArgs& args) {
    if (args.Pig == nullptr) return;
    // Pigs are matched by identity. A pig that is not in the list, such as a non-minion or one
    // already removed, leaves the count unchanged, but the update is still sent.
    auto found = std::find_if(m_remainingPigs.begin(), m_remainingPigs.end(),
                              [&](const Pig* pig) { return static_cast<const IPig*>(pig) == args.Pig; });
    if (found != m_remainingPigs.end()) m_remainingPigs.erase(found);
    // With a total of 5 and 4 pigs left after this death, popped is 1. This relies on the total
    // and the list describing the same pigs.
    const int32_t popped = m_totalPigs - static_cast<int32_t>(m_remainingPigs.size());
    if (m_pigCountUpdated) m_pigCountUpdated(popped, m_totalPigs);
}

// --- presenter ---

PigCounterPresenter::PigCounterPresenter(std::shared_ptr<IPigCounter> pigCounter)
    : m_pigCounter(std::move(pigCounter)) {
    // This has to be a copy: the setter below overwrites the member that the getter refers to. The
    // earlier callback then runs first, followed by this presenter's own handler.
    IPigCounter::CountUpdated updated = m_pigCounter->PigCountUpdated();
    m_pigCounter->SetPigCountUpdated([this, updated](int32_t count, int32_t total) {
        if (updated) updated(count, total);
        OnPigCountUpdated(count, total);
    });
    IPigCounter::CountInitialized initialized = m_pigCounter->PigCountInitialized();
    m_pigCounter->SetPigCountInitialized([this, initialized](int32_t count, int32_t total, bool showPuff) {
        if (initialized) initialized(count, total, showPuff);
        OnPigCountInitialized(count, total, showPuff);
    });
}

void PigCounterPresenter::OnPigCountUpdated(int32_t count, int32_t total) {
    // The checkmark needs every pig popped and at least one pig: 5 of 5 shows it, while 3 of 5 and
    // 0 of 0 only punch.
    if (m_view != nullptr) m_view->UpdatePigsPopped(count, total, count == total && count != 0);
}

void PigCounterPresenter::OnPigCountInitialized(int32_t count, int32_t total, bool showPuff) {
    if (count == 0 && m_view != nullptr) m_view->ShowCount(0, total, showPuff);
}

void PigCounterPresenter::CleanUp() {
    if (m_pigCounter == nullptr) return;
    // The counter's callbacks point at this presenter: clear them before letting it go.
    m_pigCounter->SetPigCountInitialized(nullptr);
    // Dispose drops the update callback, the other one that captures this presenter.
    m_pigCounter->Dispose();
    m_pigCounter.reset();
    m_view = nullptr;
}

// --- view ---

void PigCounterView::Initialize(std::shared_ptr<IPigCounterPresenter> presenter, RunType runType) {
    m_presenter = std::move(presenter);
    if (m_presenter != nullptr) m_presenter->Initialize(this);
    // The scales set in the scene are recorded before any animation changes them; later sequences
    // start from or return to these values.
    if (m_pigsCheckmark) m_checkmarkInitialScale = m_pigsCheckmark->Transform()->LocalScale();
    if (m_pigScoreContainer) m_containerInitialScale = m_pigScoreContainer->Transform()->LocalScale();
    if (m_pigsCounter) m_counterInitialScale = m_pigsCounter->Transform()->LocalScale();
    if (!m_anchor) return;
    // The arena shift comes first because the effect's height is derived from the shifted anchor.
    // With an offset of 60, an anchor at y -40 moves to 20, and a checkmark at local y 5 puts the
    // effect at 25.
    if (runType == RunType::Arena) m_anchor->SetFrom(m_anchor->From() + Engine::Vector3(0.0f, m_arenaOffset, 0.0f));
    if (m_effect) {
        Engine::Transform* effect = m_effect->Transform();
        const float checkmarkY = m_pigsCheckmark ? m_pigsCheckmark->Transform()->LocalPosition().y : 0.0f;
        effect->SetLocalPosition(Engine::Vector3(effect->LocalPosition().x, m_anchor->From().y + checkmarkY, 0.0f));
    }
    m_anchor->SetToValue(1.0f, false);
}

void PigCounterView::SetLabel(int32_t count, int32_t total) {
    if (m_pigsCounter) m_pigsCounter->SetText(Runtime::Format("{0}/{1}", count, total));
}

void PigCounterView::PlayEffect() {
    if (m_effect) m_effect->Play();
}

void PigCounterView::UpdatePigsPopped(int32_t count, int32_t total, bool makeCheckmarkVisible) {
    SetLabel(count, total);
    // The old sequence is killed before the new one is built, since building resets scales that
    // the old tweens could still be changing.
    m_previousSequence.Kill();
    m_previousSequence = makeCheckmarkVisible ? CheckmarkSequence() : PunchSequence();
}

Engine::Tweening::Sequence PigCounterView::PunchSequence() {
    Engine::Tweening::Sequence sequence = Tweens::NewSequence();
    if (!m_pigScoreContainer) return sequence;
    Engine::Transform* container = m_pigScoreContainer->Transform();
    // A killed punch may have left the container at an in-between scale, so each punch starts from
    // the recorded one.
    container->SetLocalScale(m_containerInitialScale);
    sequence.Append(Engine::Tweening::PunchScale(container, Engine::Vector3(m_punchScale, m_punchScale, m_punchScale),
                                                 m_scaleOutDuration, m_punchVibrato, m_punchElasticity));
    sequence.SetLink(this->GameObject());
    return sequence;
}

Engine::Tweening::Sequence PigCounterView::CheckmarkSequence() {
    Engine::Tweening::Sequence sequence = PunchSequence();
    if (m_pigsCounter) m_pigsCounter->Transform()->SetLocalScale(m_counterInitialScale);
    // With the default durations of 0.5 the punch runs from 0 to 0.5, the label shrinks from 1.0
    // to 1.5 and the checkmark grows from 1.5 to 2.0.
    const float t1 = m_scaleOutDuration + m_checkmarkDelay;
    if (m_pigsCounter) {
        Engine::Tweening::Tween shrink =
            Tweens::Scale(m_pigsCounter->Transform(), Engine::Vector3(), m_scaleOutDuration);
        shrink.SetEase(Ease::InBack);
        sequence.Insert(t1, shrink);
    }
    if (m_pigsCheckmark) {
        Engine::Transform* checkmark = m_pigsCheckmark->Transform();
        // Scaled down before it is activated, so the checkmark does not flash at full size ahead
        // of its turn.
        checkmark->SetLocalScale(Engine::Vector3());
        m_pigsCheckmark->SetActive(true);
        Engine::Tweening::Tween grow = Tweens::Scale(checkmark, m_checkmarkInitialScale, m_scaleInDuration);
        grow.SetEase(Ease::OutBack);
        sequence.Insert(t1 + m_scaleOutDuration, grow);
        // The checkmark has reached this scale by now, so the tween mainly delays completion, by
        // default from 2.0 to 2.5.
        Engine::Tweening::Tween settle = Tweens::Scale(checkmark, m_checkmarkInitialScale, m_checkmarkDelay);
        settle.SetEase(Ease::OutBack);
        sequence.Insert(t1 + m_scaleOutDuration + m_scaleInDuration, settle);
    }
    // The callback captures this, which is why OnDestroy kills the sequence.
    sequence.OnComplete([this] {
        if (m_anchor) m_anchor->SetToValue(1.0f, false);
        PlayEffect();
    });
    return sequence;
}

void PigCounterView::ShowCount(int32_t count, int32_t total, bool showPuff) {
    if (showPuff) {
        if (m_anchor) m_anchor->SetToValue(0.0f, false);
        PlayEffect();
    }
    SetLabel(count, total);
    m_previousSequence.Kill();
    // The checkmark of the previous room is hidden by its scale and stays active.
    if (m_pigsCheckmark) m_pigsCheckmark->Transform()->SetLocalScale(Engine::Vector3());
    Engine::Tweening::Sequence sequence = Tweens::NewSequence();
    if (m_pigsCounter) {
        Engine::Transform* counter = m_pigsCounter->Transform();
        counter->SetLocalScale(Engine::Vector3());
        Engine::Tweening::Tween grow = Tweens::Scale(counter, m_counterInitialScale, m_scaleInDuration);
        grow.SetEase(Ease::OutBack);
        // The label waits for m_scaleOutDuration before growing, so by default it grows from 0.5
        // to 1.0.
        sequence.Insert(m_scaleOutDuration, grow);
    }
    sequence.SetLink(this->GameObject());
    m_previousSequence = sequence;
}

bool SetUpPigCounter(PigCounterView* view, bool showRunPigCounter, RunType runType,
                     std::shared_ptr<GameStates::IEventManager> eventManager, PigCounter::MinionTest isMinion) {
    if (view == nullptr) return false;
    if (!ShouldShowPigCounter(showRunPigCounter, runType) || eventManager == nullptr) {
        Engine::Object::Destroy(view->GameObject());
        return false;
    }
    auto counter = std::make_shared<PigCounter>(std::move(eventManager), std::move(isMinion));
    // Initialised before activation, so the scales and anchor are in place when the object becomes
    // active.
    view->Initialize(std::make_shared<PigCounterPresenter>(std::move(counter)), runType);
    view->GameObject()->SetActive(true);
    return true;
}

void PigCounterView::OnDestroy() {
    // Killed first, so that no completion callback reaches a view being destroyed; CleanUp then
    // detaches the counter before the presenter is released.
    m_previousSequence.Kill();
    if (m_presenter != nullptr) m_presenter->CleanUp();
    m_presenter.reset();
}

}  // namespace Brask::Tezra::Run
