/*
 * Turns an address into a texture, from a file on disk when there is one and otherwise through a
 * queue of downloads. FetchFromUrl answers at once with a request object; a background routine
 * takes queued requests in order, downloads, checks and decodes each, writes the file and then
 * settles the request. The cache object and the routine meet only in the shared State, and callers
 * learn the outcome by polling the request's status.
 */
#include "player/controller/PNGTextureImageCache.h"

#include <algorithm>
#include <exception>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "engine/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/routines/Routine.h"
#include "engine/ui/ImageDecoding.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "player/account/OpenableAddress.h"
#include "runtime/File.h"
#include "runtime/crypto/Hash.h"
#include "runtime/text/Format.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::Player {

using Commons::Logging::KXDebug;
using Request = PNGTextureImageCache::PNGTextureResourceRequest;

// Held by shared_ptr from both the cache and its routines, so a routine frame never needs a
// pointer to the cache object itself.
struct PNGTextureImageCache::State {
    // Holds only requests not yet started. One that is being downloaded has already left, so
    // asking for its address again before the file exists queues a new request.
    std::deque<std::shared_ptr<Request>> queue;
    std::string m_cacheDirectory;
};

namespace {

// A failed write is logged and swallowed: it costs only the cached file, and the caller still gets
// the texture. The folder is checked on each save because it may have been removed since the
// constructor made it.
void SaveToCache(const std::string& directory, const std::string& path, const Engine::Texture2D& texture) {
    try {
        if (!Runtime::File::DirectoryExists(directory)) Runtime::File::CreateDirectory(directory);
        Runtime::File::WriteAllBytes(path, Engine::ImageEncoding::EncodeToPNG(texture));
    } catch (const std::exception& error) {
        KXDebug::LogWarning("[PNGTextureImageCache] Could not cache {0}: {1}", {path, std::string(error.what())});
    }
}

// Takes the oldest request, downloads it and settles it; then the next at once.
Engine::Routine Download(std::shared_ptr<PNGTextureImageCache::State> state, std::shared_ptr<Request> request) {
    // Checked before any web request is created. Here and at each later exit a final status must
    // be set, or the caller would poll a pending request for ever.
    if (!Player::Account::IsOpenableAddress(request->Url)) {
        KXDebug::LogWarning("[PNGTextureImageCache] Refused to fetch an address that is not https: {0}",
                            {request->Url});
        request->SetStatus(ResourceRequestStatus::Failed);
        co_return;
    }
    std::shared_ptr<Engine::WebRequest> web = Engine::WebRequest::Get(request->Url);
    std::shared_ptr<Engine::WebRequestAsyncOperation> operation = web->SendWebRequest();
    co_yield operation;
    if (web->Result() != Engine::WebRequestResult::Success) {
        KXDebug::LogWarning("[PNGTextureImageCache] Download of {0} failed: {1}", {request->Url, web->Error()});
        request->SetStatus(ResourceRequestStatus::Failed);
        co_return;
    }
    // The limit is 8 * 1024 * 1024 = 8388608 bytes; a body of exactly that size passes. Testing it
    // before decoding keeps an oversized body from being decoded or stored.
    if (web->DownloadedBytes().size() > PNGTextureImageCache::MaxDownloadBytes) {
        KXDebug::LogWarning("[PNGTextureImageCache] Download of {0} is larger than the limit", {request->Url});
        request->SetStatus(ResourceRequestStatus::Failed);
        co_return;
    }
    std::shared_ptr<Engine::Texture2D> texture = PNGTextureImageCache::DecodeImage(web->DownloadedBytes());
    if (texture == nullptr) {
        KXDebug::LogWarning("[PNGTextureImageCache] Download of {0} is not a picture", {request->Url});
        request->SetStatus(ResourceRequestStatus::Failed);
        co_return;
    }
    // Must come before the move below, which leaves the local pointer empty. Since decoding has
    // already succeeded, only real pictures reach the disk, re-encoded as PNG whatever format
    // arrived.
    SaveToCache(state->m_cacheDirectory,
                Runtime::File::Combine(state->m_cacheDirectory, PNGTextureImageCache::CacheFileName(request->Url)),
                *texture);
    // The texture goes in before the status, so whoever sees Ok also finds the picture.
    request->SetTexture(std::move(texture));
    request->SetStatus(ResourceRequestStatus::Ok);
}

Engine::Routine Downloader(std::shared_ptr<PNGTextureImageCache::State> state) {
    while (true) {
        while (state->queue.empty()) co_yield nullptr;
        // The pointer is copied before the pop, which destroys the queue's own reference.
        std::shared_ptr<Request> request = state->queue.front();
        state->queue.pop_front();
        Engine::Routine download = Download(state, request);
        // Yielding the child routine holds this loop until the download has ended, which keeps
        // downloads one at a time.
        co_yield std::move(download);
    }
}

}  // namespace

