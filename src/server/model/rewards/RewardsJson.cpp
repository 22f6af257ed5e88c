// JSON mapping of the reward records.

#include "runtime/json/JsonRecord.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardBase.h"
#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

namespace {

// The JSON node that holds an identifier's value, whichever form it has.
struct IdentifierNode {
    Runtime::Json::JsonValue Node;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v.Identifier(s.Node);
    }
};

}  // namespace

void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out, const RewardId& value) {
    writer.WriteRecord(out, value);
}

// A text takes the text rule; the object form under object settings holds
// the GUID itself, read through the GUID constructor.
void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, RewardId& value) {
    IdentifierNode identifier;
    reader.ReadRecord(in, identifier);
    const nlohmann::ordered_json& node = identifier.Node.Get();
    if (in.is_object() && reader.Settings().Identifiers == Runtime::Json::JsonIdentifierForm::Object) {
        Runtime::Guid guid;
        if (!node.is_null()) reader.Read(node, guid);
        value = RewardId(guid);
        return;
    }
    // The reader's own error, with its path, like every other value of the wrong shape.
    if (!node.is_string()) reader.FailShape(node, "a string");
    value = RewardId(node.get_ref<const std::string&>());
}

TEZRA_JSON_RECORD_IMPL(ResourceId)
TEZRA_JSON_RECORD_IMPL(Reward)
TEZRA_JSON_RECORD_IMPL(RewardQuantity)
TEZRA_JSON_RECORD_IMPL(RewardQuantityWithReplacement)
TEZRA_JSON_RECORD_IMPL(ArenaReward)
TEZRA_JSON_RECORD_IMPL(DuplicateCostumeCoinsReward)
TEZRA_JSON_RECORD_IMPL(SeasonPassReward)
TEZRA_JSON_RECORD_IMPL(SeasonPassPointsReward)
TEZRA_JSON_RECORD_IMPL(DuplicateCostumeReward)
TEZRA_JSON_RECORD_IMPL(EagleCoinReward)
TEZRA_JSON_RECORD_IMPL(EaglePointReward)
TEZRA_JSON_RECORD_IMPL(EventReward)
TEZRA_JSON_RECORD_IMPL(ExtraCardReward)
TEZRA_JSON_RECORD_IMPL(FoodReward)
TEZRA_JSON_RECORD_IMPL(GachaReward)
TEZRA_JSON_RECORD_IMPL(InfiniteHeartsReward)
TEZRA_JSON_RECORD_IMPL(RainbowFeatherReward)
TEZRA_JSON_RECORD_IMPL(RandomFeatherReward)
TEZRA_JSON_RECORD_IMPL(SagaEnergyReward)
TEZRA_JSON_RECORD_IMPL(SpellReward)
TEZRA_JSON_RECORD_IMPL(TofReward)
TEZRA_JSON_RECORD_IMPL(WalletReward)
TEZRA_JSON_RECORD_IMPL(EventTicketReward)

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
