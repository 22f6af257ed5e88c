/*
 * Tutorial steps that put an overlay screen over the game while they run. Entering a step creates
 * and initialises the screen, then shows its message; disposing the step destroys the screen. The
 * pointer step enters as the plain screen step does, then looks up its target object and settles
 * the animation state. Both describe their settings through property tables, the pointer step's
 * extending the screen step's.
 */
#include "shell/tutorials/TutorialScreenAction.h"

#include <utility>

#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Localization.h"
#include "runtime/Exception.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/TutorialScreen.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::StartScreen {

namespace {

// One creator is shared by all steps. As a function-local static it is constructed on first use,
// so it can be set or read at any point of start-up.
TutorialScreenAction::ScreenCreator& TutorialScreenActionCreator() {
    static TutorialScreenAction::ScreenCreator creator;
    return creator;
}

}  // namespace

// ---- screen step ----

TutorialScreenAction::~TutorialScreenAction() = default;

// A creator that is set replaces the default path entirely, even when it returns null. Without
// one, the screen is created under the UI root, and a missing provider or root gives null.
Tutorials::GUITutorialScreen* TutorialScreenAction::NewScreen() {
    if (const auto& creator = TutorialScreenActionCreator()) return creator();
    auto roots = ::ServiceLocator<UI::IUIRootProvider>::Service();
    Engine::Transform* root = roots ? roots->UIRoot() : nullptr;
    return root ? UI::UI::Create<Tutorials::GUITutorialScreen>(root) : nullptr;
}

// Passing an empty function restores creation under the UI root.
void TutorialScreenAction::SetScreenCreator(ScreenCreator creator) {
    TutorialScreenActionCreator() = std::move(creator);
}

PropertyTable TutorialScreenAction::ScreenProperties() {
    using A = TutorialScreenAction;
    return {
        Props::Text<A>("MessageId", &A::MessageId),
        Props::Double<A>("MessageDisplayTime", &A::MessageDisplayTime),
        Props::Bool<A>("DisableGameUI", &A::DisableGameUI),
        Props::Bool<A>("BlockInteraction", &A::BlockInteraction),
    };
}

const PropertyTable& TutorialScreenAction::Properties() const {
    static const PropertyTable table = ScreenProperties();
    return table;
}

void TutorialScreenAction::CreateScreen() {
    Tutorials::GUITutorialScreen* screen = NewScreen();
    if (screen == nullptr) throw Runtime::InvalidOperationException("No tutorial screen could be created.");
    m_screen = Engine::Ref<Tutorials::GUITutorialScreen>(screen);
    // The 0 seconds of minimum showing time mean that no close request is refused for coming too
    // early.
    screen->Init(BlockInteraction, true, 0.0f, false);
}

void TutorialScreenAction::Enter(AutomationContext&) {
    CreateScreen();
    // Not null here, since CreateScreen throws when it gets no screen.
    Tutorials::GUITutorialScreen* screen = m_screen.Get();
    if (!MessageId.empty()) {
        screen->ShowMessage(Engine::Widgets::Localization::Get(MessageId), static_cast<float>(MessageDisplayTime));
    }
    screen->AllowCloseTutorialAfterUserTap(DisableGameUI);
}

void TutorialScreenAction::DestroyScreen() {
    // The reference reads null once the screen is gone, so a second call does nothing.
    if (Tutorials::GUITutorialScreen* screen = m_screen.Get()) screen->DestroyScreen();
    m_screen = {};
}

void TutorialScreenAction::Dispose(bool disposing) {
    DestroyScreen();
    RemoveHandlersInDispose();
    AutomationAction::Dispose(disposing);
}

// ---- pointer step ----

PointerAnimationState TutorialPointerAction::ParseAnimationState(const std::string& name) {
    if (name == "Tap") return PointerAnimationState::Tap;
    if (name == "Swipe") return PointerAnimationState::Swipe;
    if (name == "ZIV_A") return PointerAnimationState::ZIV_A;
    throw Runtime::ArgumentException("Requested value '" + name + "' was not found.");
}

PropertyTable TutorialPointerAction::PointerProperties() {
    using A = TutorialPointerAction;
    // This is a fresh copy, so the four rows added below stay out of the screen step's own table.
    PropertyTable table = ScreenProperties();
    table.push_back(Props::Double<A>("PointerRotation", &A::PointerRotation));
    table.push_back(Props::Text<A>("PointerTransform", &A::PointerTransform));
    table.push_back(Props::Bool<A>("PlayPointingAnimation", &A::PlayPointingAnimation));
    table.push_back(Props::Text<A>("AnimationState", &A::AnimationState));
    return table;
}

const PropertyTable& TutorialPointerAction::Properties() const {
    static const PropertyTable table = PointerProperties();
    return table;
}

void TutorialPointerAction::Enter(AutomationContext& context) {
    TutorialScreenAction::Enter(context);
    Engine::GameObject* target = SceneObjectOf(GetContextValue(context, PointerTransform));
    // Without a target the screen and its message stay up.
    if (target == nullptr) return;
    m_transform = Engine::Ref<Engine::Transform>(target->Transform());
    m_animationState = PointerAnimationState::Swipe;
    // Names match exactly, so "swipe" throws while "Swipe" parses; by then the screen already
    // exists.
    if (!AnimationState.empty()) m_animationState = ParseAnimationState(AnimationState);
}

}  // namespace Brask::Tezra::StartScreen
