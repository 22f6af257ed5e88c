#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/config/PlatformHelpers.h"
#include "backend/tests/SessionTestSupport.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/PlayerPrefs.h"

namespace {

namespace CV = Brask::Tezra::Commons::Vantor;

TEST(DevicePrefs, RestoresStoredStatesAndStoresChanges) {
    Engine::PlayerPrefs::DeleteKey(CV::DevicePrefs::MusicKey);
    Engine::PlayerPrefs::DeleteKey(CV::DevicePrefs::SfxKey);
    auto lines = std::make_shared<BackendTests::Lines>();
    {
        CV::DevicePrefs fresh(lines);
        EXPECT_EQ(fresh.GetMusicMuteState(), CV::MusicMuteState::UnMuted);
        EXPECT_EQ(fresh.GetSfxMuteState(), CV::SfxMuteState::UnMuted);
        fresh.SetSfxMuteState(CV::SfxMuteState::Muted);
    }
    Engine::PlayerPrefs::SetInt(CV::DevicePrefs::MusicKey, 1);
    lines->infos.clear();
    CV::DevicePrefs restored(lines);
    EXPECT_EQ(restored.GetMusicMuteState(), CV::MusicMuteState::Muted);
    EXPECT_EQ(restored.GetSfxMuteState(), CV::SfxMuteState::Muted);
    EXPECT_EQ(lines->infos, (std::vector<std::string>{"[DevicePrefs] Restore", "[DevicePrefs] MusicMuteState: (Muted)",
                                                      "[DevicePrefs] SfxMuteState: (Muted)"}));
    Engine::PlayerPrefs::DeleteKey(CV::DevicePrefs::MusicKey);
    Engine::PlayerPrefs::DeleteKey(CV::DevicePrefs::SfxKey);
}

// Records the keys of the done events, in the order sent.
class Bus final : public Brask::Tezra::GameStates::IEventManager {
public:
    std::vector<std::string> keys;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        if (&type == &Runtime::TypeOf<CV::OnAssetRequestDoneArgs>()) {
            const auto& done = *static_cast<const CV::OnAssetRequestDoneArgs*>(event);
            keys.push_back(done.assetKey + (done.asset ? " asset" : " none"));
        }
    }
    Brask::Tezra::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return 0; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, Brask::Tezra::GameStates::EventHandlerKey) override {}
};

TEST(FrameAssetManager, RequestsWithoutAFramesBundleAreDoneWithTheirKeyAndReportLatestFirstOnce) {
    auto bus = std::make_shared<Bus>();
    CV::FrameAssetManager frames(bus);
    EXPECT_TRUE(frames.Initialize());
    auto first = frames.GetFrameForLevelAsync(0);
    auto second = frames.GetFrameForLevelAsync(4);
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->Asset(), nullptr);
    EXPECT_EQ(first->AssetKey(), "assetbundle_android_frames/frametier1");
    frames.Update();
    frames.Update();
    EXPECT_EQ(bus->keys, (std::vector<std::string>{"assetbundle_android_frames/frametier5 none",
                                                   "assetbundle_android_frames/frametier1 none"}));
}

}  // namespace
