#!/usr/bin/env python3
"""Runs a command with a board standing at /dev/COM10 and tells whether anything touched it.

The board is a pseudo-terminal linked at /dev/COM10, as an operator links a real one; every open
of it is seen through inotify. Afterwards the link must be as it was and no process may have
opened the board. Interrupted (Ctrl-C, SIGTERM, SIGHUP) or on an error, it ends the command and
whatever it started, removes the link, says that the run was interrupted and ends with a non-zero
status.

    python3 scripts/besideABoard.py -- ctest --output-on-failure

On a machine whose /dev/COM10 is in use already, give the run a /dev of its own first (root only):

    build/tools/inPrivateDevices python3 scripts/besideABoard.py -- bash scripts/test.sh
"""
import ctypes
import os
import signal
import struct
import subprocess
import sys

LINK = "/dev/COM10"
IN_CLOSE, IN_OPEN, IN_Q_OVERFLOW = 0x18, 0x20, 0x4000
libc = ctypes.CDLL(None, use_errno=True)  # the C library this interpreter runs on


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


class Interrupted(Exception):
    """A signal that ends the run: Ctrl-C, SIGTERM or SIGHUP."""

    def __init__(self, signum):
        super().__init__(signal.Signals(signum).name)
        self.status = 128 + signum


ENDING_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def ignore_ending_signals():
    for ending in ENDING_SIGNALS:
        signal.signal(ending, signal.SIG_IGN)


def interrupt(signum, _frame):
    ignore_ending_signals()  # a second signal must not cut the clean-up short
    raise Interrupted(signum)


def end_command(command):
    """Ends the command and whatever it started: it runs in a process group of its own."""
    if command is None or command.poll() is not None:
        return
    try:
        os.killpg(command.pid, signal.SIGTERM)
        command.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(command.pid, signal.SIGKILL)
        command.wait()
    except ProcessLookupError:
        command.wait()


def run_beside(args, board):
    """Runs the command; returns its exit status and the opens of the board it made."""
    watch_fd = check(libc.inotify_init(), "inotify_init")
    # Closes are watched too: inotify folds an event into an identical unread one before it.
    check(libc.inotify_add_watch(watch_fd, board.encode(), IN_OPEN | IN_CLOSE), "inotify_add_watch")
    command = None
    try:
        # A group of its own, so that ending it ends everything it started; a Ctrl-C at the
        # terminal reaches this script, which ends the command.
        command = subprocess.Popen(args, process_group=0)
        return command.wait(), opens_seen(watch_fd)
    finally:
        end_command(command)


def main():
    args = sys.argv[1:]
    if args and args[0] == "--":
        args = args[1:]
    if not args:
        sys.exit(__doc__)
    if os.path.lexists(LINK):
        sys.exit(f"besideABoard: {LINK} is there already; build/tools/inPrivateDevices gives a run "
                 "a /dev of its own")
    for ending in ENDING_SIGNALS:
        signal.signal(ending, interrupt)
    master, slave = os.openpty()  # both stay open: the board is plugged in while the command runs
    board = os.ttyname(slave)
    interruption = None
    try:
        os.symlink(board, LINK)
        status, touched = run_beside(args, board)
    except BaseException as cause:  # signals, errors and exits alike
        interruption = cause
    finally:
        ignore_ending_signals()
        # A link left behind would make the next pseudo-terminal with this number pass for COM10.
        link_kept = remove_link(board)
    if interruption is not None:
        link = "removed" if link_kept else "not this run's: left alone"
        print(f"besideABoard: the run was interrupted ({interruption}): the command is ended, "
              f"{LINK} {link}", flush=True)
        return getattr(interruption, "status", 1)
    print(f"besideABoard: {board} linked at {LINK}: opens by the command: {touched}; "
          f"link {'as it was' if link_kept else 'changed'}; command exit status {status}")
    return status if status else (0 if touched == 0 and link_kept else 1)


def remove_link(board):
    """Removes the link if it is still this run's; tells whether it was."""
    if os.path.islink(LINK) and os.readlink(LINK) == board:
        os.unlink(LINK)  # the board goes with this run
        return True
    return False


if __name__ == "__main__":
    sys.exit(main())
