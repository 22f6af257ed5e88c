/*
 * Lets the account tests steer the code under test and read back what it did, without real UI or a
 * backend. Calls are recorded in public vectors and counters in call order, while public flags
 * such as AcceptSucceeds decide how a later call ends. Popups are returned as shared pointers and
 * also kept in Shown, so a test can find the one the code opened, close it or fire its retry. No
 * engine loop is needed: callbacks run inside the call, and the fakes' tasks come back finished,
 * except the wait on a popup that is still open.
 */
#pragma once
// Recording stand-ins of the shared popups, the advisor, the address opener and the localisation
// that the account screens' tests hand in.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/Consent.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"

namespace AccountTests {

namespace Ports = Brask::Tezra::UI::Ports;

// Texts are their keys; formatted ones are the key followed by "|" and each argument.
class FakeLocalization final : public Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Brask::Tezra::Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // Formats one placeholder per argument, so key "K" with the arguments a and b runs through {0}
    // and {1} and gives "K|a|b". An empty argument list gives the bare key, the same as Get.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        std::string text = key;
        for (size_t i = 0; i < arguments.size(); ++i) {
            text += "|" + Runtime::FormatList("{" + std::to_string(i) + "}", arguments);
        }
        return text;
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// The type name of the error a completed task ended with; empty when it did not fail.
inline Runtime::Task<std::string> ErrorTypeOf(Runtime::Task<void> task) {
    // The task is a by-value parameter, so it lives in this coroutine's frame until the await is
    // over. An exception that does not derive from Runtime::Exception is not caught here.
    try {
        co_await task;
    } catch (const Runtime::Exception& error) {
        co_return std::string(error.TypeName());
    }
    co_return std::string();
}

// A popup whose close can come from the code under test or from the player. Both ways end in
// CloseByPlayer, so waiters are released either way, but only CloseAsync raises Closes; a test can
// tell from it who closed the popup.
class FakePopup final : public Ports::IClosablePopup {
public:
    explicit FakePopup(std::string kind) : Kind(std::move(kind)) {}
    Runtime::Task<void> CloseAsync() override {
        ++Closes;
        CloseByPlayer();
        return Runtime::CompletedTask();
    }
    // Open is checked first, so a popup that was closed by clearing Open alone, as
    // ShowErrorPopupAsync does, still gives a finished wait instead of one that hangs.
    Runtime::Task<void> WaitUntilClosedAsync() override { return Open ? m_closed.Task() : Runtime::CompletedTask(); }
    // Closed without its opener (a button, the back key).
    void CloseByPlayer() {
        Open = false;
        // A popup may be closed twice, for example by the player and then by its opener; the Try
        // form lets the second close pass without an error.
        m_closed.TrySetResult();
    }
    const std::string Kind;
    bool Open = true;
    int Closes = 0;
    // Set only by ShowOfflinePopup. For the other kinds it stays empty, and calling an empty
    // std::function throws.
    std::function<void()> OnRetry;

private:
    Runtime::TaskCompletionSource<void> m_closed;
};

class FakePopups final : public Ports::IAccountPopups {
public:
    std::shared_ptr<Ports::IClosablePopup> ShowConnectingPopup(Brask::Tezra::UI::ConnectionType type) override {
        auto popup = std::make_shared<FakePopup>("connecting");
        ConnectionTypes.push_back(type);
        Shown.push_back(popup);
        return popup;
    }
    Runtime::Task<void> ShowErrorPopupAsync(Ports::ErrorPopupButtons buttons) override {
        ErrorButtons.push_back(buttons);
        auto popup = std::make_shared<FakePopup>("error");
        Shown.push_back(popup);
        // The error popup counts as dismissed at once, so the awaiting code runs straight on.
        // OpenCount therefore leaves it out, while CountOf("error") still counts it.
        popup->Open = false;
        return Runtime::CompletedTask();
    }
    std::shared_ptr<Ports::IClosablePopup> ShowOfflinePopup(std::function<void()> onRetry) override {
        auto popup = std::make_shared<FakePopup>("offline");
        popup->OnRetry = std::move(onRetry);
        Shown.push_back(popup);
        return popup;
    }

