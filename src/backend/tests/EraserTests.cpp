/*
 * Drives an erasure service and the controller above it against a scripted binding, so the tests
 * choose the state or failure and see which calls get through. A request goes from controller to
 * service to binding eraser. The service asks for a fresh state before it cancels, while the
 * controller decides from the state its last refresh brought. The fixture builds real service and
 * controller objects over fakes, and each test sets the fakes before it acts. Other tests cover
 * the text form of times and the arguments with which the web page opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/Eraser.h"
#include "backend/sdk/VantorServices.h"
#include "backend/tests/BackendTestSupport.h"
#include "backend/tests/ComplianceFakes.h"
#include "backend/vantor/SessionAdapters.h"

namespace {

namespace CV = Brask::Tezra::Commons::Vantor;
using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;
using ComplianceTests::FakeLocale;
using ComplianceTests::FakeSessionManager;
using ::Vantor::ErasureState;

// The binding's eraser with a scripted state and failures, counting its calls.
class EraserTestsEraser final : public ::Vantor::IEraser {
public:
    ErasureState state = ErasureState::StateNotScheduled;
    // An empty value means success; a set one is the error code handed to the error callback. It
    // stays set until the test clears it, so a later call fails again.
    std::optional<int32_t> failGet, failCancel;
    int gets = 0, cancels = 0;
    void GetErasureState(ErasureSuccess onSuccess, ErrorCallback onError) override {
        ++gets;
        // Returning here keeps the two callbacks exclusive: a call that fails never also reports a
        // state.
        if (failGet) return onError(*failGet, "down");
        onSuccess(::Vantor::Erasure{state, 0});
    }
    void RequestErasure(ErasureSuccess, ErrorCallback onError) override { onError(0, ""); }
    void CancelErasure(std::function<void()> onSuccess, ErrorCallback onError) override {
        ++cancels;
        if (failCancel) return onError(*failCancel, "refused");
        onSuccess();
    }
};

class EraserTestsPrivacyWeb final : public CV::IPrivacyWebAdapter {
public:
    std::vector<std::pair<std::string, ::Vantor::StringMap>> opened;
    // The session is dropped; a test sees just the locale and arguments, in the order of opening.
    void Open(std::shared_ptr<::Vantor::ISession>, const std::string& locale,
              const ::Vantor::StringMap& arguments) override {
        opened.emplace_back(locale, arguments);
    }
};

// Members are built in declaration order, so the fakes and the hub must stand above the service,
// and the service above the controller that takes it.
struct Erasure : ::testing::Test {
    std::shared_ptr<EraserTestsEraser> eraser = std::make_shared<EraserTestsEraser>();
    std::shared_ptr<FakeSessionManager> session = std::make_shared<FakeSessionManager>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<EraserTestsPrivacyWeb> web = std::make_shared<EraserTestsPrivacyWeb>();
    std::shared_ptr<CV::TEZRACloud> hub = BackendTests::MakeHub(std::make_shared<BackendTests::FakeServiceFactory>());
    std::shared_ptr<CV::EraserService> service = std::make_shared<CV::EraserService>(
        [this] { return eraser; }, hub, std::make_shared<FakeLocale>(), web, logger, session);
    CV::EraserController controller{service, logger};

    // "ok" or "error", whichever callback ran.
    std::string Cancel() {
        // The outcome stays "none" if neither callback has run by the time the call returns, so a
        // lost answer fails the comparison.
        std::string outcome = "none";
        controller.CancelErasure([&] { outcome = "ok"; }, [&] { outcome = "error"; });
        return outcome;
    }
};

TEST_F(Erasure, AnOfflineRefreshLeavesErrorWithNothingScheduledOrCancelable) {
    session->offline = true;
    bool failed = false;
    controller.Refresh({}, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(controller.Status(), CV::EraserController::ControllerStatus::Error);
    EXPECT_FALSE(controller.IsErasureScheduled());
    EXPECT_FALSE(controller.IsErasureCancelable());
    // Zero reads prove that the offline check comes before the binding is asked, not that the
    // binding failed.
    EXPECT_EQ(eraser->gets, 0);
}

TEST_F(Erasure, EachStateDecidesScheduledCancelableAndWhetherCancellingReachesTheService) {
    struct Case {
        ErasureState state;
        bool scheduled, cancelable;
        std::string cancel, warning;
        int cancels;
    };
    // Scheduled and cancelable differ on purpose. A running or finished erasure still counts as
    // scheduled, but only StateScheduled may be cancelled. The last column counts binding calls:
    // the three refused rows expect 0, because the controller stops them itself.
    const std::vector<Case> table = {
        {ErasureState::StateNotScheduled, false, false, "error",
         "[EraserController] Failed to cancel erasure: Erasure is not scheduled.", 0},
        {ErasureState::StateScheduled, true, true, "ok", "", 1},
        {ErasureState::StateInProgress, true, false, "error",
         "[EraserController] Failed to cancel erasure: Erasure is not cancelable.", 0},
        {ErasureState::StateSucceeded, true, false, "error",
         "[EraserController] Failed to cancel erasure: Erasure is not cancelable.", 0},
    };
    for (const Case& c : table) {
        eraser->state = c.state;
        // The rows share one fixture, so the counter and the log are emptied here; otherwise the
        // second row's cancel and earlier warnings would leak into later rows.
        eraser->cancels = 0;
        logger->Clear();
        controller.Refresh();
        EXPECT_EQ(controller.IsErasureScheduled(), c.scheduled) << static_cast<int>(c.state);
        EXPECT_EQ(controller.IsErasureCancelable(), c.cancelable) << static_cast<int>(c.state);
        EXPECT_EQ(Cancel(), c.cancel) << static_cast<int>(c.state);
        EXPECT_EQ(eraser->cancels, c.cancels);
        EXPECT_EQ(logger->Warnings(),
                  c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
    EXPECT_EQ(service->ErasureState(), ErasureState::StateSucceeded) << "the state last received";
}

TEST_F(Erasure, TheServiceCancelsOnlyWhatTheFreshStateHoldsAndReportsBindingErrors) {
    bool ok = false, failed = false;
    eraser->state = ErasureState::StateNotScheduled;
    service->CancelErasure([&] { ok = true; }, [&] { failed = true; });
    // With nothing scheduled the service reports success without a binding call, whereas the
    // controller reports an error for the same state.
    EXPECT_TRUE(ok);
    EXPECT_EQ(eraser->cancels, 0);

    eraser->state = ErasureState::StateScheduled;
    eraser->failCancel = 5;
    ok = failed = false;
    service->CancelErasure([&] { ok = true; }, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(logger->Warnings().back(), "[EraserService] Failed to cancel erasure: 5 - refused");

    // The cancel failure from the step above is still set, but the state read now fails first, so
    // the warning is about refreshing and not "9 - down".
    eraser->failGet = 9;
    ok = failed = false;
    service->CancelErasure([&] { ok = true; }, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(logger->Warnings().back(), "[EraserService] Cant cancel erasure without first refreshing erasure state");
    // The step before had received StateScheduled; a failed read puts the state back to
    // StateNotScheduled.
    EXPECT_EQ(service->ErasureState(), ErasureState::StateNotScheduled);
}

TEST(EraserTimes, ZeroIsNotAvailableAndOtherTimesAreLocalTime) {
    const char* previous = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    // The C library picks up the changed TZ here, so the expected text doesn't depend on the
    // machine's zone.
    tzset();
    EXPECT_EQ(CV::EraserExtensions::TimeToString(0), "n/a");
    // 86400 seconds is one day after the epoch, 2 January 1970, which shows that the day is
    // written before the month.
    EXPECT_EQ(CV::EraserExtensions::TimeToString(86400), "02/01/70 00:00:00");
    EXPECT_EQ(CV::EraserExtensions::ToDebugString({ErasureState::StateScheduled, 0}),
              "State: StateScheduled, LastModified: n/a");
    // A variable that was unset must be removed again, since an empty TZ is not the same as none.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(Erasure, TheErasurePageOpensScrolledToErasureAndThePrivacyPageWithNoArguments) {
    CV::DataEraserWebViewProvider provider(hub, std::make_shared<FakeLocale>(), web);
    provider.Open();
    provider.Open();
    controller.OpenPrivacyWeb();
    ASSERT_EQ(web->opened.size(), 3u);
    const ::Vantor::StringMap scrolled{{"scrollToErasure", "true"}};
    EXPECT_EQ(web->opened[0], std::make_pair(std::string("fr"), scrolled));
    EXPECT_EQ(web->opened[1], std::make_pair(std::string("fr"), scrolled));
    EXPECT_EQ(web->opened[2], std::make_pair(std::string("fr"), ::Vantor::StringMap{}));
}

}  // namespace
