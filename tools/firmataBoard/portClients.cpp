#include "portClients.h"

#include <sys/inotify.h>

#include <algorithm>

bool portClients::opened(bool hungUpBefore, const std::vector<uint32_t>& events) {
    bool fromClosed = false;
    for (uint32_t mask : events) {
        if (mask & IN_OPEN) {
            fromClosed |= count == 0;
            ++count;
        } else if (mask & IN_CLOSE) {
            count = std::max(count - 1, 0);
        }
    }
    // inotify folds a close into an identical unread one before it, so two in a row count once:
    // a line hung up with nothing pending has no client left.
    if (events.empty() && hungUpBefore) count = 0;
    return fromClosed;
}
