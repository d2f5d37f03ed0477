// Linked only into the fuzzers' proof runs: every rename fails, so every save fails, and a
// fuzzer that still passes would not notice a save that never succeeds.
#include <cerrno>

extern "C" int rename(const char*, const char*) {
    errno = EIO;
    return -1;
}
