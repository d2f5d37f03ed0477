#pragma once

#include <cstdint>
#include <vector>

// The clients a port has, counted from the inotify open and close events on its device, to tell
// when it goes from closed (no client) to open. The kernel makes a slave open before it queues
// the open's event, and queues a close's event before the slave is closed: the line's own state
// can run ahead of the events, so it may say that all are gone but never that one came.
class portClients {
public:
    // The events read since the last look, and whether the line was hung up (no client had it)
    // when looked at just before they were read. True when the port went from closed to open
    // among them.
    bool opened(bool hungUpBefore, const std::vector<uint32_t>& events);
    bool any() const { return count > 0; }

private:
    int count = 0;
};
