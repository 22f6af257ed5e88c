// The credits screen: the shipped content, the version line, the line pool
// that lends widgets to visible placeholders, and the automatic scrolling
// that a held finger pauses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/config/VersionInformation.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/server/ServerEnvironmentProvider.h"
#include "engine/Resources.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"
#include "platform_screens/credits/CreditsScreen.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/File.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::PlatformScreens {
namespace {

namespace fs = std::filesystem;
using Engine::Widgets::Label;

class Version final : public Commons::Vantor::IClientVersionInformation {
public:
    std::string AppVersion() const override { return "1.2.3"; }
    bool IsNewClientVersion() const override { return false; }
};
// Within this scope the class hides the namespace of the same name, so the interface has to be
// reached as Tezra::Player.
class Player final : public Tezra::Player::IPlayerController {
public:
    std::string CustomerId() const override { return "customer-7"; }
    // The credits screen reads only the customer id, so no repository is needed here.
    std::shared_ptr<Tezra::Player::IGameCardRepository> CardRepository() override { return nullptr; }
};
class Environment final : public Online::IServerEnvironmentProvider {
public:
    std::string Get() override { return "dev"; }
};

// Reads the real asset from the source tree, so the counts below have to change whenever credits
// are added or removed.
TEST(CreditsDataTests, TheShippedContentHasItsFourteenSectionsAndEveryLine) {
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    CreditsData data;
    const std::vector<CreditsSection> sections = data.CreateData();
    // Restored before the first ASSERT, which leaves the test on failure and would otherwise let
    // later tests run with this root.
    Engine::Resources::SetRoot("");
    ASSERT_EQ(sections.size(), 14u);
    size_t lines = 0, withoutName = 0, withoutTitle = 0;
    for (const CreditsSection& section : sections) {
        EXPECT_FALSE(section.SectionName.empty());
        for (const CreditsNameAndTitle& line : section.NameAndTitles) {
            ++lines;
            // The two tallies are independent: a line with neither name nor title would count in
            // both.
            if (line.FullName.empty()) ++withoutName;
            if (line.Title.empty()) ++withoutTitle;
        }
    }
    EXPECT_EQ(lines, 434u);
    EXPECT_EQ(withoutName, 2u);
    EXPECT_GT(withoutTitle, 0u);
}

// A credits screen built in code over a small content: a pool filled with two
// widgets, sections stacked in a table, placeholders that have a renderer.
class CreditsScreenTest : public EngineTests::EngineTest {
protected:
    CreditsScreenTest() {
        std::string pattern = (fs::temp_directory_path() / "tezra-credits-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards. EXPECT is used because GoogleTest's ASSERT macros return from the function
        // and cannot stand in a constructor.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "Credits");
        // Four lines cover the cases the widget tells apart: name and title (Ann, Cy), name only
        // (Bob) and title only (the empty name with "Pigs"). Two sections are needed to check the
        // order across sections.
        Runtime::File::WriteAllText((folder / "Credits" / "CreditsContent.json").string(), R"({"Sections": [
            {"SectionName": "Heads", "NameAndTitles": [
                {"FullName": "Ann", "Title": "Lead"}, {"FullName": "Bob", "Title": ""}, {"FullName": "", "Title": "Pigs"}]},
            {"SectionName": "Thanks", "NameAndTitles": [{"FullName": "Cy", "Title": "Friend"}]}]})");
        Engine::Resources::SetRoot(folder.string());
    }
    ~CreditsScreenTest() override {
        // The root is moved away before the folder it points to is deleted.
        Engine::Resources::SetRoot("");
        fs::remove_all(folder);
    }

    // Each label gets an object of its own, because the name widget shows and hides labels by
    // switching their objects; labels sharing one object would vanish together.
    Label* LabelUnder(Engine::GameObject* parent, const std::string& name) {
        auto* label = Make(name)->AddComponent<Label>();
        label->Transform()->SetParent(parent->Transform(), false);
        return label;
    }

