#pragma once

// The program opens /dev/COM10 at set-up, and the end-to-end runs link their emulated board
// there. Test programs of several build trees may run at once on one machine, so whoever touches
// the port holds this lock: shared by runs that only try to open it, alone by a run that owns it.
class portLock {
public:
    enum mode { shared, exclusive };

    explicit portLock(mode how);
    ~portLock();
    portLock(const portLock&) = delete;
    portLock& operator=(const portLock&) = delete;

private:
    int fd;
};
