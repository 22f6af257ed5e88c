/*
 * Checks the small holders the account code passes values around in: an observable value, a
 * caching reference loader, a resource request and a backend response. Most tests use a holder by
 * itself and count calls or loads, so a repeated notification or load shows up as a wrong number.
 * The resource test alone sets the process-wide resource root, and it has to clear it again for
 * whatever runs next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Resources.h"
#include "player/account/Holders.h"
#include "server/model/costumes/BirdId.h"

namespace {

using namespace Brask::Tezra;

TEST(ObservableTest, OnlyADifferentValueReachesEveryHandlerOnce) {
    UI::Observable<int> value(3);
    std::vector<std::pair<char, int>> calls;
    value.AddValueChanged([&](const int& v) { calls.emplace_back('a', v); });
    auto second = value.AddValueChanged([&](const int& v) { calls.emplace_back('b', v); });
    value.SetValue(3);
    EXPECT_TRUE(calls.empty()) << "an equal value calls no handler";
    value.SetValue(4);
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'a', 4}, {'b', 4}}));
    value.RemoveValueChanged(second);
    value.SetValue(5);
    // The list now holds a4, b4 and a5: removing the second handler leaves the first one
    // registered.
    EXPECT_EQ(calls.back(), (std::pair<char, int>{'a', 5}));
    EXPECT_EQ(calls.size(), 3u);

    // A comparer decides what counts as equal.
    UI::Observable<int> parity(1, [](const int& a, const int& b) { return a % 2 == b % 2; });
    int changes = 0;
    parity.AddValueChanged([&](const int&) { ++changes; });
    // 1 and 3 are both odd, so they count as equal and no handler runs. The 4 that follows is even
    // and makes the one counted change.
    parity.SetValue(3);
    parity.SetValue(4);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(parity.Value(), 4);
    parity.ClearEventHandlers();
    UI::Observable<int>().ClearEventHandlers();
    parity.SetValue(5);
    EXPECT_EQ(changes, 1);
}

TEST(ObservableTest, HandlersAddedFromManyThreadsAreAllKept) {
    UI::Observable<int> value(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) value.AddValueChanged([](const int&) {});
        });
    }
    // Joining before the count makes it exact: 8 threads times 200 handlers is 1600, and one lost
    // addition would lower it.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(value.HandlerCount(), 1600u);
}

TEST(ReferenceLoaderTest, AReferenceLoadedTwiceIsLoadedOnceAndAMissingOneRaises) {
    int loads = 0;
    Player::ReferenceLoader<std::string> loader([&](const std::string& reference) -> std::shared_ptr<std::string> {
        ++loads;
        if (reference == "missing") return nullptr;
        return std::make_shared<std::string>("asset of " + reference);
    });
    // The third reference repeats the first, so three results come from two loads, and positions 0
    // and 2 share one object.
    auto first = loader.Load({"chapter1", "chapter2", "chapter1"});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(*first[1], "asset of chapter2");
    EXPECT_EQ(first[0], first[2]);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(loader.Load({"chapter2"})[0], first[1]);
    EXPECT_EQ(loads, 2);
    EXPECT_THROW(loader.Load({"missing"}), Runtime::InvalidOperationException);
    // The failed load leaves no entry behind, so the count is still the two chapters.
    EXPECT_EQ(loader.CachedCount(), 2u);
}

TEST(ReferenceLoaderTest, AResourceLoadedByReferenceIsKeptThroughAnUnloadOfUnusedAssets) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final directory name over the X characters, so the string must be
    // modifiable and is turned into a path after the call.
    std::string pattern = (fs::temp_directory_path() / "tezra-references-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(root / "GuestBirds.json") << R"({"Id": "LyssaBird"})";
    Engine::Resources::SetRoot(root.string());

    Player::ReferenceLoader<GameServer::Common::Models::Costumes::BirdId> loader;
    auto loaded = loader.Load({"GuestBirds"});
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->Id, "LyssaBird");
    auto handle = Engine::Resources::LoadAsset("GuestBirds");
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(Engine::HasFlag(handle->hideFlags(), Engine::HideFlags::DontUnloadUnusedAsset));
    const auto* address = handle.get();
    // Released before the unload, so that this handle cannot be what keeps the asset. The raw
    // address is compared later and never dereferenced.
    handle.reset();

    auto unload = Engine::Resources::UnloadUnusedAssets();
    while (unload.MoveNext()) {
    }
    EXPECT_EQ(Engine::Resources::LoadAsset("GuestBirds").get(), address);

    // The root is cleared before its directory is deleted, and the error_code overload keeps a
    // failed clean-up from throwing.
    Engine::Resources::SetRoot({});
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

TEST(ResponseHoldersTest, RequestsStartPendingAndAFailedResponseHasTheDefault) {
    Player::ResourceRequest<std::shared_ptr<int>> request(std::make_shared<int>(4));
    EXPECT_EQ(request.status(), Player::ResourceRequestStatus::Pending);
    request.SetStatus(Player::ResourceRequestStatus::Ok);
    EXPECT_EQ(request.status(), Player::ResourceRequestStatus::Ok);
    EXPECT_EQ(*request.value(), 4);

    Online::DetailedErrorResponse error;
    error.errorCode = Online::ErrorCode::NotFound;
    Commons::Backend::BackendResponse<std::shared_ptr<int>> failed(error);
    EXPECT_FALSE(failed.IsSuccessful);
    EXPECT_EQ(failed.Response, nullptr);
    Commons::Backend::BackendResponse<std::string> ok(std::string("body"));
    EXPECT_TRUE(ok.IsSuccessful);
    EXPECT_FALSE(ok.Error);
}

}  // namespace
