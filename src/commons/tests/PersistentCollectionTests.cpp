/*
 * Stores short lists of birds through the collection repositories and reads them back as
 * sequences. A composite asks its sources in the order given and writes to a separate list of
 * targets; here memory comes first, then the player preferences, then a fixed configuration. The
 * preferences are static state that separate repository objects share, so the fixture directs them
 * to a temporary folder and unloads them before and after a test. A sequence can be a live view,
 * so some tests change a repository after Get and then walk the earlier result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/persistence/CollectionSequence.h"
#include "commons/persistence/CompositeCollectionRepository.h"
#include "commons/persistence/InMemoryCollectionRepository.h"
#include "commons/persistence/PersistentCount.h"
#include "commons/persistence/PersistentObject.h"
#include "commons/persistence/PlayerPrefsCollectionRepository.h"
#include "commons/persistence/ReadOnlyConcatCollectionRepository.h"
#include "commons/tests/JsonRepositoryTestSupport.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::Commons::Repositories::Collections::CollectionTesting {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

struct BirdId {
    std::string Value;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The string given here becomes the JSON key, so the bird "a" is stored as {"Value":"a"};
        // the preferences tests compare that text exactly.
        v("Value", s.Value);
    }
    bool operator==(const BirdId&) const = default;
};

// Copies the names out in one full walk, so a lazy sequence runs its source here and not when Get
// returned it.
std::vector<std::string> Values(const CollectionSequence<BirdId>& sequence) {
    std::vector<std::string> values;
    for (const BirdId& id : sequence.Enumerate()) values.push_back(id.Value);
    return values;
}

CollectionSequence<BirdId> Birds(std::vector<std::string> names) {
    std::vector<BirdId> ids;
    for (auto& name : names) ids.push_back(BirdId{std::move(name)});
    return CollectionSequence<BirdId>(std::move(ids));
}

// The configuration's list, handed out lazily, counting how often it is asked.
class ConfigurationBirds final : public IReadOnlyCollectionRepository<BirdId> {
public:
    CollectionSequence<BirdId> Get() override {
        // Counts calls of Get, not walks: asking once and walking the result twice would still add
        // one.
        ++asked;
        return CollectionSequence<BirdId>::Lazy([] { return Walk(); });
    }
    int asked = 0;

private:
    // Static, so the coroutine frame holds no pointer to the repository and a walk does not depend
    // on its lifetime.
    static Runtime::Generator<BirdId> Walk() {
        // Named, not temporaries: g++ 12 destroys a temporary in co_yield twice.
        const BirdId darEzid{"DarEzid"};
        co_yield darEzid;
        const BirdId vudariZizu{"VudariZizu"};
        co_yield vudariZizu;
    }
};

class PersistentCollectionTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before the unload, so that preferences loaded afterwards belong to this
        // test's folder.
        Engine::Application::SetPersistentDataPath(m_folder.Path());
        Engine::PlayerPrefs::Unload();
    }
    void TearDown() override {
        // Unloads while the test's path is still set; m_folder is destroyed later, with the
        // fixture.
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
    }

    // Separate calls give separate repositories over the same stored text, which lets a test
    // imitate a restart. The error callback captures this, so a repository must not outlive the
    // fixture.
    std::shared_ptr<PlayerPrefsCollectionRepository<BirdId>> Preferences() {
        return std::make_shared<PlayerPrefsCollectionRepository<BirdId>>(
            [this](const std::string& message) { m_errors.push_back(message); }, "bird_release_cache");
    }

    Brask::Commons::Testing::RepositoryTestFolder m_folder;
    std::vector<std::string> m_errors;
};

TEST_F(PersistentCollectionTests, TheCompositeAnswersConfigurationThenMemoryThenPreferences) {
    auto configuration = std::make_shared<ConfigurationBirds>();
    auto memory = std::make_shared<InMemoryCollectionRepository<BirdId>>();
    auto preferences = Preferences();
    CompositeCollectionRepository<BirdId> composite({memory, preferences, configuration}, {memory, preferences});

    // Memory and preferences hold nothing yet, so the composite passes over both and the
    // configuration answers.
    EXPECT_THAT(Values(composite.Get()), ElementsAre("DarEzid", "VudariZizu"));
    composite.Set(Birds({"a", "b"}));
    EXPECT_THAT(Values(composite.Get()), ElementsAre("a", "b"));
    EXPECT_EQ(configuration->asked, 1) << "memory answered";
    // The write went to both targets. The preference key is the type name, an underscore and the
    // name given to the repository.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("BirdId_bird_release_cache"), R"([{"Value":"a"},{"Value":"b"}])");

    // Imitates a restart: the memory is new and empty, while the stored preferences remain and
    // come before the configuration. The empty target list does not matter because nothing is set.
    CompositeCollectionRepository<BirdId> restarted(
        {std::make_shared<InMemoryCollectionRepository<BirdId>>(), Preferences(), configuration}, {});
    EXPECT_THAT(Values(restarted.Get()), ElementsAre("a", "b"));
    EXPECT_EQ(configuration->asked, 1) << "the preferences answered";
    EXPECT_THAT(m_errors, IsEmpty());
}

TEST_F(PersistentCollectionTests, ACompositeOfEmptyRepositoriesAnswersAnEmptyCollection) {
    CompositeCollectionRepository<BirdId> composite(
        {std::make_shared<InMemoryCollectionRepository<BirdId>>(), Preferences()}, {});
    const auto answer = composite.Get();
    // With no source left to ask, the answer is a real collection of zero items and not a lazy
    // sequence.
    EXPECT_TRUE(answer.IsCollection());
    EXPECT_EQ(answer.Count(), 0u);
}

TEST_F(PersistentCollectionTests, ThePreferencesCopyNeverFailsOnBadData) {
    auto preferences = Preferences();
    // An empty collection is stored as an empty JSON array and reads back without an error; the
    // single message counted below comes from the broken text.
    preferences->Set(CollectionSequence<BirdId>());
    EXPECT_EQ(Engine::PlayerPrefs::GetString("BirdId_bird_release_cache"), "[]");
    EXPECT_EQ(preferences->Get().Count(), 0u);

    // Writes behind the repository's back. The next Get has to parse the new text, report the
    // failure through the callback and still return an empty collection.
    Engine::PlayerPrefs::SetString("BirdId_bird_release_cache", "not json");
    EXPECT_EQ(preferences->Get().Count(), 0u);
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_THAT(m_errors[0], StartsWith("Can't deserialize not json as collection of "));
    EXPECT_THAT(m_errors[0], ::testing::HasSubstr("BirdId, error: "));
}

TEST_F(PersistentCollectionTests, TheConcatenationAsksItsRepositoriesOnEveryWalk) {
    auto first = std::make_shared<InMemoryCollectionRepository<BirdId>>();
    auto second = std::make_shared<InMemoryCollectionRepository<BirdId>>();
    first->Set(Birds({"a", "b"}));
    second->Set(Birds({"b", "c"}));
    ReadOnlyConcatCollectionRepository<BirdId> concat({first, second});

    const auto sequence = concat.Get();
    // The result is lazy, so it has no stored items to count. Joining does not remove duplicates:
    // "b" is in both lists and appears twice.
    EXPECT_FALSE(sequence.IsCollection());
    EXPECT_THAT(Values(sequence), ElementsAre("a", "b", "b", "c"));
    // Changes a source after the sequence was handed out. The second walk of the same sequence
    // yields "z", then the unchanged "b" and "c".
    first->Set(Birds({"z"}));
    EXPECT_THAT(Values(sequence), ElementsAre("z", "b", "c"));
}

TEST_F(PersistentCollectionTests, TheInMemoryListIsSharedWithItsReaders) {
    InMemoryCollectionRepository<BirdId> memory;
    // Taken while the list is still empty. It shows "a" and "b" later because it views the
    // repository's own list, not a copy.
    const auto earlier = memory.Get();
    memory.Set(Birds({"a", "b"}));
    EXPECT_THAT(Values(earlier), ElementsAre("a", "b"));
    // Here the input is a view of the list being replaced, so clearing that list before reading
    // the input would lose both items.
    memory.Set(memory.Get());
    EXPECT_THAT(Values(memory.Get()), ElementsAre("a", "b")) << "storing its own list keeps it";
}

TEST(PersistentCollectionRecordTests, AbsentRecordsReadAsDefaults) {
    using Brask::Commons::System::DataAccess::Persistence::Counters::PersistentCount;
    using Brask::Commons::System::DataAccess::Persistence::Counters::PersistentCountExtensions;
    using Brask::Commons::System::DataAccess::Persistence::ObjectStore::PersistentObject;
    using Brask::Commons::System::DataAccess::Persistence::ObjectStore::PersistentObjectExtensions;

    auto count = std::make_shared<PersistentCount>();
    count->Count = 4;
    // OldCount has not been set, so the answer is 0 and not the current Count of 4.
    EXPECT_EQ(PersistentCountExtensions::GetOldCount(count), 0);
    count->OldCount = 3;
    count->Updated = true;
    EXPECT_EQ(PersistentCountExtensions::GetOldCount(count), 3);
    EXPECT_EQ(PersistentCountExtensions::GetCount(nullptr), 0);
    EXPECT_TRUE(PersistentCountExtensions::IsUpdated(count));
    EXPECT_FALSE(PersistentCountExtensions::IsUpdated(nullptr));

    // A null record reads as the value type's default, which is 0 for int32_t.
    EXPECT_EQ(PersistentObjectExtensions::GetValue(std::shared_ptr<PersistentObject<int32_t>>()), 0);
    auto object = std::make_shared<PersistentObject<int32_t>>();
    object->Value = 9;
    object->OldValue = 8;
    EXPECT_EQ(PersistentObjectExtensions::GetValue(object), 9);
    EXPECT_EQ(PersistentObjectExtensions::GetOldValue(object), 8);
    // Updated was never set on this record; differing Value and OldValue do not count as an
    // update.
    EXPECT_FALSE(PersistentObjectExtensions::IsUpdated(object));
}

}  // namespace Brask::Tezra::Commons::Repositories::Collections::CollectionTesting
