#pragma once
// "popup_shown" and "popup_closed": a popup's id, how and from where it was
// opened, and how it was closed, stamped with the player-state and session
// fields.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Analytics {

enum class PopupSource : int32_t { Manual = 0, Auto = 1 };
TEZRA_ENUM(PopupSource, Manual, Auto)

struct PopupStatus {
    static constexpr const char* Success = "Success";
    static constexpr const char* Closed = "Closed";
    static constexpr const char* Error = "Error";
};

using PopupMetadata = std::vector<std::pair<std::string, std::string>>;

struct PopupShownContext {
    std::optional<std::string> Context{};
    std::optional<std::string> Details{};
    std::optional<std::string> Description{};
    // Where the popup was opened from; when unset, the entry-point provider's.
    std::optional<std::string> EntryPoint{};
    std::optional<PopupSource> Source{};
    // Set after the other fields, replacing any of the same key.
    std::optional<PopupMetadata> Metadata{};
};

struct PopupClosedContext {
    // A popup closed without an id is not reported.
    std::optional<std::string> Context{};
    std::optional<std::string> Details{};
    std::optional<std::string> Description{};
    std::optional<std::string> EntryPoint{};
    // Usually a PopupStatus constant.
    std::optional<std::string> Status{};
    std::optional<std::string> Source{};
    std::optional<std::string> LastEventId{};
    std::optional<PopupMetadata> Metadata{};
};

class IPopupAnalytics {
public:
    virtual ~IPopupAnalytics() = default;
    virtual void LogPopupShown(const PopupShownContext& context) = 0;
    // `Details` is the cost in decimal.
    virtual void LogPopupShown(const std::string& context, int32_t cost) = 0;
    virtual void LogPopupClosed(const PopupClosedContext& context) = 0;
    virtual void LogPopupClosed(const std::string& context, int32_t cost, const std::string& status) = 0;
};

// The entry point a popup reports when its caller names none: where the
// player is in the game's runs.
class IPopupEntryPointProvider {
public:
    virtual ~IPopupEntryPointProvider() = default;
    virtual std::string Get() = 0;
};

class PopupAnalytics final : public IPopupAnalytics {
public:
    using Interfaces = std::tuple<IPopupAnalytics>;
    using Dependencies = std::tuple<std::shared_ptr<IAnalyticsLogger>, std::shared_ptr<IPlayerStateAnalytics>,
                                    std::shared_ptr<ISessionAnalytics>>;

    // Without `entryPointProvider`, a popup given no entry point reports "entry_point" "".
    PopupAnalytics(std::shared_ptr<IAnalyticsLogger> logger, std::shared_ptr<IPlayerStateAnalytics> playerState,
                   std::shared_ptr<ISessionAnalytics> session,
                   std::shared_ptr<IPopupEntryPointProvider> entryPointProvider = nullptr);

    void LogPopupShown(const PopupShownContext& context) override;
    void LogPopupShown(const std::string& context, int32_t cost) override;
    void LogPopupClosed(const PopupClosedContext& context) override;
    void LogPopupClosed(const std::string& context, int32_t cost, const std::string& status) override;

private:
    AnalyticsFields NewFields() const;
    std::string EntryPoint(const std::optional<std::string>& given) const;

    std::shared_ptr<IAnalyticsLogger> m_logger;
    std::shared_ptr<IPlayerStateAnalytics> m_playerState;
    std::shared_ptr<ISessionAnalytics> m_session;
    std::shared_ptr<IPopupEntryPointProvider> m_entryPointProvider;
};

struct PopupAnalyticsFactory {
    // Over the service locator's analytics and entry-point provider.
    static std::shared_ptr<IPopupAnalytics> Create();
};

}  // namespace Brask::Tezra::Analytics
