#pragma once
// What the consent and age-gate popups use of the UI framework (which implements these): the
// popup that hosts a view, the stack that creates popups from their templates, the advisor
// bird, and the few widgets the views drive. Declared here because the UI framework's module
// sits beside this one; it replaces nothing and implements these when its popups are wired.
// They sit in UI::Ports so they cannot be mistaken for the UI's own popup view and stack.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::UI::Ports {

// The popup that hosts one view on the full-screen popup stack.
class IPopupView {
public:
    virtual ~IPopupView() = default;
    // Completes when the show animation has ended.
    virtual Runtime::Task<void> ShowAsync() = 0;
    // Plays the hide animation, removes the popup, then completes.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // Replaces what the back key and the popup's back button do.
    virtual void SetBackClickAsyncDelegate(std::function<Runtime::Task<void>()> handler) = 0;
    // While set, the device back key does nothing.
    virtual void SetBlockAndroidBackButton(bool block) = 0;
    virtual void SetBackButtonActive(bool active) = 0;
    // Called once the popup has closed, however it closed.
    virtual void SetExitedHandler(std::function<void()> handler) = 0;
};

class IPopupStack {
public:
    virtual ~IPopupStack() = default;
    // Creates the popup of view type TView from its template without showing it; the view has
    // been given its popup.
    template <class TView>
    std::shared_ptr<TView> CreateAndInit() {
        return std::static_pointer_cast<TView>(CreateAndInitView(Runtime::TypeOf<TView>()));
    }

protected:
    // Must give an object of exactly `viewType`.
    virtual std::shared_ptr<void> CreateAndInitView(const Runtime::TypeInfo& viewType) = 0;
};

enum class AdvisorySide : int32_t { Right = 0, Left = 1 };

class IAdvisoryBirdPresenter {
public:
    virtual ~IAdvisoryBirdPresenter() = default;
    // The advisor character says the localised text of `localizationKey` for `seconds`; nobody waits.
    virtual void Show(const std::string& localizationKey, float seconds, AdvisorySide side,
                      const std::string& characterName) = 0;
};

class IButtonWidget {
public:
    virtual ~IButtonWidget() = default;
    // A click runs `handler` as a tracked operation on the popup's interaction layer.
    virtual void SetClickAsyncDelegate(std::function<Runtime::Task<void>()> handler) = 0;
    // Called when the button is pressed while disabled.
    virtual void SetDisabledClickDelegate(std::function<void()> handler) = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

class ILabelWidget {
public:
    virtual ~ILabelWidget() = default;
    virtual void SetText(const std::string& text) = 0;
};

class IObjectWidget {
public:
    virtual ~IObjectWidget() = default;
    virtual void SetActive(bool active) = 0;
};

// A slider over 0..1 that reports every change of its value, made by code or by a touch.
class ISliderWidget {
public:
    virtual ~ISliderWidget() = default;
    virtual float Value() const = 0;
    // Reports the change (synchronously) when the value differs.
    virtual void SetValue(float value) = 0;
    virtual void SetOnValueChange(std::function<void()> handler) = 0;
    virtual void CenterThumbPivot() = 0;
    // Places the thumb for the current value.
    virtual void ForceUpdate() = 0;
};

// A scrolling grid of rows made from a template, reporting the row it centres once a drag has
// come to rest.
class IAgeGrid {
public:
    virtual ~IAgeGrid() = default;
    virtual void AddRow(int32_t value, const std::string& label) = 0;
    // `value` is the centred row's.
    virtual void SetOnCenter(std::function<void(int32_t value)> handler) = 0;
};

}  // namespace Brask::Tezra::UI::Ports
