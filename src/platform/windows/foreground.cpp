/*
 * Lets the process with the given id bring its window to the front.
 */
#include "platform/single_instance.h"

#include <windows.h>

namespace qalbenta {

void allowForeground(qint64 pid) { AllowSetForegroundWindow(static_cast<DWORD>(pid)); }

} // namespace qalbenta
