/*
 * Takes a tower run from the game state to a stored file and back, then checks the startup action
 * and the installer built on that. The handlers a fixture creates share its files, session, clock,
 * configuration and document, so calling Handler() again acts as a restart that keeps only what
 * lies outside the handler. Saving writes the run to the file and its id into the document's tower
 * section, and loading accepts the file only if the two agree and the other checks pass. The
 * document also keeps a copy of the section from its last local save, and Restart falls back to
 * that copy. The installer test uses a separate held document in place of the fixture's own.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/session/FakeSessionManager.h"
#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "bootstrap/commons/system/IRandom.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/filesystem/JsonRepository.h"
#include "commons/persistence/BoolRepositoryAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "player/document/PlayerData.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/TowerOfFortuneInstallers.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLauncher.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/live_events/card_swap/CardRewardSwapper.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::RezidEdUrereru::SaveState {
namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;
using Persistence::SaveState::PersistenceCard;
using Persistence::SaveState::RezidEdUrereruGameState;
using Persistence::SaveState::RezidEdUrereruGameStateMapper;
using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardPtr;

// Files in memory; one may be set to fail reading.
class MemoryFiles final : public ::Brask::Frameworks::FileSystem::IFileSystem {
public:
    // Keyed by the path exactly as the repository passes it, with no normalising. A file lives as
    // long as this object, which is how it outlasts the handlers.
    std::map<std::string, std::vector<uint8_t>> files;

    void Delete(const std::string& path) override { files.erase(path); }
    void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& content) override { files[path] = content; }
    // A path that is not there makes at() throw std::out_of_range, so Exists has to be asked
    // first.
    std::vector<uint8_t> ReadAllBytes(const std::string& path) override { return files.at(path); }
    bool Exists(const std::string& path) override { return files.contains(path); }

    std::string Text(const std::string& path) const {
        const auto& bytes = files.at(path);
        return std::string(bytes.begin(), bytes.end());
    }
    // Replaces the whole content behind the repository's back, which lets a test put back an old
    // copy or plant text that cannot be parsed.
    void SetText(const std::string& path, const std::string& text) { files[path] = {text.begin(), text.end()}; }
};

// A reward that gives back the data it was built from.
class DataReward final : public Rewards::BaseReward {
public:
    // Name, description and art are fixed fillers: ToDictionary leaves them out, so they never
    // reach the stored run.
    DataReward(GameServer::Common::Models::Rewards::RewardType type, int32_t amount, RewardData data)
        : BaseReward(type, amount, "name", "description", "art"), m_data(std::move(data)) {}
    RewardData ToDictionary() const override {
        RewardData data;
        data.insert_or_assign("RewardType", Box(RewardType()));
        data.insert_or_assign("Amount", Box(Amount()));
        // The given data is written last and wins over the type and amount above if it holds the
        // same key.
        for (const auto& [key, value] : m_data) data.insert_or_assign(key, value);
        return data;
    }

private:
    RewardData m_data;
};

// A data reward of each typed call; the other forms are not used.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> TofSaveStateTestsRecordingFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    // Only the typed entry is served, and the call's data is handed on to the reward. The other
    // forms throw, so a mapper that rebuilt rewards in another way would fail the test and not
    // quietly get a reward.
    factory->build = [](const Fake::Call& call) -> RewardPtr {
        if (call.entry != Fake::Entry::Typed) throw Runtime::NotSupportedException();
        return std::make_shared<DataReward>(call.type, call.amount, call.data);
    };
    factory->buildList = [](const std::vector<RewardData>&, RewardSource) -> Rewards::RewardList {
        throw Runtime::NotSupportedException();
    };
    factory->merge = [](const RewardPtr&, const RewardPtr&) -> RewardPtr { throw Runtime::NotSupportedException(); };
    factory->subtract = [](const RewardPtr&, int32_t) -> RewardPtr { throw Runtime::NotSupportedException(); };
    return factory;
}

class Session final : public Backend::Vantor::FakeSessionManager {
public:
    // Open to change after a save, which is how a test lets another player find the stored run.
    std::string playerId = "player-1";
    std::string PlayerId() override { return playerId; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class Section final : public Tezra::Commons::Persistence::IPersistentDataProvider<PersistentToFData> {
public:
    // Holds a pointer to the slot and not to the data, so a provider handed out before a Restart
    // returns the new section afterwards.
    explicit Section(std::shared_ptr<std::shared_ptr<PersistentToFData>> held) : m_held(std::move(held)) {}
    std::shared_ptr<PersistentToFData> Value() const override { return *m_held; }

private:
    std::shared_ptr<std::shared_ptr<PersistentToFData>> m_held;
};

// The document's tower section; a local save keeps a copy of it, as a kill would find it.
class Document final : public IRezidEdUrereruDataProvider, public Player::IPlayerDataStorageController {
public:
    // Two levels of sharing: the outer pointer is a slot shared with each Section handed out, the
    // inner one the data itself. Restart replaces the inner pointer only.
    std::shared_ptr<std::shared_ptr<PersistentToFData>> section =
        std::make_shared<std::shared_ptr<PersistentToFData>>(std::make_shared<PersistentToFData>());
    // Empty until the first local save. A Restart before that gives a fresh section without a run
    // id.
    std::optional<PersistentToFData> stored;
    int localSaves = 0;

    std::shared_ptr<Tezra::Commons::Persistence::IPersistentDataProvider<PersistentToFData>> Get() override {
        return std::make_shared<Section>(section);
    }
    void SaveToLocalStorage() override {
        ++localSaves;
        // Copied by value, so what changes in the section afterwards is lost on Restart unless it
        // is saved again.
        stored = **section;
    }
    PersistentToFData& Data() { return **section; }
    // The app killed and started again: the document as last stored.
    void Restart() { *section = std::make_shared<PersistentToFData>(stored.value_or(PersistentToFData())); }
};

struct SaveStateFixture {
    std::shared_ptr<MemoryFiles> files = std::make_shared<MemoryFiles>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Tezra::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Tezra::Commons::ServerTime::Testing::FakeServerTime>();
    // The tower's save data is on unless a test says otherwise.
    std::shared_ptr<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>> configuration = [] {
        auto section = std::make_shared<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>>();
        // Without this switch a stored run counts as invalid and is deleted on loading, so the
        // tests that resume a run depend on it.
        section->value.UseSaveData = true;
        return section;
    }();
    std::shared_ptr<Document> document = std::make_shared<Document>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = TofSaveStateTestsRecordingFactory();

    // A new handler, as after a restart.
    std::shared_ptr<TofSaveStateHandler> Handler() {
        // One reward mapper serves the card mapper and the save state mapper, as rewards occur
        // both on cards and in the loot pile.
        auto rewardMapper = std::make_shared<Persistence::SaveState::PersistenceRewardMapper>();
        auto mapper = std::make_shared<Persistence::SaveState::PersistenceSaveStateMapper>(
            std::make_shared<Persistence::SaveState::PersistenceCardMapper>(rewardMapper), rewardMapper);
        auto repository = std::make_shared<::Brask::Frameworks::FileSystem::JsonRepository<PersistenceSaveState>>(
            std::make_shared<Tezra::Commons::Json::JsonSerializerAdapter>(), files);
        // The checker reads the same session, clock, configuration and document as the handler, so
        // a change a test makes to the fixture is seen by both.
        auto checker = std::make_shared<TofSaveStateValidityChecker>(session, clock, configuration, document);
        // The document goes in twice, once as the provider of the tower section and once as the
        // storage that local saves go to.
        return std::make_shared<TofSaveStateHandler>(session, repository, mapper, clock, checker, document, document);
    }

    // A run whose three cards each try something different: a hidden pig, a lucky draw card with
    // an identifier, a chance and an enumeration in its data, and a hidden reward card with a
    // tier. The numbers differ from the defaults, so a field lost on the way shows up.
    static RezidEdUrereruGameState Run() {
        RezidEdUrereruGameState state;
        state.FloorNumber = 7;
        state.ContinueStep = 2;
        state.PigDetectorCharges = 3;
        state.DidBuyEntry = true;
        auto pig = std::make_shared<Cards::PigCard>();
        pig->SetIsVisible(false);
        RewardData feathers;
        feathers.insert_or_assign("Identifier", Box("DarEzid"));
        // Boxed as the enumeration here, but it comes back from the file as the text "Random", and
        // that text is what the factory is given.
        feathers.insert_or_assign("FeatherProviderMode", Box(Rewards::FeatherProviderMode::Random));
        auto feathersCard = std::make_shared<Cards::RewardCard>(
            std::make_shared<DataReward>(RewardType::Feathers, 600, feathers), true, std::nullopt);
        feathersCard->SetIdentifier("card-2");
        feathersCard->SetChance(40);
        RewardData gems;
        // An empty identifier is put in on purpose: it must not be handed to the factory when the
        // run is rebuilt.
        gems.insert_or_assign("Identifier", Box(""));
        gems.insert_or_assign("Tier", Box(int32_t{3}));
        auto gemsCard = std::make_shared<Cards::RewardCard>(
            std::make_shared<DataReward>(RewardType::HardCurrency, 60, gems), false, std::nullopt);
        state.CardContents = std::make_shared<Cards::CardList>(Cards::CardList{pig, feathersCard, gemsCard});
        // The loot reward has no data of its own, so its dictionary holds just the type and the
        // amount.
        state.RewardsInLootPile.push_back(std::make_shared<DataReward>(RewardType::BlackPearl, 5, RewardData()));
        return state;
    }

    // The path under which the repository keeps the run, in the area named "secure". Tests use it
    // to look at the file or swap it without going through a handler.
    std::string Path() const { return "secure/TofSaveState"; }
};

TEST(TofSaveStateTest, ASavedHandResumesAfterARestartAndRebuildsItsCardsAndRewards) {
    SaveStateFixture f;
    // The two flags after the run say whether the pig was drawn and whether it was skipped on the
    // current floor; the load further down gives them back as true and false.
    f.Handler()->Save(SaveStateFixture::Run(), true, false);
    ASSERT_TRUE(f.files->Exists(f.Path()));
    const std::string text = f.files->Text(f.Path());
    // Compact, keys in member order, enumerations by name, empty members left out: a pig's reward
    // is only its type and amount.
    EXPECT_EQ(text.find(R"({"Id":")"), 0u) << text;
    EXPECT_NE(text.find(R"("PlayerId":"player-1","SaveTime":)"), std::string::npos) << text;
    EXPECT_NE(
        text.find(
            R"("CardType":"Brask.Tezra.RezidEdUrereru.Cards.PigCard","Reward":{"RewardType":"HardCurrency","Amount":0},"IsVisible":false)"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("FeatherProviderMode":"Random")"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);

    PersistenceSaveState loaded;
    // This handler is a new one and has nothing in memory, so the run can only come from the file.
    ASSERT_TRUE(f.Handler()->TryLoad(loaded));
    // The file and the document name the same run. A mismatch would make the run invalid.
    EXPECT_EQ(loaded.Id, f.document->Data().CurrentSaveStateId);
    EXPECT_FALSE(loaded.Id == Runtime::Guid::Empty());
    EXPECT_TRUE(loaded.PigHasBeenDrawnOnCurrentFloor);
    EXPECT_FALSE(loaded.PigHasBeenSkippedOnCurrentFloor);
    ASSERT_EQ(loaded.RewardCards.size(), 3u);
    // Saving gives the run an id but leaves the cards' own ids empty.
    for (const PersistenceCard& card : loaded.RewardCards) EXPECT_EQ(card.Id, Runtime::Guid::Empty());

    // Saving and loading make no use of the factory; rewards are rebuilt only in this step. That
    // is why the calls counted below belong to the mapping alone.
    const RezidEdUrereruGameState run = RezidEdUrereruGameStateMapper(f.factory).Map(loaded);
    EXPECT_EQ(run.FloorNumber, 7);
    EXPECT_EQ(run.ContinueStep, 2);
    EXPECT_EQ(run.PigDetectorCharges, 3);
    EXPECT_TRUE(run.DidBuyEntry);
    EXPECT_TRUE(run.PigHasBeenDrawnOnCurrentFloor);
    ASSERT_EQ(run.CardContents->size(), 3u);
    // The kind of card survives, not just its content: the stored type name decides which class is
    // built.
    auto pig = std::dynamic_pointer_cast<Cards::PigCard>((*run.CardContents)[0]);
    ASSERT_NE(pig, nullptr);
    EXPECT_FALSE(pig->IsVisible());
    auto feathers = std::dynamic_pointer_cast<Cards::RewardCard>((*run.CardContents)[1]);
    ASSERT_NE(feathers, nullptr);
    EXPECT_EQ(feathers->Identifier(), std::optional<std::string>("card-2"));
    EXPECT_EQ(feathers->Chance(), 40);
    EXPECT_TRUE(feathers->IsLuckyDraw());
    ASSERT_NE(feathers->Reward(), nullptr);
    EXPECT_EQ(feathers->Reward()->Amount(), 600);

    // Two card rewards and the loot, each through the factory with the tower's source.
    ASSERT_EQ(f.factory->calls.size(), 3u);
    for (const auto& call : f.factory->calls) EXPECT_EQ(call.source, RewardSource::RezidEdUrereru);
    const RewardData& feathersData = f.factory->calls[0].data;
    EXPECT_EQ(Rewards::Unbox<std::string>(feathersData.at("Identifier")), "DarEzid");
    EXPECT_EQ(Rewards::Unbox<std::string>(feathersData.at("FeatherProviderMode")), "Random");
    // The empty identifier is not passed back; the tier is.
    const RewardData& gemsData = f.factory->calls[1].data;
    EXPECT_FALSE(gemsData.contains("Identifier"));
    EXPECT_EQ(Rewards::Unbox<int32_t>(gemsData.at("Tier")), 3);
    EXPECT_EQ(f.factory->calls[1].amount, 60);
    EXPECT_EQ(f.factory->calls[2].type, RewardType::BlackPearl);
    EXPECT_EQ(run.RewardsInLootPile.size(), 1u);
}

// Any name but the pig's full one gives a reward card, and so does a missing name; even the short
// "PigCard" is not enough. The pig card asks the factory for nothing, so the five calls come from
// the four names in the loop and the missing one.
TEST(TofSaveStateTest, OnlyTheTwoKnownTypeNamesChooseACardsKind) {
    auto factory = TofSaveStateTestsRecordingFactory();
    PersistenceCard card;
    for (const char* type : {"Brask.Tezra.RezidEdUrereru.Cards.RewardCard", "System.Object", "", "PigCard"}) {
        SCOPED_TRACE(type);
        card.CardType = type;
        EXPECT_NE(std::dynamic_pointer_cast<Cards::RewardCard>(Persistence::SaveState::ToCard(card, *factory)),
                  nullptr);
    }
    card.CardType.reset();
    EXPECT_NE(std::dynamic_pointer_cast<Cards::RewardCard>(Persistence::SaveState::ToCard(card, *factory)), nullptr);
    card.CardType = Persistence::SaveState::PigCardTypeName;
    EXPECT_NE(std::dynamic_pointer_cast<Cards::PigCard>(Persistence::SaveState::ToCard(card, *factory)), nullptr);
    // Four reward cards, each rebuilt through the factory.
    EXPECT_EQ(factory->calls.size(), 5u);
}

// The mapper takes the amount from the reward's dictionary and not from its getter. Bare is built
// with amount 4 but returns an empty dictionary, so 0 is stored. The type is still Spell, so it
// does not depend on the dictionary.
TEST(TofSaveStateTest, ARewardWithoutAmountOrIdentifierIsStoredWithZeroAndTheEmptyText) {
    Persistence::SaveState::PersistenceRewardMapper mapper;
    class Bare final : public Rewards::BaseReward {
    public:
        Bare() : BaseReward(GameServer::Common::Models::Rewards::RewardType::Spell, 4, "n", "d", "a") {}
        RewardData ToDictionary() const override { return {}; }
    };
    const auto stored = mapper.Map(Bare());
    EXPECT_EQ(stored.RewardType, RewardType::Spell);
    EXPECT_EQ(stored.Amount, 0);
    EXPECT_EQ(stored.Identifier, std::optional<std::string>(""));
    // A missing tier stays missing, unlike the amount and the identifier, which get a default.
    // Zero would be read as a real tier.
    EXPECT_FALSE(stored.Tier.has_value());
}

TEST(TofSaveStateTest, AStoredRunIsValidOnlyWhenEveryCheckPasses) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing and get
        // the fixture as their argument.
        void (*change)(SaveStateFixture&);
        bool valid;
    };
    // Each case changes one thing about a run that is otherwise valid, so a failure points at a
    // single check. The validity time is 60 minutes with its end excluded: 59.9 minutes still pass
    // and 60 do not. A run dated even one second ahead of the clock is refused.
    const Case cases[] = {
        {"unchanged, just under the validity time",
         [](SaveStateFixture& f) { f.clock->now = f.clock->now + Runtime::TimeSpan::FromMinutes(59.9); }, true},
        {"exactly the validity time old",
         [](SaveStateFixture& f) { f.clock->now = f.clock->now + Runtime::TimeSpan::FromMinutes(60); }, false},
        {"saved in the future",
         [](SaveStateFixture& f) { f.clock->now = f.clock->now - Runtime::TimeSpan::FromSeconds(1); }, false},
        {"saved runs switched off", [](SaveStateFixture& f) { f.configuration->value.UseSaveData = false; }, false},
        {"another player", [](SaveStateFixture& f) { f.session->playerId = "player-2"; }, false},
        {"not the document's run",
         [](SaveStateFixture& f) { f.document->Data().CurrentSaveStateId = Runtime::Guid::NewGuid(); }, false},
        {"already claimed",
         [](SaveStateFixture& f) { f.document->Data().LastSaveStateClaimedId = f.document->Data().CurrentSaveStateId; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveStateFixture f;
        // Saved before the change is made: the id, the player and the time in the file are those
        // of the unchanged fixture, and the change then sets the surroundings against them.
        f.Handler()->Save(SaveStateFixture::Run(), false, false);
        c.change(f);
        auto handler = f.Handler();
        PersistenceSaveState loaded;
        // The order matters: TryLoad removes an invalid run, so HasValidSaveState then answers for
        // a handler with no run left. For a valid one both say yes, as loading does not use the
        // run up.
        EXPECT_EQ(handler->TryLoad(loaded), c.valid);
        EXPECT_EQ(handler->HasValidSaveState(), c.valid);
        // An invalid run is deleted and no longer the document's.
        EXPECT_EQ(f.files->Exists(f.Path()), c.valid);
        if (!c.valid) {
            EXPECT_EQ(f.document->Data().CurrentSaveStateId, Runtime::Guid::Empty());
            // The caller's object is left untouched on refusal. The stored run is on floor 7, so a
            // 0 means that nothing of it leaked out.
            EXPECT_EQ(loaded.FloorNumber, 0);
        }
    }
}

TEST(TofSaveStateTest, ARunKeepsOneIdAndItsCollectedLootMakesAnOldCopyInvalid) {
    SaveStateFixture f;
    auto handler = f.Handler();
    handler->Save(SaveStateFixture::Run(), false, false);
    const Runtime::Guid id = f.document->Data().CurrentSaveStateId;
    // The same run saved again with other flags. The handler keeps the id it gave out the first
    // time, so the document still points at the newest file.
    handler->Save(SaveStateFixture::Run(), true, true);
    EXPECT_EQ(f.document->Data().CurrentSaveStateId, id);
    // Taken before the run is consumed, as a player might hold a backup of the file.
    const std::string oldCopy = f.files->Text(f.Path());

    // Remembered here and not compared with a fixed number, since the saves above have already
    // stored the document.
    const int localSaves = f.document->localSaves;
    // Moves the id from the current to the claimed field and deletes the file. Both fields are
    // needed: the empty current id says that no run is open, and the claimed id remembers which
    // loot was paid out.
    handler->ConsumeSaveState();
    EXPECT_EQ(f.document->Data().LastSaveStateClaimedId, id);
    EXPECT_EQ(f.document->Data().CurrentSaveStateId, Runtime::Guid::Empty());
    EXPECT_FALSE(f.files->Exists(f.Path()));
    // The caller stores the document once the loot is granted.
    EXPECT_EQ(f.document->localSaves, localSaves);

    // The old file is complete and recent, yet its id is the claimed one and no longer the current
    // one, so loading refuses and deletes it.
    f.files->SetText(f.Path(), oldCopy);
    PersistenceSaveState loaded;
    EXPECT_FALSE(f.Handler()->TryLoad(loaded));
    EXPECT_FALSE(f.files->Exists(f.Path()));

    // A later run gets a new id; consuming without a cached run changes nothing.
    handler->Save(SaveStateFixture::Run(), false, false);
    // The handler that consumed the run starts afresh: had it kept its old id, the new run would
    // count as claimed from the start.
    EXPECT_FALSE(f.document->Data().CurrentSaveStateId == id);
    // This handler has neither saved nor loaded, so it knows of no run even though a file exists.
    // Its ConsumeSaveState must not mark that run as claimed.
    auto fresh = f.Handler();
    fresh->ConsumeSaveState();
    EXPECT_EQ(f.document->Data().LastSaveStateClaimedId, id);
}

TEST(TofSaveStateTest, AKillAfterTheFirstSaveStillResumesAndAClearIsStored) {
    SaveStateFixture f;
    auto handler = f.Handler();
    handler->Save(SaveStateFixture::Run(), false, false);
    // The first save brings a new id into the document, and the file is worth nothing after a kill
    // unless that id is stored as well. So the document is saved locally at once.
    EXPECT_EQ(f.document->localSaves, 1);
    handler->Save(SaveStateFixture::Run(), true, false);
    // The second save leaves the id as it was, so only the file is written and the document is not
    // stored again.
    EXPECT_EQ(f.document->localSaves, 1);

    // The section falls back to what the first save stored, while the file is the one of the
    // second save. Their ids still match, so the later flag is what gets loaded.
    f.document->Restart();
    PersistenceSaveState loaded;
    ASSERT_TRUE(f.Handler()->TryLoad(loaded));
    EXPECT_TRUE(loaded.PigHasBeenDrawnOnCurrentFloor);

    // A forfeit is stored at once too: after a kill the run is not offered again.
    auto resumed = f.Handler();
    // Loaded first, so that Clear is tried on a run that was resumed and not on a handler that
    // never had one.
    ASSERT_TRUE(resumed->TryLoad(loaded));
    resumed->Clear();
    // Had Clear changed the section in memory only, this restart would bring the old id back.
    f.document->Restart();
    EXPECT_EQ(f.document->Data().CurrentSaveStateId, Runtime::Guid::Empty());
    EXPECT_FALSE(f.Handler()->TryLoad(loaded));
}

// Three ways for a file to be unreadable: text that is no JSON, proper JSON with an id that does
// not parse, and an unknown enumeration name deep inside a card. None of them may reach the caller
// as an exception.
TEST(TofSaveStateTest, AnUnreadableFileIsLoggedRemovedAndGivesNoSavedRun) {
    for (const char* text :
         {"{not json", R"({"Id":"not a guid"})", R"({"RewardCards":[{"Reward":{"RewardType":"NoSuchType"}}]})"}) {
        SCOPED_TRACE(text);
        SaveStateFixture f;
        f.Handler()->Save(SaveStateFixture::Run(), false, false);
        f.files->SetText(f.Path(), text);
        PersistenceSaveState loaded;
        {
            // The inner block limits the expected error to this one load.
            TestSupport::ExpectLoggedErrors expected("[TofSaveStateHandler]");
            EXPECT_FALSE(f.Handler()->TryLoad(loaded));
        }
        EXPECT_FALSE(f.files->Exists(f.Path()));
        EXPECT_EQ(f.document->Data().CurrentSaveStateId, Runtime::Guid::Empty());
        // Outside the block on purpose: the file is gone by now, so this load finds nothing and
        // has no error to log.
        EXPECT_FALSE(f.Handler()->TryLoad(loaded));
    }
}

// A playable tower whose launches are only counted.
class TofSaveStateTestsOpenTower final : public IRezidEdUrereruController, public IRezidEdUrereruLauncher {
public:
    bool HasFreeEntryAvailable() override { return true; }
    Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    bool IsFeaturePlayable() override { return true; }
    bool IsFeaturePlayable(std::string&) override { return true; }
    bool IsFeatureAvailable(std::string&) override { return true; }
    // Counts the launch and marks the operation as finished before it returns, so a routine
    // waiting for that operation can come to its end.
    Runtime::Task<void> LaunchAsync(std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform*) override {
        ++launches;
        operation->MarkAsFinished();
        co_return;
    }
    int launches = 0;
};

// Steps a routine to its end, running the routines it yields at once, as the scheduler does.
void RunNested(Engine::IEnumerator& routine) {
    // Goes depth first: a yielded routine runs to its end before the outer one takes its next
    // step. Other kinds of yield are passed over without any waiting, so a routine that needs real
    // time to pass would simply be stepped again.
    while (routine.MoveNext()) {
        const Engine::YieldInstruction step = routine.Current();
        if (step.GetKind() == Engine::YieldInstruction::Kind::Enumerator) RunNested(*step.Enumerator());
    }
}

TEST(TofSaveStateTest, AValidSavedRunOpensTheTowerAtStartAndAClaimedOneDoesNot) {
    for (const bool claimed : {false, true}) {
        SCOPED_TRACE(claimed ? "claimed" : "valid");
        SaveStateFixture f;
        f.Handler()->Save(SaveStateFixture::Run(), false, false);
        // Makes the run look as if its loot had been collected while the file stays in place, so
        // the refusal comes from the id alone.
        if (claimed) f.document->Data().LastSaveStateClaimedId = f.document->Data().CurrentSaveStateId;
        auto tower = std::make_shared<TofSaveStateTestsOpenTower>();
        StartupActions::RezidEdUrereruSaveStateAction::Services services;
        // Reads the switch each time it is asked. It refers to the fixture, which lives until the
        // end of this pass and so outlasts the action.
        services.UseSaveData = [&f] { return f.configuration->value.UseSaveData; };
        services.SaveStateHandler = f.Handler();
        // One object plays both the controller and the launcher. The last entry is a callback that
        // must not run while the tower is playable, so it reports a failure.
        services.Open = {tower, tower, [](const std::string&, float) { ADD_FAILURE() << "the tower is open"; }};
        StartupActions::RezidEdUrereruSaveStateAction action(services);
        ASSERT_EQ(action.ConditionPassed(), !claimed);
        // The condition has already said no, so the routine is not run for a claimed run.
        if (claimed) continue;
        Engine::Routine routine = action.Execute(std::make_shared<StartScreen::StartupActionContext>());
        RunNested(routine);
        EXPECT_EQ(tower->launches, 1);
    }
}

// The player document whose tower section the installed services read.
class HeldDocument final : public Player::IPlayerDataProvider {
public:
    // Held by shared pointer, so what the services write into the document can be read by the
    // test. The tower section in it has to be set by the test itself.
    std::shared_ptr<::PlayerData> document = std::make_shared<::PlayerData>();
    std::shared_ptr<Player::IPlayerDataLoadState> GetPlayerData() override { return document; }
};

// Local saves do nothing here: the installer test looks at the live document and never restarts
// it.
class Storage final : public Player::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override {}
};

// Gives the lowest value each range allows, so what is built on it behaves the same in each run.
// There is no adaptee behind it.
class Draws final : public Tezra::Commons::System::IRandom {
public:
    double NextDouble() override { return 0.0; }
    int32_t Next(int32_t) override { return 0; }
    int32_t Next(int32_t minValue, int32_t) override { return minValue; }
    void SetSeed(int32_t) override {}
    std::shared_ptr<Tezra::Commons::System::SystemRandom> GetAdaptee() override { return nullptr; }
};

class RunningEvent final : public LiveEvents::ILiveEvent {
public:
    std::string GetDataDrivenToFConfig() override { return ""; }
    // Both running checks answer yes, which gives the runner a live event to activate on.
    bool IsRunningNotInGrace() override { return true; }
    bool IsRunning() override { return true; }
    void ShowIntroContent(Engine::GameObject&, std::shared_ptr<Tezra::UI::UIInteractionLayer>) override {}
};

// A live event riding on the tower, installed by its own installer.
class RunningEventInstaller final : public Runtime::DI::IInstaller {
public:
    // The instance is cast to the interface before it is registered, so that the container knows
    // it by that type and not by the concrete class.
    void Install(Runtime::DI::IContainerBuilder& builder) override {
        builder.RegisterInstance(std::static_pointer_cast<LiveEvents::ILiveEvent>(std::make_shared<RunningEvent>()))
            .As<LiveEvents::ILiveEvent>();
    }
};

// No blueprints yet; counts the askings.
class NoBlueprints final : public Online::IApiGatewayClientProvider<Online::IBlueprintClients> {
public:
    int asked = 0;
    std::shared_ptr<Online::IBlueprintClients> GetClient() override {
        // Counted before the null is returned, so a request that fails afterwards for want of a
        // client still leaves its mark.
        ++asked;
        return nullptr;
    }
};

// The director's played flags, which the tutorial controller keeps.
class FlagStore final : public Tezra::Commons::Repositories::IRepository<bool> {
public:
    std::map<std::string, bool> values;
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // A key that was never set reads as false, and reading it also creates the entry.
    bool GetValue(const std::string& key) override { return values[key]; }
};

TEST(RezidEdUrereruInstallerTest, RegistersTheSavedRunTheHooksAndTheEggFloorOverTheDocument) {
    using Persistence::SaveState::PersistenceSaveState;
    SaveStateFixture f;
    auto held = std::make_shared<HeldDocument>();
    // Set before anything is resolved, because the handler's save writes its run id into this
    // section.
    held->document->ToFData = std::make_shared<PersistentToFData>();
    Runtime::DI::ContainerBuilder builder;
    // From here on come the services that the tower takes from outside. Those shared with the
    // fixture or the test are registered as instances, so both sides look at the same object.
    builder.RegisterInstance(std::static_pointer_cast<Backend::Vantor::ISessionManager>(f.session))
        .As<Backend::Vantor::ISessionManager>();
    builder.RegisterInstance(std::static_pointer_cast<Tezra::Commons::ServerTime::IServerTime>(f.clock))
        .As<Tezra::Commons::ServerTime::IServerTime>();
    builder.RegisterInstance(std::static_pointer_cast<Player::IPlayerDataProvider>(held))
        .As<Player::IPlayerDataProvider>();
    builder
        .RegisterInstance(std::static_pointer_cast<Player::IPlayerDataStorageController>(std::make_shared<Storage>()))
        .As<Player::IPlayerDataStorageController>();
    builder
        .RegisterInstance(std::static_pointer_cast<::Brask::Commons::System::Serialization::Json::IJsonSerializer>(
            std::make_shared<Tezra::Commons::Json::JsonSerializerAdapter>()))
        .As<::Brask::Commons::System::Serialization::Json::IJsonSerializer>();
    builder.RegisterInstance(std::static_pointer_cast<::Brask::Frameworks::FileSystem::IFileSystem>(f.files))
        .As<::Brask::Frameworks::FileSystem::IFileSystem>();
    builder.RegisterInstance(std::static_pointer_cast<Rewards::IRewardFactory>(f.factory))
        .As<Rewards::IRewardFactory>();
    builder.Register<Draws>(Runtime::DI::Lifetime::Transient).As<Tezra::Commons::System::IRandom>();
    builder
        .RegisterInstance(
            std::static_pointer_cast<Tezra::Commons::Repositories::IRepository<bool>>(std::make_shared<FlagStore>()))
        .As<Tezra::Commons::Repositories::IRepository<bool>>();
    builder
        .RegisterInstance(std::static_pointer_cast<
                          Tezra::Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>>(
            f.configuration))
        .As<Tezra::Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>>();
    // Kept in a local variable, as the count of its askings is checked at the end.
    auto blueprints = std::make_shared<NoBlueprints>();
    builder
        .RegisterInstance(
            std::static_pointer_cast<Online::IApiGatewayClientProvider<Online::IBlueprintClients>>(blueprints))
        .As<Online::IApiGatewayClientProvider<Online::IBlueprintClients>>();
    builder
        .RegisterInstance(
            std::static_pointer_cast<Events::IEventFetcher>(std::make_shared<Testing::FakeEventController>()))
        .As<Events::IEventFetcher>();
    // The reward model's providers, which the shards event's inventory hands its eggs through.
    builder.Register<Rewards::RewardFactoryProvider>(Runtime::DI::Lifetime::Transient)
        .As<Rewards::IRewardFactoryProvider>();
    builder.Register<Rewards::RewardSystemProvider>(Runtime::DI::Lifetime::Transient)
        .As<Rewards::IRewardSystemProvider>();
    // The live event's installer is passed in and not run by the test, so finding the event later
    // proves that the tower's installer ran it.
    Wirework::RezidEdUrereruInstaller({std::make_shared<RunningEventInstaller>()}).Install(builder);

    {
        // The container lives in this block only. Leaving the block destroys it, and the check
        // after the block depends on that.
        std::shared_ptr<Runtime::DI::LifetimeScope> container = builder.Build();
        auto handler = container->Resolve<TofSaveStateHandler>();
        // The same handler each time: it keeps the run's id in memory, so a second one would not
        // know which run the first had opened.
        EXPECT_EQ(handler, container->Resolve<TofSaveStateHandler>());
        // Code that asks the global locator has to reach the container's handler and not another
        // one.
        EXPECT_EQ(::ServiceLocator<TofSaveStateHandler>::Service(), handler);
        // Repositories, in contrast, are made anew for each request; what they share is the file
        // system beneath them.
        EXPECT_NE(container->Resolve<::Brask::Frameworks::Persistence::IRepository<PersistenceSaveState>>(),
                  container->Resolve<::Brask::Frameworks::Persistence::IRepository<PersistenceSaveState>>());
        EXPECT_NE(container->Resolve<Persistence::SaveState::RezidEdUrereruGameStateMapper>(), nullptr);
        EXPECT_NE(container->Resolve<TofSaveStateValidityChecker>(), nullptr);
        EXPECT_EQ(container->Resolve<LiveEvents::CardSwap::CardRewardSwapper>(),
                  container->Resolve<LiveEvents::CardSwap::CardRewardSwapper>());

        // The saved run goes to the encrypted area and its id into the document's section.
        handler->Save(SaveStateFixture::Run(), false, false);
        EXPECT_TRUE(f.files->Exists("secure/TofSaveState"));
        EXPECT_NE(held->document->ToFData->CurrentSaveStateId, Runtime::Guid::Empty());

        // The egg's floor is the document's.
        auto egg = container->Resolve<IJackpotEggFloorData>();
        egg->SetLastKnownJackpotEggFloor(10);
        EXPECT_EQ(held->document->ToFData->LastKnownJackpotEggFloor, 10);

        // The runner is one for the container and sees the live event installed with the tower.
        auto runner = container->Resolve<LiveEvents::LiveEventRunner>();
        EXPECT_EQ(runner, container->Resolve<LiveEvents::LiveEventRunner>());
        // The events are looked at only after this call, so the activation is checked behind it.
        runner->Initialize();
        EXPECT_TRUE(runner->IsActivated());

        // The data-driven tower's provider, one per asking, reads the container's blueprints.
        using Cards::DataDrivenCardDealer::Configuration::ITowerConfigProvider;
        auto towers = container->Resolve<ITowerConfigProvider>();
        ASSERT_NE(towers, nullptr);
        // Two providers are resolved, yet the blueprints are asked for only once below: the client
        // is fetched on GetAsync and not when a provider is built.
        EXPECT_NE(towers, container->Resolve<ITowerConfigProvider>());
        // The call itself returns normally even without a client. The failure is kept in the task
        // and comes out when it is rethrown on the next line.
        const auto asked = towers->GetAsync();
        EXPECT_THROW(Testing::RethrowError(asked), Runtime::InvalidOperationException);
        EXPECT_EQ(blueprints->asked, 1);
    }
    // The locator must not go on handing out a handler whose container is gone, so the end of the
    // container clears the entry.
    EXPECT_EQ(::ServiceLocator<TofSaveStateHandler>::Service(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::SaveState