    int OpenCount() const {
        int open = 0;
        for (const auto& popup : Shown) open += popup->Open ? 1 : 0;
        return open;
    }
    int CountOf(const std::string& kind) const {
        int count = 0;
        for (const auto& popup : Shown) count += popup->Kind == kind ? 1 : 0;
        return count;
    }
    // Searches from the newest popup back, so after a retry it finds the latest one of that kind.
    // Gives nullptr when none was shown, which a test has to check before using the result.
    std::shared_ptr<FakePopup> Last(const std::string& kind) const {
        for (auto it = Shown.rbegin(); it != Shown.rend(); ++it) {
            if ((*it)->Kind == kind) return *it;
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<FakePopup>> Shown;
    std::vector<Brask::Tezra::UI::ConnectionType> ConnectionTypes;
    std::vector<Ports::ErrorPopupButtons> ErrorButtons;
};

class FakeAdvisor final : public Ports::IAdvisor {
public:
    struct Line {
        std::string Text;
        float Seconds;
        Ports::AdvisorSide Side;
        std::string Character;
    };
    void SetText(const std::string& text, float seconds, Ports::AdvisorSide side,
                 const std::string& character) override {
        Lines.push_back({text, seconds, side, character});
        // Stays true until a test resets it: ManualHide records the request but does not take the
        // advisor off the screen.
        OnScreen = true;
    }
    void ManualHide(bool hide) override {
        // Only requests to hide are counted; a call with false just clears HideRequested.
        if (hide) ++Hides;
        HideRequested = hide;
    }
    bool IsOnScreenOrAnimating() const override { return OnScreen; }

    std::vector<Line> Lines;
    bool OnScreen = false;
    bool HideRequested = false;
    int Hides = 0;
};

class FakeUrlOpener final : public Ports::IUrlOpener {
public:
    void OpenURL(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
};

// A consent controller holding at most the "tos" consent; acceptances succeed or fail as told.
class FakeConsentController final : public Brask::Tezra::Backend::Compliance::IConsentController {
public:
    bool IsInitialized() const override { return Initialized; }
    // Succeeds inside the call and leaves Initialized as the test set it; the error callback is
    // never used.
    void Initialize(bool, bool, std::function<void()> onSuccess, std::function<void()>) override { onSuccess(); }
    void AcceptConsent(const std::string& consentId, std::function<void()> onSuccess,
                       std::function<void()> onError) override {
        // Recorded before the outcome is chosen, so failed attempts are listed too. AcceptSucceeds
        // is read on each call, which lets a test fail the first attempt and let the retry
        // through.
        Accepted.push_back(consentId);
        if (AcceptSucceeds) onSuccess();
        else onError();
    }
    std::optional<::Vantor::Consent> TryGetConsent(const std::string& consentId) override {
        if (consentId == "tos" && Tos) return Tos;
        return std::nullopt;
    }
    bool IsUserConsentRequired(const std::string&) override { return false; }
    Runtime::Task<bool> UpdateAnswerAsync(std::string, ::Vantor::ConsentsAnswer) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<::Vantor::ConsentsAnswer> GetConsentAnswerAsync(std::string) override {
        return Runtime::FromResult(::Vantor::ConsentsAnswer::None);
    }
    Runtime::Task<bool> RefreshConsentsAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> InitializeAsync(bool, bool) override { return Runtime::FromResult(true); }

    // A "tos" consent with the four sections of the terms screens.
    void SetTos(const std::string& link) {
        ::Vantor::Consent tos;
        tos.Id = "tos";
        // Only the "button-link" section carries the address. The two body texts equal their
        // section ids, so a test can see from the label which one was picked.
        tos.Sections = {{"title", "Title", std::nullopt, std::nullopt},
                        {"body-new-player", "body-new-player", std::nullopt, std::nullopt},
                        {"body-existing-player", "body-existing-player", std::nullopt, std::nullopt},
                        {"button-link", "Read the terms", link, std::nullopt}};
        Tos = tos;
    }

    bool Initialized = true;
    bool AcceptSucceeds = true;
    // Empty until SetTos is called; resetting it makes the code under test fall back to what it
    // shows without a consent.
    std::optional<::Vantor::Consent> Tos;
    std::vector<std::string> Accepted;
};

}  // namespace AccountTests
