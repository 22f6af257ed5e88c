/*
 * Runs Navigator against fake windows and checks which presenters are made, in what order, and how
 * a failed creation ends. A test first sets plugin->prepare if the coming window needs children,
 * then calls NavigatorOver with the presenter types to load and starts a creation or navigation,
 * which is expected to be finished when the call returns. The plugin, the fake widgets and the
 * presenters append to one shared log, so order is checked by reading that vector. Presenters are
 * built by the factory and cannot be handed the log, so they reach it through the global
 * presenterLog, which the fixture sets and clears. The last test needs no navigator and checks the
 * view types a binding accepts.
 */
#include "ui/windows/Navigator.h"

#include <gtest/gtest.h>

#include "bootstrap/commons/reflection/LoadedTypes.h"
#include "bootstrap/commons/reflection/TypeProvider.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "ui/tests/UITestSupport.h"
#include "ui/tests/WindowFakes.h"

namespace Brask::Tezra::UI::Tests {

// A dependency that no view here implements, so a presenter that asks for it can get it from the
// container only.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
class Clock final : public IClock {
public:
    int Now() const override { return 0; }
};

// The virtual bases leave DualPanel with a single IWidgetView although two interfaces bring it in,
// so converting to it stays unambiguous.
class IFirstPanel : public virtual Windows::IWidgetView {};
class ISecondPanel : public virtual Windows::IWidgetView {};
// A widget that is a view through two interfaces at once, so two different bindings can match it.
class DualPanel final : public FakeWidget, public IFirstPanel, public ISecondPanel {
public:
    using FakeWidget::FakeWidget;
};

// Every presenter logs its construction, and Initialized of its view.
Log* presenterLog = nullptr;

// Dependencies has to list the constructor's parameters in the same order. The statics let a test
// look at an instance that it does not own.
class WindowPresenter {
public:
    using Dependencies = std::tuple<std::shared_ptr<IFakeWindowView>, std::shared_ptr<IClock>>;
    WindowPresenter(std::shared_ptr<IFakeWindowView> window, std::shared_ptr<IClock> clock)
        : window(std::move(window)), clock(std::move(clock)) {
        presenterLog->push_back("window presenter");
        // The member has to be named through this-> because the parameter of the same name has
        // been moved from and is empty. The handler captures nothing, so it neither refers to the
        // presenter nor keeps it alive.
        this->window->AddHandler(
            Windows::WindowEvent::Initialized,
            [](Windows::IWindow&, Windows::DeferrableEventArgs&) { presenterLog->push_back("window Initialized"); });
        last = this;
        ++alive;
    }
    ~WindowPresenter() { --alive; }
    static void DescribeType(Runtime::TypeDescription<WindowPresenter>& type) {
        Windows::BindToView<IFakeWindowView>(type);
    }
    // The destructor does not clear this, so read it only while the presenter it points to is
    // alive.
    static inline WindowPresenter* last = nullptr;
    // Shared by the tests of the process: a test that expects 1 relies on earlier tests having
    // destroyed their presenters.
    static inline int alive = 0;

    std::shared_ptr<IFakeWindowView> window;
    std::shared_ptr<IClock> clock;
};

// One presenter body for several view interfaces. The log line starts with the interface's own
// name, for instance "IFirstPanel presenter", which tells the instantiations apart.
template <class TView>
class PanelPresenter {
public:
    using Dependencies = std::tuple<std::shared_ptr<TView>>;
    explicit PanelPresenter(std::shared_ptr<TView> view) {
        presenterLog->push_back(std::string(Runtime::TypeOf<TView>().Name()) + " presenter");
        view->AddHandler(Windows::WidgetEvent::Initialized, [](Windows::IWidget&, Windows::DeferrableEventArgs&) {
            presenterLog->push_back("panel Initialized");
        });
    }
    static void DescribeType(Runtime::TypeDescription<PanelPresenter>& type) { Windows::BindToView<TView>(type); }
};

namespace {

class NavigatorTests : public ::testing::Test {
protected:
    NavigatorTests() {
        presenterLog = &log;
        plugin = std::make_shared<FakePlugin>(&log);
        Runtime::DI::ContainerBuilder builder;
        builder.Register<Clock>(Runtime::DI::Lifetime::Singleton).As<IClock>();
        // The container could give a window too: the view still comes first.
        builder.RegisterInstance(std::make_shared<FakeWindowView>(&log)).As<IFakeWindowView>();
        container = builder.Build();
    }
    // This body runs before the members are destroyed. A presenter that dies with them finds
    // presenterLog null, so its destructor must not log.
    ~NavigatorTests() override { presenterLog = nullptr; }

