#include "portClients.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>

#include <cstdint>
#include <vector>

// The emulated board's port, looked at as its main loop does: the line's hang-up, then the open
// and close events read after it. The kernel shows a slave open on the line before it queues the
// open's event, and queues a close's event before the line hangs up.
namespace {

struct look {
    bool hungUp;
    std::vector<uint32_t> events;
    bool opened;
};

struct lookCase {
    const char* name;
    std::vector<look> looks;
};

const uint32_t opens = IN_OPEN;
const uint32_t closes = IN_CLOSE_WRITE;

const lookCase lookCases[] = {
    {"a first open", {{true, {}, false}, {false, {opens}, true}, {false, {}, false}}},
    {"a first open seen on the line before its event",
     {{true, {}, false}, {false, {}, false}, {false, {}, false}, {false, {opens}, true}}},
    {"a close and an open between two looks",
     {{true, {opens}, true}, {false, {}, false}, {false, {closes, opens}, true}}},
    {"a reopen seen on the line before its event",
     {{true, {opens}, true}, {false, {closes}, false}, {false, {}, false}, {false, {opens}, true}}},
    {"an open and a close beside a client that keeps the port",
     {{true, {opens}, true}, {false, {opens}, false}, {false, {closes}, false},
      {false, {}, false}}},
    {"all closed and opened again",
     {{true, {opens}, true}, {false, {closes}, false}, {true, {}, false}, {false, {opens}, true}}},
    // Two clients' closes folded into one event: the hung-up line tells that none is left.
    {"two closes folded into one",
     {{true, {opens}, true}, {false, {opens}, false}, {false, {closes}, false}, {true, {}, false},
      {false, {opens}, true}}},
};

TEST(portClients, tellsWhenThePortWentFromClosedToOpen) {
    for (const lookCase& c : lookCases) {
        portClients clients;
        for (size_t i = 0; i < c.looks.size(); ++i) {
            const look& l = c.looks[i];
            EXPECT_EQ(clients.opened(l.hungUp, l.events), l.opened) << c.name << ", look " << i;
        }
    }
}

}  // namespace
