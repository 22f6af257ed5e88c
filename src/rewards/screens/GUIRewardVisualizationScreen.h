#pragma once
// The reward handout screen: the one full-screen popup on which every reward
// the player receives is shown, one at a time. The reward system opens it,
// asks it to visualize each reward it consumed and closes it at the end; the
// screen plays its smoke, picks the first visualization whose CanResolve takes
// the reward (made from its layout table's templates, at start or on first
// need, and kept for later rewards), waits until the visualization's routine
// ends and hides it again. Continue (the button or the gamepad's A) sets the
// visualization's FastForward. The screen owns the gamepad keys (its entry on
// the gamepad panel stack) from its opening to its close, also between two
// rewards, so that a key meant for it never reaches the screen below; it
// listens to them while a reward is shown, acting only while it is the top of
// that stack and some time after the highlight tween ended.
//
// The reward system reaches the screen through HandoutScreen(); the UI core
// pools it as its UI-side base.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Panel.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/RewardHandoutScreen.h"
#include "ui/core/Button.h"
#include "ui/ports/rewards/RewardVisualizationScreen.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Rewards::UI {
class IRewardHandoutVisualization;
}

namespace Brask::Tezra::Rewards::Screens {

class IGamepadCardTable;

// One row of the screen's layout table.
struct RewardVisualizationContent {
    // The reward types the row serves; they become its visualization's SupportedRewards.
    std::vector<RewardModels::RewardType> Types;
    // The visualization's template; its root carries an IRewardHandoutVisualization.
    std::string ContentTemplate;
    // Made when the screen is initialised rather than for the first reward it serves.
    bool InstantiateAtStartup = true;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Types", s.Types);
        v("ContentTemplate", s.ContentTemplate);
        v("InstantiateAtStartup", s.InstantiateAtStartup);
    }
};

class GUIRewardVisualizationScreen final : public Rewards::GUIRewardVisualizationScreen, public StartScreen::IOutInput {
public:
    GUIRewardVisualizationScreen();
    ~GUIRewardVisualizationScreen() override;

    // Binds continue, keeps the panel's render queue as the default, sets the
    // layout table up (making the rows created at start; a row without a
    // template or whose template lacks the contract serves nothing, and one
    // whose template cannot be read is logged) and places the screen at
    // (0.3, 0, 0).
    void Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) override;
    // Opens the popup, takes the gamepad keys and plays the highlight tween backwards.
    void Show(std::function<void()> onDone = {}) override;
    // Closes the popup and gives the gamepad keys back.
    void Hide() override;
    // A negative value restores the default; the panel and the popup take it.
    void PrepareRenderQueue(int32_t renderQueue);
    int32_t RenderQueue() const noexcept { return m_renderQueue; }
    // Shows one reward to its end (and a replaced costume's replacement after
    // it). ArgumentNullException for no reward; InvalidOperationException
    // "Open the screen before trying to handout the flow!" while closed. A
    // reward no row serves is logged ("Missing RewardVisualization for type
    // X. ...") and shows nothing; so is a currency kind whose visualization is
    // not the currency one. Under the game's fast-forward nothing is shown.
    Engine::Routine VisualizeReward(RewardPtr reward, const RewardCallbackData* callbackData);
    // Sets FastForward on the visualization chosen last; a finished operation.
    std::shared_ptr<Tezra::UI::UIOperation> ContinuePressed();
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;
    // The handout ends only through the reward system: the back key does nothing here.
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    // The face the reward system drives; it lives as long as the screen.
    IRewardHandoutScreen& HandoutScreen() noexcept;

    // Every visualization made so far, in creation order.
    std::vector<UI::IRewardHandoutVisualization*> Visualizations() const;
    UI::IRewardHandoutVisualization* CurrentVisualization() const;
    bool CanCardClick() const noexcept { return m_canCardClick; }
    int32_t SelectCardIndex() const noexcept { return m_selectCardIndex; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_continueButton", s.m_continueButton);
        v("m_visualizationParent", s.m_visualizationParent);
        v("m_rewardVisualization", s.m_rewardVisualization);
        v("m_smokeEffects", s.m_smokeEffects);
        v("m_grxMultiplierHighlight", s.m_grxMultiplierHighlight);
        v("m_highlightPlayTween", s.m_highlightPlayTween);
        v("m_panel", s.m_panel);
    }

    Engine::Ref<Tezra::UI::GUI::Button> m_continueButton;
    Engine::Ref<Engine::Transform> m_visualizationParent;
    std::vector<RewardVisualizationContent> m_rewardVisualization;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_smokeEffects;
    Engine::Ref<Engine::GameObject> m_grxMultiplierHighlight;
    Engine::Ref<Engine::PlayTween> m_highlightPlayTween;
    Engine::Ref<Engine::Widgets::Panel> m_panel;

protected:
    // Gamepad readiness: the wait after the highlight tween ended.
    void Update() override;
    void OnDestroy() override;

private:
    class Handout;
    struct Made {
        Engine::Ref<Engine::Component> component;
        UI::IRewardHandoutVisualization* visualization = nullptr;
    };

    // The row's template component, read once; null when the row has no
    // template or its root lacks the contract.
    UI::IRewardHandoutVisualization* TemplateVisualization(size_t row);
    UI::IRewardHandoutVisualization* Instantiate(size_t row);
    UI::IRewardHandoutVisualization* FindVisualization(const IReward& reward);
    // False when the visualization cannot show the reward (logged).
    bool InitializeRewardVisualization(UI::IRewardHandoutVisualization& visualization, const RewardPtr& reward);
    bool IsAlive(const UI::IRewardHandoutVisualization* visualization) const;
    void ListenToGamepad();
    void StopListeningToGamepad();
    // The screen's entry on the gamepad panel stack: pushed when it has none, and every one of
    // its entries removed.
    void TakeTheKeys();
    void GiveTheKeysBack();
    IGamepadCardTable* CurrentCardTable() const;
    void SetIndex() { m_selectCardIndex = 0; }

    std::unique_ptr<Handout> m_handout;
    std::vector<Made> m_bucket;
    std::vector<std::optional<Engine::Ref<Engine::GameObject>>> m_prototypes;
    UI::IRewardHandoutVisualization* m_currentNewVisualization = nullptr;
    UI::IRewardHandoutVisualization* m_lastChosen = nullptr;
    bool m_birdKeyReward = false;
    int32_t m_defaultRenderQueue = 0;
    int32_t m_renderQueue = 0;
    int32_t m_selectCardIndex = 0;
    bool m_isAnimFinished = false;
    bool m_canCardClick = false;
    float m_timer = 0.0f;
    std::optional<uint64_t> m_inputHandler;
    int32_t m_cardTableResetId = 0;
};

void RegisterRewardScreenComponents();

}  // namespace Brask::Tezra::Rewards::Screens
