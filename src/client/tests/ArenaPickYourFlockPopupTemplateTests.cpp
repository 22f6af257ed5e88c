// The arena pick-your-flock popup from its shipped template on a real UI core: it opens on the
// full-screen stack with its timer label counting down to the event's end, and back closes it.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/testing/FakeServerTime.h"
#include "client/tests/PopupTemplateFixture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/arena/ArenaPickYourFlockPopup.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra {
namespace {

class ArenaPickYourFlockPopupTemplateTest : public ClientTests::PopupTemplateTest {};

TEST_F(ArenaPickYourFlockPopupTemplateTest, TheShippedTemplateOpensWithItsCountdownAndBackClosesIt) {
    auto time = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    auto localization = std::make_shared<UI::Tests::TableLocalization>();
    localization->texts = {{"Early-Bird-Offer-Popup-Time", "Ends in"}};
    UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);
    Events::Arena::ArenaPickYourFlockPopupView* view = Events::Arena::ArenaPickYourFlockPopupFactory::CreateView(
        time->now + Runtime::TimeSpan::FromMinutes(30), {stack, time, localization});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsOpen());
    ASSERT_NE(view->TimerLabel(), nullptr);
    EXPECT_EQ(view->TimerLabel()->Text(), "Ends in 30:00");
    EXPECT_NE(view->Presenter(), nullptr);

    Engine::Ref<Events::Arena::ArenaPickYourFlockPopupView> held(view);
    view->Back();
    const auto closed = [&held] { return held.Get() == nullptr || !held->IsOpen(); };
    for (int frame = 0; frame < 120 && !closed(); ++frame) Frame(1.0 / 60.0);
    EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace Brask::Tezra
