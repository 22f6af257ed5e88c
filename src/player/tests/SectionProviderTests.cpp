/*
 * Checks that a container filled by the two installers can hand out providers for the sections of
 * the player document and of the game master data. Build registers a replaceable document and then
 * runs the installers. Two census functors go to the section visitors of the documents, which call
 * them with a name and a typed pointer, and record what the scope resolves. The other tests cover
 * how a persistent provider finds its section: by type, by an optional property name, and in
 * whichever document is current.
 */
#include "player/PlayerInstallers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/GameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Player {
namespace {

class SwappablePlayerData final : public IPlayerDataProvider {
public:
    std::shared_ptr<IPlayerDataLoadState> GetPlayerData() override { return document; }
    // Public so that a test can replace the whole document behind a provider it resolved earlier;
    // GetPlayerData returns the pointer held at the time of the call.
    std::shared_ptr<::PlayerData> document = std::make_shared<::PlayerData>();
};

std::shared_ptr<Runtime::DI::LifetimeScope> Build(const std::shared_ptr<SwappablePlayerData>& playerData) {
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(playerData).As<IPlayerDataProvider>();
    // The null argument is enough here because the tests only resolve configuration providers and
    // read no value through them.
    builder.RegisterInstance(std::make_shared<GameDataProvider>(nullptr)).As<IGameMasterDataProvider>();
    Wirework::PersistentDataProviderInstaller().Install(builder);
    Wirework::ConfigurationDataProviderInstaller().Install(builder);
    return builder.Build();
}

// Tries to resolve the persistent-data provider of every property type of the document.
struct PersistentProviderCensus {
    Runtime::DI::LifetimeScope& scope;
    std::vector<std::string> resolved;
    std::vector<std::string> missing;

    template <class T>
    void operator()(const char* name, std::shared_ptr<T>&) {
        // Only the type T of the visited pointer matters: it selects the provider interface to ask
        // for. The conditional then picks the list, so a name lands in exactly one of the two, in
        // visiting order.
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<T>> provider;
        (scope.TryResolve(provider) ? resolved : missing).push_back(name);
    }
};

struct ConfigurationProviderCensus {
    Runtime::DI::LifetimeScope& scope;
    int resolved = 0;

    template <class T>
    void operator()(const char*, std::shared_ptr<T>&) {
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<T>> provider;
        if (scope.TryResolve(provider)) ++resolved;
    }
};

TEST(SectionProviderTest, EverySectionTypeOfOnePropertyHasAPersistentProvider) {
    auto scope = Build(std::make_shared<SwappablePlayerData>());
    PersistentProviderCensus census{*scope, {}, {}};
    ::PlayerData probe;
    ::PlayerData::Sections(census, probe);
    // 46 resolved and 3 missing make 49 visited sections. The second comparison also depends on
    // the order of the names, so moving one of these properties in the visitor changes the
    // expected list.
    EXPECT_EQ(census.resolved.size(), 46u);
    EXPECT_EQ(census.missing,
              (std::vector<std::string>{"CardSpecCollection", "SpellCollection", "GuestBirdCollection"}))
        << "the three properties share CardSpecificationCollection";
}

TEST(SectionProviderTest, EveryMasterConfigurationSectionHasAConfigurationProvider) {
    auto scope = Build(std::make_shared<SwappablePlayerData>());
    ConfigurationProviderCensus census{*scope};
    GameMasterData probe;
    GameMasterData::JsonFields(census, probe);
    // Only the count is compared, so a section without a provider shows up as a lower number and
    // not by name.
    EXPECT_EQ(census.resolved, 115);
}

TEST(SectionProviderTest, AHolderOfTheWalletProviderSeesTheWalletOfTheCurrentDocument) {
    auto playerData = std::make_shared<SwappablePlayerData>();
    auto scope = Build(playerData);
    auto wallet = scope->Resolve<Commons::Persistence::IPersistentDataProvider<Wallet>>();
    // Comparing shared pointers checks that both are the same object, not that their contents are
    // equal.
    EXPECT_EQ(wallet->Value(), playerData->document->Wallet);

    playerData->document = std::make_shared<::PlayerData>();  // as after a cloud merge
    // Changed after the provider was resolved, and on the new wallet only. A provider that had
    // kept the first wallet would fail the pointer comparison below.
    playerData->document->Wallet->SetGems(1234);

    EXPECT_EQ(wallet->Value(), playerData->document->Wallet);
    EXPECT_EQ(wallet->Value()->GetGems(), 1234);
}

TEST(SectionProviderTest, APersistentProviderNeedsATypeOfTheDocument) {
    struct NotASection {};
    try {
        PersistentDataProviderUsingPlayerData<NotASection> provider(std::make_shared<SwappablePlayerData>());
        ADD_FAILURE() << "constructed";
    } catch (const Runtime::ArgumentException& error) {
        // A reverse search limited to position 0 can match only at the start, so a result of 0
        // means the message begins with this text.
        EXPECT_EQ(error.Message().rfind("Couldn't find ", 0), 0u) << error.Message();
        EXPECT_NE(error.Message().find(" property for type PlayerData"), std::string::npos) << error.Message();
        EXPECT_EQ(error.Message(),
                  "Couldn't find " + Runtime::TypeOf<NotASection>().Name() + " property for type PlayerData");
    }
}

TEST(SectionProviderTest, ATypeTheDocumentHoldsSeveralTimesIsPickedByNameOrElseTheFirst) {
    using Cards::CardSpecificationCollection;
    auto playerData = std::make_shared<SwappablePlayerData>();
    const auto& document = playerData->document;
    // Three separate objects, so the pointer comparisons below can tell which property a provider
    // picked.
    document->CardSpecCollection = std::make_shared<CardSpecificationCollection>();
    document->SpellCollection = std::make_shared<CardSpecificationCollection>();
    document->GuestBirdCollection = std::make_shared<CardSpecificationCollection>();

    PersistentDataProviderUsingPlayerData<CardSpecificationCollection> first(playerData);
    PersistentDataProviderUsingPlayerData<CardSpecificationCollection> spells(playerData, "SpellCollection");
    PersistentDataProviderUsingPlayerData<CardSpecificationCollection> guests(playerData, "GuestBirdCollection");
    EXPECT_EQ(first.Value(), document->CardSpecCollection);
    EXPECT_EQ(spells.Value(), document->SpellCollection);
    EXPECT_EQ(guests.Value(), document->GuestBirdCollection);

    // A name of another type's property, or of none, fails at construction.
    for (const char* name : {"Wallet", "NoSuchCollection"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(PersistentDataProviderUsingPlayerData<CardSpecificationCollection>(playerData, name),
                     Runtime::ArgumentException);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Player