    // Wires the templates first and calls Init last, since Init clones them at once. The labels
    // and the grid are children of their template, so each clone gets its own: the first heading
    // still reads "Heads" after the second section is made. No scroll view is set, which Init
    // accepts. Calling this again leaves the earlier screen in place and points screen at the new
    // one.
    CreditsScreen* Build(std::shared_ptr<const Configuration::TweakDataConfiguration> tweaks) {
        auto* widget = Make("NameTemplate")->AddComponent<GUICreditsNameAndTitle>();
        widget->m_name = LabelUnder(widget->GameObject(), "Name");
        widget->m_title = LabelUnder(widget->GameObject(), "Title");
        widget->m_onlyNameLabel = LabelUnder(widget->GameObject(), "OnlyName");
        auto* placeholder = Make("PlaceholderTemplate")->AddComponent<GUICreditsLineProxy>();
        // Start asks for this renderer to learn whether the placeholder is already seen; without
        // it no widget would be lent on the first frame.
        placeholder->GameObject()->AddComponent<Engine::Renderer>();
        auto* section = Make("SectionTemplate")->AddComponent<GUICreditsSection>();
        section->m_placeholderTemplate = placeholder;
        section->m_sectionName = LabelUnder(section->GameObject(), "Heading");
        section->m_grid = Make("Grid")->AddComponent<Engine::Widgets::Grid>();
        section->m_grid->Transform()->SetParent(section->Transform(), false);

        screen = Make("CreditsScreen")->AddComponent<CreditsScreen>();
        auto* pool = Make("Pool")->AddComponent<CreditsLinePool>();
        pool->Transform()->SetParent(screen->Transform(), false);
        pool->m_template = widget;
        // Fewer than the four lines of the content, so that showing them all forces the pool to
        // grow.
        pool->m_initialFill = 2;
        screen->m_pool = pool;
        screen->m_sectionTemplate = section;
        screen->m_table = Make("Table")->AddComponent<Engine::Widgets::Grid>();
        screen->m_table->Transform()->SetParent(screen->Transform(), false);
        screen->m_versionLabel = LabelUnder(screen->GameObject(), "Version");
        screen->SetUICoordinator(coordinator);

        auto context = std::make_shared<CreditsScreen::InitContext>();
        context->VersionInformation = std::make_shared<Version>();
        context->PlayerController = std::make_shared<Player>();
        context->ServerEnvironment = std::make_shared<Environment>();
        // May be null. Init then turns to the service locator, so the "!" case relies on the
        // locator giving no configuration either.
        context->TweakData = std::move(tweaks);
        screen->Init(context, *stack);
        return screen;
    }

    // Walks section by section and line by line, so the result is in reading order: 0 is Ann, 1 is
    // Bob, 2 is the line without a name and 3 is Cy. The tests below index into it on that basis.
    std::vector<GUICreditsLineProxy*> Placeholders() const {
        std::vector<GUICreditsLineProxy*> found;
        Engine::Transform* table = screen->m_table->Transform();
        for (int32_t i = 0; i < table->ChildCount(); ++i) {
            auto* section = table->GetChild(i)->GameObject()->GetComponent<GUICreditsSection>();
            Engine::Transform* grid = section->m_grid->Transform();
            for (int32_t j = 0; j < grid->ChildCount(); ++j) {
                found.push_back(grid->GetChild(j)->GameObject()->GetComponent<GUICreditsLineProxy>());
            }
        }
        return found;
    }

    static std::shared_ptr<const Configuration::TweakDataConfiguration> Tweaks(std::string name) {
        auto tweaks = std::make_shared<Configuration::TweakDataConfiguration>();
        tweaks->ConfigName = std::move(name);
        return tweaks;
    }

    fs::path folder;
    // Declared before stack, whose initializer uses it; members are initialized in order of
    // declaration.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    CreditsScreen* screen = nullptr;
};

TEST_F(CreditsScreenTest, TheVersionLineNamesTheBuildTheGroupThePlayerAndTheServer) {
    struct Case {
        std::shared_ptr<const Configuration::TweakDataConfiguration> tweaks;
        const char* group;
    };
    // A name cut at its first underscore, a name without one that is kept whole, and no
    // configuration at all.
    for (const Case& c : {Case{Tweaks("AB3_spring_test"), "AB3"}, Case{Tweaks("Whole"), "Whole"}, Case{nullptr, "!"}}) {
        SCOPED_TRACE(c.group);
        // Created anew for each case and before Build, so that its count covers only the errors of
        // this one screen.
        TestSupport::ExpectLoggedErrors expected;
        Build(c.tweaks);
        EXPECT_EQ(screen->m_versionLabel->Text(), std::string("1.2.3 (") + c.group + ")\ncustomer-7 (dev)");
        EXPECT_EQ(expected.Count(), c.tweaks == nullptr ? 1u : 0u) << "only a missing configuration is logged";
    }
}

