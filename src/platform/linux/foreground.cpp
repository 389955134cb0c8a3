#include "platform/single_instance.h"

namespace qalbenta {

// X11 leaves the focus to the window manager; nothing to hand over.
void allowForeground(qint64) {}

} // namespace qalbenta
