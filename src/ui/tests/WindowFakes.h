/*
 * Provides windows, widgets and a plugin that do no real work but write each step to a log, so
 * tests can compare the exact order of calls. The plugin creates and owns the windows, and the
 * manager then initialises them and hands over the event proxy. A window passes its show, hide and
 * close requests back to the manager, which in turn calls the plugin. The log belongs to the test,
 * is held by plain pointer and has to outlive the objects that write to it.
 */
#pragma once
// Plain (non-scene) windows, widgets and back end for the window manager's
// and the navigator's tests; every call lands in one shared log.

#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/windows/IView.h"
#include "ui/windows/WindowEventProxy.h"
#include "ui/windows/WindowManager.h"

namespace Brask::Tezra::UI::Tests {

using Log = std::vector<std::string>;

// Logs calls as "name.step", such as "child.show". Showing and hiding leave the visible flag
// alone; only SetIsVisible changes it, so a test decides which children the manager treats as
// visible.
class FakeWidget : public virtual Windows::IWidget {
public:
    FakeWidget(std::string name, bool visible, Log* log) : m_name(std::move(name)), m_visible(visible), m_log(log) {}

    // As the widget base does: raises Initialized.
    Runtime::Task<> InitializeAsync() override {
        // Logged before the event is raised, so the entry comes ahead of anything the Initialized
        // handlers add.
        Record("initialize");
        return m_lists[static_cast<size_t>(Windows::WidgetEvent::Initialized)].RaiseAsync(*this);
    }
    Runtime::Task<> ShowAsync() override { return Record("show"); }
    Runtime::Task<> HideAsync() override { return Record("hide"); }
    Runtime::Task<> DestroyAsync() override { return Record("destroy"); }
    Windows::DeferrableEventToken AddHandler(Windows::WidgetEvent event, Windows::WidgetEventHandler handler) override {
        return m_lists[static_cast<size_t>(event)].Add(std::move(handler));
    }
    bool RemoveHandler(Windows::WidgetEvent event, Windows::DeferrableEventToken token) override {
        return m_lists[static_cast<size_t>(event)].Remove(token);
    }
    bool IsVisible() const override { return m_visible; }
    void SetIsVisible(bool visible) override { m_visible = visible; }

private:
    // Returns a finished task, so a caller that awaits it goes straight on and tests need no loop
    // to drive it.
    Runtime::Task<> Record(const std::string& what) {
        m_log->push_back(m_name + "." + what);
        return Runtime::CompletedTask();
    }

    std::string m_name;
    bool m_visible;
    Log* m_log;
    // One list for each event, indexed by the event's numeric value, which must therefore stay
    // below 4.
    Windows::WidgetHandlerList m_lists[4];
};

class FakeWidgetView final : public FakeWidget, public Windows::IWidgetView {
public:
    using FakeWidget::FakeWidget;
};

class FakeWindow : public virtual Windows::IWindow {
public:
    explicit FakeWindow(Log* log) : m_log(log) {}

    Windows::DeferrableEventToken AddHandler(Windows::WindowEvent event, Windows::WindowEventHandler handler) override {
        // The proxy arrives with InitializeAsync, so handlers can be added only after that; the
        // manager's creation callback is early enough.
        return m_proxy->Add(event, std::move(handler));
    }
    bool RemoveHandler(Windows::WindowEvent event, Windows::DeferrableEventToken token) override {
        return m_proxy->Remove(event, token);
    }
    bool IsActive() const override { return m_active; }
    void SetIsActive(bool active) override { m_active = active; }
    Runtime::Task<> InitializeAsync(Windows::WindowManager* manager,
                                    std::shared_ptr<Windows::WindowEventProxy> proxy) override {
        m_log->push_back("window.initialize");
        m_manager = manager;
        m_proxy = std::move(proxy);
        return Runtime::CompletedTask();
    }
    // The window does and logs nothing itself here; the log entries come from the plugin, the
    // children and the event handlers.
    Runtime::Task<> ShowAsync() override { return m_manager->ShowAsync(this); }
    Runtime::Task<> HideAsync() override { return m_manager->HideAsync(this); }
    Runtime::Task<> CloseAsync() override { return m_manager->CloseAsync(this); }
    std::vector<Windows::IWidget*> Children() const override { return children; }

    // Subscribes a handler that logs the event's name.
    void LogEvents(std::initializer_list<Windows::WindowEvent> events) {
        for (Windows::WindowEvent event : events) {
            // The handler captures the log pointer and the event by value, so it does not depend
            // on the loop variable or on this window.
            Log* log = m_log;
            AddHandler(event, [log, event](Windows::IWindow&, Windows::DeferrableEventArgs&) {
                log->push_back(std::string(ToString(event)));
            });
        }
    }

    std::vector<Windows::IWidget*> children;

private:
    Log* m_log;
    bool m_active = true;
    Windows::WindowManager* m_manager = nullptr;
    std::shared_ptr<Windows::WindowEventProxy> m_proxy;
};

// The window of the navigator's tests: a view.
class IFakeWindowView : public virtual Windows::IWindow, public virtual Windows::IView {};
// Both bases derive virtually from IWindow, so there is a single IWindow inside and FakeWindow's
// overrides also serve the view interface.
class FakeWindowView final : public FakeWindow, public IFakeWindowView {
public:
    using FakeWindow::FakeWindow;
};

// Makes FakeWindowView objects (with the children `prepare` gives) and logs
// its calls.
class FakePlugin final : public Windows::IWindowManagerPlugin {
public:
    explicit FakePlugin(Log* log) : m_log(log) {}

    // Runs on each new window before the manager receives it, so children set here are known by
    // the time the window is initialised. It may be left empty.
    std::function<void(FakeWindowView&)> prepare;
    // Owns the windows for as long as the plugin lives, also after a close, so tests may still use
    // the pointer of a closed window.
    std::vector<std::unique_ptr<FakeWindowView>> windows;

    // Makes a FakeWindowView whatever type is asked for, which lets a test provoke a type mismatch
    // in the manager.
    Runtime::Task<Windows::IWindow*> CreateWindowAsync(const Runtime::TypeInfo&) override {
        m_log->push_back("plugin.create");
        windows.push_back(std::make_unique<FakeWindowView>(m_log));
        if (prepare) prepare(*windows.back());
        return Runtime::FromResult<Windows::IWindow*>(windows.back().get());
    }
    Runtime::Task<> ShowWindowAsync(Windows::IWindow*) override { return Record("plugin.show"); }
    Runtime::Task<> HideWindowAsync(Windows::IWindow*) override { return Record("plugin.hide"); }
    Runtime::Task<> CloseWindowAsync(Windows::IWindow*) override { return Record("plugin.close"); }

private:
    Runtime::Task<> Record(const std::string& what) {
        m_log->push_back(what);
        return Runtime::CompletedTask();
    }

    Log* m_log;
};

}  // namespace Brask::Tezra::UI::Tests
