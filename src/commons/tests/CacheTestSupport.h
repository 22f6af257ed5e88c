/*
 * Lets a test run caching code against an in-memory store and then compare the calls that arrived.
 * The logging overrides first go through Record, which throws the failure if one is set or else
 * appends a FullCall, and only afterwards touch the value map. Reads through GetCoreAsync are not
 * logged. One mutex guards both the log and the map. Expirations are logged but not applied, so no
 * entry lapses. The overrides are plain functions, not coroutines, so a failure is thrown out of
 * the call itself.
 */
#pragma once
// Shared pieces of the cache tests: a serializer over the runtime mapping that
// treats values as the client's adapter does (a string is read as JSON text),
// a plain-key store over a map that records the full calls it receives, and
// JSON helpers.

#include "commons/caching/Act.h"
#include "commons/caching/CacheBase.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/serialization/IJsonSerializer.h"

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/ThreadPool.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace CacheTestSupport {

namespace Caching = ::Brask::Commons::System::Caching;
namespace Json = ::Runtime::Json;

// Takes whatever ordered_json can be built from, so J(5) works directly; ordered_json keeps object
// keys in insertion order.
inline Json::JsonValue J(nlohmann::ordered_json value) { return Json::JsonValue(std::move(value)); }

// Reads as the client's JSON adapter does: null leaves the value alone, a
// string is parsed as JSON text, anything else is converted directly.
class AdapterLikeSerializer final : public ::Brask::Commons::System::Serialization::Json::IJsonSerializer {
public:
    std::string SerializeCore(Json::Detail::WriteFn write, const void* value) override {
        return Json::Detail::SerializeCore({}, write, value);
    }
    void DeserializeCore(std::string_view json, Json::Detail::ReadFn read, void* value) override {
        Json::Detail::DeserializeCore(json, {}, read, value);
    }
    void DeserializeValueCore(const Json::JsonValue& json, Json::Detail::ReadFn read, void* value) override {
        // Null has to return before anything is read, so that value keeps what the caller had put
        // in it.
        if (json.IsNull()) return;
        // The JSON string "12" is read as the text 12, which is a number. To give a string, the
        // stored string must itself contain the quotes.
        if (json.Get().is_string()) {
            Json::Detail::DeserializeCore(json.Get().get<std::string>(), {}, read, value);
            return;
        }
        Json::Detail::ReadIntoCore(json.Get(), {}, read, value);
    }
    // Throws for every type, so code that asks for serializer settings stops at once instead of
    // going on without them.
    void SerializerSettingsCore(const std::type_info&, void*) override { throw ::Runtime::NotSupportedException(); }
};

// The arguments a full store call received.
struct FullCall {
    // The defaults let an expected call name only what matters: {"Delete", key} means offset 0,
    // initial value 0, no expiration and Act::Always.
    FullCall(std::string operation, std::string key, int64_t offset = 0, int64_t initialValue = 0,
             std::optional<Caching::CacheExpiration> expiration = std::nullopt,
             Caching::Act when = Caching::Act::Always)
        : Operation(std::move(operation)),
          Key(std::move(key)),
          Offset(offset),
          InitialValue(initialValue),
          Expiration(expiration),
          When(when) {}

    std::string Operation;
    std::string Key;
    int64_t Offset = 0;
    int64_t InitialValue = 0;
    std::optional<Caching::CacheExpiration> Expiration;
    Caching::Act When = Caching::Act::Always;
    // Filled in by Record from the calling thread; a FullCall built by hand keeps false.
    bool OnPool = false;

    // OnPool is left out, so an expected call matches a recorded one whichever thread it came on.
    // A test that cares about the thread must check OnPool itself.
    bool operator==(const FullCall& other) const {
        return Operation == other.Operation && Key == other.Key && Offset == other.Offset &&
               InitialValue == other.InitialValue && Expiration == other.Expiration && When == other.When;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FullCall. An absent expiration prints "none", and one without a time span prints "no duration".
inline void PrintTo(const FullCall& call, std::ostream* out) {
    *out << call.Operation << "(" << call.Key << ", offset " << call.Offset << ", initial " << call.InitialValue
         << ", expiration "
         << (call.Expiration ? (call.Expiration->NullableTimeSpan() ? call.Expiration->NullableTimeSpan()->ToString()
                                                                    : std::string("no duration"))
                             : std::string("none"))
         << ", when " << static_cast<int>(call.When) << ")";
}

// A plain-key store over a map: values are given back as stored, counters
// count, and every full call is recorded. `Base` is CacheBase or a class
// derived from it.
template <class Base>
class RecordingStore : public Base {
public:
    using Base::AppendAsync;
    using Base::DecrementAsync;
    using Base::IncrementAsync;
    using Base::SetAsync;

    // The default goes to Base alone. The overrides log the expiration they are passed, so the
    // default shows up in Calls only when Base has put it into the call.
    explicit RecordingStore(std::optional<Caching::CacheExpiration> defaultExpiration)
        : Base(std::move(defaultExpiration)) {}

    // Returns a copy made under the lock, so later calls do not change what the test holds.
    std::vector<FullCall> Calls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // Only SetAsync and the two counter methods change this map.
    std::map<std::string, Json::JsonValue> Values() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_values;
    }
    // Raised by every call once set.
    std::exception_ptr failure;

    ::Runtime::Task<void> GetCoreAsync(std::string key, Caching::CacheValueTarget target) override {
        // This method skips Record, so it has to check for the failure itself.
        ThrowIfFailing();
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_values.find(key);
        // A missing key leaves the target untouched; the caller can tell a miss only by the target
        // still holding its earlier value.
        if (found != m_values.end()) Json::Detail::ReadIntoCore(found->second.Get(), {}, target.Read, target.Value);
        return ::Runtime::CompletedTask();
    }
    ::Runtime::Task<bool> SetAsync(std::string key, Json::JsonValue value,
                                   std::optional<Caching::CacheExpiration> expiration, Caching::Act when) override {
        // Record must run before the lock is taken: it locks the same mutex, and std::mutex is not
        // recursive. `when` is logged but does not affect the store below.
        Record({"Set", key, 0, 0, expiration, when});
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values[key] = std::move(value);
        return ::Runtime::FromResult(true);
    }
    ::Runtime::Task<int64_t> IncrementAsync(std::string key, int64_t offset, int64_t initialValue,
                                            std::optional<Caching::CacheExpiration> expiration) override {
        Record({"Increment", key, offset, initialValue, expiration});
        return ::Runtime::FromResult(Count(key, offset, initialValue));
    }
    ::Runtime::Task<int64_t> DecrementAsync(std::string key, int64_t offset, int64_t initialValue,
                                            std::optional<Caching::CacheExpiration> expiration) override {
        Record({"Decrement", key, offset, initialValue, expiration});
        // The offset is logged with the caller's sign and negated only here: a decrement by 2 on a
        // stored 10 logs 2 and returns 8.
        return ::Runtime::FromResult(Count(key, -offset, initialValue));
    }
    ::Runtime::Task<bool> AppendAsync(std::string key, std::string,
                                      std::optional<Caching::CacheExpiration> expiration) override {
        // The text to append is neither logged nor stored; a test sees only the key and the
        // expiration.
        Record({"Append", key, 0, 0, expiration});
        return ::Runtime::FromResult(true);
    }
    ::Runtime::Task<bool> DeleteAsync(std::string key) override {
        Record({"Delete", key});
        return ::Runtime::FromResult(true);
    }
    ::Runtime::Task<bool> ContainsKeyAsync(std::string key) override {
        Record({"ContainsKey", key});
        std::lock_guard<std::mutex> lock(m_mutex);
        return ::Runtime::FromResult(m_values.count(key) != 0);
    }
    ::Runtime::Task<bool> SetExpirationAsync(std::string key, Caching::CacheExpiration expiration) override {
        Record({"SetExpiration", key, 0, 0, expiration});
        return ::Runtime::FromResult(true);
    }
    ::Runtime::Task<std::optional<::Runtime::DateTime>> GetExpirationAsync(std::string key) override {
        Record({"GetExpiration", key});
        // No deadline is kept, so the answer is empty for stored and missing keys alike.
        return ::Runtime::FromResult(std::optional<::Runtime::DateTime>());
    }
    ::Runtime::Task<std::optional<::Runtime::TimeSpan>> GetTimeToLiveAsync(std::string key) override {
        Record({"GetTimeToLive", key});
        return ::Runtime::FromResult(std::optional<::Runtime::TimeSpan>());
    }
    ::Runtime::Task<bool> LockAsync(std::string key, std::string, ::Runtime::TimeSpan expiration) override {
        // The plain TimeSpan is wrapped so that it fits the Expiration field of FullCall.
        Record({"Lock", key, 0, 0, Caching::CacheExpiration(expiration)});
        return ::Runtime::FromResult(true);
    }
    ::Runtime::Task<bool> ReleaseAsync(std::string key, std::string) override {
        Record({"Release", key});
        return ::Runtime::FromResult(true);
    }

private:
    // Reads failure without the mutex, so a test should set it before calls can come from other
    // threads.
    void ThrowIfFailing() const {
        if (failure) std::rethrow_exception(failure);
    }
    void Record(FullCall call) {
        // Checked before the push, so a call that fails this way is never in the log.
        ThrowIfFailing();
        call.OnPool = ::Runtime::IsPoolThread();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    // The first call on a key stores initialValue and ignores delta: incrementing by 5 with
    // initial value 1 gives 1, then 6. Lookup and write share one lock so that counts made at the
    // same time are not lost. A value already stored as a JSON string makes get<int64_t> throw.
    int64_t Count(const std::string& key, int64_t delta, int64_t initialValue) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_values.find(key);
        const int64_t count = found == m_values.end() ? initialValue : found->second.Get().get<int64_t>() + delta;
        m_values[key] = J(count);
        return count;
    }

    std::mutex m_mutex;
    std::vector<FullCall> m_calls;
    std::map<std::string, Json::JsonValue> m_values;
};

}  // namespace CacheTestSupport
