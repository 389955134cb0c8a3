/*
 * Answers each subscription by calling the failure callback, if set, before returning null.
 */
#include "platform/compass_source.h"

namespace qalbenta {

std::unique_ptr<CompassSubscription> AbsentCompassSource::subscribe(Reading, Failure failure) {
    if (failure)
        failure(QStringLiteral("No compass sensor on this machine"));
    return nullptr;
}

} // namespace qalbenta
