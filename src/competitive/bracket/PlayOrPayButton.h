#pragma once
// The button with two faces: a play face while the run is free, and a pay face showing a price in a
// currency, optionally with a countdown (device clock) to the next free run. While the pay face
// shows, the button keeps its currency's player-info bar open so that the balance paying the price
// stays in sight. It is also the tower entry screen's play button.
//
// Main thread only; the countdown advances once per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Enum.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "store/shop/GUIPriceLabel.h"
#include "tower_of_fortune/ports/competitive/PlayPayButton.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Player {
class IWallet;
}
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
class IInfoBarView;
}  // namespace Brask::Tezra::Profile

namespace Brask::Tezra::Competitive::Bracket {

using CurrencyType = Shops::UI::CurrencyType;

// The player-info bar of a currency; null for a currency without one (eagle coins, stamps), without
// a player info, or while the player info has no such bar.
Profile::IInfoBarView* CurrencyBar(Profile::IGUIPlayerInfo* playerInfo, CurrencyType currencyType);

class GUIPlayPayButton : public RezidEdUrereru::Ports::PlayPayButton {
public:
    enum class ButtonModeType : int32_t { PlayMode = 0, PayMode = 1 };

    // The scene objects that belong to one face.
    struct ButtonMode {
        ButtonModeType modeType = ButtonModeType::PlayMode;
        std::vector<Engine::Ref<Engine::GameObject>> elements;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("modeType", s.modeType);
            v("elements", s.elements);
        }
    };

    // What the button reads outside itself; empty members are filled from the process's services
    // (the UI core's player info, the device clock, the localisation store).
    struct Services {
        std::function<Profile::IGUIPlayerInfo*()> PlayerInfo;
        std::function<Runtime::DateTime()> DeviceNow;
        std::function<std::string(const std::string&)> Text;
        // Adds the button to a bar's owners, animated; the bar's own add by default.
        std::function<void(Profile::IInfoBarView& bar, Engine::GameObject* owner)> AddBarDependency;
    };
    void SetServices(Services services);

    UI::GUI::AnimatedButton* PlayButton() const { return m_playButton.Get(); }
    ButtonModeType CurrentMode() const noexcept { return m_currentMode; }
    CurrencyType RememberedCurrency() const noexcept { return m_currencyType; }
    bool IsCountingDown() const noexcept { return m_updateTimer; }

    // Releases the remembered currency's bar, then shows the play face.
    void ActivatePlayMode() override;
    // Shows the pay face; price and bar stay as they are.
    void ActivatePaymentMode() override;
    // Sets the price, shows the pay face without its timer and keeps the currency's bar open.
    void InitAndActivatePaymentMode(int32_t cost, std::shared_ptr<Player::IWallet> wallet, CurrencyType currencyType);
    // As above, and counts down `targetTimeForCountdown` on the device clock: the timer shows the
    // text of `timerTextLocalizationKey` and the time left, then the time-out text (none for an
    // empty key), and `onTimerEndAction` runs once when it ends.
    void InitAndActivatePaymentMode(int32_t cost, std::shared_ptr<Player::IWallet> wallet, CurrencyType currencyType,
                                    Runtime::TimeSpan targetTimeForCountdown,
                                    const std::string& timerTextLocalizationKey,
                                    const std::string& timeOutTextLocalizationKey,
                                    std::function<void()> onTimerEndAction);
    // Releases that currency's bar; the remembered currency stays.
    void RemoveDependency(CurrencyType currencyType);
    // Releases the remembered currency's bar while the pay face shows; the owner calls it when its
    // screen goes.
    void TearDown();

    void Update() override;

    // The tower screen's view of the button.
    void InitAndActivatePaymentMode(int32_t price, std::shared_ptr<Player::Wallet> wallet,
                                    RezidEdUrereru::Ports::PlayPayCurrency currency) override;
    UI::GUI::Button* InnerButton() const override { return m_playButton.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timerLabel", s.m_timerLabel);
        v("m_priceLabel", s.m_priceLabel);
        v("m_buttonModes", s.m_buttonModes);
        v("m_playButton", s.m_playButton);
    }

    Engine::Ref<Engine::Widgets::Label> m_timerLabel;
    Engine::Ref<Shops::UI::GUIPriceLabel> m_priceLabel;
    std::vector<ButtonMode> m_buttonModes;
    Engine::Ref<UI::GUI::AnimatedButton> m_playButton;

private:
    void ActivateButtonMode(ButtonModeType mode);
    void ActivateBarDependency(CurrencyType currencyType);
    void RemoveBarDependency(CurrencyType currencyType);
    Profile::IGUIPlayerInfo* PlayerInfo() const;
    Runtime::DateTime DeviceNow() const;
    std::string Text(const std::string& key) const;

    Services m_services;
    Runtime::TimeSpan m_timeLeft;
    std::string m_localizedTimerText;
    std::string m_localizedTimeOutText;
    Runtime::DateTime m_targetTime;
    bool m_updateTimer = false;
    std::function<void()> m_onTimerEndAction;
    CurrencyType m_currencyType = CurrencyType::BlackPearl;
    ButtonModeType m_currentMode = ButtonModeType::PlayMode;
};
TEZRA_ENUM(GUIPlayPayButton::ButtonModeType, PlayMode, PayMode)

void RegisterPlayOrPayButtonSceneComponents();

}  // namespace Brask::Tezra::Competitive::Bracket
