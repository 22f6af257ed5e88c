#pragma once
// Identifiers of rewards shared with the game server.
//
// RewardId names a reward definition by a GUID. Made from a text, it is the
// GUID the lower-cased text spells when it spells one, the empty GUID for the
// empty text, and otherwise the GUID of the MD5 digest of the lower-cased
// text, so client and server derive the same identifier from any readable
// name ("abc" and "ABC" give 98500190-d23c-b04f-d696-3f7d28e17f72).
//
// ResourceId names a server-side resource by a text, compared ordinally.
//
// JSON: a bare string where identifiers are bare, else {"Value": ...}; both
// read under every setting. A RewardId read from text follows the text rule;
// from {"Value": ...} under the object form, the value must be a GUID. A
// RewardId whose JSON holds no text fails with the reader's JSON error.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

class RewardId {
public:
    RewardId() = default;
    explicit RewardId(const Runtime::Guid& value) : m_value(value) {}
    explicit RewardId(std::string_view value);

    const Runtime::Guid& Value() const { return m_value; }
    // The GUID's "D" form.
    std::string ToString() const { return m_value.ToString(); }

    bool operator==(const RewardId& other) const = default;
    int32_t GetHashCode() const { return m_value.GetHashCode(); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v.Identifier(s.m_value);
    }

private:
    Runtime::Guid m_value;
};
TEZRA_JSON_RECORD(RewardId);

class ResourceId {
public:
    ResourceId() = default;
    explicit ResourceId(std::string value) : Value(std::move(value)) {}

    std::string Value;

    const std::string& ToString() const { return Value; }
    bool operator==(const ResourceId& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v.Identifier(s.Value);
    }
};
TEZRA_JSON_RECORD(ResourceId);

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards

template <>
struct std::hash<Brask::Tezra::GameServer::Common::Models::Rewards::RewardId> {
    size_t operator()(const Brask::Tezra::GameServer::Common::Models::Rewards::RewardId& id) const noexcept {
        return std::hash<Runtime::Guid>()(id.Value());
    }
};

template <>
struct std::hash<Brask::Tezra::GameServer::Common::Models::Rewards::ResourceId> {
    size_t operator()(const Brask::Tezra::GameServer::Common::Models::Rewards::ResourceId& id) const noexcept {
        return std::hash<std::string>()(id.Value);
    }
};
