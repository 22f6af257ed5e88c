#pragma once
// The dialogs of the compliance popups (the spending confirmation and the gem breakdown of the
// payment services act, the age check's popups, the personalised-ads consent): one dialog type per popup, so that the
// UI configuration maps each to its own template, built hidden by the full-screen popup stack. The template names its
// widgets as child paths, which whoever binds a view to the dialog looks up.
//
// The dialog tells its binder when it has closed (once, at the first Hide or, failing that,
// when its object goes), when its object is destroyed, every frame it is active, at the end of
// each frame in which it became active and at the application's focus changes.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {

// The dialog of one compliance popup. Its template names its widgets as child paths.
class CompliancePopup : public GUIPopup {
public:
    CompliancePopup();

    void Show(std::function<void()> onDone = {}) override;

    // Runs once, when the popup has closed however it closed: at its first Hide after a Show
    // or, failing that, when its object goes.
    void SetExitedHandler(std::function<void()> handler);
    // Runs when the popup's object is destroyed, after the exited handler.
    void SetDestroyedHandler(std::function<void()> handler);
    // Runs every frame the popup is active, with the frame's seconds.
    void SetFrameHandler(std::function<void(float deltaSeconds)> handler);
    // Runs at the end of each frame in which the popup became active.
    void SetBecameActiveHandler(std::function<void()> handler);
    // Runs at every focus change of the application.
    void SetFocusHandler(std::function<void(bool hasFocus)> handler);
    // True from the start of the object's destruction or discard.
    bool IsGoing() const noexcept { return m_going; }
    // Destroys the popup's object without telling anybody.
    void Discard();

    // The child at `path` below the popup (the popup itself for an empty path); an
    // InvalidOperationException naming the popup and the path when there is none.
    Engine::Transform& Child(const std::string& path) const;

    // The component T on the child at `path` below the popup; an InvalidOperationException
    // naming the popup, the path and the component when there is none.
    template <class T>
    T& Widget(const std::string& path, const char* componentName) const {
        T* widget = Child(path).GameObject()->template GetComponent<T>();
        if (widget == nullptr) {
            throw Runtime::InvalidOperationException("The popup " + PopupClassName(*this) + " has no " + componentName +
                                                     " at '" + path + "'.");
        }
        return *widget;
    }

protected:
    void OnEnable() override { m_becameActive = true; }
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void RaiseExited();

    std::function<void()> m_exited;
    std::function<void()> m_destroyed;
    std::function<void(float)> m_frame;
    std::function<void()> m_becameActiveHandler;
    std::function<void(bool)> m_focus;
    bool m_becameActive = false;
    bool m_shown = false;
    bool m_hasExited = false;
    bool m_going = false;
};

// A dialog without a close button: its layout's back button is kept hidden, so the player
// cannot press it, and stays the popup's back action, which the back key runs (unless the
// popup blocks the back key).
class CompliancePopupWithoutCloseButton : public CompliancePopup {
protected:
    void SetupBackButton(bool hideBackButton, ClickDelegate handler) override;
};

// One dialog type per popup, so that each has its own template. The spending confirmation's
// back key is its decline; the age popups are closed only by an accepted age.
// One icon of the spending confirmation: the template built for a spend's asset key, at its
// local scale.
struct PsaConfirmationIcon {
    std::string Key;
    std::string Asset;
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Key", s.Key);
        v("Asset", s.Asset);
        v("Scale", s.Scale);
    }
};

// Its template also gives the price's colour when the gems do not cover it and the icons by
// asset key.
class PsaSpendingConfirmationPopup final : public CompliancePopupWithoutCloseButton {
public:
    Engine::Color NotEnoughPriceColor() const noexcept { return m_notEnoughPriceColor; }
    const std::vector<PsaConfirmationIcon>& ConfirmationAssets() const noexcept { return m_confirmationAssets; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIPopup::SceneFields(v, s);
        v("m_notEnoughPriceColor", s.m_notEnoughPriceColor);
        v("m_confirmationAssets", s.m_confirmationAssets);
    }

private:
    Engine::Color m_notEnoughPriceColor{1.0f, 0.2f, 0.2f, 1.0f};
    std::vector<PsaConfirmationIcon> m_confirmationAssets;
};
class PsaGemInfoPopup final : public CompliancePopup {};
class PlayerAgeConfirmationPopup final : public CompliancePopup {};
class PlayerAgeListPopup final : public CompliancePopupWithoutCloseButton {};
class PlayerAgeSliderPopup final : public CompliancePopupWithoutCloseButton {};
class PersonalisedAdsPopup final : public CompliancePopup {};

}  // namespace Brask::Tezra::UI
