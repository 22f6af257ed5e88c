#pragma once
// What the fault tables of the whole client share: the client's own configuration of shorter
// request time-outs, and the rows' test names.
//
// Include after the game-server model headers, as OnlineWalk.h.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>

#include "backend/config/AppConfigProvider.h"
#include "client/tests/OnlineWalk.h"
#include "engine/Resources.h"
#include "ui/core/Button.h"
#include "ui/popups/GUIErrorPopup.h"

namespace ClientTests {

// The device's copy of the app configuration (the backend services' configuration of the last
// session that fetched it) sets the game server's request time-outs to 2 s, and 1 s after a failed
// request: the client's own configuration, so that an unanswered request is given up sooner.
class ShortTimeOutScope final : public OnlineStartScreenScope {
    class DeviceCopy final : public Brask::Tezra::Commons::Vantor::IAppConfigLocalStore {
    public:
        void Save(const std::string&, const std::string&, std::function<void()> onSuccess,
                  std::function<void()>) override {
            if (onSuccess) onSuccess();
        }
        void Load(const std::string&, std::function<void(const std::string&)> onSuccess,
                  std::function<void()> onError) override {
            std::optional<std::string> shipped = Engine::Resources::LoadText("AppConfiguration");
            const size_t open = shipped ? shipped->find('{') : std::string::npos;
            if (open == std::string::npos) {
                if (onError) onError();
                return;
            }
            shipped->insert(open + 1,
                            R"("OfflineModeConfiguration":{"GameServerTimeout":{"LongTimeout":2,"ShortTimeout":1}},)");
            if (onSuccess) onSuccess(*shipped);
        }
    };

protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        OnlineStartScreenScope::Configure(builder);
        builder.Register<DeviceCopy>(Runtime::DI::Lifetime::Singleton)
            .As<Brask::Tezra::Commons::Vantor::IAppConfigLocalStore>();
    }
};

// A row's test name: its name with every character that is not a letter or a digit as '_'.
template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The error popup's one button the player closes it with: OK when it shows, else cancel.
inline Brask::Tezra::UI::GUI::Button* ErrorPopupButton(const Brask::Tezra::UI::GUIErrorPopup& popup) {
    return popup.OkButton() != nullptr && popup.OkButton()->GameObject()->ActiveInHierarchy() ? popup.OkButton()
                                                                                              : popup.CancelButton();
}

}  // namespace ClientTests