PNGTextureImageCache::PNGTextureImageCache(std::string cacheDirectory) : m_state(std::make_shared<State>()) {
    m_state->m_cacheDirectory =
        cacheDirectory.empty() ? Engine::Application::TemporaryCachePath() + "/img-cache" : std::move(cacheDirectory);
    if (!Runtime::File::DirectoryExists(m_state->m_cacheDirectory)) {
        Runtime::File::CreateDirectory(m_state->m_cacheDirectory);
    }
}

PNGTextureImageCache::~PNGTextureImageCache() {
    // The downloader loops without end and holds the State, so it has to be stopped here. Requests
    // still queued are then never settled; callers should not wait on them after the cache is
    // gone.
    if (m_downloader) RoutineHelper::StopRoutine(m_downloader);
}

void PNGTextureImageCache::Initialize() {
    // A second call does nothing. Without the first, cached files are still served, but queued
    // requests stay pending.
    if (!m_downloader) m_downloader = RoutineHelper::RunRoutine(Downloader(m_state));
}

const std::string& PNGTextureImageCache::CacheDirectory() const { return m_state->m_cacheDirectory; }

std::string PNGTextureImageCache::CacheFilePath(const std::string& url) const {
    return Runtime::File::Combine(m_state->m_cacheDirectory, CacheFileName(url));
}

std::string PNGTextureImageCache::CacheFileName(const std::string& url) {
    const std::u16string units = Runtime::Utf8ToUtf16(url);
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        // Low byte first by shifting, so the name does not depend on the host's byte order: U+20AC
        // gives AC, then 20.
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name;
    // The 16 digest bytes become 32 characters, high half first: 0x3F gives "3F". Any change to
    // this scheme makes files already stored impossible to find.
    for (uint8_t b : Runtime::Crypto::Md5(std::span<const uint8_t>(bytes))) {
        name.push_back(kDigits[b >> 4]);
        name.push_back(kDigits[b & 0xF]);
    }
    return name;
}

std::shared_ptr<Engine::Texture2D> PNGTextureImageCache::DecodeImage(std::span<const uint8_t> bytes) {
    std::string failure;
    return Engine::ImageDecoding::Decode(bytes, "img-cache", failure);
}

std::shared_ptr<Request> PNGTextureImageCache::FetchFromUrl(const std::string& url) {
    const std::string path = CacheFilePath(url);
    if (Runtime::File::Exists(path)) {
        std::vector<uint8_t> bytes;
        bool read = true;
        try {
            bytes = Runtime::File::ReadAllBytes(path);
        } catch (const std::exception&) {
            // An unreadable file is left in place and the address is queued, whereas one that
            // reads but does not decode is deleted first.
            read = false;
        }
        if (read) {
            if (std::shared_ptr<Engine::Texture2D> texture = DecodeImage(bytes)) {
                return std::make_shared<Request>(url, std::move(texture));
            }
            try {
                Runtime::File::Delete(path);
            } catch (...) {
                KXDebug::LogException(std::current_exception());
            }
        }
    }
    // Addresses are compared as exact text, so two spellings of the same address are queued and
    // stored separately.
    auto waiting = std::find_if(m_state->queue.begin(), m_state->queue.end(),
                                [&](const std::shared_ptr<Request>& r) { return r->Url == url; });
    if (waiting != m_state->queue.end()) return *waiting;
    auto request = std::make_shared<Request>(url);
    m_state->queue.push_back(request);
    return request;
}

}  // namespace Brask::Tezra::Player
