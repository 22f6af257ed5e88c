/*
 * Checks which HTTP method, path and JSON body each profile call produces, and how the blocking
 * calls behave around the asynchronous client. A recording client takes the place of the network:
 * it notes the request and the kind of thread it came on, then answers with a value of the
 * requested type or with a failed task. The first test compares the recorded requests, the second
 * sets `failure` and looks at the exception that reaches the caller.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/profiles/PlayerProfileClient.h"
#include "commons/net/IHttpClientAsync.h"
#include "commons/serialization/IJsonSerializer.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Task.h"

namespace {

namespace PlayerProfileClientTestsHttp = ::Brask::Commons::System::Net::Http;
using namespace Brask::Tezra::Backend::Profiles;

// Writes request bodies with the default JSON settings.
class PlayerProfileClientTestsBodyWriter final : public ::Brask::Commons::System::Serialization::Json::IJsonSerializer {
public:
    // The value comes type-erased together with the function that knows how to write it; both are
    // passed on with default settings.
    std::string SerializeCore(::Runtime::Json::Detail::WriteFn write, const void* value) override {
        return ::Runtime::Json::Detail::SerializeCore(::Runtime::Json::JsonSettings{}, write, value);
    }
    void DeserializeCore(std::string_view, ::Runtime::Json::Detail::ReadFn, void*) override { Refuse(); }
    void DeserializeValueCore(const ::Runtime::Json::JsonValue&, ::Runtime::Json::Detail::ReadFn, void*) override {
        Refuse();
    }
    void SerializerSettingsCore(const std::type_info&, void*) override { Refuse(); }

private:
    // Reading is refused loudly, so a test that came to depend on it would fail instead of getting
    // an untouched value.
    [[noreturn]] static void Refuse() { throw Runtime::NotSupportedException("write only"); }
};

// Records each typed request ("METHOD uri body", and whether it came on the main thread) and
// answers it with a value of the requested type, or fails it with `failure`.
class PlayerProfileClientTestsRecordingClient final : public PlayerProfileClientTestsHttp::IHttpClientAsync {
public:
    // Requests arrive on pool threads, so the two lists are filled under this lock. The tests read
    // them without it, after the blocking calls have returned.
    std::mutex lock;
    std::vector<std::string> requests;
    std::vector<bool> onMainThread;
    std::string failure;
    PublicPlayerProfile publicProfile;

    std::shared_ptr<Runtime::Net::HttpClient> BaseClient() const override { return nullptr; }
    // Only the typed overload is supported; a call that took this one would fail its test.
    Runtime::Task<PlayerProfileClientTestsHttp::HttpResponsePtr> SendAsync(
        PlayerProfileClientTestsHttp::WebRequest) override {
        throw Runtime::NotSupportedException("raw send");
    }
    Runtime::Task<std::any> SendAsync(PlayerProfileClientTestsHttp::WebRequest request,
                                      PlayerProfileClientTestsHttp::ResponseType type) override {
        PlayerProfileClientTestsBodyWriter writer;
        {
            std::lock_guard<std::mutex> guard(lock);
            // The body and the space before it are left out when there is no content, so a GET is
            // recorded as just "GET player/profile".
            requests.push_back(request.Method.Method() + " " + request.Uri.value_or("") +
                               (request.Content ? " " + request.Content.Serialize(writer) : ""));
            onMainThread.push_back(Runtime::MainThreadDispatcher::IsMainThread());
        }
        // Checked after recording, and given back as a failed task instead of a throw, the way an
        // asynchronous failure reaches its caller.
        if (!failure.empty())
            return Runtime::FromException<std::any>(
                std::make_exception_ptr(Runtime::InvalidOperationException(failure)));
        // The requested type is read from the default value inside the std::any. The answer must
        // hold exactly that type, because std::any does not convert when it is read.
        const std::type_info& wanted = type.DefaultValue().type();
        if (wanted == typeid(PublicPlayerProfile)) return Runtime::FromResult(std::any(publicProfile));
        if (wanted == typeid(std::vector<PublicPlayerProfile>)) {
            return Runtime::FromResult(std::any(std::vector<PublicPlayerProfile>{publicProfile, publicProfile}));
        }
        // Whatever is not a public profile or a list of them gets the player's own profile, held
        // by shared pointer.
        auto own = std::make_shared<PlayerProfile>();
        return Runtime::FromResult(std::any(own));
    }
    void SetAuthenticationHeader(std::string, std::string) override {}
    void SetDefaultRequestHeader(std::string, std::vector<std::string>) override {}
    void Dispose() override {}
    Runtime::Task<bool> IsHealthyAsync() override { return Runtime::FromResult(true); }
};

// Parsed from upper-case letters, while the expected paths and bodies are in lower case, so the
// client's own formatting is tested.
const Runtime::Guid PlayerProfileClientTestskId = Runtime::Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");

TEST(PlayerProfileClient, EachCallGoesToItsPathWithItsBodyAndTheBlockingTwinsRunOnThePool) {
    auto http = std::make_shared<PlayerProfileClientTestsRecordingClient>();
    http->publicProfile.Name = "Korrin#MyIRAF";
    PlayerProfileClient client(http);

    EXPECT_TRUE(client.GetPlayerProfile());
    EXPECT_TRUE(client.SelectName("Korrin"));
    EXPECT_EQ(client.GetPlayerProfile(PlayerProfileClientTestskId).Name, "Korrin#MyIRAF");
    // The fake returns two profiles whatever ids are sent; that both ids went out is shown by the
    // recorded body.
    EXPECT_EQ(client.GetPlayerProfiles({PlayerProfileClientTestskId, PlayerProfileClientTestskId}).size(), 2u);

    const std::string id = "00112233-4455-6677-8899-aabbccddeeff";
    EXPECT_EQ(http->requests, (std::vector<std::string>{"GET player/profile", "POST player/profile/name \"Korrin\"",
                                                        "GET player/profile/" + id,
                                                        "POST player/profiles [\"" + id + "\",\"" + id + "\"]"}));
    // Four requests, none of them on the main thread, although the test itself blocked on each
    // call.
    EXPECT_EQ(http->onMainThread, std::vector<bool>(4, false));
}

TEST(PlayerProfileClient, TheBlockingTwinRaisesTheCallsOwnError) {
    auto http = std::make_shared<PlayerProfileClientTestsRecordingClient>();
    http->failure = "profile service down";
    PlayerProfileClient client(http);
    try {
        client.GetPlayerProfile(PlayerProfileClientTestskId);
        FAIL() << "the call's error was not raised";
    } catch (const Runtime::InvalidOperationException& error) {
        // The original exception type and text must come through, not an AggregateException
        // wrapped around them.
        EXPECT_STREQ(error.what(), "profile service down");
    }
    EXPECT_THROW(client.SelectName("Korrin"), Runtime::InvalidOperationException);
}

}  // namespace
