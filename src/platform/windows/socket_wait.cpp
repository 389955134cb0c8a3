/*
 * Waits for one socket through WSAPoll, where a time-out and a failed call both give false.
 */
#include "platform/socket_wait.h"

#include <winsock2.h>

namespace qalbenta {

bool waitForSocket(int socket, bool forWrite, int timeoutMs) {
    WSAPOLLFD entry{};
    entry.fd = static_cast<SOCKET>(socket);
    entry.events = forWrite ? POLLWRNORM : POLLRDNORM;
    return WSAPoll(&entry, 1, timeoutMs) > 0;
}

} // namespace qalbenta
