#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

struct avr_t;
struct avr_irq_t;

// An ATmega328P at 16 MHz running an Intel-hex firmware, with UART0 bridged to callbacks
// and the levels of the Arduino pins D0-D19 (ports D, B, C) watched.
class emulatedBoard {
public:
    static constexpr int pins = 20;
    static constexpr uint32_t frequency = 16000000;

    // Called with the board's time in seconds.
    using ByteSink = std::function<void(unsigned char byte, double seconds)>;
    using PinSink = std::function<void(int pin, int level, double seconds)>;

    // Throws std::runtime_error when the firmware cannot be loaded.
    emulatedBoard(const std::string& firmwareHex, ByteSink transmitted, PinSink pinChanged);
    ~emulatedBoard();
    emulatedBoard(const emulatedBoard&) = delete;
    emulatedBoard& operator=(const emulatedBoard&) = delete;

    // Restarts the firmware, as a real Uno does when its port is opened.
    void reset();
    // Queues bytes for the board's receiver; they go in as fast as its input fifo takes them.
    void receive(unsigned char byte);
    size_t pendingInput() const { return queuedInput.size(); }
    // Runs about the given number of cycles; false once the firmware stopped or crashed.
    bool run(uint64_t cycles);
    // Cycles run since construction, resets included.
    uint64_t elapsedCycles() const { return elapsed; }
    // The cycles run in seconds: the time the pin and byte sinks are given.
    double seconds() const;

private:
    static void onTransmit(avr_irq_t* irq, uint32_t value, void* self);
    static void onReceiverReady(avr_irq_t* irq, uint32_t value, void* self);
    static void onReceiverFull(avr_irq_t* irq, uint32_t value, void* self);
    static void onPin(avr_irq_t* irq, uint32_t value, void* self);

    void hookUart();
    void hookPins();
    void configureAfterReset();
    void feedReceiver();

    avr_t* avr = nullptr;
    ByteSink transmitted;
    PinSink pinChanged;
    std::deque<unsigned char> queuedInput;
    bool receiverFull = false;
    uint64_t elapsed = 0;
    uint64_t lastCycle = 0;
    int levels[pins] = {};
    // The Arduino pin number of each watched irq, by port and bit.
    struct pinHook {
        emulatedBoard* board;
        int pin;
    };
    pinHook hooks[pins];
};
