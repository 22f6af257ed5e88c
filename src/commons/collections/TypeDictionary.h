#pragma once
// The type dictionary: one value per type, keyed by the type's full name
// (TypeExtensions::GetSafeName). Besides the typed members of ITypeDictionary
// it answers as an untyped dictionary from types to objects and as a
// collection of objects; walked with range-for it yields the stored values.
//
// Entries keep the order in which their keys were first added. Not
// thread-safe: one flow at a time.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "commons/collections/ITypeDictionary.h"
#include "commons/collections/Object.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Commons::System::Collections {

class TypeDictionary : public ITypeDictionary {
    using EntryMap = Runtime::OrderedDictionary<std::string, Object>;

public:
    // Walks the stored values.
    class ValueIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = Object;
        using reference = const Object&;
        using pointer = const Object*;

        ValueIterator() = default;
        explicit ValueIterator(EntryMap::const_iterator entry) : m_entry(entry) {}
        reference operator*() const { return m_entry->second; }
        pointer operator->() const { return &m_entry->second; }
        ValueIterator& operator++() {
            ++m_entry;
            return *this;
        }
        ValueIterator operator++(int) {
            ValueIterator before = *this;
            ++m_entry;
            return before;
        }
        friend bool operator==(const ValueIterator&, const ValueIterator&) = default;

    private:
        EntryMap::const_iterator m_entry;
    };

    TypeDictionary() = default;

    using ITypeDictionary::Add;
    using ITypeDictionary::Contains;
    using ITypeDictionary::Remove;

    Object Item(const Runtime::TypeInfo& key) const override;
    void SetItem(const Runtime::TypeInfo& key, Object value) override;
    bool Remove(const Runtime::TypeInfo& key) override;
    bool Contains(const Runtime::TypeInfo& key) const override;
    bool TryGetValue(const Runtime::TypeInfo& key, Object& value) const override;

    // ArgumentException formatted from "The key {0} is not a {1}." unless
    // `value` is exactly of type `key`; ArgumentNullException("value") for
    // an absent value, which has no type to check.
    static void Verify(const Runtime::TypeInfo& key, const Object& value);

    int32_t Count() const { return static_cast<int32_t>(m_dictionary.size()); }
    void Clear() { m_dictionary.clear(); }

    // As an untyped dictionary. Add verifies as SetItem does, then adds; a
    // value under that type already raises ArgumentException.
    void Add(const Runtime::TypeInfo& key, Object value);
    // The full type names, in entry order.
    std::vector<std::string> Keys() const;
    std::vector<Object> Values() const;
    // Name-value pairs, in entry order.
    std::vector<std::pair<std::string, Object>> Entries() const;
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }
    // Not offered: raises NotSupportedException.
    [[noreturn]] Object SyncRoot() const;
    // Copies the values into `array` from `index` on: a negative index
    // raises ArgumentOutOfRangeException, too little room ArgumentException.
    void CopyTo(std::vector<Object>& array, int32_t index) const;

    // As a collection of objects. Add checks `item` is present
    // (ArgumentNullException "item") and adds it under its own type.
    void Add(Object item);
    // Removes the entry of the item's own type, whatever value it holds; an
    // absent item removes nothing.
    bool Remove(const Object& item);
    // Whether any stored value equals `item`.
    bool Contains(const Object& item) const { return ContainsValue(item); }

    ValueIterator begin() const { return ValueIterator(m_dictionary.begin()); }
    ValueIterator end() const { return ValueIterator(m_dictionary.end()); }

protected:
    void AddAs(const Runtime::TypeInfo& type, Object value) override;
    bool ContainsValue(const Object& item) const override;

private:
    void AddUnder(std::string key, Object value);

    EntryMap m_dictionary;
};

}  // namespace Brask::Commons::System::Collections
