#pragma once
// The start screen's news button: its press opens the news through the service locator's
// IBraskNewsPopupLauncher, and the press stays busy until the news flow has ended. Its character
// picture is kept across buttons (LastCharacterSet) until a button asks for a new one. It hides
// while another news button is active and is disabled while the advisor is on screen.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Texture.h"
#include "platform/events/NewsEvents.h"

namespace Engine {
class Texture2D;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::UI {
class AsyncOperation;
class UIInteractionLayer;
class UIOperation;
struct AdvisorOnScreenEventArgs;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::News {

using NewsEntryPoint = Platform::NewsEntryPoint;

// Opens the news; finishes `operation` when the news flow ends, whatever way it ends.
class IBraskNewsPopupLauncher {
public:
    virtual ~IBraskNewsPopupLauncher() = default;
    virtual void Launch(std::shared_ptr<UI::AsyncOperation> operation, NewsEntryPoint entryPoint,
                        Engine::Transform* transform) = 0;
};

class GUIBraskNewsButton;

struct BraskNewsButtonActiveEventArgs {
    GUIBraskNewsButton* Button = nullptr;
    bool Active = false;
};

class GUIBraskNewsButton final : public KXBehaviour {
public:
    // The picture every news button shows, for the life of the process.
    static std::shared_ptr<Engine::Texture2D> LastCharacterSet;

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, NewsEntryPoint entryPoint, bool setNewCharacter);
    // Shown only once the player has played a run.
    void SetActiveIfPossible(bool playerHaveBeenInARun);
    // Tells the other news buttons that this one became active or inactive.
    void SetButtonActive(bool active);
    std::shared_ptr<UI::UIOperation> ShowBraskNews();

    void OnOtherButtonActive(const BraskNewsButtonActiveEventArgs& args);
    void OnAdvisorActive(const UI::AdvisorOnScreenEventArgs& args);

    UI::GUI::Button* Button() const { return m_braskNewsButton.Get(); }

    Engine::Ref<UI::GUI::Button> m_braskNewsButton;
    Engine::Ref<Engine::Widgets::Texture> m_character;
    std::vector<std::shared_ptr<Engine::Texture2D>> m_characterTextures;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_braskNewsButton", s.m_braskNewsButton);
        v("m_character", s.m_character);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    NewsEntryPoint m_entryPoint = NewsEntryPoint::Unknown;
    uint64_t m_otherButtonHandler = 0;
    uint64_t m_advisorHandler = 0;
    bool m_subscribed = false;
};

}  // namespace Brask::Tezra::News
