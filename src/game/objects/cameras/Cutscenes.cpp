/*
 * Hands the view from the main camera to a cutscene's own camera and back, and runs a list of
 * cutscenes in order. The manager's first update disables the listed cutscenes; later updates add
 * up the current one's time, remove it once its length is reached and start the new front entry. A
 * tap takes another path: the cutscene announces its stop as skipped, and the manager moves on
 * from that event instead of from the clock. An entry stays listed while it plays.
 */
#include "game/objects/cameras/Cutscenes.h"

#include <algorithm>
#include <cstddef>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/objects/visuals/PigScenarios.h"

namespace Brask::Tezra::Run {

namespace {

int32_t StartCutsceneHash() {
    static const int32_t hash = Engine::Animator::StringToHash("StartCutscene");
    return hash;
}

}  // namespace

// --- Cutscene ---

void Cutscene::Init(const std::vector<CutsceneVisual*>& visuals) {
    m_isRunning = true;
    if (Engine::Camera* own = m_cutsceneCamera.Get()) {
        if (Engine::Camera* main = Engine::Camera::Main(); main != nullptr && main != own) {
            // Remembered here because Skip and Disable reactivate this camera when the cutscene
            // stops.
            m_oldMainCamera = main;
            main->GameObject()->SetActive(false);
        }
        own->GameObject()->SetTag("MainCamera");
        own->GameObject()->SetActive(true);
    }
    BusSubscriptions::Send(CutsceneStartedEventArgs(GameObject(), m_soundEventName));
    if (m_spawnPoints.empty()) {
        PlayAnimationInChildren();
        return;
    }
    // The shorter list decides: three visuals with two spawn points give two copies, and an empty
    // visuals list gives none.
    const size_t count = std::min(visuals.size(), m_spawnPoints.size());
    for (size_t i = 0; i < count; ++i) {
        Engine::Transform* spawn = m_spawnPoints[i].Get();
        if (visuals[i] == nullptr || spawn == nullptr) continue;
        Engine::GameObject* copy = visuals[i]->CopySceneObject(spawn);
        if (auto* visual = copy->GetComponent<CutsceneVisual>()) visual->TriggerCutsceneAnimation();
    }
}

void Cutscene::PlayAnimationInChildren() {
    for (Engine::Animator* animator : GetComponentsInChildren<Engine::Animator>()) {
        animator->SetTrigger(StartCutsceneHash());
    }
}

void Cutscene::Update() {
    // m_disableSkip blocks the tap alone; a direct call to Skip, as the manager makes, still ends
    // the cutscene.
    if (m_isRunning && !m_disableSkip && Engine::Input::GetMouseButtonDown(0)) Skip();
}

void Cutscene::Skip() {
    m_isRunning = false;
    // Set before the stop is announced, so a listener that asks HasCutscenes no longer counts this
    // one.
    m_isSkipped = true;
    Engine::Input::ResetInputAxes();
    BusSubscriptions::Send(CutsceneStoppedEventArgs(GameObject(), true));
    if (Engine::Camera* old = m_oldMainCamera.Get()) old->GameObject()->SetActive(true);
    Engine::Object::Destroy(GameObject());
}

void Cutscene::Disable() {
    m_isRunning = false;
    if (Engine::Camera* own = m_cutsceneCamera.Get()) {
        if (Engine::Camera* old = m_oldMainCamera.Get()) old->GameObject()->SetActive(true);
        own->GameObject()->SetActive(false);
    }
    // Sent as not skipped, which OnCutsceneStopped ignores; the manager's Update does the
    // advancing after a normal end.
    BusSubscriptions::Send(CutsceneStoppedEventArgs(GameObject(), false));
}

// --- CutsceneManager ---

void CutsceneManager::Awake() {
    m_subscriptions.Add<CutsceneStoppedEventArgs>(
        [this](const CutsceneStoppedEventArgs& args) { OnCutsceneStopped(args); });
}

void CutsceneManager::OnDestroy() { m_subscriptions.Clear(); }

void CutsceneManager::Remove(const Cutscene* cutscene) {
    // Erases the first match, so a cutscene listed twice plays a second time after a normal end.
    auto found = std::find_if(m_cutscenes.begin(), m_cutscenes.end(),
                              [cutscene](const Engine::Ref<Cutscene>& entry) { return entry.Get() == cutscene; });
    if (found != m_cutscenes.end()) m_cutscenes.erase(found);
}

void CutsceneManager::Update() {
    if (!m_started) {
        m_started = true;
        // Iterates over a copy because Disable sends an event, and a handler that changes
        // m_cutscenes would invalidate the iteration.
        std::vector<Engine::Ref<Cutscene>> listed = m_cutscenes;
        for (const Engine::Ref<Cutscene>& entry : listed) {
            if (Cutscene* cutscene = entry.Get()) cutscene->Disable();
        }
        if (m_autoInitialize) StartCutscenes();
        return;
    }
    Cutscene* current = m_currentCutscene.Get();
    if (current == nullptr) return;
    m_currentTime += Engine::Time::DeltaTime();
    // With a length of 2 and steps of 0.5 the cutscene ends on the fourth update after its start;
    // a length of 0 ends it on the first.
    if (m_currentTime < current->CutsceneLength()) return;
    Remove(current);
    current->Disable();
    // Cleared first, so that a list left with only removed objects does not end this one again.
    m_currentCutscene = nullptr;
    StartCutscenes();
}

void CutsceneManager::StartCutscenes() {
    // Entries whose objects went (skipped elsewhere) are dropped first.
    std::erase_if(m_cutscenes, [](const Engine::Ref<Cutscene>& entry) { return entry.Get() == nullptr; });
    if (m_cutscenes.empty()) return;
    m_currentTime = 0.0f;
    m_currentCutscene = m_cutscenes.front();
    m_currentCutscene->Init({});
}

bool CutsceneManager::HasCutscenes() const {
    return std::any_of(m_cutscenes.begin(), m_cutscenes.end(), [](const Engine::Ref<Cutscene>& entry) {
        const Cutscene* cutscene = entry.Get();
        return cutscene != nullptr && !cutscene->IsSkipped();
    });
}

// Leaves the cutscene running, its camera active and its entry listed, and announces no stop; a
// later StartCutscenes can begin it again.
void CutsceneManager::EndCutscenes() { m_currentCutscene = nullptr; }

void CutsceneManager::Skip() {
    // Makes OnCutsceneStopped ignore the stops sent below; otherwise it would start the next
    // cutscene in the middle of this loop.
    m_skippingAll = true;
    while (!m_cutscenes.empty()) {
        Cutscene* current = m_currentCutscene.Get();
        if (current == nullptr) current = m_cutscenes.front().Get();
        if (current != nullptr) {
            Remove(current);
            current->Skip();
        } else {
            // Reached when the front entry's object has gone; dropping the entry lets the loop
            // finish.
            m_cutscenes.erase(m_cutscenes.begin());
        }
        m_currentTime = 0.0f;
        m_currentCutscene = m_cutscenes.empty() ? Engine::Ref<Cutscene>() : m_cutscenes.front();
    }
    m_skippingAll = false;
}

void CutsceneManager::OnCutsceneStopped(const CutsceneStoppedEventArgs& args) {
    Cutscene* current = m_currentCutscene.Get();
    if (m_skippingAll || !args.Skipped || current == nullptr || args.SceneObject() != current->GameObject()) return;
    Remove(current);
    m_currentCutscene = nullptr;
    StartCutscenes();
}

}  // namespace Brask::Tezra::Run
