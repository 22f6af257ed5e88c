#pragma once
// The holders of custom branded content that an ad placement delivers as raw
// bytes or as JSON.
//
// Threads: main thread only.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/partners/AdEvents.h"
#include "backend/sdk/VantorServices.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Ads {

// Custom branded content of one ad placement: readiness comes from the
// placement's state, content from its delivered data; at most one refresh
// waits at a time.
template <class T>
class CustomBrandedAd {
public:
    using State = ::Vantor::Ads::State;

    CustomBrandedAd(std::string identifier, std::shared_ptr<IAdService> adsService)
        : Identifier(std::move(identifier)), m_adsService(std::move(adsService)) {}
    virtual ~CustomBrandedAd() = default;

    // Fails with InvalidOperationException while a refresh is pending, which
    // keeps the first one.
    void RefreshState(std::function<void()> callback) {
        if (m_dataRefreshedCallback)
            throw Runtime::InvalidOperationException("Invalid state, only one refresh at a time.");
        IsReady = false;
        m_dataRefreshedCallback = std::move(callback);
    }

    void OnStateChanged(const std::string& placement, State state) {
        (void)placement;
        IsReady = state == State::Ready;
        if (m_dataRefreshedCallback) {
            auto callback = std::move(m_dataRefreshedCallback);
            m_dataRefreshedCallback = nullptr;
            callback();
        }
    }

    bool OnRenderableReadyData(const std::string& placement, const std::string& contentType,
                               const std::vector<uint8_t>& data) {
        (void)placement;
        ContentType = contentType;
        m_customBrandedData = Parse(data);
        return true;
    }

    const T& GetData() const { return m_customBrandedData; }

    void Clear() {
        m_customBrandedData = T{};
        IsReady = false;
    }

    bool IsRefreshPending() const noexcept { return static_cast<bool>(m_dataRefreshedCallback); }

protected:
    virtual T Parse(const std::vector<uint8_t>& data) = 0;

    T m_customBrandedData{};

public:
    bool IsReady = false;
    std::string Identifier;
    std::string ContentType;

private:
    std::function<void()> m_dataRefreshedCallback;
    std::shared_ptr<IAdService> m_adsService;
};

class RawDataAd final : public CustomBrandedAd<std::vector<uint8_t>> {
public:
    using CustomBrandedAd::CustomBrandedAd;

protected:
    std::vector<uint8_t> Parse(const std::vector<uint8_t>& data) override { return data; }
};

// Content that arrives as JSON. The bytes come from outside: data above
// MaxDataBytes, or nested deeper than MaxDepth, is refused before it is read.
// Any failure is logged and gives the default T; Parse never raises.
struct CustomJsonContent {
    static constexpr std::size_t MaxDataBytes = 256 * 1024;
    static constexpr int32_t MaxDepth = 32;

    // Empty data gives the default T without a log line.
    template <class T>
    static T Parse(const std::vector<uint8_t>& data) {
        if (data.empty()) return T{};
        if (data.size() > MaxDataBytes) {
            Engine::Debug::LogError("The custom ad data of " + std::to_string(data.size()) +
                                    " bytes is above the limit of " + std::to_string(MaxDataBytes) + " bytes.");
            return T{};
        }
        try {
            Runtime::Json::JsonSettings settings;
            settings.MaxDepth = MaxDepth;
            const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
            return Runtime::Json::Deserialize<T>(text, settings);
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
            return T{};
        }
    }
};

// T is a JSON record.
template <class T>
class CustomJsonAd : public CustomBrandedAd<T> {
public:
    using CustomBrandedAd<T>::CustomBrandedAd;

protected:
    T Parse(const std::vector<uint8_t>& data) override { return CustomJsonContent::Parse<T>(data); }
};

}  // namespace Brask::Tezra::Ads
