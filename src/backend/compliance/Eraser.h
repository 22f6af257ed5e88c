#pragma once
// Account data erasure: whether the backend has an erasure of the account's data scheduled, the
// cancelling of one while that is still possible, and the platform's privacy page. The game never
// requests an erasure itself. No exception leaves these classes: failures are logged warnings and
// a call of the error callback.
//
// Main thread only; refreshes are not serialised (the last answer wins).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "backend/sdk/VantorTypes.h"

namespace Vantor {
class IEraser;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Commons::Vantor {
class ISessionProvider;
class IPrivacyWebAdapter;
}  // namespace Brask::Tezra::Commons::Vantor
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}

namespace Brask::Tezra::Commons::Vantor {

using Callback = std::function<void()>;

class EraserExtensions {
public:
    // "State: {state name}, LastModified: {TimeToString}".
    static std::string ToDebugString(const ::Vantor::Erasure& erasure);
    // "n/a" for 0; otherwise the moment in the device's local time as "dd/MM/yy HH:mm:ss".
    static std::string TimeToString(int64_t unixSeconds);
};

class IEraserService {
public:
    virtual ~IEraserService() = default;
    virtual ::Vantor::ErasureState ErasureState() const = 0;
    virtual void RefreshErasureState(Callback onSuccess, Callback onError) = 0;
    virtual void RequestErasure(Callback onSuccess, Callback onError) = 0;
    virtual void CancelErasure(Callback onSuccess, Callback onError) = 0;
    virtual void OpenPrivacyWeb() = 0;
};

// Talks to the binding's eraser through the hub and keeps the last known state.
class EraserService final : public IEraserService {
public:
    using EraserSource = std::function<std::shared_ptr<::Vantor::IEraser>()>;

    EraserService(EraserSource eraser, std::shared_ptr<ISessionProvider> sessionProvider,
                  std::shared_ptr<Frameworks::Localization::ILocale> locale,
                  std::shared_ptr<IPrivacyWebAdapter> privacyWeb, std::shared_ptr<Logging::IDebugLogger> logger,
                  std::shared_ptr<::Brask::Tezra::Backend::Vantor::IOfflineModeChecker> offlineModeChecker);

    ::Vantor::ErasureState ErasureState() const override { return m_erasureState; }
    void RefreshErasureState(Callback onSuccess, Callback onError) override;
    void RequestErasure(Callback onSuccess, Callback onError) override;
    void CancelErasure(Callback onSuccess, Callback onError) override;
    void OpenPrivacyWeb() override;

private:
    EraserSource m_eraser;
    std::shared_ptr<ISessionProvider> m_sessionProvider;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<IPrivacyWebAdapter> m_privacyWeb;
    std::shared_ptr<Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<::Brask::Tezra::Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
    ::Vantor::ErasureState m_erasureState = ::Vantor::ErasureState::StateNotScheduled;
};

// The offline twin: nothing scheduled, every operation succeeds at once.
class FakeEraserService final : public IEraserService {
public:
    ::Vantor::ErasureState ErasureState() const override { return ::Vantor::ErasureState::StateNotScheduled; }
    void RefreshErasureState(Callback onSuccess, Callback) override { Call(onSuccess); }
    void RequestErasure(Callback onSuccess, Callback) override { Call(onSuccess); }
    void CancelErasure(Callback onSuccess, Callback) override { Call(onSuccess); }
    void OpenPrivacyWeb() override {}

private:
    static void Call(const Callback& callback) {
        if (callback) callback();
    }
};

class EraserController {
public:
    enum class ControllerStatus : int32_t { NotInitialized = 0, Initialized = 1, Error = 2 };

    EraserController(std::shared_ptr<IEraserService> eraserService, std::shared_ptr<Logging::IDebugLogger> logger);

    // Either callback may be absent.
    void Refresh(Callback onSuccess = {}, Callback onError = {});
    bool IsErasureScheduled() const;
    bool IsErasureCancelable() const;
    void RequestErasure(Callback onSuccess, Callback onError);
    void CancelErasure(Callback onSuccess, Callback onError);
    void OpenPrivacyWeb();
    ControllerStatus Status() const { return m_status; }

private:
    std::shared_ptr<IEraserService> m_eraserService;
    std::shared_ptr<Logging::IDebugLogger> m_debugLogger;
    ControllerStatus m_status = ControllerStatus::NotInitialized;
};

// Opens the platform's privacy page for the current session and language, scrolled to the
// erasure section.
class DataEraserWebViewProvider {
public:
    DataEraserWebViewProvider(std::shared_ptr<ISessionProvider> sessionService,
                              std::shared_ptr<Frameworks::Localization::ILocale> locale,
                              std::shared_ptr<IPrivacyWebAdapter> privacyWebAdapter);
    virtual ~DataEraserWebViewProvider() = default;

    virtual void Open();

private:
    std::shared_ptr<ISessionProvider> m_sessionService;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<IPrivacyWebAdapter> m_privacyWebAdapter;
};

}  // namespace Brask::Tezra::Commons::Vantor
