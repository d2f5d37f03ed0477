#include "privateDevices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {
const std::string tool = std::string(PROJECT_BINARY_DIR) + "/tools/inPrivateDevices";

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}
}  // namespace

// A /dev of its own inside this test's own: a /dev/COM10 outside is out of sight there, what is
// linked there stays there, and what a test needs of /dev (pseudo-terminals, the shared memory
// that is the system's, the ordinary nodes) is at hand.
TEST(privateDevices, hidesTheOuterCOM10KeepsItsOwnLinksAndServesWhatTestsNeed) {
    if (!privateDevices::whyUnavailable().empty()) GTEST_SKIP() << privateDevices::whyUnavailable();
    const std::string name = "penDotPrinterTest" + std::to_string(getpid());
    ASSERT_EQ(symlink("/dev/null", "/dev/COM10"), 0);

    const std::string inside = "[ ! -e /dev/COM10 ] && ln -s null /dev/" + name + " && [ -e /dev/pts/ptmx ]" +
                               " && : > /dev/shm/" + name + " && : > /dev/null";
    const int status = std::system((tool + " sh -c '" + inside + "'").c_str());
    EXPECT_EQ(status, 0) << inside;
    EXPECT_TRUE(exists("/dev/COM10")) << "hidden inside, the outer link stays as it was";
    EXPECT_FALSE(exists("/dev/" + name)) << "the inner link stays inside";
    EXPECT_TRUE(exists("/dev/shm/" + name)) << "shared memory is the outer one";
    unlink(("/dev/shm/" + name).c_str());
    unlink("/dev/COM10");
}
