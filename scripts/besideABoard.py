#!/usr/bin/env python3
"""Runs a command with a board standing at /dev/COM10 and tells whether anything touched it.

The board is a pseudo-terminal linked at /dev/COM10, as an operator links a real one; every open
of it is seen through inotify. Afterwards the link must be as it was and no process may have
opened the board.

    python3 scripts/besideABoard.py [--private-dev] -- ctest --output-on-failure

--private-dev first gives this run a /dev of its own (a mount namespace, an overlay over /dev),
for a machine whose /dev/COM10 is already in use: root only.
"""
import ctypes
import ctypes.util
import os
import struct
import subprocess
import sys
import tempfile

LINK = "/dev/COM10"
IN_OPEN, IN_Q_OVERFLOW = 0x20, 0x4000
MS_BIND, MS_REC, MS_PRIVATE = 0x1000, 0x4000, 0x40000
MNT_DETACH = 2
CLONE_NEWNS = 0x20000

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


def check(result, what):
    if result < 0:
        error = ctypes.get_errno()
        sys.exit(f"besideABoard: {what}: {os.strerror(error)}")
    return result


def mount(source, target, kind, flags, options=None):
    check(libc.mount(source.encode(), target.encode(), kind.encode() if kind else None, flags,
                     options.encode() if options else None), f"mount {target}")


def submounts_of_dev():
    points = []
    with open("/proc/self/mountinfo") as info:
        for line in info:
            point = line.split()[4]
            if point.startswith("/dev/") and point not in points:
                points.append(point)
    return points


def enter_private_dev():
    check(libc.unshare(CLONE_NEWNS), "unshare")
    mount("none", "/", None, MS_REC | MS_PRIVATE)
    work = tempfile.mkdtemp(prefix="besideABoard.")
    old, upper, scratch = (os.path.join(work, name) for name in ("old", "upper", "work"))
    for folder in (old, upper, scratch):
        os.mkdir(folder)
    submounts = submounts_of_dev()
    mount("/dev", old, None, MS_BIND | MS_REC)
    mount("overlay", "/dev", "overlay", 0, f"lowerdir={old},upperdir={upper},workdir={scratch}")
    for point in submounts:
        mount(old + point[len("/dev"):], point, None, MS_BIND | MS_REC)
    check(libc.umount2(old.encode(), MNT_DETACH), "umount the old /dev")


def opens_seen(watch_fd):
    """Opens counted from the pending events; an overflowed queue counts as touched."""
    opens = 0
    os.set_blocking(watch_fd, False)
    while True:
        try:
            data = os.read(watch_fd, 65536)
        except BlockingIOError:
            return opens
        offset = 0
        while offset < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, offset)
            opens += 1 if mask & (IN_OPEN | IN_Q_OVERFLOW) else 0
            offset += 16 + length


def main():
    args = sys.argv[1:]
    private = args and args[0] == "--private-dev"
    if private:
        enter_private_dev()
        args = args[1:]
    if args and args[0] == "--":
        args = args[1:]
    if not args:
        sys.exit(__doc__)
    if os.path.lexists(LINK):
        if not private:
            sys.exit(f"besideABoard: {LINK} is there already; --private-dev leaves it alone")
        os.unlink(LINK)  # from this run's own /dev only
    master, slave = os.openpty()
    board = os.ttyname(slave)
    os.symlink(board, LINK)
    watch_fd = check(libc.inotify_init(), "inotify_init")
    check(libc.inotify_add_watch(watch_fd, board.encode(), IN_OPEN), "inotify_add_watch")

    status = subprocess.call(args)

    touched = opens_seen(watch_fd)
    link_kept = os.path.islink(LINK) and os.readlink(LINK) == board
    if link_kept:
        os.unlink(LINK)  # the board goes with this run
    print(f"besideABoard: {board} linked at {LINK}: opens by the command: {touched}; "
          f"link {'as it was' if link_kept else 'changed'}; command exit status {status}")
    return status if status else (0 if touched == 0 and link_kept else 1)


if __name__ == "__main__":
    sys.exit(main())
