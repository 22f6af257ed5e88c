// The device copy of the server's released birds ("BirdId_bird_release_cache"), which a user can
// edit: reading it either gives a list or logs and counts as empty, never crashes; the released
// birds ordered by type over what was read keep every bird of that type.

#include <string>
#include <vector>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "commons/persistence/InMemoryCollectionRepository.h"
#include "commons/persistence/PlayerPrefsCollectionRepository.h"
#include "flock/birds/BirdIdRepository.h"
#include "runtime/json/JsonRecord.h"

namespace Birds = Brask::Tezra::Flock::Birds;
namespace Collections = Brask::Tezra::Commons::Repositories::Collections;
using Brask::Tezra::GameServer::Common::Models::Costumes::BirdId;
using Brask::Tezra::GameServer::Common::Models::Costumes::BirdType;

namespace {

class DefaultConfiguration final : public Birds::BirdIdentifierConfigurationProvider {
public:
    Brask::Tezra::Flock::BirdIdentifierConfiguration GetConfiguration() override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    Collections::PlayerPrefsCollectionRepository<BirdId> copy([](const std::string&) {}, Birds::kBirdReleaseCacheName);
    std::vector<BirdId> birds;
    if (!copy.TryDeserializeContent(text, birds) && !birds.empty()) Fuzz::Fail("an unreadable copy kept birds", text);

    auto memory = std::make_shared<Collections::InMemoryCollectionRepository<BirdId>>();
    memory->Set(Collections::CollectionSequence<BirdId>(birds));
    Birds::BirdIdRepositoryAdapter repository(memory, std::make_shared<DefaultConfiguration>());
    size_t typed = 0;
    for (const BirdId& bird : birds)
        if (bird.BirdType == BirdType::Core || bird.BirdType == BirdType::Guest) ++typed;
    if (repository.Get(BirdType::Core).size() + repository.Get(BirdType::Guest).size() != typed)
        Fuzz::Fail("ordering by type lost or made up birds", text);
    return 0;
}
