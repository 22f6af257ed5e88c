// The tower climb over the shipped assets: the event popup content map puts a running climb among
// the events that bring a popup (the start screen builds its event buttons from them), without a
// generic popup body, since the climb opens a screen of its own; that screen is built from its
// mapped template with every part its presenter drives, and spawns its towers from the shipped
// tower templates, one per floor count.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "client/tests/PopupTemplateFixture.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetView.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetView.h"
#include "events/tower_climb/views/towers/PowerGrindTowerView.h"
#include "game/orchestration/events/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra {
namespace {

namespace TowerClimbTemplateModels = ::Brask::Tezra::GameServer::Common::Models::Events;

TEST(TowerClimbTemplateTests, TheShippedContentMapListsARunningClimbAmongTheEventsWithAPopup) {
    using TowerClimbTemplateModels::EventType;
    Events::RegisterEventDataComponents();
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    auto persistent = std::make_shared<Events::PersistentEventData>();
    auto provider = std::make_shared<GameStates::ReferenceDataProvider<Events::PersistentEventData>>(persistent);
    auto controller = std::make_shared<Events::EventController>(
        clock, provider, nullptr, std::make_shared<Events::EventNotificationService>(clock, provider), nullptr, nullptr,
        std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>());

    // A running climb, and a running kind the map leaves out (its events bring no popup).
    auto running = [&](EventType type) {
        auto event = std::make_shared<
            TowerClimbTemplateModels::TypedEvent<TowerClimbTemplateModels::PowerGrindEventConfiguration>>();
        event->SetId(Runtime::Guid::NewGuid());
        event->Type = type;
        event->StartDate = clock->now - Runtime::TimeSpan::FromHours(1);
        event->EndDate = clock->now + Runtime::TimeSpan::FromDays(3);
        event->IsEnabled = true;
        event->SetConfiguration(std::make_shared<TowerClimbTemplateModels::PowerGrindEventConfiguration>());
        return std::shared_ptr<const TowerClimbTemplateModels::Event>(event);
    };
    auto climb = running(EventType::PowerGrind);
    auto other = running(EventType::FeatherFrenzyEvent);
    controller->SetEventSource(std::make_shared<Events::StaticEventSource>(
        std::vector<Events::SourceEventPtr>{other, climb}, std::vector<Events::SourceEventPtr>{}));

    ASSERT_EQ(controller->GetRunningEvents().size(), 2u);
    EXPECT_EQ(controller->GetRunningEventsWithPopup(), std::vector<Events::SourceEventPtr>{climb});
    EXPECT_EQ(controller->GetFirstOrDefaultRunningEventWithPopup(EventType::PowerGrind),
              std::optional<Events::SourceEventPtr>(climb));
    EXPECT_EQ(controller->GetEventPopupContent(*climb), std::nullopt) << "the climb has no generic popup body";

    clock->synced = false;
    EXPECT_TRUE(controller->GetRunningEventsWithPopup().empty()) << "no button before the clock is synced";
}

class TowerClimbScreenTemplateTests : public ClientTests::PopupTemplateTest {};

TEST_F(TowerClimbScreenTemplateTests, TheScreenFromItsTemplateHoldsItsPartsAndSpawnsATowerPerChapter) {
    namespace Screen = Events::PowerGrind::UI;
    // The configuration, read before anything asked for the screen, keeps its entry: the scene
    // components made the screen's type known by name.
    bool mapped = false;
    for (const auto& [type, path] : UI::UI::TemplateMap())
        mapped = mapped || (type.name == "Brask.Tezra.Events.PowerGrind.UI.PowerGrindEventView" &&
                            path == "UI/Events/PowerGrindEventView");
    EXPECT_TRUE(mapped);

    UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto* view = stack.CreateAndInit<Screen::PowerGrindEventView>();
    ASSERT_NE(view, nullptr);
    Engine::Ref<Screen::PowerGrindEventView> held(view);

    // The widgets the widget factory asks for, and the parts the tutorial reads.
    EXPECT_NO_THROW(view->GetWidget<Screen::Stash::PowerGrindStashWidgetView>());
    EXPECT_NO_THROW(view->GetWidget<Screen::LevelList::PowerGrindLevelListWidgetView>());
    EXPECT_NE(view->FtueStash(), nullptr);
    EXPECT_NE(view->BuildYourDeckButtonTransform(), nullptr);
    EXPECT_NE(view->LeftChapterArrow(), nullptr);
    EXPECT_NE(view->ChapterArrowsParent(), nullptr);
    EXPECT_NE(view->BirdStateLabelView(), nullptr);
    for (bool bound : {bool(view->play), bool(view->back), bool(view->info), bool(view->collectButtonView),
                       bool(view->rightChapterArrow), bool(view->levelsReachedLabel), bool(view->birdAvatar),
                       bool(view->speechBubbleAnimator), bool(view->rewardTemplate), bool(view->rewardGridParent)})
        EXPECT_TRUE(bound);

    // Shown, the screen's buttons answer the delegates the presenter gives them.
    Runtime::Forget(view->ShowAsync());
    Frames(10);
    int closes = 0;
    view->SetUpCloseButton([&]() -> Runtime::Task<void> {
        ++closes;
        co_return;
    });
    view->back->PerformClick();
    Frame();
    EXPECT_EQ(closes, 1);

    // One tower per chapter, each from the one shipped template of its floor count.
    // The templates carry the looks of the game's birds: a bird of the game gets its own, a bird
    // unknown to them keeps the template's feathers, which is logged.
    view->SetServices({std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>(), nullptr});
    {
        TestSupport::ExpectLoggedErrors logged("keeps its template's feathers");
        view->SpawnTowers({"DarEzid", "PinkBird"}, {3, 5}, 0);
        EXPECT_EQ(logged.Count(), 0u);
    }
    ASSERT_EQ(view->TowerViews().size(), 2u);
    EXPECT_EQ(view->TowerViews()[0]->PodCount(), 3);
    EXPECT_EQ(view->TowerViews()[1]->PodCount(), 5);
    for (int32_t floor = 0; floor < 5; ++floor) EXPECT_NE(view->GetLevelPod(1, floor), nullptr);
    EXPECT_THROW(view->SpawnTowers({"DarEzid"}, {4}, 0), Runtime::InvalidOperationException);
    TestSupport::ExpectLoggedErrors unknown("The tower-climb visuals have no entry for bird Stranger");
    view->SpawnTowers({"Stranger"}, {3}, 0);
    EXPECT_EQ(unknown.Count(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra
