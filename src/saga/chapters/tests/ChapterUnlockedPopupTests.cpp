// The chapter-unlocked popup: what a showing fills in, its close, the missing-icon failure, the
// entry widget, and the arrival rule that decides which chapter shows it; the chapter name
// overrides.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/saga/config/ChapterNameOverridesConfiguration.h"
#include "player/sections/saga/config/ChapterUnlockedPopupConfiguration.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/SagaSceneComponents.h"
#include "saga/chapters/ChapterNameOverrides.h"
#include "saga/chapters/ChapterUnlockedPopup.h"
#include "saga/ports/shell/ChapterUnlockedAudio.h"
#include "saga/tests/KeyLocalization.h"
#include "ui/core/UI.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

namespace ChapterUnlockedPopupTestsAssets = ::Brask::Frameworks::Assets;

// A minimal icon template, an object with just a name. It is 16 characters long, the length the
// widget tests use to turn it into bytes.
constexpr const char* kIconTemplate = R"({"name": "Icon"})";

// Serves assets from memory. A key that is not in the map loads as null, which is how the tests
// produce a missing icon.
class IconLoader final : public ChapterUnlockedPopupTestsAssets::IAssetLoader {
public:
    // Keyed by the full path the presenter puts together, such as "Icons/Bird", not by the bare
    // icon name.
    std::map<std::string, std::string> texts;

    std::shared_ptr<ChapterUnlockedPopupTestsAssets::Asset> LoadAsset(
        const std::string& key, ChapterUnlockedPopupTestsAssets::AssetType type) override {
        auto found = texts.find(key);
        if (found == texts.end()) return nullptr;
        // The key is handed over as the asset's name, so the recorded calls read "add Icons/Bird"
        // with the whole path.
        return type.Create(key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    Runtime::Task<std::shared_ptr<ChapterUnlockedPopupTestsAssets::Asset>> LoadAssetAsync(
        std::string key, ChapterUnlockedPopupTestsAssets::AssetType type) override {
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<ChapterUnlockedPopupTestsAssets::Asset>&) override {}
    std::vector<std::shared_ptr<ChapterUnlockedPopupTestsAssets::Asset>> LoadAllAssets(
        const std::string&, ChapterUnlockedPopupTestsAssets::AssetType) override {
        return {};
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Records the calls of the popup and of its sounds in one list, in order.
struct ChapterUnlockedPopupTestsCalls {
    std::vector<std::string> list;
};

// Stands in for the view: it writes the calls into the shared list and leaves the opening and the
// back-out pending until the test completes them, so that a test can look at the presenter between
// two steps.
class ChapterUnlockedPopupTestsRecordingView final : public IChapterUnlockedPopupView {
public:
    explicit ChapterUnlockedPopupTestsRecordingView(ChapterUnlockedPopupTestsCalls& calls) : m_calls(calls) {}
    void SetHeader(const std::string& text) override { m_calls.list.push_back("header " + text); }
    void AddUnlock(const ChapterUnlockIcon& icon, const std::string& description) override {
        m_calls.list.push_back("add " + (icon ? icon->Name() : std::string("none")) + " [" + description + "]");
    }
    void ClearUnlocks() override { m_calls.list.push_back("clear"); }
    // Kept for the test to click and left out of the list, so the expected call lists do not
    // mention it.
    void SetCloseButtonCallback(std::function<Runtime::Task<void>()> onClose) override { close = std::move(onClose); }
    Runtime::Task<bool> ShowAsync() override {
        m_calls.list.push_back("show");
        return shown.Task();
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        m_calls.list.push_back("back");
        return backedOut.Task();
    }
    void TearDown() override { m_calls.list.push_back("tear down"); }

    std::function<Runtime::Task<void>()> close;
    // True stands for a popup that opened, false for one taken off the stack first. A source can
    // be completed once, so a test with several showings has to replace both sources between them.
    Runtime::TaskCompletionSource<bool> shown;
    Runtime::TaskCompletionSource<void> backedOut;

private:
    ChapterUnlockedPopupTestsCalls& m_calls;
};

// Writes into the same list as the view, which lets a test check that the opening sound comes
// before "show" and the closing sound before "back".
class RecordingAudio final : public IChapterUnlockedAudioAdapter {
public:
    explicit RecordingAudio(ChapterUnlockedPopupTestsCalls& calls) : m_calls(calls) {}
    void OnPopupOpened() override { m_calls.list.push_back("sound opened"); }
    void OnPopupClosed() override { m_calls.list.push_back("sound closed"); }

private:
    ChapterUnlockedPopupTestsCalls& m_calls;
};

// Turns a task's failure into its message. The starting text "no failure" makes a task that
// wrongly succeeds differ from the expected message.
Runtime::Task<std::string> FailureOf(Runtime::Task<void> task) {
    std::string message = "no failure";
    try {
        co_await task;
    } catch (const Runtime::Exception& error) {
        message = error.Message();
    }
    co_return message;
}

class ChapterUnlockedPopupTest : public ClientCommonsTests::FrameTest {
protected:
    // Bird and Pig are the icons that exist; another name, such as "Gone", is missing. The
    // configured folder has to match the prefix of the loader's keys.
    ChapterUnlockedPopupTest() {
        loader->texts["Icons/Bird"] = kIconTemplate;
        loader->texts["Icons/Pig"] = kIconTemplate;
        configuration->value.IconAssetPath = "Icons";
    }

    // Each call makes a new presenter over the same view, loader and configuration. The
    // configuration is read during the showing, so a test can change its value up to that moment.
    std::shared_ptr<ChapterUnlockedPopupPresenter> Presenter() {
        return std::make_shared<ChapterUnlockedPopupPresenter>(view, configuration, loader, audio,
                                                               std::make_shared<SagaTests::KeyLocalization>());
    }

    static ChapterUnlockedPopupData Entry(int32_t chapter, std::vector<UnlockItemData> unlocks) {
        ChapterUnlockedPopupData data;
        data.Chapter = chapter;
        data.Unlocks = std::move(unlocks);
        return data;
    }

    // Declared ahead of the view and the audio because both are initialised with a reference to
    // it, and members are initialised in the order of their declaration.
    ChapterUnlockedPopupTestsCalls calls;
    ChapterUnlockedPopupTestsRecordingView view{calls};
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>(calls);
    std::shared_ptr<IconLoader> loader = std::make_shared<IconLoader>();
    std::shared_ptr<FakeConfigurationDataProvider<ChapterUnlockedPopupConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<ChapterUnlockedPopupConfiguration>>();
};

TEST_F(ChapterUnlockedPopupTest, AShowingFillsTheEntriesInOrderThenSoundsAndShowsAndTheCloseEndsTheWait) {
    struct Case {
        bool showText;
        std::vector<std::string> expected;
    };
    // Bird has a text key and Pig has none, so the brackets after Pig are empty in both cases,
    // while those after Bird are empty when ShowText is off.
    const std::vector<Case> cases = {
        {true, {"clear", "add Icons/Bird [BirdText]", "add Icons/Pig []", "sound opened", "show"}},
        {false, {"clear", "add Icons/Bird []", "add Icons/Pig []", "sound opened", "show"}},
    };
    for (const Case& c : cases) {
        calls.list.clear();
        configuration->value.ShowText = c.showText;
        auto presenter = Presenter();
        auto showing = presenter->ShowAsync(Entry(3, {{"Bird", "BirdText"}, {"Pig", ""}}), "Chapter3Name");
        // The localisation used here returns keys in place of texts and puts the format argument
        // after a bar, so this one line shows both the title key and the chapter's name key.
        std::vector<std::string> expected = {"header NewChapterUnlock-Title|Chapter3Name"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(calls.list, expected) << "ShowText " << c.showText;
        EXPECT_FALSE(showing.IsCompleted()) << "ends once the popup is shown";
        view.shown.SetResult(true);
        EXPECT_TRUE(showing.IsCompleted());

        // Taken before the click, so the test can see the wait still pending while the view backs
        // out.
        auto closed = presenter->WaitUntilClosedAsync();
        // Drops the calls of the showing, so the next check sees those of the close alone.
        calls.list.clear();
        ASSERT_TRUE(view.close);
        auto click = view.close();
        EXPECT_EQ(calls.list, (std::vector<std::string>{"sound closed", "back"}));
        EXPECT_FALSE(closed.IsCompleted()) << "waits for the back-out";
        view.backedOut.SetResult();
        EXPECT_TRUE(closed.IsCompleted());
        // The completed sources are replaced; otherwise the second pass would find its showing
        // finished at once and the check for a pending task would fail.
        view.shown = {};
        view.backedOut = {};
    }
}

TEST_F(ChapterUnlockedPopupTest, APopupTakenOffTheStackBeforeItFinishedOpeningEndsTheWaitForItsClose) {
    auto presenter = Presenter();
    auto showing = presenter->ShowAsync(Entry(3, {{"Bird", ""}}), "Chapter3Name");
    // No close click follows: the false result alone has to complete the presenter's close source.
    view.shown.SetResult(false);
    EXPECT_TRUE(showing.IsCompleted());
    EXPECT_TRUE(presenter->WaitUntilClosedAsync().IsCompleted()) << "the arrival goes on";
}

TEST_F(ChapterUnlockedPopupTest, AMissingIconFailsTheShowingTearsTheViewDownAndPlaysNoSound) {
    auto presenter = Presenter();
    // The missing icon stands in the middle. Bird is added, Gone fails, and Pig, which could be
    // loaded, is never reached.
    auto showing = presenter->ShowAsync(Entry(3, {{"Bird", ""}, {"Gone", ""}, {"Pig", ""}}), "Chapter3Name");
    auto failure = FailureOf(std::move(showing));
    // Finishes although the test never completes view.shown, because the failure comes before the
    // view is asked to show.
    ASSERT_TRUE(failure.IsCompleted());
    EXPECT_EQ(failure.Result(), "Chapter unlocked popup: icon prefab not found: Gone");
    EXPECT_EQ(calls.list, (std::vector<std::string>{"header NewChapterUnlock-Title|Chapter3Name", "clear",
                                                    "add Icons/Bird []", "tear down"}));
}

// The factory of the arrival tests: presenters over the recording view, or a fake that only
// records what it was asked to show.
class ChapterUnlockedPopupTestsPopups final : public IChapterUnlockedPopupFactory {
public:
    // Shows in no time but stays open until the owner's source is completed, which separates the
    // rule's two waits.
    class Recording final : public IChapterUnlockedPopupPresenter {
    public:
        explicit Recording(ChapterUnlockedPopupTestsPopups& owner) : m_owner(owner) {}
        Runtime::Task<void> ShowAsync(ChapterUnlockedPopupData data, std::string name) override {
            // Chapter, name key and icons in one line, for example "3 Chapter3Name Bird Pig", so a
            // single comparison tells which entry was chosen.
            std::string shown = std::to_string(data.Chapter) + " " + name;
            for (const UnlockItemData& unlock : data.Unlocks) shown += " " + unlock.Icon;
            m_owner.shown.push_back(shown);
            return Runtime::CompletedTask();
        }
        Runtime::Task<void> WaitUntilClosedAsync() override { return m_owner.closed.Task(); }

    private:
        ChapterUnlockedPopupTestsPopups& m_owner;
    };

    std::shared_ptr<IChapterUnlockedPopupPresenter> Create() override {
        // Counted before the kind of presenter is chosen, so a count of 0 means that the rule
        // never asked for a popup.
        ++made;
        if (real) return real();
        return std::make_shared<Recording>(*this);
    }

    // When set, supplies the presenter in place of the recording one.
    std::function<std::shared_ptr<IChapterUnlockedPopupPresenter>()> real;
    std::vector<std::string> shown;
    // Shared by the recording presenters: once completed, later waits end at once too.
    Runtime::TaskCompletionSource<void> closed;
    int made = 0;
};

class ChapterArrivalTest : public ChapterUnlockedPopupTest {
protected:
    // A mark of 1 makes chapters 2 and up new. Chapter 3 has two entries, to show that the first
    // is taken, and chapter 2 comes after it, so the list is not in chapter order.
    ChapterArrivalTest() {
        progress->LastChapterUnlockShown = 1;
        chapters->Chapters = {Entry(3, {{"Bird", "BirdText"}, {"Pig", ""}}), Entry(3, {{"Other", ""}}),
                              Entry(2, {{"Bird", ""}})};
    }

    // Returns the task without awaiting it, so a test can check the progress and the popup while
    // the arrival is still waiting.
    Runtime::Task<void> Arrive(int32_t chapter, bool animated = true) {
        ChapterArrival arrival;
        arrival.ChapterNumber = chapter;
        arrival.ChapterName = "Chapter" + std::to_string(chapter) + "Name";
        arrival.AnimatedMove = animated;
        return ShowChapterUnlockedPopupOnArrival(arrival, progress, chapters, popups);
    }

    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<ChapterUnlockedPopupConfiguration> chapters = std::make_shared<ChapterUnlockedPopupConfiguration>();
    std::shared_ptr<ChapterUnlockedPopupTestsPopups> popups = std::make_shared<ChapterUnlockedPopupTestsPopups>();
};

TEST_F(ChapterArrivalTest, ANewChapterShowsItsFirstEntryOnceAndAnEarlierChapterNothing) {
    auto arrival = Arrive(3);
    EXPECT_EQ(progress->LastChapterUnlockShown, 3) << "handled before the popup shows";
    EXPECT_EQ(popups->shown, (std::vector<std::string>{"3 Chapter3Name Bird Pig"}));
    EXPECT_FALSE(arrival.IsCompleted()) << "the arrival waits for the close";
    popups->closed.SetResult();
    EXPECT_TRUE(arrival.IsCompleted());

    // Chapter 3 now equals the mark and chapter 2 lies below it. The close source is already
    // completed, so finished tasks alone would prove little; the count staying at 1 shows that no
    // second popup was made.
    EXPECT_TRUE(Arrive(3).IsCompleted());
    EXPECT_TRUE(Arrive(2).IsCompleted());
    EXPECT_EQ(popups->made, 1);
    EXPECT_EQ(progress->LastChapterUnlockShown, 3);
}

TEST_F(ChapterArrivalTest, AChapterWithoutAnEntryOrAnArrivalWithoutTheMoveShowsNothing) {
    // Chapter 5 is above the mark of 1, so the missing move is the sole reason that nothing
    // happens.
    EXPECT_TRUE(Arrive(5, false).IsCompleted());
    EXPECT_EQ(progress->LastChapterUnlockShown, 1) << "an arrival without the move handles nothing";
    // Chapter 4 has no entry but is still marked as handled, and the factory is not called for it.
    EXPECT_TRUE(Arrive(4).IsCompleted());
    EXPECT_EQ(progress->LastChapterUnlockShown, 4);
    EXPECT_EQ(popups->made, 0);
}

TEST_F(ChapterArrivalTest, AMissingIconIsLoggedAndTheArrivalGoesOnWithTheChapterHandled) {
    // The missing icon is logged.
    TestSupport::ExpectLoggedErrors expected("icon prefab not found");
    // Puts the real presenter over the recording view, so the failure travels the whole way from
    // the loader to the rule's log.
    popups->real = [this] { return Presenter(); };
    chapters->Chapters = {Entry(3, {{"Gone", ""}})};
    auto arrival = Arrive(3);
    // Nothing closes the popup in this test, so a finished arrival also shows that the rule skips
    // the wait after a failed showing.
    ASSERT_TRUE(arrival.IsCompleted());
    EXPECT_FALSE(arrival.IsFaulted());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Chapter unlocked popup: icon prefab not found: Gone"));
    EXPECT_EQ(calls.list.back(), "tear down");
    EXPECT_EQ(progress->LastChapterUnlockShown, 3);
}

TEST_F(ChapterUnlockedPopupTest, AnEntryReplacesItsIconAndShowsItsDescription) {
    auto* item = Engine::GameObject::Create("Entry")->AddComponent<ChapterUnlockItemView>();
    item->m_label = Engine::GameObject::Create("Label")->AddComponent<Engine::Widgets::Label>();
    // The 16 bytes are the whole template without its terminating zero.
    auto icon = ChapterUnlockedPopupTestsAssets::TextAsset::Create(
        "Icons/Bird", std::vector<uint8_t>(kIconTemplate, kIconTemplate + 16));
    item->Initialize(icon, "first");
    Engine::GameObject* first = item->CurrentIcon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Transform()->Parent(), item->Transform());
    // The same asset is used again, so a different object afterwards proves that the icon was
    // rebuilt and not kept.
    item->Initialize(icon, "second");
    // A frame runs before the children are counted, so a destruction put off until the end of the
    // frame has taken place.
    Frame();
    ASSERT_NE(item->CurrentIcon(), nullptr);
    EXPECT_NE(item->CurrentIcon(), first);
    EXPECT_EQ(item->Transform()->ChildCount(), 1) << "the old icon is gone";
    EXPECT_EQ(item->m_label->Text(), "second");
}

// The entries come from the UI template mapped to the entry widget, built under the container; a
// clearing removes the earlier ones.
TEST_F(ChapterUnlockedPopupTest, ThePopupBuildsItsEntriesFromTheEntryWidgetsTemplateUnderItsContainer) {
    // The new GUID keeps runs that share the temporary directory from using each other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tezra-chapter-" + Runtime::Guid::NewGuid().ToString());
    std::filesystem::create_directories(root);
    // Undoes the changes to the shared resource root and UI set-up in its destructor, so this also
    // happens when an ASSERT leaves the test early. The removal takes an error code because an
    // exception must not escape a destructor.
    struct Restore {
        std::filesystem::path root;
        ~Restore() {
            Engine::Resources::SetRoot("");
            UI::UI::Initialize();
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    } restore{root};
    RegisterSagaSceneComponents();
    UI::PopupConfigurations configurations;
    // Maps the entry widget's type to the template name "UnlockEntry", which is the name of the
    // second file written below.
    configurations.SerializedTemplateMap.entries = {
        {UI::SerializableType(UI::TypeRef::Of<ChapterUnlockItemView>()), "UnlockEntry"}};
    Runtime::File::WriteAllText((root / "UIConfigurations.json").string(), configurations.ToJson());
    Runtime::File::WriteAllText((root / "UnlockEntry.json").string(),
                                R"({"name": "UnlockEntry", "components": [{"type": "Saga.ChapterUnlockItemView"}]})");
    // The order matters: both files are written, then the root points at them, and then the UI is
    // initialised with the mapping found there.
    Engine::Resources::SetRoot(root.string());
    UI::UI::Initialize();

    // The popup view is never given its IPopupView, which adding and clearing entries do not need;
    // the container set below is enough.
    auto* popup = Engine::GameObject::Create("Popup")->AddComponent<ChapterUnlockedPopupView>();
    Engine::GameObject* container = Engine::GameObject::Create("Unlocks");
    container->Transform()->SetParent(popup->Transform(), false);
    popup->m_unlocksContainer = container->Transform();
    auto icon = ChapterUnlockedPopupTestsAssets::TextAsset::Create(
        "Icons/Bird", std::vector<uint8_t>(kIconTemplate, kIconTemplate + 16));

    // Three entries are added and the clearing removes the first, so two must remain.
    popup->AddUnlock(icon, "earlier");
    popup->ClearUnlocks();
    Frame();
    popup->AddUnlock(icon, "first");
    popup->AddUnlock(icon, "second");
    Frame();
    // An ASSERT, so that the loop does not ask for children that are not there.
    ASSERT_EQ(container->Transform()->ChildCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        auto* entry = container->Transform()->GetChild(i)->GetComponent<ChapterUnlockItemView>();
        ASSERT_NE(entry, nullptr) << i;
        // The entry template has no label, so the description has nowhere to go and the icon is
        // what gets checked.
        EXPECT_NE(entry->CurrentIcon(), nullptr) << i;
    }
}

TEST(ChapterNameOverridesTest, AnOverrideIsFoundByChapterIdAndAbsentOverridesFindNothing) {
    auto configuration = std::make_shared<FakeConfigurationDataProvider<ChapterNameOverridesConfiguration>>();
    ChapterNameOverridesProvider provider(configuration);
    // Starts with a text so that the check below can tell an emptied name from an untouched one.
    std::string name = "stale";
    EXPECT_FALSE(provider.TryGetChapterNameOverride("chapter-2", name));
    EXPECT_EQ(name, "");
    // Set after the provider was made: the next lookup finds it because the configuration is read
    // on each call.
    configuration->value.Overrides = std::map<std::string, std::string>{{"chapter-2", "Chapter-Renamed"}};
    EXPECT_TRUE(provider.TryGetChapterNameOverride("chapter-2", name));
    EXPECT_EQ(name, "Chapter-Renamed");
    // Overrides exist now, but an id without one is still a miss.
    EXPECT_FALSE(provider.TryGetChapterNameOverride("chapter-3", name));
}

}  // namespace
}  // namespace Brask::Tezra::Saga
