// tezra-test-server: the tests' game server (TestGameServer.h) in a program of its own, for the
// script tests that start the client as a player starts it, several times against one server. It
// keeps its players in memory for its lifetime and serves https on the loopback host with the
// certificate it is given (the client takes https alone from its settings): each request is
// passed on to the game server, which listens on a plain loopback port of its own, and its answer
// comes back as it was given. Not a game server for players.
//
// usage: tezra-test-server --cert <pem> --key <pem> --secret <client secret>
//                          [--port <port>] [--port-file <file>] [--state-file <file>]
//
// It prints "tezra-test-server: listening on https://127.0.0.1:<port>/" once it listens (and
// writes the port to the port file). "GET /tezra-test-server/state" answers the server's state and
// the requests so far (TestGameServer::StateJson) with what this front passed on: {"Passed":
// {"Received": <requests taken>, "Answers": [{"Line": "METHOD /target", "Status": <status sent
// back>}]}} (502: the game server answered nothing). SIGUSR1 writes that state to the state file,
// SIGTERM and SIGINT stop the server (also one that comes before it listens), which writes it
// there once more, every request taken answered.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testing/server/TestGameServer.h"

namespace {

using Brask::Tezra::Testing::Server::TestGameServer;

constexpr const char* kStatePath = "/tezra-test-server/state";

int Usage(const std::string& problem) {
    std::cerr << "tezra-test-server: " << problem << "\n"
              << "usage: tezra-test-server --cert <pem> --key <pem> --secret <client secret> [--port <port>]"
                 " [--port-file <file>] [--state-file <file>]\n";
    return 2;
}

// Headers that belong to one connection and are not passed on.
bool PerConnection(const std::string& name) {
    static const std::set<std::string> names = {"host", "content-length", "transfer-encoding", "connection",
                                                "keep-alive"};
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return names.count(lower) != 0;
}

// The request passed on to the game server, and its answer back; a game server that answers
// nothing (a fault it was asked to inject) closes the connection unanswered.
void PassOn(int gamePort, const httplib::Request& request, httplib::Response& response) {
    httplib::Client client("127.0.0.1", gamePort);
    client.set_read_timeout(120, 0);
    httplib::Headers headers;
    for (const auto& [name, value] : request.headers)
        if (!PerConnection(name)) headers.emplace(name, value);
    std::string contentType = request.get_header_value("Content-Type");
    if (contentType.empty()) contentType = "application/octet-stream";
    httplib::Result result = [&] {
        const std::string& target = request.target;
        if (request.method == "GET") return client.Get(target, headers);
        if (request.method == "DELETE") return client.Delete(target, headers, request.body, contentType);
        if (request.method == "PUT") return client.Put(target, headers, request.body, contentType);
        if (request.method == "PATCH") return client.Patch(target, headers, request.body, contentType);
        return client.Post(target, headers, request.body, contentType);
    }();
    if (!result) {
        response.status = 502;
        response.set_content(R"({"message":"the game server answered nothing"})", "application/json");
        return;
    }
    response.status = result->status;
    std::string answerType = "application/json";
    for (const auto& [name, value] : result->headers) {
        if (PerConnection(name)) continue;
        if (name == "Content-Type") answerType = value;
        else response.set_header(name, value);
    }
    response.set_content(result->body, answerType);
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") return Usage("the tests' game server over https on the loopback host");
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) return Usage("'" + name + "' needs a value");
        options[name.substr(2)] = argv[++i];
    }
    for (const char* required : {"cert", "key", "secret"})
        if (options.count(required) == 0) return Usage(std::string("--") + required + " is missing");
    int port = 0;
    if (options.count("port")) {
        port = std::atoi(options["port"].c_str());
        if (port <= 0 || port > 65535) return Usage("--port needs a port number");
    }

    // The signals are taken by a thread of their own; every other thread blocks them.
    sigset_t handledSignals;
    sigemptyset(&handledSignals);
    sigaddset(&handledSignals, SIGTERM);
    sigaddset(&handledSignals, SIGINT);
    sigaddset(&handledSignals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &handledSignals, nullptr);

    auto game = std::make_unique<TestGameServer>(options["secret"]);
    const int gamePort = game->Http().Port();
    httplib::SSLServer front(options["cert"].c_str(), options["key"].c_str());
    if (!front.is_valid()) return Usage("the certificate or its key cannot be read");
    front.set_keep_alive_max_count(1);

    // What this front took and sent back, in the order the answers went.
    std::mutex passedMutex;
    int64_t received = 0;                              // guarded
    std::vector<std::pair<std::string, int>> answers;  // guarded
    auto stateJson = [&] {
        nlohmann::ordered_json state = nlohmann::ordered_json::parse(game->StateJson());
        nlohmann::ordered_json sent = nlohmann::ordered_json::array();
        std::lock_guard lock(passedMutex);
        for (const auto& [line, status] : answers) sent.push_back({{"Line", line}, {"Status", status}});
        state["Passed"] = {{"Received", received}, {"Answers", sent}};
        return state.dump(2);
    };
    auto handler = [&](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "GET" && request.path == kStatePath) {
            response.set_content(stateJson(), "application/json");
            return;
        }
        {
            std::lock_guard lock(passedMutex);
            ++received;
        }
        PassOn(gamePort, request, response);
        std::lock_guard lock(passedMutex);
        answers.emplace_back(request.method + " " + request.target, response.status);
    };
    front.Get(".*", handler);
    front.Post(".*", handler);
    front.Put(".*", handler);
    front.Patch(".*", handler);
    front.Delete(".*", handler);

    if (port == 0) {
        port = front.bind_to_any_port("127.0.0.1");
        if (port <= 0) return Usage("no loopback port can be bound");
    } else if (!front.bind_to_port("127.0.0.1", port)) {
        return Usage("loopback port " + std::to_string(port) + " cannot be bound");
    }
    if (options.count("port-file")) {
        std::ofstream file(options["port-file"]);
        file << port << "\n";
    }
    std::cout << "tezra-test-server: listening on https://127.0.0.1:" << port << "/" << std::endl;

    auto writeState = [&] {
        if (!options.count("state-file")) return;
        // Written beside and moved in place: a reader never sees half a state.
        const std::string path = options["state-file"];
        {
            std::ofstream file(path + ".part");
            file << stateJson() << "\n";
        }
        std::rename((path + ".part").c_str(), path.c_str());
    };
    // A stop before the server listens would be lost: the signal thread waits for it to listen.
    std::atomic<bool> listenEnded{false};
    std::thread signals([&front, &writeState, &listenEnded, handledSignals] {
        for (;;) {
            int signal = 0;
            sigwait(&handledSignals, &signal);
            if (signal != SIGUSR1) break;
            writeState();
        }
        while (!front.is_running() && !listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        front.stop();
    });
    front.listen_after_bind();
    listenEnded = true;

    writeState();
    // The signal thread waits for a signal that may never come: the program ends without it.
    signals.detach();
    game.reset();
    std::cout << "tezra-test-server: stopped" << std::endl;
    std::_Exit(0);
}
