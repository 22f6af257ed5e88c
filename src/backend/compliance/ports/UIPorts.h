#pragma once
// What the consent and age-gate popups use of the UI framework beyond its own popup view.
//
// The popup side a view is handed is the UI's IPopupView, extended by the two members the
// consent popups use that IPopupView does not carry: the back-key block (IBlockAndroidButton,
// which the full-screen popup implements) and a notice once the popup has closed (the
// full-screen popup's Exited callbacks). Views take it through IPopupViewInitializableOf.
//
// The stack, the advisor and the widgets stay narrow here: the UI's popup stack makes views
// as scene components from templates and hands out pointers the scene owns, while these views
// are plain objects over the widget interfaces below (the UI's widgets are concrete
// components, and it has no advisor presenter yet, only the advisor component). The UI
// implements them when its consent popups are wired. They sit in UI::Ports so they cannot be
// mistaken for the UI's own types.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/system/IBlockAndroidButton.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::UI::Ports {

class IConsentPopupView : public ::Brask::Tezra::UI::IPopupView, public ::IBlockAndroidButton {
public:
    // Called once the popup has closed, however it closed.
    virtual void SetExitedHandler(std::function<void()> handler) = 0;
};

// What a consent view is: initialised with its popup side.
using IConsentPopupViewInitializable = ::Brask::Tezra::UI::IPopupViewInitializableOf<IConsentPopupView>;

// Completes when the show animation has ended or the popup closed first.
inline Runtime::Task<void> ShowPopupAsync(IConsentPopupView& popup) { (void)co_await popup.ShowAsync(); }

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
