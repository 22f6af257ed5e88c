// The records the backend services and the profile service answer with: the
// platform's login, wallet and catalogue records, the game's profiles and its
// authentication answer. The first byte picks the record; reading may fail
// with a JSON error, never otherwise.

#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "backend/profiles/Authentication.h"
#include "backend/profiles/PlayerProfile.h"
#include "backend/vantor/ServiceRecords.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Vantor = Brask::Commons::Vantor;
namespace Profiles = Brask::Tezra::Backend::Profiles;

namespace {

template <class T>
void Read(std::string_view text) {
    try {
        const T value = Runtime::Json::Deserialize<T>(text);
        Runtime::Json::Serialize(value);
    } catch (const Runtime::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    switch (input.TakeByte() % 7) {
        case 0:
            Read<Vantor::Session::LoginPlayer::LoginPlayerResponse>(input.Rest());
            break;
        case 1:
            Read<Vantor::Payment::GetWallet::GetWalletResponse>(input.Rest());
            break;
        case 2:
            Read<Vantor::Payment::ConsumeProduct::ConsumeProductResponse>(input.Rest());
            break;
        case 3:
            Read<Vantor::Catalog2::GetCatalog::GetCatalogResponse>(input.Rest());
            break;
        case 4:
            Read<std::shared_ptr<Profiles::PlayerProfile>>(input.Rest());
            break;
        case 5:
            Read<std::vector<Profiles::PublicPlayerProfile>>(input.Rest());
            break;
        default:
            Read<Brask::Game::Commons::Authentication::AuthResponse>(input.Rest());
            break;
    }
    return 0;
}
