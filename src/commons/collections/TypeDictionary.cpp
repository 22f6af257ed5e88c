/*
 * Keeps objects in an ordered map whose keys are type names, not type objects. Members given a
 * TypeInfo get the key through KeyOf and members given an object use its TypeName; both end in
 * Object::SafeTypeName, so the two routes agree on one string. Verify guards SetItem and the
 * two-argument Add, and the adding members meet in AddUnder, which refuses a key already present.
 */
#include "commons/collections/TypeDictionary.h"

#include <algorithm>

#include "commons/system/ObjectExtensions.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Commons::System::Collections {

namespace {

std::string KeyOf(const Runtime::TypeInfo& type) { return Object::SafeTypeName(type.Index()); }

}  // namespace

void ITypeDictionary::ThrowInvalidCast(const Object& value, const Runtime::TypeInfo& target) {
    throw Runtime::InvalidCastException(
        Runtime::Format("Unable to cast object of type '{0}' to type '{1}'.", value.TypeName(), KeyOf(target)));
}

Object TypeDictionary::Item(const Runtime::TypeInfo& key) const {
    auto found = m_dictionary.find(KeyOf(key));
    if (found == m_dictionary.end()) throw Runtime::KeyNotFoundException();
    return found->second;
}

// Replaces an existing value instead of refusing it, unlike Add; the entry then keeps its first
// place in the order.
void TypeDictionary::SetItem(const Runtime::TypeInfo& key, Object value) {
    Verify(key, value);
    std::string name = KeyOf(key);
    m_dictionary[std::move(name)] = std::move(value);
}

bool TypeDictionary::Remove(const Runtime::TypeInfo& key) { return m_dictionary.erase(KeyOf(key)) > 0; }

bool TypeDictionary::Contains(const Runtime::TypeInfo& key) const { return m_dictionary.contains(KeyOf(key)); }

bool TypeDictionary::TryGetValue(const Runtime::TypeInfo& key, Object& value) const {
    auto found = m_dictionary.find(KeyOf(key));
    if (found == m_dictionary.end()) {
        // Clears the caller's object on a miss, so a value left from an earlier lookup is not
        // mistaken for a result.
        value = Object();
        return false;
    }
    value = found->second;
    return true;
}

// Compares with the run-time type, so a derived object is refused under its base class's key even
// when its reference was made from a base pointer.
void TypeDictionary::Verify(const Runtime::TypeInfo& key, const Object& value) {
    if (!value) throw Runtime::ArgumentNullException("value");
    if (key.Index() != value.Type()) {
        throw Runtime::ArgumentException(Runtime::Format("The key {0} is not a {1}.", KeyOf(key), value.TypeName()));
    }
}

void TypeDictionary::Add(const Runtime::TypeInfo& key, Object value) {
    Verify(key, value);
    AddUnder(KeyOf(key), std::move(value));
}

std::vector<std::string> TypeDictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_dictionary.size());
    for (const auto& entry : m_dictionary) keys.push_back(entry.first);
    return keys;
}

std::vector<Object> TypeDictionary::Values() const { return std::vector<Object>(begin(), end()); }

std::vector<std::pair<std::string, Object>> TypeDictionary::Entries() const {
    return std::vector<std::pair<std::string, Object>>(m_dictionary.begin(), m_dictionary.end());
}

Object TypeDictionary::SyncRoot() const { throw Runtime::NotSupportedException(); }

void TypeDictionary::CopyTo(std::vector<Object>& array, int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) > array.size()) {
        throw Runtime::ArgumentOutOfRangeException("index", "Non-negative number required.");
    }
    // The check above keeps this unsigned subtraction from wrapping. With 5 slots and index 3, 2
    // remain, so 3 entries throw before anything is copied.
    if (array.size() - static_cast<size_t>(index) < m_dictionary.size()) {
        throw Runtime::ArgumentException(
            "Destination array is not long enough to copy all the items in the collection. Check array index and "
            "length.");
    }
    std::copy(begin(), end(), array.begin() + index);
}

void TypeDictionary::Add(Object item) {
    ObjectExtensions::VerifyNotNull(item, "item");
    // Read before the move below, which may leave the item without its type.
    std::string key = item.TypeName();
    AddUnder(std::move(key), std::move(item));
}

bool TypeDictionary::Remove(const Object& item) {
    if (!item) return false;
    return m_dictionary.erase(item.TypeName()) > 0;
}

// Skips Verify, so the key may differ from the value's run-time type; such an entry is found by
// `type`, not by the object's own type.
void TypeDictionary::AddAs(const Runtime::TypeInfo& type, Object value) { AddUnder(KeyOf(type), std::move(value)); }

bool TypeDictionary::ContainsValue(const Object& item) const {
    for (const Object& value : *this) {
        if (value.Equals(item)) return true;
    }
    return false;
}

// Tests for the key before moving it, so a duplicate leaves the dictionary unchanged and the
// message can still quote the key.
void TypeDictionary::AddUnder(std::string key, Object value) {
    if (m_dictionary.contains(key)) {
        throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + key);
    }
    m_dictionary.emplace(std::move(key), std::move(value));
}

}  // namespace Brask::Commons::System::Collections
