/*
 * Runs an httplib server on a loopback port in a thread of its own and passes the requests of the
 * registered methods through one function, which logs the request, parks it if its path is held,
 * and then asks the test's handler for the answer. One mutex guards the log, the held paths, the
 * released flag and the held count, and one condition variable wakes both parked requests and a
 * test waiting for them. The constructor returns once the server is running. The destructor
 * releases parked requests, then stops the server, then joins the thread.
 */
#include "HttpTestServer.h"

// The library is built with these; its header must see the same.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "runtime/text/StringUtil.h"

namespace Brask::Commons::Testing {

namespace {

// A throw-away certificate for 127.0.0.1 that nobody trusts.
struct SelfSignedCertificate {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    SelfSignedCertificate() {
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        certificate = X509_new();
        if (key == nullptr || certificate == nullptr) throw std::runtime_error("cannot make a test certificate");
        // X.509 counts versions from zero, so 2 stands for version 3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // The validity starts a minute in the past, so a check made in the same second already
        // finds the certificate valid; it ends an hour ahead.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name and the signature uses the certificate's own key,
        // so no chain leads from it to a trusted authority.
        X509_set_issuer_name(certificate, name);
        if (X509_sign(certificate, key, EVP_sha256()) == 0) throw std::runtime_error("cannot sign a test certificate");
    }
    ~SelfSignedCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

}  // namespace

std::vector<std::string> LoopbackRequest::HeaderValues(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : Headers) {
        if (Runtime::EqualsOrdinalIgnoreCase(key, name)) values.push_back(value);
    }
    return values;
}

// A missing header and one with an empty value look the same here; HeaderValues tells them apart.
std::string LoopbackRequest::Header(std::string_view name) const {
    const auto values = HeaderValues(name);
    return values.empty() ? std::string() : values.front();
}

struct LoopbackServer::Impl {
    Handler handler;
    Security security = Security::Plain;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<LoopbackRequest> requests;
    std::unordered_set<std::string> heldPaths;
    // Set once and not cleared again: after a release, a request to a held path is still counted
    // but no longer waits.
    bool released = false;
    // Counts arrivals on held paths since the start and does not go down, so WaitUntilHeld(2)
    // means that two have arrived.
    size_t heldCount = 0;

    // Runs on httplib's worker threads, possibly several at once. The handler is called outside
    // the lock, so a handler that shares state must guard it itself.
    void Serve(const httplib::Request& in, httplib::Response& out) {
        LoopbackRequest request;
        request.Method = in.method;
        request.Path = in.path;
        request.Target = in.target;
        request.Body = in.body;
        for (const auto& [key, value] : in.headers) {
            // Added by the server itself, not sent by the client.
            if (key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT") continue;
            request.Headers.emplace_back(key, value);
        }
        {
            std::unique_lock lock(mutex);
            // Logged before any waiting, so Requests() already shows a request that is still held.
            requests.push_back(request);
            changed.notify_all();
            if (heldPaths.count(request.Path) != 0) {
                ++heldCount;
                changed.notify_all();
                // The wait gives up the mutex, so other requests, Hold and Release can go on
                // meanwhile. The predicate covers a release that came first and wake-ups meant for
                // WaitUntilHeld.
                changed.wait(lock, [this] { return released; });
            }
        }
        const LoopbackResponse response = handler(request);
        out.status = response.Status;
        for (const auto& [key, value] : response.Headers) out.set_header(key, value);
        if (!response.ContentType.empty()) {
            // set_content also sets the Content-Type header, so a body without a type is assigned
            // directly in the other branch.
            out.set_content(response.Body, response.ContentType.c_str());
        } else {
            out.body = response.Body;
        }
    }
};

LoopbackServer::LoopbackServer(Handler handler, Security security) : m_impl(std::make_unique<Impl>()) {
    m_impl->handler = std::move(handler);
    m_impl->security = security;
    if (security == Security::SelfSignedTls) {
        SelfSignedCertificate certificate;
        // The server takes its own references to both.
        m_impl->server = std::make_unique<httplib::SSLServer>(certificate.certificate, certificate.key);
    } else {
        m_impl->server = std::make_unique<httplib::Server>();
    }
    // Answers go out at once rather than waiting for an acknowledgement.
    m_impl->server->set_tcp_nodelay(true);
    // The handlers keep the address of the Impl and not of the LoopbackServer; the destructor
    // joins the serving thread before the Impl is freed.
    Impl* impl = m_impl.get();
    auto serve = [impl](const httplib::Request& in, httplib::Response& out) { impl->Serve(in, out); };
    m_impl->server->Get(".*", serve);
    m_impl->server->Post(".*", serve);
    m_impl->server->Put(".*", serve);
    m_impl->server->Patch(".*", serve);
    m_impl->server->Delete(".*", serve);
    m_impl->server->Options(".*", serve);
    // Listening starts here: a client may connect before the accept loop runs.
    m_impl->port = m_impl->server->bind_to_any_port("127.0.0.1");
    if (m_impl->port <= 0) throw std::runtime_error("cannot bind a loopback port");
    m_impl->thread = std::thread([impl] { impl->server->listen_after_bind(); });
    // stop() only ends an accept loop that has begun, so the server must be
    // running before anyone may stop it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!m_impl->server->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the loopback server never ran");
        std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() {
    // Must come first: a worker parked in Serve would otherwise go on waiting, and the accept loop
    // waits for its workers before the join can return.
    Release();
    m_impl->server->stop();
    m_impl->thread.join();
}

int LoopbackServer::Port() const { return m_impl->port; }

std::string LoopbackServer::BaseUrl() const {
    return std::string(m_impl->security == Security::Plain ? "http" : "https") +
           "://127.0.0.1:" + std::to_string(m_impl->port);
}

void LoopbackServer::Hold(std::string path) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->heldPaths.insert(std::move(path));
}

void LoopbackServer::Release() {
    std::lock_guard lock(m_impl->mutex);
    // Frees the held requests of every path at once; there is no release for a single path.
    m_impl->released = true;
    m_impl->changed.notify_all();
}

bool LoopbackServer::WaitUntilHeld(size_t count) {
    std::unique_lock lock(m_impl->mutex);
    return m_impl->changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_impl->heldCount >= count; });
}

std::vector<LoopbackRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

}  // namespace Brask::Commons::Testing
