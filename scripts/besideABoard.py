#!/usr/bin/env python3
"""Runs a command with a board standing at /dev/COM10 and tells whether anything touched it.

The board is a pseudo-terminal linked at /dev/COM10, as an operator links a real one; every open
of it is seen through inotify. Afterwards the link must be as it was and no process may have
opened the board.

    python3 scripts/besideABoard.py -- ctest --output-on-failure

On a machine whose /dev/COM10 is in use already, give the run a /dev of its own first (root only):

    build/tools/inPrivateDevices python3 scripts/besideABoard.py -- bash scripts/test.sh
"""
import ctypes
import ctypes.util
import os
import struct
import subprocess
import sys

LINK = "/dev/COM10"
IN_CLOSE, IN_OPEN, IN_Q_OVERFLOW = 0x18, 0x20, 0x4000
libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


def check(result, what):
    if result < 0:
        error = ctypes.get_errno()
        sys.exit(f"besideABoard: {what}: {os.strerror(error)}")
    return result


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
    if args and args[0] == "--":
        args = args[1:]
    if not args:
        sys.exit(__doc__)
    if os.path.lexists(LINK):
        sys.exit(f"besideABoard: {LINK} is there already; build/tools/inPrivateDevices gives a run "
                 "a /dev of its own")
    master, slave = os.openpty()  # both stay open: the board is plugged in while the command runs
    board = os.ttyname(slave)
    os.symlink(board, LINK)
    watch_fd = check(libc.inotify_init(), "inotify_init")
    # Closes are watched too: inotify folds an event into an identical unread one before it.
    check(libc.inotify_add_watch(watch_fd, board.encode(), IN_OPEN | IN_CLOSE), "inotify_add_watch")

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
