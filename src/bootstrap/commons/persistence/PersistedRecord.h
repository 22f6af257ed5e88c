#pragma once
// The common base of the player document's sections: a ConflictHandlingData
// that keeps the members of its stored text it does not know (IUnknownData).
// A section's JsonFields names the store as its extension data:
//
//     template <class V, class Self>
//     static void JsonFields(V& v, Self& s) { v("Gems", s.Gems); v.ExtensionData(s.m_unknownData); }
//
// KeptMembersSection<T> is a section whose feature has not declared its
// members yet: every member it is read with is kept and written back, and a
// merge keeps the local copy.
//
// Threads: main thread only.

#include <memory>

#include "bootstrap/commons/persistence/ConflictHandlingData.h"
#include "bootstrap/commons/persistence/IUnknownData.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Commons::Persistence {

class PersistedRecord : public ConflictHandlingData, public IUnknownData {
public:
    Runtime::Json::JsonValue& UnknownData() override { return m_unknownData; }
    const Runtime::Json::JsonValue& UnknownData() const override { return m_unknownData; }

protected:
    PersistedRecord() = default;
    PersistedRecord(const PersistedRecord&) = default;
    PersistedRecord& operator=(const PersistedRecord&) = default;

    // Adds to `into` every kept member of `from` whose key `into` lacks, in
    // `from`'s order; on a key both keep, `into`'s value stays. A merge calls
    // it so that members a newer client wrote into either copy survive.
    static void KeepUnknownMembersOf(Runtime::Json::JsonValue& into, const Runtime::Json::JsonValue& from);
    // The same for a remote record of any kind (nothing unless it keeps members).
    void KeepUnknownMembersOf(const std::shared_ptr<ConflictHandlingData>& other);

    // This section as its owner holds it, with the remote copy's kept members
    // it lacks added: the merge of a section whose local copy wins outright.
    std::shared_ptr<ConflictHandlingData> KeepLocal(const std::shared_ptr<ConflictHandlingData>& other) {
        KeepUnknownMembersOf(other);
        return Self();
    }

    Runtime::Json::JsonValue m_unknownData;
};

template <class Derived>
class KeptMembersSection : public PersistedRecord {
public:
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Commons::Persistence
