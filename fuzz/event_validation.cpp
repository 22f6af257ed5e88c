// A live-event record from JSON validated as the device validates the events
// it schedules itself: the device's seven-object context, every stage. Any
// input ends in findings; only the two failures of building a validator (a
// kind without one, a service the context lacks) reach the caller.

#include <memory>
#include <optional>
#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "events/core/validation/client/LocalEventValidation.h"
#include "runtime/Exception.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/Event.h"

namespace Events = Brask::Tezra::GameServer::Common::Models::Events;
namespace Costumes = Brask::Tezra::GameServer::Common::Models::Costumes;
using Brask::Tezra::GameServer::Common::Validation::ValidationResult;

namespace {

// The type argument is ignored, so asking for any bird type still answers the one Core bird,
// DarEzid.
class Birds final : public Costumes::IBirdIdRepository {
public:
    std::vector<Costumes::BirdId> Get() override { return {{"DarEzid", Costumes::BirdType::Core}}; }
    std::vector<Costumes::BirdId> Get(Costumes::BirdType /*type*/) override { return Get(); }
};

// The one costume's line-up names the bird that Birds lists, so the two must change together to
// stay consistent.
class Released final : public Brask::Tezra::Costumes::IReadOnlyReleasedCostumeController {
public:
    std::vector<std::shared_ptr<Costumes::Costume>> GetAllReleasedCostumes() override {
        // A fresh costume is built on each call, so a change made through the shared pointer
        // cannot carry over into the next input.
        auto costume = std::make_shared<Costumes::Costume>();
        costume->SetId("hat");
        costume->BirdLineup = {"DarEzid"};
        return {costume};
    }
    std::vector<std::string> GetCostumeIds() override { return {"hat"}; }
    std::optional<Costumes::CostumeTierId> GetReleasedTier(const std::string&) override { return std::nullopt; }
};

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// the text after the prefix may vary, while the same words later in a message do not count.
bool IsBuildFailure(const std::string& message) {
    return message.rfind("Validator for event type ", 0) == 0 || message.rfind("Could not resolve type ", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and reused by all later ones, so any state a validation left in it
    // would reach the next input.
    static Brask::Tezra::Events::Validation::LocalEventValidation validation(std::make_shared<Birds>(),
                                                                             std::make_shared<Released>());
    Fuzz::Input input(data, size);
    Events::Event event;
    try {
        event =
            Runtime::Json::Deserialize<Events::Event>(input.Rest(), Brask::Tezra::GameServer::Common::WireJsonSettings);
    } catch (const Runtime::Exception&) {
        return 0;
    }
    ValidationResult result;
    // Only InvalidOperationException is examined here; an exception of an unrelated type leaves
    // the function and ends the run as a crash.
    try {
        validation.Validator()->Validate(&event, &result, "");
    } catch (const Runtime::InvalidOperationException& error) {
        if (!IsBuildFailure(error.Message())) Fuzz::Fail("validation raised", error.Message());
        return 0;
    }
    // Success must hold exactly when there are no error messages: success with one message fails,
    // and so does failure with none.
    if (result.Success != result.ErrorMessages().empty()) Fuzz::Fail("success disagrees with the findings");
    return 0;
}
