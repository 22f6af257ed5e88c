// The localisation debug page: rows that show a key in every column with
// placeholders defused, pages picked by status or a custom list, one page
// shown at a time, and the language left as it was found.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "platform_screens/localization/GUILocalizationDebug.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::PlatformScreens {
namespace {

using Engine::Widgets::Label;
using Engine::Widgets::Localization;
using Page = GUILocalizationDebugPage;

class LocalizationDebugTest : public EngineTests::EngineTest {
protected:
    LocalizationDebugTest() {
        Localization::SetDictionary({
            {"KEY", {"English", "Status", "NumberID", "German"}},
            {"Greet", {"Hi {0}", "New", "17", "Hallo {0}"}},
            {"Bye", {"Bye", "New", "18", "Tschuess"}},
            {"Old", {"Old", "Removed", "19", "Alt"}},
        });
        Localization::SetLanguage("German");
    }
    ~LocalizationDebugTest() override { Localization::SetDictionary({}); }

    Label* LabelUnder(Engine::GameObject* parent, const std::string& name) {
        auto* label = Make(name)->AddComponent<Label>();
        label->Transform()->SetParent(parent->Transform(), false);
        return label;
    }

    GUILocalizationDebugString* MakeRow() {
        auto* row = Make("Row")->AddComponent<GUILocalizationDebugString>();
        row->m_stringName = LabelUnder(row->GameObject(), "Name");
        row->m_english = LabelUnder(row->GameObject(), "English");
        row->m_localized = LabelUnder(row->GameObject(), "Localized");
        row->m_id = LabelUnder(row->GameObject(), "Id");
        row->m_status = LabelUnder(row->GameObject(), "Status");
        return row;
    }

    Page* MakePage(Engine::GameObject* popup, Page::StringsToGet strings, std::vector<std::string> custom = {}) {
        auto* page = Make("Page")->AddComponent<Page>();
        page->Transform()->SetParent(popup->Transform(), false);
        page->m_button = Make("Tab")->AddComponent<UI::GUI::Button>();
        page->m_grid = Make("Grid")->AddComponent<Engine::Widgets::Grid>();
        page->m_grid->Transform()->SetParent(page->Transform(), false);
        page->m_stringsToGet = strings;
        page->m_customStrings = std::move(custom);
        page->m_rowTemplate = rowTemplate;
        return page;
    }

    static std::vector<std::string> RowKeys(Page* page) {
        std::vector<std::string> keys;
        Engine::Transform* grid = page->m_grid->Transform();
        for (int32_t i = 0; i < grid->ChildCount(); ++i) {
            keys.push_back(
                grid->GetChild(i)->GameObject()->GetComponent<GUILocalizationDebugString>()->m_stringName->Text());
        }
        return keys;
    }

    GUILocalizationDebugString* rowTemplate = MakeRow();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
};

TEST_F(LocalizationDebugTest, ARowShowsEveryColumnWithPlaceholdersDefusedAndKeepsTheLanguage) {
    GUILocalizationDebugString* row = MakeRow();
    row->Init("Greet");
    EXPECT_EQ(row->m_stringName->Text(), "Greet");
    EXPECT_EQ(row->m_localized->Text(), "Hallo (0)");
    EXPECT_EQ(row->m_english->Text(), "Hi (0)");
    EXPECT_EQ(row->m_id->Text(), "ID: 17");
    EXPECT_EQ(row->m_status->Text(), "Status: New");
    EXPECT_EQ(Localization::Language(), "German");
}

TEST_F(LocalizationDebugTest, ARowThatFailsHalfwayStillPutsTheLanguageBack) {
    const auto connection = Localization::LocalizationChanged().Subscribe([] {
        if (Localization::Language() == "NumberID") throw std::runtime_error("no ids today");
    });
    EXPECT_THROW(MakeRow()->Init("Greet"), std::runtime_error);
    EXPECT_EQ(Localization::Language(), "German");
}

TEST_F(LocalizationDebugTest, PagesListTheirKeysAndOnlyOneShowsAtATime) {
    auto* object = Make("GUILocalizationDebug");
    auto* popup = object->AddComponent<GUILocalizationDebug>();
    Page* fresh = MakePage(object, Page::StringsToGet::New);
    Page* custom = MakePage(object, Page::StringsToGet::Custom, {"", "Old", "", "Greet"});
    Page* untested = MakePage(object, Page::StringsToGet::Untested);
    popup->m_pages = {fresh, custom, untested};
    popup->SetUICoordinator(coordinator);
    popup->Init(std::make_shared<GUILocalizationDebug::InitContextBase>(), *stack);

    EXPECT_EQ(RowKeys(fresh), (std::vector<std::string>{"Bye", "Greet"}));
    EXPECT_EQ(RowKeys(custom), (std::vector<std::string>{"Old", "Greet"})) << "empty entries skipped";
    EXPECT_TRUE(RowKeys(untested).empty());
    EXPECT_EQ(Localization::Language(), "German");

    const auto shown = [&] {
        std::vector<bool> active;
        for (Page* page : {fresh, custom, untested}) {
            active.push_back(page->Active());
            EXPECT_EQ(page->GameObject()->ActiveSelf(), page->Active());
            EXPECT_EQ(page->m_button->IsEnabled(), !page->Active()) << "the shown page's tab cannot be pressed";
        }
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    popup->Show();
    loop.RunFrames(10, kFrame);
    custom->m_button->PerformClick();
    loop.Step(kFrame);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    custom->ToggleActive();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "the shown page's own tab hides it";

    popup->TearDown();
    untested->SetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace Brask::Tezra::PlatformScreens
