#pragma once
// The driver of every walk through the client's screens: it presses buttons found by their
// template names through the engine's scripted input (a pointer tap on the button's screen point,
// once the button is shown, the tap lands on it and its layer takes clicks; the remote's buttons),
// steps frames until a screen or a state shows, prints each step ("tezra: walk, <screen>") and
// checks that a screen left again leaves the popup stack, the interaction layers and the game
// state as they were and that nothing was logged at error or exception level meanwhile.
//
// The host owns the scripted input and steps the loop: the driver calls `frame` for each frame it
// needs. Main thread only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Panel.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/StartScreenAccess.h"

namespace ClientTests {

class WalkDriver {
public:
    using Condition = std::function<bool()>;

    // What a step must leave as it found it.
    struct Snapshot {
        std::optional<Code::System::GameState> State;
        // The open popups, bottom to top, by object name.
        std::vector<std::string> Popups;
        int32_t Layers = 0;
        size_t Errors = 0;
        // The advisor is on screen or on its way.
        bool Advisor = false;
    };

    WalkDriver(Engine::ScriptedInput& input, std::function<void()> frame) : m_input(input), m_frame(std::move(frame)) {}

    // Prints the step's route line and remembers it for the failure messages and the route.
    void Step(const std::string& screen) {
        m_step = screen;
        m_stepErrors = ::TestSupport::UnexpectedLoggedErrors().size();
        m_route.push_back("tezra: walk, " + screen);
        std::printf("%s\n", m_route.back().c_str());
        std::fflush(stdout);
    }
    const std::string& CurrentStep() const noexcept { return m_step; }
    // The route lines printed so far.
    const std::vector<std::string>& Route() const noexcept { return m_route; }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) m_frame();
    }

    // Steps frames until `condition` holds (checked before each frame); false after `limit` frames.
    bool Until(const Condition& condition, int32_t limit = 600) {
        for (int32_t i = 0; i < limit; ++i) {
            if (condition()) return true;
            m_frame();
        }
        return condition();
    }

    // The active object of that name under `root` (itself included; anywhere without a root) that
    // `accept` takes; the first one without `accept`.
    static Engine::GameObject* FindShown(const std::string& name, Engine::GameObject* root = nullptr,
                                         const std::function<bool(Engine::GameObject*)>& accept = nullptr) {
        if (root == nullptr) {
            Engine::GameObject* found = Engine::GameObject::Find(name);
            if (found == nullptr || !accept || accept(found)) return found;
            for (auto* button : Engine::Object::FindObjectsOfType<Brask::Tezra::UI::GUI::Button>())
                if (button->GameObject()->Name() == name && accept(button->GameObject())) return button->GameObject();
            return nullptr;
        }
        if (!root->ActiveInHierarchy()) return nullptr;
        if (root->Name() == name && (!accept || accept(root))) return root;
        Engine::Transform* t = root->Transform();
        for (int32_t i = 0; i < t->ChildCount(); ++i)
            if (Engine::GameObject* found = FindShown(name, t->GetChild(i)->GameObject(), accept)) return found;
        return nullptr;
    }

    // The object of the popup's whole tree below the UI root: a popup's component may sit on an
    // inner object while its dialog buttons are siblings of it.
    static Engine::GameObject* TreeOf(Brask::Tezra::UI::GUIFullscreenPopup* popup) {
        if (popup == nullptr) return nullptr;
        Engine::Transform* t = popup->Transform();
        while (t->Parent() != nullptr && t->Parent()->Parent() != nullptr) t = t->Parent();
        return t->GameObject();
    }

    // Where a tap on the object goes on the screen, through the camera that draws its layer.
    static std::optional<Engine::Vector2> ScreenPointOf(Engine::GameObject* object) {
        Engine::Camera* camera = object != nullptr ? Engine::Camera::FindForLayer(object->Layer()) : nullptr;
        if (camera == nullptr) return std::nullopt;
        const Engine::Vector3 screen = camera->WorldToScreenPoint(object->Transform()->Position());
        return Engine::Vector2{screen.x, screen.y};
    }

    // The object a tap on `object` lands on (the toolkit's hit test), or null.
    static Engine::GameObject* TapLandsOn(Engine::GameObject* object) {
        const std::optional<Engine::Vector2> point = ScreenPointOf(object);
        return point ? Engine::Widgets::EventSystem::Raycast(*point) : nullptr;
    }

    // Whether a player could press the object now: it is shown, a tap on it lands on it, and a
    // button on it is enabled and its layer takes clicks.
    static bool Pressable(Engine::GameObject* object) {
        if (object == nullptr || !object->ActiveInHierarchy() || TapLandsOn(object) != object) return false;
        auto* button = object->GetComponent<Brask::Tezra::UI::GUI::Button>();
        if (button == nullptr) return true;
        const auto& impl = button->EnabledButtonImpl();
        return button->IsEnabled() && impl && impl->ClickIsAllowed();
    }

    // The shown buttons under `root` that a tap on them does not reach, as "button -> where the tap
    // lands": a button another one covers. A button its panel clips away (scrolled out of view)
    // or off the screen is not shown.
    static std::vector<std::string> CoveredButtons(Engine::GameObject* root) {
        std::vector<std::string> covered;
        if (root == nullptr) return covered;
        for (auto* button : root->GetComponentsInChildren<Brask::Tezra::UI::GUI::Button>(false)) {
            Engine::GameObject* object = button->GameObject();
            Engine::Widgets::Panel* panel = Engine::Widgets::Panel::Find(object->Transform());
            if (panel != nullptr && !panel->IsVisible(object->Transform()->Position())) continue;
            const std::optional<Engine::Vector2> point = ScreenPointOf(object);
            if (!point || point->x < 0.0f || point->y < 0.0f ||
                point->x > static_cast<float>(Engine::Screen::Width()) ||
                point->y > static_cast<float>(Engine::Screen::Height()))
                continue;
            Engine::GameObject* hit = TapLandsOn(object);
            if (hit != object) covered.push_back(PathOf(object) + " -> " + PathOf(hit));
        }
        return covered;
    }

    // Waits (for the screen's tweens to end) until every shown button under `root` takes its own
    // tap; a failure lists the covered ones.
    bool EveryButtonTakesItsTap(Engine::GameObject* root, int32_t limit = 120) {
        const bool taken = Until([&] { return CoveredButtons(root).empty(); }, limit);
        EXPECT_EQ(CoveredButtons(root), std::vector<std::string>{}) << m_step << ": covered buttons";
        return taken;
    }

    // Waits until the named object (under `root` when given) can be pressed, then taps it and steps
    // the frames of the tap. False (a failure that says where a tap lands instead) when it never
    // could be.
    bool Press(const std::string& name, Engine::GameObject* root = nullptr, int32_t limit = 600) {
        Engine::GameObject* object = nullptr;
        if (!Until([&] { return (object = FindShown(name, root, &WalkDriver::Pressable)) != nullptr; }, limit)) {
            Engine::GameObject* shown = FindShown(name, root);
            Engine::GameObject* hit = shown != nullptr ? TapLandsOn(shown) : nullptr;
            ADD_FAILURE() << m_step << ": " << name << " cannot be pressed"
                          << (shown == nullptr ? std::string(" (not shown)")
                                               : " (a tap on it lands on " + PathOf(hit) + ")");
            return false;
        }
        return PressObject(object);
    }

    // "UIRoot/Popup/Button"; "nothing" for null.
    static std::string PathOf(Engine::GameObject* object) {
        if (object == nullptr) return "nothing";
        std::string path = object->Name();
        for (Engine::Transform* t = object->Transform()->Parent(); t != nullptr; t = t->Parent())
            path = t->GameObject()->Name() + "/" + path;
        return path;
    }

    // Taps the object through the camera that draws its layer.
    bool PressObject(Engine::GameObject* object) {
        const std::optional<Engine::Vector2> point = ScreenPointOf(object);
        if (!point) return false;
        const int32_t released = m_input.Tap(Engine::ScriptedInput::NextFrame(), *point);
        while (Engine::ScriptedInput::NextFrame() <= released + 1) m_frame();
        return true;
    }

    // A button of the remote (the game pad), pressed for a frame and released.
    void PressRemote(Engine::GamepadButton button) {
        if (!m_padConnected) {
            m_input.GamepadConnected(Engine::ScriptedInput::NextFrame(), true);
            m_padConnected = true;
            m_frame();
        }
        const int32_t frame = Engine::ScriptedInput::NextFrame();
        m_input.GamepadButtonDown(frame, button);
        m_input.GamepadButtonUp(frame + 1, button);
        while (Engine::ScriptedInput::NextFrame() <= frame + 2) m_frame();
    }

    // A key of the keyboard (the back key is Escape), pressed for a frame and released.
    void PressKey(Engine::KeyCode key) {
        const int32_t frame = Engine::ScriptedInput::NextFrame();
        m_input.KeyDown(frame, key);
        m_input.KeyUp(frame + 1, key);
        while (Engine::ScriptedInput::NextFrame() <= frame + 2) m_frame();
    }

    // Presses the named button and waits until a popup of that object name is open on top of the
    // stack and takes clicks; answers it, or null (a failure) when none opened.
    Brask::Tezra::UI::GUIFullscreenPopup* PressToOpen(const std::string& button, const std::string& popupName,
                                                      Engine::GameObject* root = nullptr, int32_t limit = 600) {
        if (!Press(button, root)) return nullptr;
        Brask::Tezra::UI::GUIFullscreenPopup* popup = nullptr;
        auto open = [&] {
            popup = TopPopup();
            return popup != nullptr && popup->GameObject()->Name() == popupName && TakesInput(popup);
        };
        if (Until(open, limit)) return popup;
        ADD_FAILURE() << m_step << ": " << button << " opened no " << popupName << " (on top: "
                      << (TopPopup() != nullptr ? TopPopup()->GameObject()->Name() : std::string("nothing")) << ")";
        return nullptr;
    }

    // Whether the popup is open and its interaction layer lets input through.
    template <class Popup>
    static bool TakesInput(Popup* popup) {
        auto* core = Core();
        return popup != nullptr && popup->IsOpen() && popup->GetInteractionLayer() && core != nullptr &&
               core->Coordinator()->IsInteractionAllowed(popup->GetInteractionLayer().get());
    }

    static Brask::Tezra::UI::UICore* Core() { return ::ServiceLocator<Brask::Tezra::UI::UICore>::Service().get(); }

    static Brask::Tezra::UI::GUIAdvisorCharacter* Advisor() {
        auto* core = Core();
        return core != nullptr ? core->Advisor() : nullptr;
    }
    static bool AdvisorShown() {
        auto* advisor = Advisor();
        return advisor != nullptr && advisor->IsOnScreenOrAnimating();
    }

    // The open popup on top of the stack, or null.
    static Brask::Tezra::UI::GUIFullscreenPopup* TopPopup() {
        auto* core = Core();
        if (core == nullptr || !core->PopupStack() || core->PopupStack()->IsEmpty()) return nullptr;
        return core->PopupStack()->Peek();
    }

    static std::optional<Code::System::GameState> State() {
        auto machine = ::ServiceLocator<Brask::Tezra::GameStates::IGameStateMachine>::Service();
        if (!machine || !machine->HasCurrentState()) return std::nullopt;
        return machine->CurrentState();
    }

    static Snapshot Take() {
        Snapshot snapshot;
        snapshot.State = State();
        if (auto* core = Core()) {
            if (core->PopupStack())
                for (auto* popup : core->PopupStack()->Popups())
                    snapshot.Popups.push_back(popup != nullptr ? popup->GameObject()->Name() : "(none)");
            if (core->Coordinator()) snapshot.Layers = static_cast<int32_t>(core->Coordinator()->Layers().size());
        }
        snapshot.Errors = ::TestSupport::UnexpectedLoggedErrors().size();
        snapshot.Advisor = AdvisorShown();
        return snapshot;
    }

    // Waits until the stack, the layers, the state and the advisor are back to `before` (closing
    // tweens end in a few frames), then checks them and that no error was logged since. False on a
    // difference.
    bool BackTo(const Snapshot& before, int32_t limit = 300) {
        auto same = [&] {
            Snapshot now = Take();
            return now.State == before.State && now.Popups == before.Popups && now.Layers == before.Layers &&
                   now.Advisor == before.Advisor;
        };
        const bool back = Until(same, limit);
        const Snapshot now = Take();
        EXPECT_TRUE(back) << m_step << ": the popups were " << Joined(before.Popups) << " and are "
                          << Joined(now.Popups) << "; the layers " << before.Layers << " and " << now.Layers
                          << "; the state " << StateName(before.State) << " and " << StateName(now.State)
                          << "; the advisor " << Shown(before.Advisor) << " and " << Shown(now.Advisor)
                          << (now.Advisor ? " saying \"" + Advisor()->CurrentText() + "\"" : std::string());
        EXPECT_EQ(now.Errors, before.Errors) << m_step << ": errors were logged";
        return back && now.Errors == before.Errors;
    }

    // No error logged since `before`.
    bool NoNewErrors(const Snapshot& before) const { return NoErrorsSince(before.Errors); }
    // No error logged since the step began.
    bool NoNewErrors() const { return NoErrorsSince(m_stepErrors); }

    // What the advisor says once it comes on screen (empty when it does not come within
    // `limit` frames); then waits until it has gone again, a failure when it stays.
    std::string AdvisorSays(int32_t limit = 600) {
        if (!Until([] { return Advisor() != nullptr && Advisor()->GetOnScreenState(); }, limit)) return {};
        const std::string text = Advisor()->CurrentText();
        const bool gone = Until([] { return !AdvisorShown(); }, limit);
        EXPECT_TRUE(gone) << m_step << ": the advisor saying \"" << text << "\" did not leave";
        return text;
    }

    // The advisor's words for a feature that needs the backend, in the shown language.
    static std::string OnlineOnlyMessage() {
        return Brask::Tezra::Frameworks::Localization::LocalizationAdapter().Get(
            Brask::Tezra::UI::OfflineAccessBlock::ACCESSIBLE_ONLINE_ONLY_KEY);
    }

    // The player's gems; -1 without a wallet.
    static int32_t PlayerGems() {
        auto data = ::ServiceLocator<Brask::Tezra::Player::PlayerDataController>::Service();
        return data && data->GetWallet() ? data->GetWallet()->GetGems() : -1;
    }

    // Waits for the reward hand-out screen, presses its continue (the remote's A button) once the
    // shown reward takes it, and answers once the screen has closed. A reward that does not go on
    // at the press (one that ends by itself) is pressed again only after two seconds, as a player
    // would: a press in the moment between two rewards, when the screen owns no key, reaches the
    // screen below (on the map, the start of a level).
    bool ContinueTheHandout(int32_t limit = 1200) {
        using Brask::Tezra::Rewards::Screens::GUIRewardVisualizationScreen;
        auto open = [] {
            auto* screen = Engine::Object::FindObjectOfType<GUIRewardVisualizationScreen>();
            return screen != nullptr && screen->IsOpen() ? screen : nullptr;
        };
        if (!Until([&] { return open() != nullptr; })) {
            ADD_FAILURE() << m_step << ": no reward handout opened";
            return false;
        }
        const void* pressedFor = nullptr;
        int32_t pressedAt = 0;
        for (int32_t frame = 0; frame < limit; ++frame) {
            auto* screen = open();
            if (screen == nullptr) return true;
            const void* shown = screen->CurrentVisualization();
            if (screen->CanCardClick() && (shown != pressedFor || frame - pressedAt >= 120)) {
                PressRemote(Engine::GamepadButton::A);
                pressedFor = shown;
                pressedAt = frame;
            } else {
                Frames(1);
            }
        }
        ADD_FAILURE() << m_step << ": the reward handout did not close";
        return false;
    }

    static std::string Joined(const std::vector<std::string>& names) {
        std::string text = "[";
        for (size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
        return text + "]";
    }

    static const char* Shown(bool shown) { return shown ? "shown" : "gone"; }

    static std::string StateName(const std::optional<Code::System::GameState>& state) {
        return state ? ToString(*state) : std::string("none");
    }

private:
    bool NoErrorsSince(size_t count) const {
        const std::vector<std::string> errors = ::TestSupport::UnexpectedLoggedErrors();
        const std::vector<std::string> logged(
            errors.begin() + static_cast<std::ptrdiff_t>(std::min(count, errors.size())), errors.end());
        EXPECT_EQ(logged, std::vector<std::string>{}) << m_step << ": errors were logged";
        return logged.empty();
    }

    Engine::ScriptedInput& m_input;
    std::function<void()> m_frame;
    std::string m_step;
    size_t m_stepErrors = 0;
    std::vector<std::string> m_route;
    bool m_padConnected = false;
};

}  // namespace ClientTests
