/*
 * Builds windows from JSON templates in a temporary resource directory and checks their creation,
 * visibility, closing and failures. A mapping file leads from a window type's full name to a
 * template, the manager queues the build, and the next frame carries it out. A test therefore
 * writes the mapping first, then makes the manager, asks for a window and runs a frame. The last
 * test resolves the same services through the dependency container instead of wiring them by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "bootstrap/commons/reflection/TypeProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "ui/UIInstallers.h"
#include "ui/tests/UITestSupport.h"
#include "ui/windows/AddressableWindowFactory.h"
#include "ui/windows/Navigator.h"
#include "ui/windows/StagebindWindowBase.h"
#include "ui/windows/StagebindWindowManagerPlugin.h"
#include "ui/windows/WindowManager.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::UI::Tests {

namespace fs = std::filesystem;
using namespace Windows;

// The type that tests ask the manager for, while TestWindow is the component that the template
// really holds. The virtual bases let a class that reaches IWindow or IView by several virtual
// paths keep a single copy of each.
class ITestWindow : public virtual IWindow, public virtual IView {
public:
    // This string, not the C++ name, is what the mapping file is matched against. The match is
    // case sensitive, as the first failure case below shows.
    static void DescribeType(Runtime::TypeDescription<ITestWindow>& type) {
        type.FullName("Brask.Tezra.Tests.UI.ITestWindow");
    }
};
class TestWindow final : public StagebindWindowBase, public ITestWindow {};
class TestWidget final : public StagebindWidgetBase {};

namespace {

// The position and rotation are non-zero so that a test can see them being discarded. RootCanvas
// and Widgets name objects by their path below the window, and the second widget starts inactive,
// which decides the events it raises later.
constexpr const char* kStagebindWindowTestsWindow = R"({
  "name": "Window", "position": [4, 5, 6], "rotation": [0, 90, 0],
  "components": [{"type": "Tests.TestWindow", "fields": {"RootCanvas": "Canvas", "Widgets": ["Canvas/Shown", "Canvas/Hidden"]}}],
  "children": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
    {"name": "Shown", "components": [{"type": "Tests.TestWidget"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Tests.TestWidget"}]}
  ]}]
})";

// Gives each test its own resource directory holding one good template and two broken ones. The
// mapping is left out, because each test chooses its own or goes without.
class StagebindWindowTests : public ClientCommonsTests::FrameTest {
protected:
    StagebindWindowTests() {
        Engine::RegisterUiComponents();
        Engine::ComponentRegistry::Register<TestWindow>("Tests.TestWindow");
        Engine::ComponentRegistry::Register<TestWidget>("Tests.TestWidget");
        // mkdtemp replaces the X characters in place, so it needs this writable string, and the
        // path is complete only after the call succeeds.
        std::string pattern = (fs::temp_directory_path() / "tezra-windows-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_root = pattern;
        Engine::Resources::SetRoot(m_root.string());
        Write("Windows/Test", kStagebindWindowTestsWindow);
        Write("Windows/NoWindow", R"({"name": "Plain", "components": [{"type": "UI.Canvas"}]})");
        Write("Windows/NoCanvas", R"({"name": "Bare", "components": [{"type": "Tests.TestWindow"}]})");
    }
    // The resource root is reset before its directory is deleted. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~StagebindWindowTests() override {
        Engine::Resources::SetRoot({});
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // Takes the path as resources are addressed, without extension: "Windows/Test" becomes
    // Windows/Test.json below the root. The temporary stream closes at the end of its statement,
    // so the file is complete when this returns.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = m_root / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Replaces the whole mapping with a single entry. Call it before MakeManager: the mapping is
    // read while the manager is put together, as the error logged at that point in the
    // missing-mapping test shows.
    void Map(const std::string& templateReference, const std::string& typeName = "Brask.Tezra.Tests.UI.ITestWindow") {
        Write("WindowTemplateMapping", R"({"metadata": [{"typeFullName": ")" + typeName +
                                           R"(", "templateReference": ")" + templateReference + R"("}]})");
    }
    // Each call wires up a new provider, so a manager sees the mapping as it stands at that moment
    // and not one read for an earlier manager.
    WindowManager MakeManager() {
        auto factory =
            std::make_shared<AddressableWindowFactory>(std::make_shared<ResourceWindowTemplateMappingProvider>());
        return WindowManager(std::make_shared<StagebindWindowManagerPlugin>(factory));
    }
    // Creates a window and runs the frame that builds it.
    template <class T>
    Runtime::Task<T*> Create(WindowManager& manager, WindowManager::PostInitialization callback = {}) {
        auto creation = manager.CreateWindowAsync<T>(std::move(callback));
        EXPECT_FALSE(creation.IsCompleted());  // built on the main thread's queue, not within the call
        Frame();
        EXPECT_TRUE(creation.IsCompleted());
        return creation;
    }

private:
    fs::path m_root;
};

TEST_F(StagebindWindowTests, AWindowIsBuiltFromItsTemplateAndAWidgetMadeVisibleLaterRaisesShownNotInitialized) {
    Map("Windows/Test");
    WindowManager manager = MakeManager();
    // Outlives the test body: the widgets raise Hidden and Destroyed when the scene goes.
    auto events = std::make_shared<std::vector<std::string>>();
    // The returned handler holds its own share of the event list and a copy of its label, so it
    // stays usable after this test body has ended.
    auto record = [events](const std::string& what) {
        return [events, what](IWidget&, DeferrableEventArgs&) { events->push_back(what); };
    };
    // Subscribed where presenters subscribe: after the window's own
    // initialisation, before any Initialized.
    auto subscribe = [&](IWindow* created) {
        auto& widgets = dynamic_cast<TestWindow&>(*created).Widgets();
        // A failed ASSERT inside a lambda leaves the lambda only, so the test body would carry on
        // from here.
        ASSERT_EQ(widgets.size(), 2u);
        for (auto [widget, name] :
             {std::pair{widgets[0].Get(), std::string("shown")}, std::pair{widgets[1].Get(), std::string("hidden")}}) {
            widget->AddHandler(WidgetEvent::Initialized, record(name + " Initialized"));
            widget->AddHandler(WidgetEvent::Shown, record(name + " Shown"));
            widget->AddHandler(WidgetEvent::Hidden, record(name + " Hidden"));
        }
    };
    auto creation = Create<ITestWindow>(manager, subscribe);
    ASSERT_TRUE(creation.IsCompletedSuccessfully()) << Runtime::MessageOf(FaultOf(creation));
    auto* window = dynamic_cast<TestWindow*>(creation.Result());
    StagebindWidgetBase* shown = window->Widgets()[0].Get();
    StagebindWidgetBase* hidden = window->Widgets()[1].Get();
    // The inactive widget raises no Initialized. The other one raises no Shown either, since
    // building the window does not yet show it.
    EXPECT_EQ(*events, (std::vector<std::string>{"shown Initialized"}));
    EXPECT_EQ(window->Transform()->Position(), Engine::Vector3());  // at the origin, unrotated
    EXPECT_EQ(window->Transform()->Rotation(), Engine::Quaternion::Identity());
    // Cleared so that the final list also proves that ShowAsync raises none of the recorded widget
    // events.
    events->clear();
    ASSERT_TRUE(window->ShowAsync().IsCompletedSuccessfully());
    EXPECT_FALSE(hidden->IsVisible());
    hidden->SetIsVisible(true);
    shown->SetIsVisible(false);
    // The first word is the widget's label and the second the event: the widget labelled hidden
    // raises Shown, with no Initialized before it.
    EXPECT_EQ(*events, (std::vector<std::string>{"hidden Shown", "shown Hidden"}));
}

TEST_F(StagebindWindowTests, HidingDeactivatesOnlyTheRootCanvasObjectWhileIsActiveReadsTheWindowsOwn) {
    Map("Windows/Test");
    WindowManager manager = MakeManager();
    auto* window = dynamic_cast<TestWindow*>(Create<ITestWindow>(manager).Result());
    // Two separate flags are at work. HideAsync switches the root canvas object and leaves the
    // window's own object active, while SetIsActive does the reverse, so neither may be read to
    // learn about the other.
    ASSERT_TRUE(window->HideAsync().IsCompletedSuccessfully());
    EXPECT_FALSE(window->RootCanvas()->GameObject()->ActiveSelf());
    EXPECT_TRUE(window->IsActive());
    ASSERT_TRUE(window->ShowAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(window->RootCanvas()->GameObject()->ActiveSelf());
    window->SetIsActive(false);
    EXPECT_FALSE(window->IsActive());
    EXPECT_TRUE(window->RootCanvas()->GameObject()->ActiveSelf());
}

TEST_F(StagebindWindowTests, ClosingReleasesTheInstanceAndTheWindowIsForgotten) {
    Map("Windows/Test");
    WindowManager manager = MakeManager();
    auto* window = dynamic_cast<TestWindow*>(Create<ITestWindow>(manager).Result());
    // Tracks the object through its destruction. The manager forgets the window as soon as closing
    // completes, but the instance may last until the next frame.
    Engine::Ref<Engine::GameObject> instance(window->GameObject());
    ASSERT_TRUE(window->CloseAsync().IsCompletedSuccessfully());
    EXPECT_FALSE(manager.Manages(window));
    Frame();
    EXPECT_FALSE(instance);
}

TEST_F(StagebindWindowTests, CreationFaultsWithTheBackEndsErrorsAndLeavesNothingBuilt) {
    // Each row departs from the working set-up in one respect: the mapped type name, the
    // template's window component, or its root canvas.
    struct Case {
        const char* name;
        std::string templateReference;
        std::string typeName;
        std::function<bool(const Runtime::Task<ITestWindow*>&)> check;
    };
    // The words windowType and TWindow are literal parts of the expected messages; the requested
    // type's name is not filled in.
    const Case cases[] = {
        {"name differs in case", "Windows/Test", "Brask.Tezra.Tests.UI.Itestwindow",
         [](const auto& task) {
             return FaultedWith<Runtime::InvalidOperationException>(
                 task, "Asset reference for type: windowType doesn't exist.");
         }},
        {"no window component", "Windows/NoWindow", "Brask.Tezra.Tests.UI.ITestWindow",
         [](const auto& task) {
             return FaultedWith<Runtime::NotSupportedException>(
                 task, "Only windows with StagebindWindowBase component are supported.");
         }},
        {"no root canvas", "Windows/NoCanvas", "Brask.Tezra.Tests.UI.ITestWindow",
         [](const auto& task) {
             return FaultedWith<Runtime::MissingFieldException>(
                 task, "RootCanvas is missing for window TWindow, RootCanvas can't be null.");
         }},
    };
    // The mapping file is rewritten and a new manager made for every row, since a manager keeps to
    // the mapping it was built with.
    for (const Case& c : cases) {
        Map(c.templateReference, c.typeName);
        WindowManager manager = MakeManager();
        auto creation = manager.CreateWindowAsync<ITestWindow>();
        Frame();
        // A second frame gives a rejected instance time to be destroyed before the scene is
        // searched for it.
        Frame();
        EXPECT_TRUE(c.check(creation)) << c.name;
        // Plain and Bare are the root names in the two broken templates, so finding neither shows
        // that no rejected instance stays in the scene.
        EXPECT_EQ(Engine::GameObject::Find("Plain"), nullptr) << c.name;
        EXPECT_EQ(Engine::GameObject::Find("Bare"), nullptr) << c.name;
    }
}

TEST_F(StagebindWindowTests, WithoutAMappingAssetEveryCreationFaults) {
    // The missing mapping is logged.
    TestSupport::ExpectLoggedErrors expected("The window template mapping \"WindowTemplateMapping\" is missing");
    WindowManager manager = MakeManager();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "WindowTemplateMapping"));
    // Asking twice shows that the fault is lasting and not limited to the first request.
    for (int i = 0; i < 2; ++i) {
        auto creation = manager.CreateWindowAsync<ITestWindow>();
        EXPECT_TRUE(FaultedWith<Runtime::InvalidOperationException>(creation));
    }
}

TEST_F(StagebindWindowTests, AFailingHandlerOfAnUnawaitedWidgetEventIsLogged) {
    // The failing handler is logged.
    TestSupport::ExpectLoggedErrors expected("hidden handler failed");
    auto* widget = Engine::GameObject::Create("Widget")->AddComponent<TestWidget>();
    widget->AddHandler(WidgetEvent::Hidden, [](IWidget&, DeferrableEventArgs&) {
        throw Runtime::InvalidOperationException("hidden handler failed");
    });
    // This setter gives the caller nothing to await, so the handler's exception must end in the
    // log and not escape from the call.
    widget->SetIsVisible(false);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "hidden handler failed"));
}

TEST_F(StagebindWindowTests, TheInstallersNavigatorResolvesWithEverySingletonOnce) {
    // The container builds the same mapping provider as MakeManager does, so the file has to exist
    // before anything is resolved.
    Map("Windows/Test");
    Runtime::DI::ContainerBuilder builder;
    builder.Register<Commons::System::TypeProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    Wirework::UIFrameworkInstaller().Install(builder);
    auto container = builder.Build();
    auto navigator = container->Resolve<Navigator>();
    // Resolving twice and comparing the pointers is the singleton check; a type registered per
    // request would give two different objects.
    EXPECT_EQ(navigator, container->Resolve<Navigator>());
    EXPECT_EQ(container->Resolve<WindowManager>(), container->Resolve<WindowManager>());
    EXPECT_EQ(container->Resolve<PresenterFactory>(), container->Resolve<PresenterFactory>());
    EXPECT_EQ(container->Resolve<PresenterBindingProvider>(), container->Resolve<PresenterBindingProvider>());
    EXPECT_EQ(container->Resolve<AddressableWindowFactory>(), container->Resolve<AddressableWindowFactory>());
    // The cast looks behind the interface and fails with null if another implementation were
    // registered for it.
    EXPECT_NE(std::dynamic_pointer_cast<StagebindWindowManagerPlugin>(container->Resolve<IWindowManagerPlugin>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ResourceWindowTemplateMappingProvider>(
                  container->Resolve<IWindowTemplateMappingProvider>()),
              nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
