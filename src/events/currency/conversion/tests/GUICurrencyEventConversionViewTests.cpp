/*
 * Runs the real view, presenter and controller together on the engine's test loop, with fakes only
 * around them: the popup, the reward art, the sounds and the reward services. The single test
 * builds the popup's objects by hand, opens it, steps frames until the emptying routine enables
 * OK, then presses it. It shows what the tests with a recording view cannot: that the routine's
 * timing, the button binding and the close through the popup work as one flow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/currency/conversion/ConversionController.h"
#include "events/currency/conversion/CurrencyEventConversionPresenter.h"
#include "events/currency/conversion/GUICurrencyEventConversionView.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/HandoutServices.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Events::Currency::Conversion {
namespace {

using namespace ScreenTesting;

// Counts the shows and backs, completes its tasks at once and plays no tween, so the time that
// passes in the test comes from the view's own waits.
class ConversionViewTestsPopupSide final : public UI::IPopupView {
public:
    int32_t shown = 0;
    int32_t backs = 0;
    Engine::GameObject* owner = nullptr;

    Runtime::Task<bool> ShowAsync() override {
        ++shown;
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        Back();
        return Runtime::CompletedTask();
    }
    void Back() override {
        ++backs;
        // Closing destroys the view's object, so the flow has to complete while its view goes
        // away. With no owner set, Back only counts.
        if (owner != nullptr) Engine::Object::Destroy(owner);
    }
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }

    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Conversion");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
};

// Makes an empty object per container and records the reward's amount.
class ConversionViewTestsArt final : public Rewards::Screens::IRewardArt {
public:
    std::vector<int32_t> amounts;
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size,
                                                       Rewards::RewardContainerType, int32_t,
                                                       const std::string&) override {
        // Reads the reward without a null test, which holds because the view asks for a container
        // only when it has a reward.
        amounts.push_back(reward->Amount());
        return Engine::GameObject::Create("Art");
    }
    // The view calls this longer overload. It forwards to the short one, so an amount is recorded
    // once whichever overload is used.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, bool, int32_t queue,
                                                       const std::string& locale, const Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        return CreateContainerWithAmountLabel(std::move(reward), size, type, queue, locale);
    }
};

class ConversionViewTestsSounds final : public Audio::IAudioEventPoster {
public:
    std::vector<std::string> posted;
    void PostEvent(const std::string& eventName) override { posted.push_back(eventName); }
};

// The art service and the audio port are global, so the constructor installs the fakes and the
// destructor takes them out again; otherwise they would reach into later tests.
class GUICurrencyEventConversionViewTests : public EngineTests::EngineTest {
protected:
    GUICurrencyEventConversionViewTests() {
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art);
        Audio::AudioManagerPort::Bind(sounds);
    }
    ~GUICurrencyEventConversionViewTests() override {
        Audio::AudioManagerPort::Bind(nullptr);
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);
    }
    std::shared_ptr<ConversionViewTestsSounds> sounds = std::make_shared<ConversionViewTestsSounds>();
    std::shared_ptr<ConversionViewTestsArt> art = std::make_shared<ConversionViewTestsArt>();
    std::shared_ptr<ScreenTestWallet> wallet = std::make_shared<ScreenTestWallet>();
    std::shared_ptr<RecordingRewardSystem> system = std::make_shared<RecordingRewardSystem>();
    ConversionViewTestsPopupSide popupSide;
};

TEST_F(GUICurrencyEventConversionViewTests, OkTakesPressesOnlyAfterTheWalletIsEmptiedAndTheFlowThenCompletes) {
    wallet->amount = 7;
    // Built without an event manager, so this run also covers an emptying that has no bus to
    // report to. At a rate of 2.0 the 7 in the wallet become 14.
    auto controller = std::make_shared<ConversionController>(
        ConversionController::Services{wallet, RecordingRewardFactory(), system, nullptr, nullptr,
                                       std::make_shared<CountingStorage>()},
        ConversionController::ConversionControllerArgs{"Coins", 2.0f, "RainbowFeathers"});
    auto presenter = std::make_shared<CurrencyEventConversionPresenter>(controller, std::make_shared<PlainLocale>(),
                                                                        std::make_shared<KeyTexts>());
    Engine::GameObject* object = Make("Conversion");
    Engine::GameObject* ok = Make("Ok");
    ok->Transform()->SetParent(object->Transform(), false);
    auto* button = ok->AddComponent<UI::GUI::Button>();
    auto* view = object->AddComponent<GUICurrencyEventConversionView>();
    // The widget references are filled in by hand, as no scene data is loaded. The animator and
    // the labels stay unset, which the view tolerates by skipping them.
    view->m_okButton = button;
    Engine::GameObject* parent = Make("Reward");
    parent->Transform()->SetParent(object->Transform(), false);
    view->m_itemParent = parent->Transform();
    // With the fixed half second the sequence lasts 0.1 + 0.1 + 0.5 = 0.7 seconds of game time.
    view->m_waitBeforeCoinAnimation = 0.1f;
    view->m_waitBeforeConversionAnimation = 0.1f;
    popupSide.owner = object;
    popupSide.coordinator->PushLayer(popupSide.layer);
    // Initialize comes before SetPresenter, because the OK click is bound with the popup's layer
    // and coordinator.
    view->Initialize(popupSide);
    view->SetPresenter(presenter);
    view->Show();
    EXPECT_EQ(popupSide.shown, 1);
    // OK is already disabled when Show returns, before a single frame has run.
    EXPECT_FALSE(button->IsEnabled());

    button->PerformClick();  // refused: still emptying
    loop.Step(kFrame);
    EXPECT_TRUE(system->handouts.empty());
    EXPECT_EQ(wallet->amount, 7);

    // The bound of 60 frames turns a stalled sequence into a failure at the next line instead of
    // an endless loop.
    for (int32_t i = 0; i < 60 && !button->IsEnabled(); ++i) loop.Step(kFrame);
    ASSERT_TRUE(button->IsEnabled());
    EXPECT_EQ(wallet->amount, 0);
    EXPECT_EQ(system->registered.size(), 1u);
    EXPECT_EQ(system->registered[0].reward->Amount(), 14);
    EXPECT_EQ(art->amounts, std::vector<int32_t>{14});
    // The picture made by the art fake was attached under the item parent.
    EXPECT_EQ(parent->Transform()->ChildCount(), 1);
    // One sound per stage, in order: the popup opens, the bar starts down, the reward appears.
    EXPECT_EQ(sounds->posted, (std::vector<std::string>{"Interface/RezidEdUrereru/WelcomePopup",
                                                        "Interface/DsC/Shop/AquilorCoin", "Interface/Smoke"}));

    // This press destroys the popup's object, so view, button and parent must not be used after
    // it. The presenter can still be asked, since the test holds its own pointer to it.
    button->PerformClick();
    loop.Step(kFrame);
    EXPECT_EQ(system->handouts.size(), 1u);
    EXPECT_EQ(popupSide.backs, 1);
    EXPECT_TRUE(presenter->IsConversionFlowCompleted());
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Conversion
