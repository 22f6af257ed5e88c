#pragma once
// A dictionary that remembers insertion order: iteration visits entries in the
// order their keys were first inserted; assigning to an existing key keeps its
// place; erasing keeps the order of the rest. Lookup, insertion and erasure
// take constant time on average.
//
// The interface follows std::unordered_map so that it can stand in for one
// wherever order matters. Iterators and references stay valid until their
// entry is erased (insertion never moves entries). Not thread-safe.

#include <functional>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

#include "runtime/Exception.h"

namespace Runtime {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedDictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = size_t;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) insert(entry);
    }
    OrderedDictionary(const OrderedDictionary& other)
        : m_index(other.m_index.bucket_count(), other.m_index.hash_function(), other.m_index.key_eq()) {
        for (const auto& entry : other.m_entries) insert(entry);
    }
    OrderedDictionary& operator=(const OrderedDictionary& other) {
        if (this != &other) {
            OrderedDictionary copy(other);
            swap(copy);
        }
        return *this;
    }
    // Moving keeps the list's nodes, so the index still points at them.
    OrderedDictionary(OrderedDictionary&&) noexcept = default;
    OrderedDictionary& operator=(OrderedDictionary&&) noexcept = default;

    iterator begin() noexcept { return m_entries.begin(); }
    iterator end() noexcept { return m_entries.end(); }
    const_iterator begin() const noexcept { return m_entries.begin(); }
    const_iterator end() const noexcept { return m_entries.end(); }
    const_iterator cbegin() const noexcept { return m_entries.cbegin(); }
    const_iterator cend() const noexcept { return m_entries.cend(); }

    size_type size() const noexcept { return m_entries.size(); }
    bool empty() const noexcept { return m_entries.empty(); }

    void clear() noexcept {
        m_index.clear();
        m_entries.clear();
    }

    iterator find(const K& key) {
        auto found = m_index.find(std::cref(key));
        return found == m_index.end() ? end() : found->second;
    }
    const_iterator find(const K& key) const {
        auto found = m_index.find(std::cref(key));
        return found == m_index.end() ? end() : const_iterator(found->second);
    }
    bool contains(const K& key) const { return m_index.find(std::cref(key)) != m_index.end(); }
    size_type count(const K& key) const { return contains(key) ? 1 : 0; }

    // Throws KeyNotFoundException for a missing key.
    V& at(const K& key) {
        auto found = find(key);
        if (found == end()) throw KeyNotFoundException();
        return found->second;
    }
    const V& at(const K& key) const {
        auto found = find(key);
        if (found == end()) throw KeyNotFoundException();
        return found->second;
    }

    // Appends a default value for a missing key.
    V& operator[](const K& key) { return try_emplace(key).first->second; }
    V& operator[](K&& key) { return try_emplace(std::move(key)).first->second; }

    // Appends when the key is missing; otherwise leaves the entry as it is.
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
    std::pair<iterator, bool> insert(value_type&& entry) {
        auto found = find(entry.first);
        if (found != end()) return {found, false};
        return {Append(std::move(entry)), true};
    }

    template <class... A>
    std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
        auto found = find(key);
        if (found != end()) return {found, false};
        return {Append(value_type(std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::forward<A>(args)...))),
                true};
    }
    template <class... A>
    std::pair<iterator, bool> try_emplace(K&& key, A&&... args) {
        auto found = find(key);
        if (found != end()) return {found, false};
        return {Append(value_type(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                                  std::forward_as_tuple(std::forward<A>(args)...))),
                true};
    }

    template <class... A>
    std::pair<iterator, bool> emplace(A&&... args) {
        return insert(value_type(std::forward<A>(args)...));
    }

    // Replaces the value of an existing key in place, or appends.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto found = find(key);
        if (found != end()) {
            found->second = std::forward<M>(value);
            return {found, false};
        }
        return {Append(value_type(key, std::forward<M>(value))), true};
    }
    template <class M>
    std::pair<iterator, bool> insert_or_assign(K&& key, M&& value) {
        auto found = find(key);
        if (found != end()) {
            found->second = std::forward<M>(value);
            return {found, false};
        }
        return {Append(value_type(std::move(key), std::forward<M>(value))), true};
    }

    // Answers the number of entries removed (0 or 1).
    size_type erase(const K& key) {
        auto found = m_index.find(std::cref(key));
        if (found == m_index.end()) return 0;
        auto entry = found->second;
        m_index.erase(found);
        m_entries.erase(entry);
        return 1;
    }
    // Answers the entry that followed the erased one.
    iterator erase(const_iterator position) {
        m_index.erase(std::cref(position->first));
        return m_entries.erase(position);
    }

    void swap(OrderedDictionary& other) noexcept {
        m_entries.swap(other.m_entries);
        m_index.swap(other.m_index);
    }

private:
    using KeyRef = std::reference_wrapper<const K>;
    struct RefHash {
        Hash hash;
        size_t operator()(KeyRef key) const { return hash(key.get()); }
    };
    struct RefEq {
        Eq eq;
        bool operator()(KeyRef a, KeyRef b) const { return eq(a.get(), b.get()); }
    };

    iterator Append(value_type&& entry) {
        m_entries.push_back(std::move(entry));
        auto last = std::prev(m_entries.end());
        try {
            m_index.emplace(std::cref(last->first), last);
        } catch (...) {
            m_entries.pop_back();
            throw;
        }
        return last;
    }

    // The index refers to the keys inside the list's nodes, which never move.
    std::list<value_type> m_entries;
    std::unordered_map<KeyRef, iterator, RefHash, RefEq> m_index;
};

}  // namespace Runtime