TEST_F(CreditsScreenTest, SectionsAndLinesAreStackedInOrderAndEachShowingResetsTheTable) {
    Build(Tweaks("A"));
    Engine::Transform* table = screen->m_table->Transform();
    ASSERT_EQ(table->ChildCount(), 2);
    EXPECT_EQ(table->GetChild(0)->GameObject()->GetComponent<GUICreditsSection>()->m_sectionName->Text(), "Heads");
    std::vector<std::string> names;
    for (GUICreditsLineProxy* line : Placeholders()) names.push_back(line->CreditsName().FullName);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "", "Cy"}));
    // Exact zeros are expected, because CreateGUISections overwrites x and z after the table has
    // placed the sections.
    for (int32_t i = 0; i < table->ChildCount(); ++i) {
        EXPECT_EQ(table->GetChild(i)->LocalPosition().x, 0.0f);
        EXPECT_EQ(table->GetChild(i)->LocalPosition().z, 0.0f);
    }

    // Moves the table off on all three axes, so that the check after Show proves that the position
    // was really reset.
    table->SetLocalPosition(Engine::Vector3(3.0f, 4.0f, 5.0f));
    screen->Show();
    EXPECT_EQ(table->LocalPosition(), Engine::Vector3());
}

TEST_F(CreditsScreenTest, VisiblePlaceholdersBorrowWidgetsThatGoBackToThePoolAndAreReused) {
    Build(Tweaks("A"));
    CreditsLinePool* pool = screen->m_pool.Get();
    // Building the screen lends nothing: the pool holds just its initial fill, all of it inactive.
    ASSERT_EQ(pool->Names().size(), 2u);
    for (const auto& name : pool->Names()) {
        EXPECT_TRUE(name->InPool());
        EXPECT_FALSE(name->GameObject()->ActiveSelf());
    }

    // Start runs within this frame. The first two placeholders take the prepared widgets, and the
    // other two find none free and have new ones made.
    loop.Step(kFrame);  // the placeholders start, all seen
    const std::vector<GUICreditsLineProxy*> lines = Placeholders();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(pool->Names().size(), 4u) << "two more made on demand";
    for (GUICreditsLineProxy* line : lines) {
        ASSERT_NE(line->ActiveGuiObject(), nullptr);
        EXPECT_TRUE(line->ActiveGuiObject()->GameObject()->ActiveSelf());
        // A lent widget hangs under its placeholder, which is what makes it move along with the
        // list.
        EXPECT_EQ(line->ActiveGuiObject()->Transform()->Parent(), line->Transform());
    }

    // Empty title: only the single-name label; empty name: the name label empty beside the title.
    GUICreditsNameAndTitle* bob = lines[1]->ActiveGuiObject();
    EXPECT_TRUE(bob->m_onlyNameLabel->GameObject()->ActiveSelf());
    EXPECT_EQ(bob->m_onlyNameLabel->Text(), "Bob");
    EXPECT_FALSE(bob->m_name->GameObject()->ActiveSelf());
    EXPECT_FALSE(bob->m_title->GameObject()->ActiveSelf());
    // The empty name does not bring up the single-name form, because the choice depends on the
    // title alone.
    GUICreditsNameAndTitle* voices = lines[2]->ActiveGuiObject();
    EXPECT_FALSE(voices->m_onlyNameLabel->GameObject()->ActiveSelf());
    EXPECT_TRUE(voices->m_name->GameObject()->ActiveSelf());
    EXPECT_EQ(voices->m_name->Text(), "");
    EXPECT_EQ(voices->m_title->Text(), "Pigs");

    auto* annRenderer = lines[0]->GameObject()->GetComponent<Engine::Renderer>();
    GUICreditsNameAndTitle* annWidget = lines[0]->ActiveGuiObject();
    // The notice is delivered during this call, so the checks below need no further frame.
    annRenderer->SetVisible(false);
    EXPECT_EQ(lines[0]->ActiveGuiObject(), nullptr);
    EXPECT_TRUE(annWidget->InPool());
    EXPECT_FALSE(annWidget->GameObject()->ActiveSelf());
    EXPECT_EQ(annWidget->Transform()->Parent(), pool->Transform());

    // Cy's placeholder leaves and comes back: it takes the first pooled widget, Ann's.
    auto* cyRenderer = lines[3]->GameObject()->GetComponent<Engine::Renderer>();
    // Now two widgets are free, the first entry (Ann's) and the fourth (Cy's own). The search
    // starts at the front, so Cy does not get the old widget back.
    cyRenderer->SetVisible(false);
    cyRenderer->SetVisible(true);
    EXPECT_EQ(lines[3]->ActiveGuiObject(), annWidget);
    // The widget last showed Ann, so this also checks that lending it again rewrites its labels.
    EXPECT_EQ(annWidget->m_name->Text(), "Cy");
    EXPECT_EQ(pool->Names().size(), 4u) << "reused, not made";
}

