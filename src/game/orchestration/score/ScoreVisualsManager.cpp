/*
 * Turns score events into short-lived visuals that are pooled and reused. An event arrives through
 * the bus, and OnScoreAdded either adds it to a nearby visual still in the Usable state or takes
 * one from the pool, places it and starts it with SetScore. From then on the manager's Update
 * drives each listed visual, and the first false from UpdateVisuals takes it off the list and back
 * to the pool. A visual's elapsed time decides its state, so whatever restarts that clock prolongs
 * its life. ScoreTextIcon runs apart from this and destroys its own object.
 */
#include "game/orchestration/score/ScoreVisualsManager.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchTweens.h"
#include "engine/ui/Camera.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/ScoreEvents.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Run {

// ---- PunchScaleTween

void PunchScaleTween::Play() {
    // Killing with completion puts the scale back before the new punch reads it. Otherwise a punch
    // started halfway through another would take the swollen scale as its resting scale and end
    // there.
    if (m_tween.IsActive()) m_tween.Kill(true);
    m_tween = Engine::Tweening::PunchScale(Transform(), m_punch, m_duration, m_vibrato, m_elasticity);
}

// ---- ScoreVisual

void ScoreVisual::PlayPunch() {
    // The scene field holds a plain Behaviour, so the punch interface is found by a cast at run
    // time. An empty field or a component without the interface plays nothing.
    if (auto* punch = dynamic_cast<IPunchTween*>(m_punchTween.Get())) punch->Play();
}

void ScoreVisual::SetScore(int32_t score, int32_t multiplier, const std::string&, Engine::Vector3 position,
                           Player::ScoreVisualVariant) {
    // A visual from the pool still carries its last use, so everything is reset here. Above all
    // the elapsed time must return to 0: a faded visual's old time is past its end, and the next
    // update would retire it at once.
    m_displayedScore = 0;
    m_scoreMultiplier = multiplier;
    m_visualPosition = position;
    m_state = ScoreVisualState::Usable;
    m_displayCamera = Engine::Camera::Main();
    m_elapsedTime = 0.0f;
    PlayPunch();
    m_displayedScore += score;
}

void ScoreVisual::AddScore(int32_t score, Player::ScoreVisualVariant) {
    // Restarting the clock gives the visual another full reusable period. The state is left alone,
    // so this is meant for a visual that is still Usable, which OnScoreAdded checks first.
    m_elapsedTime = 0.0f;
    PlayPunch();
    m_displayedScore += score;
}

bool ScoreVisual::UpdateVisuals(float deltaTime) {
    // The end is tested before the time advances, so the frame that crosses it still draws the
    // last fade step and only the following call returns false. With durations 1.0 and 0.5, a
    // visual at 1.49 s is updated once more and retires on the next call.
    if (m_elapsedTime > m_reusableDuration + m_fadeOutDuration) {
        m_state = ScoreVisualState::Inactive;
        return false;
    }
    m_elapsedTime += deltaTime;
    Engine::Transform* transform = KXBehaviour::Transform();
    if (m_elapsedTime < m_reusableDuration) {
        transform->SetLocalPosition(transform->LocalPosition() +
                                    Engine::Vector3(0.0f, m_floatVelocity * Engine::Time::DeltaTime(), 0.0f));
        // Later scores are matched against this risen position. It stops changing once the fade
        // begins.
        m_visualPosition = transform->LocalPosition();
        return true;
    }
    m_state = ScoreVisualState::Fading;
    // Fade progress from 0 to 1: with durations 1.0 and 0.5, an elapsed time of 1.1 gives 0.2. A
    // fade duration of 0 would divide by zero, so it counts as finished.
    const float t = m_fadeOutDuration > 0.0f
                        ? std::clamp((m_elapsedTime - m_reusableDuration) / m_fadeOutDuration, 0.0f, 1.0f)
                        : 1.0f;
    if (Engine::Camera* camera = m_displayCamera.Get()) {
        const float depth = m_visualPosition.z - camera->Transform()->Position().z;
        const Engine::Vector3 target =
            camera->ViewportToWorldPoint(Engine::Vector3(m_endPositionViewSpace.x, m_endPositionViewSpace.y, depth));
        // The blend starts from the current position, not from where the fade began, so the steps
        // compound: t = 0.2 covers a fifth of the distance still left. At t = 1 the visual is
        // exactly on the target.
        transform->SetPosition(Engine::Vector3::Lerp(transform->Position(), target, t));
    }
    return true;
}

