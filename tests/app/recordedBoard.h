#pragma once

#include <array>
#include <string>
#include <vector>

// The far end of a pseudo-terminal standing in for the board's serial port: it keeps every byte
// the program sends and follows the Firmata digital messages to know each pin's level.
class recordedBoard {
public:
    struct pinChange {
        int frame;
        int pin;
        int level;
        int millis;  // the program's clock when it was read
    };

    recordedBoard();
    ~recordedBoard();
    recordedBoard(const recordedBoard&) = delete;
    recordedBoard& operator=(const recordedBoard&) = delete;

    const std::string& devicePath() const { return slavePath; }
    // A fixed name for the port, linked to the current pseudo-terminal, as /dev/COM10 is to a board.
    const std::string& linkPath() const { return link; }

    // The cable pulled: the pseudo-terminal goes, so the program's reads and writes fail, and the
    // link goes with it. Levels and changes received so far are kept.
    void unplug();
    // A board on a new pseudo-terminal behind the same link; it hears nothing sent before.
    void plugIn();

    // Reads what has arrived; pin changes are stamped with the given frame number and the clock.
    void poll(int frame);
    // Bytes from the board to the program: a StandardFirmata's boot report.
    void sendBootReport();

    const std::vector<unsigned char>& bytes() const { return received; }
    const std::vector<pinChange>& changes() const { return pinChanges; }
    // Level of the pin after everything received so far; -1 before any message set it.
    int level(int pin) const { return levels[pin]; }
    // Level of the pin at the end of the given frame.
    int levelAt(int pin, int frame) const;
    void forgetBytes();

private:
    void openTerminal();
    void closeTerminal();
    void decode(unsigned char byte);

    int masterFd = -1;
    int slaveFd = -1;
    std::string slavePath;
    std::string linkFolder;
    std::string link;
    std::vector<unsigned char> received;
    std::vector<unsigned char> message;
    std::vector<pinChange> pinChanges;
    std::array<int, 16> levels;
    int currentFrame = 0;
};
