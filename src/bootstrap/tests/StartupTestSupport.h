/*
 * Gives tests in-memory doubles that they steer through public members. Nothing moves by itself:
 * the clock stands still until advanced, a popup stays open until its completion source is set,
 * and assets come from a map the test can edit. Counters and lists keep what the code under test
 * asked for.
 */
#pragma once
// Fakes shared by the start-up tests: a settable local clock, and the UI core
// and error popup of the start-up error handler (the logger and the
// configuration sections are the shared fakes of bootstrap/testing/).

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commons/assets/IAssetLoader.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "bootstrap/ports/ui/IUICoreInitializer.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace StartupTests {

class ManualLocalTime final : public Brask::Tezra::Commons::LocalTime::ILocalTime {
public:
    // Local and UTC time are the same instant, so no time zone of the test machine enters the
    // results.
    Runtime::DateTime Now() const override { return m_now; }
    Runtime::DateTime UtcNow() const override { return m_now; }
    void AdvanceMilliseconds(double milliseconds) {
        // A millisecond is 10,000 ticks, so 3.95 ms becomes 39,500. The cast drops any part
        // smaller than one tick.
        m_now = m_now + Runtime::TimeSpan::FromTicks(static_cast<int64_t>(milliseconds * 10000.0));
    }

private:
    Runtime::DateTime m_now = Runtime::DateTime(2024, 3, 1, 12, 0, 0);
};

class FakeUICore final : public Brask::Tezra::UI::IUICoreInitializer {
public:
    // Derived from the call count, so a test can also tell a single initialization from a repeated
    // one.
    bool IsInitialized() const override { return initializeCalls > 0; }
    void Initialize() override { ++initializeCalls; }
    int initializeCalls = 0;
};

// Each ShowAsync opens a popup that the test closes (or destroys).
class FakeErrorPopup final : public Brask::Tezra::UI::IErrorPopup {
public:
    struct Shown {
        std::string message;
        std::string source;
        Runtime::TaskCompletionSource<void> closed;
    };

    Runtime::Task<void> ShowAsync(std::exception_ptr error, std::string sourceName) override {
        // Throws out of the call itself instead of returning a failed task, and before the popup
        // is recorded, so shown stays as it was.
        if (failWith) std::rethrow_exception(failWith);
        shown.push_back({Runtime::MessageOf(error), std::move(sourceName), {}});
        // The task must come from the stored element, because that is the completion source
        // CloseLast completes.
        return shown.back().closed.Task();
    }
    // Needs at least one shown popup, since back() on an empty vector is undefined. The entry
    // stays in the list after closing.
    void CloseLast() { shown.back().closed.SetResult(); }

    std::vector<Shown> shown;
    std::exception_ptr failWith;
};

// Text assets by key; the localisation table start-up reads is one of them.
class InMemoryAssetLoader final : public Brask::Frameworks::Assets::IAssetLoader {
public:
    using Asset = Brask::Frameworks::Assets::Asset;
    using AssetType = Brask::Frameworks::Assets::AssetType;

    // Seeds the table so that start-up finds it with no set-up; a test can replace or erase the
    // entry.
    InMemoryAssetLoader() { texts["Localization.csv"] = "KEY,Simplified Chinese\nPlayer-ID,Player ID\n"; }
    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType) override {
        auto found = texts.find(key);
        // An unknown key gives null and no exception.
        if (found == texts.end()) return nullptr;
        // The bytes are copied out of the map, so editing texts later does not change the bytes
        // handed over here.
        return Brask::Frameworks::Assets::TextAsset::Create(
            key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType type) override {
        // The load has finished before the task is returned, so awaiting it needs no frame or
        // thread.
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Asset>&) override {}
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string&, AssetType) override { return {}; }

    std::unordered_map<std::string, std::string> texts;
};

}  // namespace StartupTests
