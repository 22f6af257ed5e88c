/*
 * Groups conditions by the kind of structure a key holds. A `when` procedure receives the root
 * builder, declares conditions on whole keys there, and reaches those on hashes, sorted sets, sets
 * and lists through the sub-builder that the root returns for each. The declaring calls return
 * void, so none of them tells whether its condition holds; the outcome shows only in the bool of
 * the transaction. References taken from the root are for use inside the procedure, not for
 * keeping.
 */
#pragma once
// The conditions that guard a cache transaction (IExtendedCacheAsync's
// InTransactionAsync): each call declares one more condition on the
// transaction being built; the store decides how they are checked. The
// builder is the store's and lives only while the `when` procedure runs.

#include <cstdint>
#include <string>

#include "runtime/json/JsonValue.h"

namespace Brask::Commons::System::Caching::Conditions {

class IHashConditions {
public:
    virtual ~IHashConditions() = default;
    virtual void Equal(const std::string& key, const std::string& field, const Runtime::Json::JsonValue& value) = 0;
    virtual void Exists(const std::string& key, const std::string& field) = 0;
    virtual void NotEqual(const std::string& key, const std::string& field, const Runtime::Json::JsonValue& value) = 0;
    virtual void NotExists(const std::string& key, const std::string& field) = 0;
    // Lengths are int64_t, the type IHashCache::GetLength returns, so a length read earlier can be
    // passed on without conversion.
    virtual void LengthEqual(const std::string& key, int64_t length) = 0;
    virtual void LengthLessThan(const std::string& key, int64_t length) = 0;
    virtual void LengthGreaterThan(const std::string& key, int64_t length) = 0;
};

class IListConditions {
public:
    virtual ~IListConditions() = default;
    // The index is signed and no range is set for it here; what a negative index means is up to
    // the store.
    virtual void Equal(const std::string& key, int64_t index, const Runtime::Json::JsonValue& value) = 0;
    virtual void Exists(const std::string& key, int64_t index) = 0;
    virtual void NotEqual(const std::string& key, int64_t index, const Runtime::Json::JsonValue& value) = 0;
    virtual void NotExists(const std::string& key, int64_t index) = 0;
    virtual void LengthEqual(const std::string& key, int64_t length) = 0;
    virtual void LengthLessThan(const std::string& key, int64_t length) = 0;
    virtual void LengthGreaterThan(const std::string& key, int64_t length) = 0;
};

class ISetConditions {
public:
    virtual ~ISetConditions() = default;
    virtual void LengthEqual(const std::string& key, int64_t length) = 0;
    virtual void LengthLessThan(const std::string& key, int64_t length) = 0;
    virtual void LengthGreaterThan(const std::string& key, int64_t length) = 0;
    virtual void Contains(const std::string& key, const Runtime::Json::JsonValue& member) = 0;
    virtual void NotContains(const std::string& key, const Runtime::Json::JsonValue& member) = 0;
};

// The virtual base lets a class implement this interface on top of an existing ISetConditions
// implementation that also derives virtually, with one shared set of length and member conditions.
class ISortedSetConditions : public virtual ISetConditions {
public:
    virtual void Equal(const std::string& key, const Runtime::Json::JsonValue& member, double score) = 0;
    virtual void NotEqual(const std::string& key, const Runtime::Json::JsonValue& member, double score) = 0;
    // Names a score and no member, whereas Equal and NotEqual take both.
    virtual void Exists(const std::string& key, double score) = 0;
    virtual void NotExists(const std::string& key, double score) = 0;
    virtual void ScoreExists(const std::string& key, double score, int64_t count) = 0;
    virtual void ScoreNotExists(const std::string& key, double score, int64_t count) = 0;
};

class IConditions {
public:
    virtual ~IConditions() = default;
    // The accessors return references, so the sub-builders stay with the implementer and callers
    // have no null to test for.
    virtual IHashConditions& Hash() = 0;
    virtual ISortedSetConditions& SortedSet() = 0;
    virtual ISetConditions& Set() = 0;
    virtual IListConditions& List() = 0;
    virtual void Exists(const std::string& key) = 0;
    virtual void NotExists(const std::string& key) = 0;
    // Takes the value as text, where the hash and list forms take a JsonValue.
    virtual void Equal(const std::string& key, const std::string& value) = 0;
    virtual void NotEqual(const std::string& key, const std::string& value) = 0;
    virtual void LengthEqual(const std::string& key, int64_t length) = 0;
    virtual void LengthLessThan(const std::string& key, int64_t length) = 0;
    virtual void LengthGreaterThan(const std::string& key, int64_t length) = 0;
};

}  // namespace Brask::Commons::System::Caching::Conditions
