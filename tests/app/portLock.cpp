/*
 * Holds a shared or exclusive flock on a fixed /tmp file from construction until its descriptor
 * closes.
 */
#include "portLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

portLock::portLock(mode how) : fd(open("/tmp/penDotPrinter-COM10.lock", O_CREAT | O_RDWR, 0666)) {
    if (fd >= 0) flock(fd, how == shared ? LOCK_SH : LOCK_EX);
}

portLock::~portLock() {
    if (fd >= 0) close(fd);
}
