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
// moves on by returning or ends the whole loop by throwing. Once the owner
// behind `life` is gone, no further endpoint is tried. Gives none when no
// endpoint settled it.
//
// The attempt and the list are kept in this coroutine's frame, so an
// attempt may be a capturing lambda and may keep the endpoint by reference.
template <typename Endpoints, typename Attempt, typename OnFailure>
auto tryEndpoints(Endpoints endpoints, Attempt attempt, OnFailure onFailure,
                  std::optional<LifeToken> life = std::nullopt)
    -> QCoro::Task<typename std::invoke_result_t<Attempt &, const typename Endpoints::value_type &>::value_type> {
    for (const auto &endpoint : std::as_const(endpoints)) {
        if (life && !*life)
            break;
        try {
            auto task = attempt(endpoint);
            auto step = co_await std::move(task);
            if (step)
                co_return step;
        } catch (const std::exception &e) {
            onFailure(endpoint, e);
        }
    }
    co_return std::nullopt;
}

} // namespace qalbenta
