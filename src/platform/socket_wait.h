#pragma once

namespace qalbenta {

// Waits until the socket can be read (or written, when forWrite) or the time
// is up. False on time-out or error.
bool waitForSocket(int socket, bool forWrite, int timeoutMs);

} // namespace qalbenta