// ---- ScoreVisualsPool

void ScoreVisualsPool::Awake() { Fill(); }

Engine::Transform* ScoreVisualsPool::ParkingParent() const {
    Engine::Transform* parent = poolParent.Get();
    return parent != nullptr ? parent : KXBehaviour::Transform();
}

ScoreVisual* ScoreVisualsPool::MakeVisual() {
    Engine::GameObject* original = visualTemplate.Get();
    if (original == nullptr) return nullptr;
    Engine::GameObject* copy = Engine::Object::Instantiate(original);
    copy->Transform()->SetParent(ParkingParent(), true);
    ScoreVisual* visual = copy->GetComponent<ScoreVisual>();
    // A component added here has default settings with both durations 0, so such a visual goes
    // straight to its end point and retires on the update after.
    if (visual == nullptr) visual = copy->AddComponent<ScoreVisual>();
    return visual;
}

void ScoreVisualsPool::Fill() {
    // Runs from Awake and again before each activation, because the template may be assigned after
    // Awake. The flag is set only once a template exists, and it keeps later calls from adding
    // another poolSize visuals.
    if (m_filled || visualTemplate.Get() == nullptr) return;
    m_filled = true;
    for (int32_t i = 0; i < poolSize; ++i) {
        if (ScoreVisual* visual = MakeVisual()) inactiveObjects.emplace_back(visual);
    }
}

ScoreVisual* ScoreVisualsPool::ActivateScoreVisualObject() {
    Fill();
    // Parked visuals whose objects were destroyed elsewhere leave empty references, which must go
    // before the front one is handed out.
    std::erase_if(inactiveObjects, [](const Engine::Ref<ScoreVisual>& visual) { return visual.Get() == nullptr; });
    if (inactiveObjects.empty()) {
        ScoreVisual* grown = MakeVisual();
        if (grown == nullptr) return nullptr;
        // The new visual is parked first so that it takes the same path out as the others.
        inactiveObjects.emplace_back(grown);
    }
    ScoreVisual* visual = inactiveObjects.front().Get();
    inactiveObjects.erase(inactiveObjects.begin());
    activeObjects.emplace_back(visual);
    Engine::Transform* parent = activeParent.Get();
    visual->Transform()->SetParent(parent != nullptr ? parent : KXBehaviour::Transform(), true);
    return visual;
}

// Call this once per activation. The parked list is not searched for duplicates, so a second call
// would list the visual twice and could give it to two scores.
void ScoreVisualsPool::PoolScoreVisualObject(ScoreVisual* visual) {
    if (visual == nullptr) return;
    std::erase_if(activeObjects, [visual](const Engine::Ref<ScoreVisual>& active) { return active.Get() == visual; });
    visual->Transform()->SetParent(ParkingParent(), true);
    inactiveObjects.emplace_back(visual);
}

// ---- ScoreVisualsManager

void ScoreVisualsManager::Awake() {
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_eventManager) return;
    m_scoreKey = m_eventManager->RegisterHandler<ScoreAddedEventArgs>(
        std::function<void(const ScoreAddedEventArgs&)>([this](const ScoreAddedEventArgs& e) { OnScoreAdded(e); }));
}

void ScoreVisualsManager::OnDestroy() {
    // The handler captures this object, so it has to be removed before the object goes.
    if (m_eventManager) m_eventManager->RemoveHandler<ScoreAddedEventArgs>(m_scoreKey);
    m_eventManager.reset();
}

void ScoreVisualsManager::Initialize() {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto masterData = provider ? provider->GameMasterData() : nullptr;
    Player::ScoreVisualsConfiguration configuration;
    if (masterData && masterData->ScoreVisualsConfiguration) configuration = *masterData->ScoreVisualsConfiguration;
    IRun* run = nullptr;
    if (auto current = ::ServiceLocator<ICurrentRunProvider>::Service()) run = current->GetCurrentRun();
    // The run provider comes first and RunInfo is the fallback. With neither, the choice is made
    // for RunType::None.
    if (run == nullptr) {
        if (auto runInfo = ::ServiceLocator<RunInfo>::Service()) run = runInfo->CurrentRun();
    }
    const int32_t runType = run != nullptr ? static_cast<int32_t>(run->RunType()) : static_cast<int32_t>(RunType::None);
    const bool showDamageNumbers =
        !Player::ScoreVisualsConfigurationExtensions::ShouldUseNewSagaScorePanel(configuration, runType);
    m_visualVariant = showDamageNumbers ? configuration.DamageNumberVariant : Player::ScoreVisualVariant::None;
}