    // The navigator over presenters loaded in this order.
    template <class... P>
    Windows::Navigator& NavigatorOver() {
        // The order of P is the order of the bindings, and it decides which presenter a view with
        // several matches gets.
        types.Load<P...>("Brask.Tezra.UI.Tests");
        auto provider =
            std::make_shared<Windows::PresenterBindingProvider>(std::make_shared<Commons::System::TypeProvider>(types));
        auto factory = std::make_shared<Windows::PresenterFactory>(*container, provider);
        // The navigator is built this late because its factory needs the loaded types. The
        // returned reference points into the optional and ends with the fixture or the next
        // emplace.
        navigator.emplace(std::make_shared<Windows::WindowManager>(plugin), factory);
        return *navigator;
    }

    // Declared first and so destroyed last: the plugin and the windows hold its address.
    Log log;
    std::shared_ptr<FakePlugin> plugin;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    Commons::Reflection::LoadedTypes types;
    std::optional<Windows::Navigator> navigator;
};

TEST_F(NavigatorTests, NavigationMakesEveryPresenterBeforeAnyInitializedEventAndThenShows) {
    DualPanel panel("panel", true, &log);
    plugin->prepare = [&](FakeWindowView& window) { window.children = {&panel}; };
    auto navigation = NavigatorOver<WindowPresenter, PanelPresenter<IFirstPanel>>().NavigateToAsync<IFakeWindowView>();
    ASSERT_TRUE(navigation.IsCompletedSuccessfully());
    // Both presenters exist before "window Initialized", so a handler of that event can count on
    // the child's presenter. The child is initialized after its window, and showing starts once
    // both are done.
    EXPECT_EQ(log, (Log{"plugin.create", "window.initialize", "window presenter", "IFirstPanel presenter",
                        "window Initialized", "panel.initialize", "panel Initialized", "plugin.show", "panel.show"}));
    // The window has several bases, so the cast is needed to compare the same IView part of the
    // object.
    EXPECT_EQ(navigation.Result(), dynamic_cast<Windows::IView*>(plugin->windows.at(0).get()));
}

TEST_F(NavigatorTests, TheFirstLoadedBindingAViewImplementsWins) {
    DualPanel panel("panel", false, &log);  // invisible children get presenters too
    plugin->prepare = [&](FakeWindowView& window) { window.children = {&panel}; };
    auto creation = NavigatorOver<WindowPresenter, PanelPresenter<ISecondPanel>, PanelPresenter<IFirstPanel>>()
                        .CreateViewAsync<IFakeWindowView>();
    ASSERT_TRUE(creation.IsCompletedSuccessfully());
    // DualPanel names IFirstPanel first among its bases, but ISecondPanel was loaded first: load
    // order decides, not the order of the bases.
    EXPECT_EQ(std::count(log.begin(), log.end(), "ISecondPanel presenter"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "IFirstPanel presenter"), 0);
    // CreateViewAsync ends before showing, unlike NavigateToAsync.
    EXPECT_EQ(std::count(log.begin(), log.end(), "plugin.show"), 0);
}

TEST_F(NavigatorTests, TheViewFillsItsParametersBeforeTheContainerAndServicesComeFromTheContainer) {
    auto creation = NavigatorOver<WindowPresenter>().CreateViewAsync<IFakeWindowView>();
    ASSERT_TRUE(creation.IsCompletedSuccessfully());
    ASSERT_NE(WindowPresenter::last, nullptr);
    EXPECT_EQ(WindowPresenter::last->window.get(), creation.Result());
    // The clock is registered as a singleton, so resolving it again gives the same pointer and the
    // comparison means something.
    EXPECT_EQ(WindowPresenter::last->clock, container->Resolve<IClock>());
    // A window with no children gets its own presenter only.
    EXPECT_EQ(std::count(log.begin(), log.end(), "window presenter"), 1);
    EXPECT_EQ(log.size(), 4u);  // create, initialize, presenter, Initialized
}

TEST_F(NavigatorTests, PresentersLiveUntilTheirWindowHasClosedAndIsGone) {
    auto creation = NavigatorOver<WindowPresenter>().CreateViewAsync<IFakeWindowView>();
    EXPECT_EQ(WindowPresenter::alive, 1);
    ASSERT_TRUE(creation.Result()->CloseAsync().IsCompletedSuccessfully());
    plugin->windows.clear();  // what a closed window's back end does to it
    // The navigator and its factory are still alive here, so zero shows that neither of them holds
    // on to presenters.
    EXPECT_EQ(WindowPresenter::alive, 0);
}

TEST_F(NavigatorTests, FailuresOfPresenterCreationStopBeforeInitialized) {
    struct Case {
        const char* name;
        std::function<Windows::IWidget*()> child;
        std::string message;
    };
    FakeWidget plain("plain", true, &log);
    DualPanel unbound("unbound", true, &log);
    const Case cases[] = {
        {"child no view", [&] { return &plain; },
         "Widget 'Brask.Tezra.UI.Tests.FakeWidget' must implement 'IView' interface"},
        {"view without binding", [&] { return &unbound; },
         "No presenter binding found for view type Brask.Tezra.UI.Tests.DualPanel"},
    };
    // Only the window's presenter is loaded, which is what leaves DualPanel without a binding.
    // Both cases use the same navigator, so the second also shows that it still works after a
    // failure.
    Windows::Navigator& subject = NavigatorOver<WindowPresenter>();
    for (const Case& c : cases) {
        // The log is shared by the cases, and the counts below are meant for one case.
        log.clear();
        Windows::IWidget* child = c.child();
        plugin->prepare = [child](FakeWindowView& window) { window.children = {child}; };
        auto creation = subject.NavigateToAsync<IFakeWindowView>();
        // The failure arrives in the returned task and is not thrown by the call.
        EXPECT_TRUE(FaultedWith<Runtime::InvalidOperationException>(creation, c.message)) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "window Initialized"), 0) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "plugin.show"), 0) << c.name;
    }
}

TEST(BindToViewAttributeTests, RefusesViewTypesThatAreNoViewInterfaces) {
    struct Case {
        std::function<void()> bind;
        std::string message;
    };
    // Clock is neither an interface nor a view, yet the interface message is expected: that check
    // comes first. IClock passes it and fails the second one.
    const Case cases[] = {
        {[] { Windows::BindToViewAttribute::Of<Clock>(); },
         "View type must be an interface. Check the [BindToView] attribute on the presenter bound to the type "
         "'Brask.Tezra.UI.Tests.Clock."},
        {[] { Windows::BindToViewAttribute::Of<IClock>(); },
         "View type 'Brask.Tezra.UI.Tests.IClock' must implement IView"},
    };
    for (const Case& c : cases) {
        try {
            c.bind();
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const Runtime::ArgumentException& error) {
            EXPECT_EQ(error.Message(), c.message);
            EXPECT_EQ(error.ParamName(), "viewType");
        }
    }
    EXPECT_NO_THROW(Windows::BindToViewAttribute::Of<IFirstPanel>());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
