#pragma once

// Whether this machine can play sound at all. The real audio back end needs
// an output device; a build machine may have none (under Wine there is none
// unless the host has a sound card), and then what plays cannot be shown.

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#include <mmsystem.h>
#endif

namespace qalbenta::test {

inline bool hasAudioOutput() {
#if defined(_WIN32)
    return waveOutGetNumDevs() > 0;
#else
    // The back end there plays into a sink of its own without a device.
    return true;
#endif
}

} // namespace qalbenta::test

#define QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT()                                                                            \
    if (!::qalbenta::test::hasAudioOutput())                                                                           \
    GTEST_SKIP() << "this machine has no audio output for the real back end to play on"
