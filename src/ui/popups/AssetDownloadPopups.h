#pragma once
// Screens around downloading game content, which may come before the rest of
// the UI: the permission question (with a variant that asks for confirmation
// before the player may refuse), the launch download's progress over a black
// screen, and the built-in fallback for missing content. None of them goes
// through the popup stack: callers create them by type, drive and destroy
// them. The permission popups run on a coordinator of their own.
//
// The permission popup reports one decision: presses after it are ignored.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/AnimatedProgressBarPort.h"

namespace Brask::Tezra::UI {

class AssetDownloadPermissionPopup : public KXBehaviour {
public:
    // True: download; false: do not.
    void SetCallbackAction(std::function<void(bool)> action) { m_callbackAction = std::move(action); }
    void SetHeader(const std::string& message);
    void SetMessage(const std::string& message);
    virtual void HideCloseButton();
    void Kill();

    GUI::Button* ContinueButton() const { return m_continueButton.Get(); }
    GUI::Button* CancelButton() const { return m_cancelButton.Get(); }
    const std::shared_ptr<UICoordinator>& Coordinator() const noexcept { return m_coordinator; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_headerLabel", s.m_headerLabel);
        v("m_infoLabel", s.m_infoLabel);
        v("m_continueButton", s.m_continueButton);
        v("m_cancelButton", s.m_cancelButton);
    }

protected:
    void Awake() override;
    virtual void BindCancel();
    std::shared_ptr<UIOperation> ContinueClicked();
    std::shared_ptr<UIOperation> CancelClicked();
    // The first decision reaches the callback; later ones are dropped.
    void Decide(bool download);

    Engine::Ref<Engine::Widgets::Label> m_headerLabel, m_infoLabel;
    Engine::Ref<GUI::Button> m_continueButton, m_cancelButton;
    std::function<void(bool)> m_callbackAction;
    std::shared_ptr<UICoordinator> m_coordinator;
    bool m_decided = false;
};

class AssetDownloadPermissionPopupAlt : public AssetDownloadPermissionPopup {
public:
    void HideCloseButton() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        AssetDownloadPermissionPopup::SceneFields(v, s);
        v("m_grid", s.m_grid);
    }

protected:
    void BindCancel() override;

private:
    std::shared_ptr<UIOperation> CancelAltClicked();
    Engine::Routine Confirm(std::shared_ptr<AsyncOperation> operation);

    Engine::Ref<Engine::Widgets::Grid> m_grid;
};

class GUIAssetDownloadPopup : public KXBehaviour {
public:
    void Init();
    void UpdateAmount(float amount);
    void AnimateTo(float amount, float duration);
    void SetBlackness(float blackness);
    void SetOpacity(float opacity);
    // Fades the label out and in again; its text stays as it is.
    void SetLabel(const std::string& localizeID, bool animate);
    void SetText(const std::string&) {}
    void KillPopup();

    IAnimatedProgressBar* ProgressBar() const;
    Engine::Widgets::Label* Label() const { return m_label.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_progressBar", s.m_progressBar);
        v("m_label", s.m_label);
        v("m_labelFadeSpeed", s.m_labelFadeSpeed);
        v("m_labelFadeCurve", s.m_labelFadeCurve);
        v("m_blackScreen", s.m_blackScreen);
        v("m_opacityWidget", s.m_opacityWidget);
    }

private:
    Engine::Routine FadeLabel(float from, float to);
    Engine::Routine FadeOutAndIn();

    Engine::Ref<Engine::GameObject> m_progressBar;
    Engine::Ref<Engine::Widgets::Label> m_label;
    float m_labelFadeSpeed = 0.3f;
    Engine::AnimationCurve m_labelFadeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::Widgets::Widget> m_blackScreen;
    Engine::Ref<Engine::Widgets::Widget> m_opacityWidget;
};

// Loads the built-in localisation (once) and shows a fixed popup when
// required content is absent.
class MissingAssets : public KXBehaviour {
public:
    void InitializeLocalization();
    Engine::GameObject* Show();
    void CheckMissingAssets() {}

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_missingAssetsPopup", s.m_missingAssetsPopup);
        v("m_localization", s.m_localization);
    }

protected:
    void Awake() override;

private:
    std::string m_missingAssetsPopup;
    std::string m_localization;
    bool m_localizationInitialized = false;
};

class GUIMissingAssetsPopup : public KXBehaviour {};

}  // namespace Brask::Tezra::UI
