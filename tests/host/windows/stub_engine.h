#pragma once

// What the stand-in engine lets a test see and drive, beyond the engine's
// own interface.

#include <qalbenta/engine.h>

#include <cstddef>
#include <cstdint>

extern "C" {
// Delivers one message on a channel as the application would; the handler's
// answer is copied into reply (at most capacity bytes). Gives the answer's
// length, or -1 when no handler listens.
QE_EXPORT int QeStubSend(const char *channel, const uint8_t *message, size_t size, uint8_t *reply, size_t capacity);
// Whether a view controller currently exists.
QE_EXPORT int QeStubControllerAlive(void);
// The registrar names asked for, in order, separated by commas.
QE_EXPORT const char *QeStubRegistrarNames(void);
// The EDIT control inside the view, or null.
QE_EXPORT intptr_t QeStubEdit(void);
// How many top-level messages the host offered.
QE_EXPORT int QeStubOfferedMessages(void);
}

// Environment variables the stand-in reads at creation.
inline constexpr const char *kStubDpi = "QALBENTA_STUB_DPI";            // its DPI, 96 when unset
inline constexpr const char *kStubFail = "QALBENTA_STUB_FAIL";          // "create" or "view"
inline constexpr const char *kStubRecord = "QALBENTA_STUB_RECORD";      // file for the entry arguments
inline constexpr const char *kStubCloseAfterFrame = "QALBENTA_STUB_CLOSE"; // closes the window after the first frame
