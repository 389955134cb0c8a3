/*
 * Polls one socket for reading or writing, retrying after signals; an error or hang-up also counts
 * as ready.
 */
#include "platform/socket_wait.h"

#include <cerrno>

#include <poll.h>

namespace qalbenta {

bool waitForSocket(int socket, bool forWrite, int timeoutMs) {
    pollfd entry{socket, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace qalbenta
