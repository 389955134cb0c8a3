/*
 * Pumps messages until the quit message or too many failures, through a retrieval function that
 * callers can replace.
 */
#include "windows/message_loop.h"

#include <cstdio>

namespace qalbenta::host {

int RunMessageLoop(GetMessageFn getMessage) {
    MSG message{};
    int failures = 0;
    for (;;) {
        const BOOL result = getMessage(&message, nullptr, 0, 0);
        if (result == 0)
            return 0;
        if (result == -1) {
            // The first 99 failures in a row only loop again; the hundredth makes the loop return
            // 1.
            if (++failures >= kMaxMessageFailures) {
                std::fprintf(stderr, "Qalbenta: the message queue keeps failing (error %lu)\n", GetLastError());
                return 1;
            }
            continue;
        }
        failures = 0;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace qalbenta::host
