/*
 * Wraps the jetpack-run records in one struct per body, so that each travels under a named key. A
 * ticket links the calls: the start context carries it as Ticket, and the respawn and complete
 * contexts name their run by TicketId. Each JsonFields lists the struct's members for a visitor
 * and takes the object's type as a parameter, so const and mutable objects can both be passed.
 */
#pragma once
// Bodies of the game server's jetpack-run calls: start, complete, respawn,
// reset the retries and read the progress.

#include <cstdint>
#include <optional>

#include "runtime/json/JsonFwd.h"
#include "server/model/events/jetpack/JetpackRunRecords.h"

namespace Brask::Tezra::GameServer::Common::Http::Events::JetpackRun {

struct JetpackRunStartResponse {
    // Optional, so a missing context differs from one whose fields are all at their defaults; test
    // it before reading.
    std::optional<Models::Events::JetpackRun::JetpackRunStartContext> Context;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Context", s.Context);
    }
};
TEZRA_JSON_RECORD(JetpackRunStartResponse);

struct JetpackRunCompleteRequest {
    std::optional<Models::Events::JetpackRun::JetpackRunCompleteContext> Context;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Context", s.Context);
    }
};
TEZRA_JSON_RECORD(JetpackRunCompleteRequest);

struct JetpackRunCompleteResponse {
    // The same record type that JetpackRunProgress holds in its AttemptState.
    std::optional<Models::Events::JetpackRun::JetpackRunAttemptState> AttemptState;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AttemptState", s.AttemptState);
    }
};
TEZRA_JSON_RECORD(JetpackRunCompleteResponse);

struct JetpackRunRespawnRequest {
    // The context names the price in ApplesToPay; the response below answers with a balance, not
    // with the amount paid.
    std::optional<Models::Events::JetpackRun::JetpackRunRespawnContext> Context;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Context", s.Context);
    }
};
TEZRA_JSON_RECORD(JetpackRunRespawnRequest);

struct JetpackRunRespawnResponse {
    // The player's apples after paying.
    int32_t NewPlayerAppleAmount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NewPlayerAppleAmount", s.NewPlayerAppleAmount);
    }
};
TEZRA_JSON_RECORD(JetpackRunRespawnResponse);

struct JetpackRunResetRetriesResponse {
    int32_t NewRetriesAmount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NewRetriesAmount", s.NewRetriesAmount);
    }
};
TEZRA_JSON_RECORD(JetpackRunResetRetriesResponse);

struct JetpackRunProgressResponse {
    // The progress has an optional AttemptState of its own, so reading the retries takes two
    // tests: this member first, then the one inside it.
    std::optional<Models::Events::JetpackRun::JetpackRunProgress> Progress;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Progress", s.Progress);
    }
};
TEZRA_JSON_RECORD(JetpackRunProgressResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Events::JetpackRun
