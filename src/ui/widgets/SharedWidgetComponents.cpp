/*
 * Implements small screen components that do one job each, from engine callbacks or on request.
 * The icon and the effect panel react to something outside them: an event toggles the icon, and
 * the panel destroys itself when its effect is gone. Configure must supply a camera before
 * GetSplashSequence can create anything.
 */
#include "ui/widgets/SharedWidgetComponents.h"

#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/ports/game/FastForwardEvent.h"
#include "ui/ports/saga/SplashSequence.h"

namespace Brask::Tezra::UI {

// ---- GUIFastForwardIcon

void GUIFastForwardIcon::Awake() {
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_events) {
        m_handler = m_events->RegisterHandler<GameStates::FastForwardEventArgs>(
            [this](const GameStates::FastForwardEventArgs& args) { OnFastForward(args); });
    }
    // Hiding the icon leaves the handler registered, which is needed because the event is what
    // shows the icon again. For the same reason the handler is removed in OnDestroy and not when
    // the object is disabled.
    GameObject()->SetActive(false);
}

void GUIFastForwardIcon::OnDestroy() {
    // The handler captures this, so it must not stay registered after the component is gone.
    if (m_events) m_events->RemoveHandler<GameStates::FastForwardEventArgs>(m_handler);
    m_events.reset();
}

void GUIFastForwardIcon::OnFastForward(const GameStates::FastForwardEventArgs& args) { SetActive(args.Active); }

void GUIFastForwardIcon::SetActive(bool state) { GameObject()->SetActive(state); }

// ---- UpdateWidgetColor

void UpdateWidgetColor::Update() {
    // Written on each update because an animation changes the field directly, with no setter to
    // pass the colour on.
    if (m_widget != nullptr) m_widget->SetColor(m_color);
}

// ---- GUISpellEffectPanel

void GUISpellEffectPanel::Init(Engine::Behaviour* visualEffect) {
    if (visualEffect == nullptr) return;
    m_visualEffect = Engine::Ref<Engine::Behaviour>(visualEffect);
    visualEffect->Transform()->SetPosition(Transform()->Position());
    visualEffect->Transform()->SetParent(Transform());
}

void GUISpellEffectPanel::Update() {
    // A panel whose Init received null still has an empty reference, so it is destroyed here as
    // well.
    if (m_visualEffect == nullptr) Engine::Object::Destroy(GameObject());
}

// ---- StartScreenBackground

void StartScreenBackground::Configure(Engine::Camera* camera, Instantiate instantiate) {
    m_camera = camera;
    m_instantiate = std::move(instantiate);
}

Saga::SplashSequenceBase* StartScreenBackground::GetSplashSequence() {
    if (m_splashSequence || m_camera == nullptr) return m_splashSequence.Get();
    Engine::Transform* parent = m_camera->Transform();
    Engine::GameObject* created = m_instantiate ? m_instantiate(SPLASH_SEQUENCE_PATH, parent)
                                                : Engine::Templates::Instantiate(SPLASH_SEQUENCE_PATH, parent);
    if (created == nullptr) return nullptr;
    created->Transform()->SetLocalPosition(Engine::Vector3());
    Saga::SplashSequenceBase* sequence = created->GetComponent<Saga::SplashSequenceBase>();
    m_splashSequence = sequence;
    if (sequence != nullptr) sequence->AddCameraToDisableDuringSplashSequence(m_camera);
    return sequence;
}

}  // namespace Brask::Tezra::UI
