// The arena pick-your-flock popup from a template: shown on the stack, its timer label counting down
// to the end time, its presenter stopped when the popup is destroyed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/arena/ArenaPickYourFlockPopup.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/time/TimeSpan.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::Arena {
namespace {

using Runtime::TimeSpan;

// The popup's template in a resource folder of the test.
class ArenaPickYourFlockPopupTestsResources {
public:
    // The new id in the folder name keeps test runs from sharing files. The path below the root
    // has to mirror the view's TemplatePath, and the label field refers to the child object by its
    // name, Timer.
    ArenaPickYourFlockPopupTestsResources()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-pyf-" + Runtime::Guid::NewGuid().ToString())) {
        std::filesystem::create_directories(m_root / "UI" / "Events");
        Runtime::File::WriteAllText((m_root / "UI" / "Events" / "ArenaPickYourFlockPopup.json").string(),
                                    R"({"name": "ArenaPickYourFlockPopup",
                                        "components": [{"type": "ArenaPickYourFlockPopupView",
                                                        "fields": {"m_timerLabel": "Timer"}}],
                                        "children": [{"name": "Timer",
                                                      "components": [{"type": "Widgets.Label"}]}]})");
        Engine::Resources::SetRoot(m_root.string());
    }
    ~ArenaPickYourFlockPopupTestsResources() {
        Engine::Resources::SetRoot("");
        // The overload taking an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    std::filesystem::path m_root;
};

class ArenaPickYourFlockPopupTest : public EngineTests::EngineTest {
protected:
    // Both registrations come before any template is loaded, as the template names its components
    // by their registered types.
    ArenaPickYourFlockPopupTest() {
        UI::RegisterUISceneComponents();
        RegisterArenaPickYourFlockSceneComponents();
        localization->texts = {{"Early-Bird-Offer-Popup-Time", "Ends in"}};
    }
    // The stack goes in as a raw pointer, so the fixture has to keep it alive for as long as the
    // popup uses it.
    ArenaPickYourFlockPopupFactory::Services Services() { return {stack.get(), time, localization}; }

    // Declared first, so the folder is destroyed after the fixture's other members.
    ArenaPickYourFlockPopupTestsResources resources;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
};

TEST_F(ArenaPickYourFlockPopupTest, ThePopupShowsOnTheStackCountingDownToTheEndAndStopsWhenDestroyed) {
    ArenaPickYourFlockPopupView* view =
        ArenaPickYourFlockPopupFactory::CreateView(time->now + TimeSpan::FromMinutes(30), Services());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(stack->Count(), 1);
    ASSERT_NE(view->TimerLabel(), nullptr);
    // No frame has run yet, so this text was written while the popup was being created.
    EXPECT_EQ(view->TimerLabel()->Text(), "Ends in 30:00");

    // The fake clock moves only by hand: one minute off 30:00 leaves 29:00, and the frames merely
    // give the label the chance to refresh.
    time->now = time->now + TimeSpan::FromMinutes(1);
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(view->TimerLabel()->Text(), "Ends in 29:00") << "the label follows the server clock";

    // A copy of the pointer, not a reference to the member: the view empties its member when
    // destroyed, and the copy keeps the presenter alive for the question below.
    std::shared_ptr<UI::Components::ITimeLabelPresenter> presenter = view->Presenter();
    ASSERT_NE(presenter, nullptr);
    Engine::Object::DestroyImmediate(view->GameObject());
    // The cast reaches IsRunning on the concrete presenter.
    auto* running = dynamic_cast<UI::Components::TimeLabelPresenter*>(presenter.get());
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(running->IsRunning()) << "the destroyed popup stopped its presenter";
    // More frames after the destruction would bring out a presenter that still wrote to the label.
    loop.RunFrames(60, kFrame);
}

TEST_F(ArenaPickYourFlockPopupTest, WithoutAPopupStackNoPopupIsShown) {
    ArenaPickYourFlockPopupFactory::Services services = Services();
    // Null sends the factory to the current stack of the UI core, so the test also relies on the
    // fixture's stack not having become that one.
    services.PopupStack = nullptr;
    // Has to exist before the call that logs; its text is a fragment of the factory's message.
    TestSupport::ExpectLoggedErrors expected("no popup stack");
    EXPECT_EQ(ArenaPickYourFlockPopupFactory::CreateView(time->now + TimeSpan::FromMinutes(30), services), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Arena