const std::vector<Engine::Ref<ScoreVisual>>* ScoreVisualsManager::ActiveVisuals(const std::string& identifier) const {
    auto found = m_activeVisuals.find(identifier);
    return found != m_activeVisuals.end() ? &found->second : nullptr;
}

void ScoreVisualsManager::OnScoreAdded(const ScoreAddedEventArgs& args) {
    // Leaving before the map lookup keeps the None variant from creating empty entries.
    if (m_visualVariant == Player::ScoreVisualVariant::None) return;
    auto& visuals = m_activeVisuals[args.Identifier];
    for (const auto& ref : visuals) {
        ScoreVisual* visual = ref.Get();
        if (visual == nullptr || visual->State() != ScoreVisualState::Usable) continue;
        const Engine::Vector3 at = visual->VisualPosition();
        const float dx = at.x - args.Position.x;
        const float dy = at.y - args.Position.y;
        // The range is stored squared, which avoids a root, and the limit is exclusive: with 100,
        // an offset of 9 (81) joins and an offset of 10 (100) does not.
        if (dx * dx + dy * dy < m_combineRangeSquared) {
            visual->AddScore(args.RawScore, m_visualVariant);
            return;
        }
    }
    ScoreVisualsPool* pool = m_visualPool.Get();
    ScoreVisual* visual = pool != nullptr ? pool->ActivateScoreVisualObject() : nullptr;
    if (visual == nullptr) return;
    // Placed after activation, which changes the parent. The visual sits at the offset position,
    // while SetScore records the plain score position until the first update.
    visual->Transform()->SetPosition(args.Position + m_visualOffset);
    visual->SetScore(args.RawScore, args.ScoreMultiplier, args.Identifier, args.Position, m_visualVariant);
    visuals.emplace_back(visual);
}

void ScoreVisualsManager::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (auto& [identifier, visuals] : m_activeVisuals) {
        // Walking backwards lets an entry be erased without skipping the one after it. Destroyed
        // visuals are dropped from the list without going to the pool. An emptied list stays in
        // the map, so ActiveVisuals then returns an empty list, not null.
        for (size_t i = visuals.size(); i-- > 0;) {
            ScoreVisual* visual = visuals[i].Get();
            if (visual != nullptr && visual->UpdateVisuals(dt)) continue;
            visuals.erase(visuals.begin() + static_cast<std::ptrdiff_t>(i));
            if (visual != nullptr && m_visualPool.Get() != nullptr) m_visualPool->PoolScoreVisualObject(visual);
        }
    }
}

// ---- ScoreTextIcon

void ScoreTextIcon::Awake() {
    m_textMesh = GameObject()->GetComponent<Engine::TextMesh>();
    // Hides the icon until the first Update sets its scale from the curve.
    Transform()->SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
}

std::string ScoreTextIcon::Text() const {
    Engine::TextMesh* mesh = m_textMesh.Get();
    return mesh != nullptr ? mesh->Text() : std::string();
}

void ScoreTextIcon::SetText(std::string text) {
    // The mesh is looked up in Awake, so text set before that is dropped.
    if (Engine::TextMesh* mesh = m_textMesh.Get()) mesh->SetText(std::move(text));
}

void ScoreTextIcon::Update() {
    m_timer += Engine::Time::DeltaTime();
    // The curves are read at seconds since the start, not at a fraction of the lifetime.
    const float scale = m_scaleOverTime.Evaluate(m_timer);
    Transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
    if (Engine::TextMesh* mesh = m_textMesh.Get()) {
        mesh->SetColor(Engine::Color(m_colorOverTime_RED.Evaluate(m_timer), m_colorOverTime_GREEN.Evaluate(m_timer),
                                     m_colorOverTime_BLUE.Evaluate(m_timer), m_colorOverTime_ALPHA.Evaluate(m_timer)));
    }
    if (m_timer >= m_lifeTime) Engine::Object::Destroy(GameObject());
}

}  // namespace Brask::Tezra::Run
