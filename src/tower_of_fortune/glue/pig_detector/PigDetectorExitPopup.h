#pragma once
// The question the tower screen asks before the player leaves with the loot while the run still
// holds pig-detector charges: how many charges would be lost, play on or exit. The presenter
// answers a task of bool once the popup has closed (true: play on, false: exit). A popup closed
// any other way (back key, destruction) answers "play on", so nobody waits on a popup that is gone.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {
class UIOperation;
class AsyncOperation;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::RezidEdUrereru::UI::Card {
class GUIPigDetectorOnCard;
}

namespace Brask::Tezra::RezidEdUrereru::PigDetector::UI {

class IPigDetectorExitView {
public:
    using ExitHandler = std::function<void(bool playOn)>;
    virtual ~IPigDetectorExitView() = default;
    virtual void SetPigDetectorCharges(int32_t charges) = 0;
    // The view's Exit action: one handler per key; adding a key again replaces its handler.
    virtual void AddExit(const void* key, ExitHandler handler) = 0;
    virtual void RemoveExit(const void* key) = 0;
};

class IPigDetectorExitPresenter {
public:
    virtual ~IPigDetectorExitPresenter() = default;
    virtual void Init(IPigDetectorExitView& view) = 0;
    // InvalidOperationException "Terminate called on invalid presenter" for another view.
    virtual void Terminate(IPigDetectorExitView& view) = 0;
};

class PigDetectorExitPresenter final : public IPigDetectorExitPresenter {
public:
    explicit PigDetectorExitPresenter(int32_t charges);

    void Init(IPigDetectorExitView& view) override;
    void Terminate(IPigDetectorExitView& view) override;
    // True: the player plays on; false: the player exits.
    Runtime::Task<bool> GetResultAsync() const { return m_playOnResult->Task(); }
    // The answer; only the first one counts.
    void OnViewExit(bool playOn);

private:
    int32_t m_charges;
    IPigDetectorExitView* m_view = nullptr;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_playOnResult;
};

class PigDetectorExitView final : public Tezra::UI::GUIPopup, public IPigDetectorExitView {
public:
    static constexpr const char* TOP_MESSAGE_ID = "TopMessage";
    static constexpr const char* TOP_MESSAGE_KEY = "Pig-Detector-Custom-Exit";

    struct InitContext : Tezra::UI::GUIPopup::InitContextBase {
        explicit InitContext(std::shared_ptr<PigDetectorExitPresenter> presenter)
            : InitContextBase(nullptr), Presenter(std::move(presenter)) {}
        std::shared_ptr<PigDetectorExitPresenter> Presenter;
    };

    using Tezra::UI::GUIPopup::Init;
    // The context must be an InitContext with a presenter (else InvalidCastException /
    // ArgumentNullException).
    void Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<Tezra::UI::UICoordinator> coordinator) override;
    void Back() override;

    void SetPigDetectorCharges(int32_t charges) override;
    void AddExit(const void* key, ExitHandler handler) override;
    void RemoveExit(const void* key) override;

    std::shared_ptr<Tezra::UI::UIOperation> OnExitClicked() { return Close(false); }
    std::shared_ptr<Tezra::UI::UIOperation> OnPlayOnClicked() { return Close(true); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIPopup::SceneFields(v, s);
        v("m_pigDetector", s.m_pigDetector);
        v("m_exitButton", s.m_exitButton);
        v("m_playOnButton", s.m_playOnButton);
    }

    // The scene-bound parts a builder hands over.
    void SetParts(Engine::Ref<RezidEdUrereru::UI::Card::GUIPigDetectorOnCard> pigDetector,
                  Engine::Ref<Tezra::UI::GUI::Button> exitButton, Engine::Ref<Tezra::UI::GUI::Button> playOnButton);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Tezra::UI::UIOperation> Close(bool playOn);
    Runtime::Task<void> CloseAsync(bool playOn, std::shared_ptr<Tezra::UI::AsyncOperation> operation);
    void InvokeExit(bool playOn);
    // Closed without a button: the run goes on.
    void AnswerPlayOnUnlessPressed();

    Engine::Ref<RezidEdUrereru::UI::Card::GUIPigDetectorOnCard> m_pigDetector;
    Engine::Ref<Tezra::UI::GUI::Button> m_exitButton;
    Engine::Ref<Tezra::UI::GUI::Button> m_playOnButton;
    std::shared_ptr<PigDetectorExitPresenter> m_presenter;
    std::vector<std::pair<const void*, ExitHandler>> m_exit;
    bool m_pressed = false;
};

}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector::UI