TEST_F(CreditsScreenTest, TheListScrollsUpUntilItsEndIsAtMidScreenAndPausesWhileHeld) {
    // Only the height matters here: half of 400 is the 200 that is taken off the content height.
    Engine::Screen::SetResolution(800, 400);
    auto* scroll = Make("Scroll");
    scroll->AddComponent<Engine::Widgets::Panel>();
    auto* view = scroll->AddComponent<Engine::Widgets::ScrollView>();
    view->SetMovement(Engine::Widgets::Movement::Vertical);
    auto* parent = Make("Credits");
    parent->Transform()->SetParent(scroll->Transform(), false);
    auto* content = Make("Content")->AddComponent<Engine::Widgets::Widget>();
    content->Transform()->SetParent(parent->Transform(), false);
    content->SetDimensions(300, 600);  // h = 600, so it stops at 600 - 200 = 400
    // The input is fed by hand through its public fields and OnPress, so no pointer events are
    // simulated.
    auto* input = scroll->AddComponent<CreditsScrollingInput>();
    input->m_scrollView = view;
    input->m_creditsParent = parent->Transform();
    input->m_scrollSpeed = 100.0f;

    loop.RunFrames(50, kFrame);  // 1 s
    const float moved = parent->Transform()->LocalPosition().y;
    // At 100 units a second, 50 frames of 0.02 s make 2 units each, 100 in all. The tolerance of 3
    // allows for one frame more or less.
    EXPECT_NEAR(moved, 100.0f, 3.0f);

    input->OnPress(true);
    // The press has to reach the scroll view as well as stop the automatic movement.
    EXPECT_TRUE(view->IsPressed());
    loop.RunFrames(50, kFrame);
    // Exact equality holds because Update returns before it touches the position while the list is
    // held.
    EXPECT_EQ(parent->Transform()->LocalPosition().y, moved) << "held";
    input->OnPress(false);
    // Half a second, or about 50 units: enough to see movement and still well short of the stop at
    // 400.
    loop.RunFrames(25, kFrame);
    EXPECT_GT(parent->Transform()->LocalPosition().y, moved) << "released, it goes on";

    // Ten seconds would carry the list about 1000 units, far past the end, so a result near 400
    // can only come from the stop.
    loop.RunFrames(500, kFrame);
    // Adds the two local heights just as Update does, so that the sum can be compared with its
    // limit.
    const float end = parent->Transform()->LocalPosition().y + scroll->Transform()->LocalPosition().y;
    EXPECT_GE(end, 400.0f);
    // The overshoot stays under one step of 2 units: from 399 the list still moves to 401 and then
    // rests. The extra 0.01 absorbs rounding.
    EXPECT_LT(end, 400.0f + 100.0f * static_cast<float>(kFrame) + 0.01f);
    loop.RunFrames(50, kFrame);
    // Another second changes nothing, so the list neither creeps on nor springs back once it has
    // passed the limit.
    EXPECT_EQ(parent->Transform()->LocalPosition().y + scroll->Transform()->LocalPosition().y, end) << "it stands";
}

}  // namespace
}  // namespace Brask::Tezra::PlatformScreens
