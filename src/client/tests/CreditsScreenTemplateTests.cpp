// The options screen's credits show the shipped credits screen on the UI core's popup stack: the
// shipped content's sections under its table, each with its heading and a placeholder per line,
// and its back button closes it.
#include <gtest/gtest.h>

#include <memory>

#include "client/tests/PopupTemplateFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "platform_screens/credits/CreditsScreen.h"
#include "shell/start_screen/GUIOptions.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra {
namespace {

using PlatformScreens::CreditsScreen;

class CreditsScreenTemplateTest : public ClientTests::PopupTemplateTest {};

TEST_F(CreditsScreenTemplateTest, TheOptionsCreditsShowTheShippedScreenWithItsSectionsAndItsBackButtonClosesIt) {
    // Offline there is no tweak configuration to name the test group.
    TestSupport::ExpectLoggedErrors expected("The tweak configuration, and with it its name, is missing");
    StartScreen::OptionsServices services = StartScreen::OptionsServices::Current();
    ASSERT_TRUE(services.ShowCredits);
    auto* screen = dynamic_cast<CreditsScreen*>(services.ShowCredits());
    ASSERT_NE(screen, nullptr);
    Frames(3);
    EXPECT_EQ(core->PopupStack()->Peek(), screen);

    ASSERT_NE(screen->m_table.Get(), nullptr);
    Engine::Transform* table = screen->m_table->Transform();
    ASSERT_EQ(table->ChildCount(), 14);
    auto* first = table->GetChild(0)->GameObject()->GetComponent<PlatformScreens::GUICreditsSection>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->m_sectionName.Get(), nullptr);
    EXPECT_FALSE(first->m_sectionName->Text().empty());
    ASSERT_NE(first->m_grid.Get(), nullptr);
    EXPECT_GT(first->m_grid->Transform()->ChildCount(), 0);
    ASSERT_NE(screen->m_versionLabel.Get(), nullptr);
    EXPECT_FALSE(screen->m_versionLabel->Text().empty());

    ASSERT_NE(screen->BackButton(), nullptr);
    screen->BackButton()->PerformClick();
    Frames(10);
    EXPECT_EQ(core->PopupStack()->Find<CreditsScreen>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
