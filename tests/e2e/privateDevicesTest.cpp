#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {
const std::string tool = std::string(PROJECT_BINARY_DIR) + "/tools/inPrivateDevices";

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::string linkTarget(const std::string& path) {
    char target[4096];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    return length < 0 ? "" : std::string(target, size_t(length));
}
}  // namespace

// Seen from this process, whose /dev the tool's own lies over: a board linked at /dev/COM10 here
// is out of sight inside and stays as it was, what is linked inside stays inside, and what the
// tests need of /dev (pseudo-terminals, the shared memory that is this one's, the ordinary nodes)
// is at hand. This process itself touches nothing in /dev but a file in /dev/shm.
TEST(privateDevices, hidesTheOuterCOM10KeepsItsOwnLinksAndServesWhatTestsNeed) {
    const std::string name = "penDotPrinterTest" + std::to_string(getpid());
    const std::string outerBoard = linkTarget("/dev/COM10");
    const std::string inside = "[ ! -e /dev/COM10 ] && [ ! -L /dev/COM10 ] && ln -s null /dev/" + name +
                               " && [ -e /dev/pts/ptmx ] && : > /dev/shm/" + name + " && : > /dev/null || exit 3";
    const int status = std::system((tool + " sh -c '" + inside + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 1) GTEST_SKIP() << "inPrivateDevices cannot give a /dev of its own here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << inside;
    EXPECT_EQ(linkTarget("/dev/COM10"), outerBoard) << "hidden inside, the outer link stays as it was";
    EXPECT_FALSE(exists("/dev/" + name)) << "the inner link stays inside";
    EXPECT_TRUE(exists("/dev/shm/" + name)) << "shared memory is the outer one";
    unlink(("/dev/shm/" + name).c_str());
}
