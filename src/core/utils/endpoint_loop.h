#pragma once

#include "platform/lifetime.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace qalbenta {

// What stops a loop whose attempts leave their result elsewhere.
struct Settled {};

// Tries each endpoint in turn. attempt(endpoint) is a coroutine giving an
// optional: a value stops the loop with it, none moves on to the next
// endpoint. An exception out of it goes to onFailure(endpoint, error), which
// moves on, or, when it returns true, ends the whole loop. (It never throws
// to end it: an exception thrown from a handler inside a coroutine is lost
// in optimised builds of our compiler.) Once the owner behind `life` is gone,
// no further endpoint is tried. Gives none when no endpoint settled it.
//
// The attempt and the list are kept in this coroutine's frame, so an
// attempt may be a capturing lambda and may keep the endpoint by reference.
template <typename Endpoints, typename Attempt, typename OnFailure>
auto tryEndpoints(Endpoints endpoints, Attempt attempt, OnFailure onFailure,
                  std::optional<LifeToken> life = std::nullopt)
    -> QCoro::Task<typename std::invoke_result_t<Attempt &, const typename Endpoints::value_type &>::value_type> {
    using Endpoint = typename Endpoints::value_type;
    constexpr bool kMayStop = std::is_same_v<std::invoke_result_t<OnFailure &, const Endpoint &, const std::exception &>,
                                             bool>;
    for (const auto &endpoint : std::as_const(endpoints)) {
        if (life && !*life)
            break;
        bool stop = false;
        try {
            auto task = attempt(endpoint);
            auto step = co_await std::move(task);
            if (step)
                co_return step;
        } catch (const std::exception &e) {
            if constexpr (kMayStop)
                stop = onFailure(endpoint, e);
            else
                onFailure(endpoint, e);
        }
        if (stop)
            break;
    }
    co_return std::nullopt;
}

} // namespace qalbenta
