#pragma once
// The low flock power popup: before a score level starts, a player below the level's recommended
// flock power sees both numbers and chooses to play anyway (Yes) or not (No), while the advisor
// bird explains the warning beside the popup. Also the check the pre-level popup's play button and
// the saga map's start-level press run before they start a level.
//
// The answer is given once: Yes, No, the back button and the back key (which answer No) all close
// the popup and hide the advisor. The advisor appears 0.35 s after the popup starts showing, unless
// the answer came first. A popup destroyed before an answer (its stack cleared) cancels the answer.
//
// Main thread only. A new popup is made for each check.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/game/run/RunType.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {
class GUIAdvisorCharacter;
class IUICore;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::BuildYourDeck {

enum class LowFlockPowerPopupAnswer : int32_t { Yes = 0, No = 1 };

class ILowFlockPowerPopupView {
public:
    virtual ~ILowFlockPowerPopupView() = default;
    // Both bind an asynchronous click handler on the popup's interaction layer.
    virtual void SetButtonYesListener(UI::ClickAsyncDelegate handler) = 0;
    virtual void SetButtonNoListener(UI::ClickAsyncDelegate handler) = 0;
    virtual void SetFlockPower(int32_t current, int32_t recommended) = 0;
    // The popup's back button and the back key.
    virtual void SetBackListener(UI::ClickAsyncDelegate handler) = 0;
    // Runs once when the popup is destroyed.
    virtual void SetDestroyedListener(std::function<void()> handler) = 0;
    // Start the opening and the closing animation, not waiting for them; nothing once the popup is
    // gone.
    virtual void StartShowing() = 0;
    virtual void StartClosing() = 0;
};

class ILowFlockPowerPopupPresenter {
public:
    virtual ~ILowFlockPowerPopupPresenter() = default;
    // Ends with the player's answer.
    virtual Runtime::Task<LowFlockPowerPopupAnswer> ShowAsync() = 0;
    virtual void SetFlockPower(int32_t current, int32_t recommended) = 0;
};

class ILowFlockPowerPopupPresenterFactory {
public:
    virtual ~ILowFlockPowerPopupPresenterFactory() = default;
    virtual std::shared_ptr<ILowFlockPowerPopupPresenter> Create() = 0;
};

class LowFlockPowerPopupView final : public UI::GUIPopup, public ILowFlockPowerPopupView {
public:
    void SetButtonYesListener(UI::ClickAsyncDelegate handler) override;
    void SetButtonNoListener(UI::ClickAsyncDelegate handler) override;
    void SetFlockPower(int32_t current, int32_t recommended) override;
    void SetBackListener(UI::ClickAsyncDelegate handler) override;
    void SetDestroyedListener(std::function<void()> handler) override { m_destroyed = std::move(handler); }
    void StartShowing() override;
    void StartClosing() override;
    // Without a back button the back key runs the back listener itself.
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    Engine::Ref<Engine::Widgets::Label> _currentFlockPowerLabel;
    Engine::Ref<Engine::Widgets::Label> _recommendedFlockPowerLabel;
    Engine::Ref<UI::GUI::Button> _buttonYes;
    Engine::Ref<UI::GUI::Button> _buttonNo;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("_currentFlockPowerLabel", s._currentFlockPowerLabel);
        v("_recommendedFlockPowerLabel", s._recommendedFlockPowerLabel);
        v("_buttonYes", s._buttonYes);
        v("_buttonNo", s._buttonNo);
    }

protected:
    void OnDestroy() override;

private:
    UI::ClickAsyncDelegate m_back;
    std::function<void()> m_destroyed;
};

class LowFlockPowerPopupPresenter final : public ILowFlockPowerPopupPresenter,
                                          public std::enable_shared_from_this<LowFlockPowerPopupPresenter> {
public:
    static constexpr const char* ADVISOR_MESSAGE_LOCALIZATION_KEY = "ScoreLevel-LowFlockPower-Advistory";
    // Seconds after the popup starts showing.
    static constexpr float ADVISOR_APPEAR_DELAY = 0.35f;
    static constexpr const char* ADVISOR_CHARACTER = "DarEzid";

    // `uiCore` (its advisor, taken when shown) and `localization` may be null: no advisor, or the
    // bare key as its text.
    LowFlockPowerPopupPresenter(std::shared_ptr<ILowFlockPowerPopupView> view, std::shared_ptr<UI::IUICore> uiCore,
                                std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    ~LowFlockPowerPopupPresenter() override;

    // Once per presenter; InvalidOperationException for a second call.
    Runtime::Task<LowFlockPowerPopupAnswer> ShowAsync() override;
    void SetFlockPower(int32_t current, int32_t recommended) override;

private:
    void Answer(LowFlockPowerPopupAnswer answer);
    void HideViewAndAdvisor();
    static Runtime::Task<void> ShowAdvisorWithDelayAsync(Engine::Ref<UI::GUIAdvisorCharacter> advisor, std::string text,
                                                         float delaySeconds, Runtime::CancellationToken cancellation);

    std::shared_ptr<ILowFlockPowerPopupView> m_view;
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    Engine::Ref<UI::GUIAdvisorCharacter> m_advisor;
    Runtime::TaskCompletionSource<LowFlockPowerPopupAnswer> m_answer;
    Runtime::CancellationTokenSource m_advisorDelay;
    bool m_shown = false;
    bool m_answered = false;
};

// Makes the popup, hidden, on the UI core's full-screen popup stack, and a presenter over it.
class LowFlockPowerPopupPresenterFactory final : public ILowFlockPowerPopupPresenterFactory {
public:
    // `uiCore` and `localization` may be null (the service locator's at each Create).
    explicit LowFlockPowerPopupPresenterFactory(
        std::shared_ptr<UI::IUICore> uiCore = nullptr,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization = nullptr);
    // InvalidOperationException without a UI core or popup stack, or when the view cannot be made.
    std::shared_ptr<ILowFlockPowerPopupPresenter> Create() override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// The check before a score level starts.
struct LowFlockPowerCheck {
    struct Inputs {
        Run::RunType RunType = Run::RunType::None;
        // The pre-level popup configuration's switch and default.
        bool IsRecommendedFlockPowerEnabled = false;
        int32_t DefaultRecommendedFlockPower = 0;
        // The level's own recommendation; below 1 the default applies.
        int32_t LevelRecommendedFlockPower = 0;
        // The total flock power of the selected deck.
        int32_t CurrentFlockPower = 0;
    };
    static int32_t RecommendedFlockPower(const Inputs& inputs);
    // ScoreLevel, the switch on and a recommendation above 0.
    static bool IsOn(const Inputs& inputs);
    static bool ShouldShowPopup(const Inputs& inputs);
    // True when the level is to start: no popup was needed, or the player answered Yes.
    static Runtime::Task<bool> ConfirmStartAsync(Inputs inputs,
                                                 std::shared_ptr<ILowFlockPowerPopupPresenterFactory> factory);
};

}  // namespace Brask::Tezra::BuildYourDeck
