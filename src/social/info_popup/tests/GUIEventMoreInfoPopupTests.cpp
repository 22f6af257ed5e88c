/*
 * Runs a GUIEventMoreInfoPopup, assembled by hand from engine objects, through initialisation,
 * refusal, launch and destruction. The fixture wires the popup's parts and gives it one page
 * template; the context it builds shares the fixture's tracker and specific context, so a test can
 * read afterwards what the popup did with them. Steps that need engine time, such as the tween out
 * or the removal of a refused popup, are given it by running loop frames, and the expectations
 * stand before and after those runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "social/info_popup/GUIEventMoreInfoPopup.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Brask::Tezra::Social {
namespace {

// A distinct context object whose identity the first test compares; its name is never read here.
struct GUIEventMoreInfoPopupTestsSpecificContext final : ISpecificEventContext {
    std::string name;
};

// Sits on the template, so the popup's own copy of it records the context it was handed.
class GUIEventMoreInfoPopupTestsSpecificContent final : public Engine::Behaviour, public ISpecificEventInfoContent {
public:
    void Init(std::shared_ptr<ISpecificEventContext> context) override { received = std::move(context); }
    std::shared_ptr<ISpecificEventContext> received;
};

class GUIEventMoreInfoPopupTest : public EngineTests::EngineTest {
protected:
    // A popup whose template of FlockpowerInfo has `pages` pages; the other types have none.
    GUIEventMoreInfoPopup* MakePopup(int32_t pages) {
        // Every part is made as an object of its own; only the content is parented here, under the
        // view. The indicator therefore outlives a popup that a test destroys.
        auto* popup = MakeWith<GUIEventMoreInfoPopup>("GUIEventMoreInfoPopup");
        Engine::GameObject* view = Make("View");
        view->AddComponent<Engine::Widgets::Panel>()->SetBaseClipRegion({0.0f, 0.0f, 300.0f, 100.0f});
        popup->m_scrollView = view->AddComponent<Engine::Widgets::ScrollView>();
        Engine::GameObject* content = Make("Content");
        content->Transform()->SetParent(view->Transform(), false);
        popup->m_contentParent = content->Transform();
        popup->m_contentGrid = content->AddComponent<Engine::Widgets::Grid>();
        auto* center = content->AddComponent<Engine::Widgets::CenterOnChild>();
        popup->m_eventQuarantine = Make("Quarantine")->Transform();
        auto* indicator = MakeWith<UI::Toolkit::GUIPageIndicator>("Indicator");
        // The indicator gets no other parts than the centring component that sits on the content
        // beside the grid.
        indicator->SetParts(nullptr, nullptr, center);
        popup->m_indicator = indicator;
        popup->m_header = Make("Header")->AddComponent<Engine::Widgets::Label>();
        popup->SetBackButton(Make("Back")->AddComponent<UI::GUI::Button>());
        // The brackets prove that the header went through localisation: the key
        // "Flockpower-Info-Header" must come out as "<Flockpower-Info-Header>", not as the bare
        // key.
        popup->SetLocalize([](const std::string& key) { return "<" + key + ">"; });

        Engine::GameObject* templ = Make("FlockpowerTemplate");
        templ->AddComponent<GUIEventMoreInfoPopupTestsSpecificContent>();
        // Pages are as wide as the 300 unit clip region and lie side by side: three pages stand at
        // x = 0, 300 and 600.
        for (int32_t i = 0; i < pages; ++i) {
            Engine::GameObject* page = Make("Page" + std::to_string(i));
            page->AddComponent<Engine::Widgets::Widget>()->SetDimensions(300, 100);
            page->Transform()->SetParent(templ->Transform(), false);
            page->Transform()->SetLocalPosition({300.0f * static_cast<float>(i), 0.0f, 0.0f});
        }
        // Templates are indexed by the type's number, so the list must reach one past it. The
        // slots below stay empty, which is how the other types come to have no content.
        popup->m_contentTemplates.resize(static_cast<size_t>(InfoPopupType::FlockpowerInfo) + 1);
        popup->m_contentTemplates[static_cast<size_t>(InfoPopupType::FlockpowerInfo)] = templ;
        return popup;
    }

    // Hands over the fixture's own tracker and specific context, not copies, so one test's popups
    // all report to the same tracker.
    std::shared_ptr<GUIEventMoreInfoPopup::InitContext> Context(InfoPopupType type) {
        auto context = std::make_shared<GUIEventMoreInfoPopup::InitContext>();
        context->Type = type;
        context->HeaderLocaString = "Flockpower-Info-Header";
        context->SpecificContext = specific;
        context->PageTracker = tracker;
        return context;
    }

    // Must stay declared before the stack, whose initialiser takes it; members are initialised in
    // declaration order.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<InfoPopupPageTracker> tracker = std::make_shared<InfoPopupPageTracker>();
    std::shared_ptr<GUIEventMoreInfoPopupTestsSpecificContext> specific =
        std::make_shared<GUIEventMoreInfoPopupTestsSpecificContext>();
};

// Follows the pages from the template through the popup's copy to the content parent, then checks
// that page changes reach the tracker until the popup is gone.
TEST_F(GUIEventMoreInfoPopupTest, TheTemplatesPagesMoveUnderTheContentAndThePageTrackerFollowsTheIndicator) {
    GUIEventMoreInfoPopup* popup = MakePopup(3);
    popup->Init(Context(InfoPopupType::FlockpowerInfo), *stack, coordinator);

    EXPECT_EQ(popup->m_header->Text(), "<Flockpower-Info-Header>");
    EXPECT_EQ(popup->m_contentParent->ChildCount(), 3);
    EXPECT_EQ(popup->m_contentParent->GetChild(0)->GameObject()->Name(), "Page0");
    EXPECT_EQ(popup->m_contentParent->GetChild(2)->GameObject()->Name(), "Page2");
    ASSERT_NE(popup->CurrentInfoContent(), nullptr);
    // The copy stays alive in the quarantine after its pages have moved out, because it still
    // carries the component that received the context.
    EXPECT_EQ(popup->CurrentInfoContent()->Transform()->Parent(), popup->m_eventQuarantine.Get());
    EXPECT_EQ(popup->CurrentInfoContent()->Transform()->ChildCount(), 0);
    EXPECT_EQ(popup->m_contentTemplates[6]->Transform()->ChildCount(), 3) << "the template itself is kept";
    EXPECT_EQ(popup->CurrentInfoContent()->GetComponent<GUIEventMoreInfoPopupTestsSpecificContent>()->received,
              specific);
    EXPECT_EQ(tracker->TotalPages(), 3);
    EXPECT_EQ(tracker->MaxPageIndex(), 0);

    UI::Toolkit::GUIPageIndicator* indicator = popup->m_indicator.Get();
    // Fetched before the popup is destroyed, since it is used again afterwards and could not be
    // reached through the popup then.
    indicator->GotoPage(1);
    indicator->GotoPage(0);
    EXPECT_EQ(tracker->MaxPageIndex(), 1) << "paging back keeps the furthest page";

    Engine::Object::DestroyImmediate(popup->GameObject());
    // Page 2 would raise the maximum from 1 to 2 if the popup's listener were still attached.
    indicator->GotoPage(2);
    EXPECT_EQ(tracker->MaxPageIndex(), 1) << "a destroyed popup no longer listens";
}

// Sets an accepted popup beside a refused one, so that the clean-up can be shown to hit only the
// latter.
TEST_F(GUIEventMoreInfoPopupTest, OnePageStillReportsItsCountAndAnUnknownTypeOrContextIsRefused) {
    GUIEventMoreInfoPopup* popup = MakePopup(1);
    popup->Init(Context(InfoPopupType::FlockpowerInfo), *stack, coordinator);
    EXPECT_EQ(popup->m_contentParent->ChildCount(), 1);
    EXPECT_EQ(tracker->TotalPages(), 1);

    GUIEventMoreInfoPopup* other = MakePopup(2);
    // The fixture fills a template for FlockpowerInfo alone, so this type has nothing to show.
    EXPECT_THROW(other->Init(Context(InfoPopupType::SeasonPassInfo), *stack, coordinator),
                 Runtime::ArgumentOutOfRangeException);
    // A context of the base type lacks the fields the popup needs. The same popup is used again:
    // its first refusal does not keep the second call from throwing.
    EXPECT_THROW(other->Init(std::make_shared<UI::GUIPopup::InitContextBase>(), *stack, coordinator),
                 Runtime::InvalidCastException);
    EXPECT_EQ(other->m_contentParent->ChildCount(), 0);
    // The raw pointers must not be read once the objects are destroyed; a Ref answers null
    // instead. The content count is checked above, before the frame in which the refused popup
    // goes.
    Engine::Ref<GUIEventMoreInfoPopup> refused(other);
    Engine::Ref<GUIEventMoreInfoPopup> kept(popup);
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(refused.Get(), nullptr) << "a popup that refused its context destroys itself";
    EXPECT_NE(kept.Get(), nullptr);
}

// Joins the launcher, the factories and the popup, and covers the ways a launch can end: by the
// back button, by destruction, or with no popup made at all.
TEST_F(GUIEventMoreInfoPopupTest, ALaunchShowsThePopupAndEndsOnceTheBackClickHasTweenedItOut) {
    std::vector<GUIEventMoreInfoPopup*> made;
    auto views = std::make_shared<MoreInfoPopupViewFactory>(
        [&](std::shared_ptr<GUIEventMoreInfoPopup::InitContext> context) {
            GUIEventMoreInfoPopup* popup = MakePopup(3);
            popup->Init(context, *stack, coordinator);
            // Hidden after Init, so that the popup being open later is the launch's doing.
            popup->Hide();
            made.push_back(popup);
            return popup;
        },
        tracker, InfoPopupType::FlockpowerInfo, "Flockpower-Info-Header");
    // Neither a has-seen flag nor analytics is given; the launch has to work without both.
    InfoPopupLauncher launcher(std::make_shared<InfoPopupFactory>(views), nullptr);

    Runtime::Task<void> launch = launcher.Launch(false);
    // The popup is made inside the Launch call itself, before any frame has run.
    ASSERT_EQ(made.size(), 1u);
    loop.RunFrames(3, kFrame);
    EXPECT_TRUE(made[0]->IsOpen());
    EXPECT_FALSE(launch.IsCompleted());

    made[0]->BackButton()->PerformClick();
    // The click only starts the closing; the frames let the tween run out, and the launch is
    // expected to end after that.
    loop.RunFrames(60, kFrame);
    EXPECT_TRUE(launch.IsCompleted());
    EXPECT_FALSE(launch.IsFaulted());

    Runtime::Task<void> destroyed = launcher.Launch(false);
    ASSERT_EQ(made.size(), 2u);
    // No frame runs between the destruction and the check, so the launch has to end within the
    // destroy call. Only its completion is checked, not whether it counts as cancelled.
    Engine::Object::DestroyImmediate(made[1]->GameObject());
    EXPECT_TRUE(destroyed.IsCompleted()) << "a popup destroyed before it closed ends the launch";

    // A callback that makes no popup must end in an exception, not in a null view passed on to the
    // launcher.
    EXPECT_THROW(MoreInfoPopupViewFactory([](auto) -> GUIEventMoreInfoPopup* { return nullptr; }, tracker,
                                          InfoPopupType::FlockpowerInfo, "")
                     .CreateView(),
                 Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::Social
