#pragma once
// Small generic holders used across the client: an observable value for view
// models, a cached loader of shipped asset references, the state of an
// asynchronous resource request and the result of a backend call.
//
// Main thread only, except the handler registration of ObservableBase, which
// tolerates concurrent callers.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Resources.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::UI {

template <class T>
using ValueChangedDelegate = std::function<void(const T&)>;

// A value whose changes are announced to its handlers.
template <class T>
class ObservableBase {
public:
    using HandlerKey = uint64_t;

    virtual ~ObservableBase() = default;
    virtual const T& Value() const = 0;

    // Adds a handler; the key removes it again.
    HandlerKey AddValueChanged(ValueChangedDelegate<T> handler) {
        auto entry = std::make_shared<const Entry>(Entry{m_nextKey.fetch_add(1) + 1, std::move(handler)});
        Swap([&](const Handlers& current) {
            auto next = std::make_shared<std::vector<std::shared_ptr<const Entry>>>(current ? *current : Entries{});
            next->push_back(entry);
            return Handlers(std::move(next));
        });
        return entry->key;
    }
    void RemoveValueChanged(HandlerKey key) {
        Swap([&](const Handlers& current) {
            auto next = std::make_shared<Entries>();
            if (current) {
                for (const auto& entry : *current) {
                    if (entry->key != key) next->push_back(entry);
                }
            }
            return Handlers(std::move(next));
        });
    }
    // Removes every handler one by one.
    void ClearEventHandlers() {
        auto current = m_handlers.load();
        if (!current) return;
        for (const auto& entry : *current) RemoveValueChanged(entry->key);
    }
    size_t HandlerCount() const {
        auto current = m_handlers.load();
        return current ? current->size() : 0;
    }

protected:
    // Calls every handler with the value, when there is at least one.
    virtual void OnValueChanged(const T& value) {
        auto current = m_handlers.load();
        if (!current || current->empty()) return;
        for (const auto& entry : *current) entry->handler(value);
    }

private:
    struct Entry {
        HandlerKey key;
        ValueChangedDelegate<T> handler;
    };
    using Entries = std::vector<std::shared_ptr<const Entry>>;
    using Handlers = std::shared_ptr<const Entries>;

    // Compare-and-swap on the handler list, so concurrent registrations keep each other.
    template <class F>
    void Swap(F makeNext) {
        Handlers current = m_handlers.load();
        for (;;) {
            Handlers next = makeNext(current);
            if (m_handlers.compare_exchange_weak(current, next)) return;
        }
    }

    std::atomic<Handlers> m_handlers;
    std::atomic<HandlerKey> m_nextKey{0};
};

template <class T>
class Observable final : public ObservableBase<T> {
public:
    using Comparer = std::function<bool(const T&, const T&)>;

    explicit Observable(T value = T{}, Comparer comparer = nullptr)
        : m_value(std::move(value)), m_comparer(std::move(comparer)) {}

    const T& Value() const override { return m_value; }

    // An equal value changes nothing and calls no handler.
    void SetValue(T value) {
        const bool equal = m_comparer ? m_comparer(m_value, value) : m_value == value;
        if (equal) return;
        m_value = std::move(value);
        this->OnValueChanged(m_value);
    }

private:
    T m_value;
    Comparer m_comparer;
};

}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Player {

// Loads shipped assets by their resource path once and keeps them. Blocks the caller while it loads.
template <class T>
class ReferenceLoader {
public:
    using LoadFunction = std::function<std::shared_ptr<T>(const std::string& reference)>;

    // An asset is the JSON text of its engine resource read as a T (T's JSON reader must be
    // linked); the engine keeps that resource through unloads of unused assets.
    ReferenceLoader() : m_load(FromResources) {}
    explicit ReferenceLoader(LoadFunction load) : m_load(std::move(load)) {}

    // The assets in the order of the references; a cached one is not loaded again.
    std::vector<std::shared_ptr<T>> Load(const std::vector<std::string>& references) {
        std::vector<std::shared_ptr<T>> assets;
        assets.reserve(references.size());
        for (const auto& reference : references) {
            auto found = m_loadedReferences.find(reference);
            assets.push_back(found != m_loadedReferences.end() ? found->second : LoadFromReference(reference));
        }
        return assets;
    }

    // Loads one reference and caches it; a reference that finds no asset raises.
    std::shared_ptr<T> LoadFromReference(const std::string& reference) {
        auto asset = m_load(reference);
        if (!asset) throw Runtime::InvalidOperationException("No asset found for the reference \"" + reference + "\".");
        m_loadedReferences[reference] = asset;
        return asset;
    }

    // Marks the loaded engine asset to be kept through unloads of unused assets.
    static void PreventUnload(const std::shared_ptr<Engine::LoadedAsset>& handle) {
        if (handle) handle->SetHideFlags(handle->hideFlags() | Engine::HideFlags::DontUnloadUnusedAsset);
    }

    size_t CachedCount() const { return m_loadedReferences.size(); }

private:
    static std::shared_ptr<T> FromResources(const std::string& reference) {
        auto handle = Engine::Resources::LoadAsset(reference);
        if (!handle) return nullptr;
        PreventUnload(handle);
        return std::make_shared<T>(Runtime::Json::Deserialize<T>(handle->Text()));
    }

    LoadFunction m_load;
    std::map<std::string, std::shared_ptr<T>> m_loadedReferences;
};

enum class ResourceRequestStatus : int32_t { Pending = 0, Ok = 1, Failed = 2 };
TEZRA_ENUM(ResourceRequestStatus, Pending, Ok, Failed)

// The state of a resource fetched later: pending until its fetcher sets the status.
template <class T>
class ResourceRequest {
public:
    using Status = ResourceRequestStatus;

    ResourceRequest() = default;
    explicit ResourceRequest(T item) : m_value(std::move(item)) {}

    void SetStatus(Status newStatus) { m_status = newStatus; }
    Status status() const { return m_status; }
    const T& value() const { return m_value; }

protected:
    void SetValue(T item) { m_value = std::move(item); }

private:
    Status m_status = Status::Pending;
    T m_value{};
};

}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Commons::Backend {

// A backend call's answer: the response, or the error with T's default as response.
template <class T>
struct BackendResponse {
    explicit BackendResponse(T response) : Response(std::move(response)), IsSuccessful(true) {}
    explicit BackendResponse(Online::DetailedErrorResponse error) : Error(std::move(error)), IsSuccessful(false) {}

    T Response{};
    std::optional<Online::DetailedErrorResponse> Error;
    bool IsSuccessful = false;
};

}  // namespace Brask::Tezra::Commons::Backend
