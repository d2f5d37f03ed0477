/*
 * Loads an Intel-hex firmware into a simavr atmega328p and bridges it to the host through
 * callbacks: bytes UART0 transmits go to the byte sink, and level changes on the twenty Uno pins
 * go to the pin sink, each stamped with board seconds. Input bytes wait in queuedInput and enter
 * the UART only while receiverFull is clear, which the receiver's XOFF and XON irqs set and clear.
 * run advances the core and adds up elapsed cycles across resets. configureAfterReset runs after
 * construction and after each reset.
 */
#include "emulatedBoard.h"

#include <avr_extint.h>
#include <avr_ioport.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_hex.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {
// Arduino Uno pin numbering: D0-D7 on port D, D8-D13 on port B, D14-D19 (A0-A5) on port C.
struct portRange {
    char port;
    int firstPin;
    int count;
};
// Port B bit 5 is pin 8 + 5 = 13; the counts add up to 20, the size of hooks and levels.
const portRange unoPorts[] = {{'D', 0, 8}, {'B', 8, 6}, {'C', 14, 6}};
}  // namespace

emulatedBoard::emulatedBoard(const std::string& firmwareHex, ByteSink onByte, PinSink onPinChange)
    : transmitted(std::move(onByte)), pinChanged(std::move(onPinChange)) {
    uint32_t size = 0;
    uint32_t start = 0;
    uint8_t* code = read_ihex_file(firmwareHex.c_str(), &size, &start);
    // The code buffer is freed on both paths below, so the board never keeps it.
    if (!code) throw std::runtime_error("cannot read the firmware " + firmwareHex);
    avr = avr_make_mcu_by_name("atmega328p");
    if (!avr) {
        std::free(code);
        throw std::runtime_error("simavr has no atmega328p");
    }
    avr_init(avr);
    avr->frequency = frequency;
    avr_loadcode(avr, code, size, start);
    avr->codeend = size;
    std::free(code);
    // configureAfterReset also sets lastCycle, so run counts from the cycle the loaded core is at
    // now.
    hookUart();
    hookPins();
    configureAfterReset();
}

emulatedBoard::~emulatedBoard() {
    avr_terminate(avr);
    std::free(avr);
}

void emulatedBoard::reset() {
    // Bytes queued for the previous run are dropped and the receiver is taken as ready, so the
    // restarted firmware begins with empty input.
    queuedInput.clear();
    receiverFull = false;
    avr_reset(avr);
    configureAfterReset();
}

void emulatedBoard::receive(unsigned char byte) {
    queuedInput.push_back(byte);
    feedReceiver();
}

bool emulatedBoard::run(uint64_t cycles) {
    // The target is measured in elapsed, not in avr->cycle, so it holds across a reset inside the
    // loop; avr_run may step past it, hence "about".
    uint64_t target = elapsed + cycles;
    while (elapsed < target) {
        int state = avr_run(avr);
        if (state == cpu_Done || state == cpu_Crashed) return false;
        // avr->cycle restarts at a reset; count only forward steps.
        if (avr->cycle > lastCycle) elapsed += avr->cycle - lastCycle;
        lastCycle = avr->cycle;
    }
    return true;
}

void emulatedBoard::configureAfterReset() {
    // Without this, a reset from cycle 1,000,000 back near 0 would leave the next million cycles
    // uncounted, since run adds only steps above lastCycle.
    lastCycle = avr->cycle;
    // simavr's own stdio echo and its host sleeps while the firmware polls the UART
    // would garble the console and slow the board below real time.
    uint32_t uartFlags = 0;
    avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS('0'), &uartFlags);
    // Without this simavr re-raises INT0/INT1 every cycle while D2/D3 are low (5x slower).
    avr_extint_set_strict_lvl_trig(avr, 0, 0);
    avr_extint_set_strict_lvl_trig(avr, 1, 0);
}

void emulatedBoard::hookUart() {
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
                            onTransmit, this);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON),
                            onReceiverReady, this);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF),
                            onReceiverFull, this);
}

void emulatedBoard::hookPins() {
    for (const portRange& range : unoPorts) {
        for (int bit = 0; bit < range.count; ++bit) {
            int pin = range.firstPin + bit;
            // onPin receives only this pointer, so each irq gets its own entry naming the board
            // and the pin; the entries live in the board, which cannot be copied.
            hooks[pin] = {this, pin};
            avr_irq_t* irq =
                avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(range.port), IOPORT_IRQ_PIN0 + bit);
            avr_irq_register_notify(irq, onPin, &hooks[pin]);
        }
    }
}

void emulatedBoard::feedReceiver() {
    // receiverFull is checked again before each byte, so once onReceiverFull has set it the rest
    // waits in the queue for onReceiverReady.
    while (!receiverFull && !queuedInput.empty()) {
        unsigned char byte = queuedInput.front();
        queuedInput.pop_front();
        avr_raise_irq(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), byte);
    }
}

// 8,000,000 elapsed cycles at 16 MHz give 0.5 s; elapsed keeps growing through resets, so this
// time never goes back.
double emulatedBoard::seconds() const { return static_cast<double>(elapsed) / frequency; }

void emulatedBoard::onTransmit(avr_irq_t*, uint32_t value, void* self) {
    auto* board = static_cast<emulatedBoard*>(self);
    board->transmitted(static_cast<unsigned char>(value), board->seconds());
}

void emulatedBoard::onReceiverReady(avr_irq_t*, uint32_t, void* self) {
    auto* board = static_cast<emulatedBoard*>(self);
    board->receiverFull = false;
    // receive feeds only when a byte arrives, so queued bytes resume here.
    board->feedReceiver();
}

void emulatedBoard::onReceiverFull(avr_irq_t*, uint32_t, void* self) {
    static_cast<emulatedBoard*>(self)->receiverFull = true;
}

void emulatedBoard::onPin(avr_irq_t*, uint32_t value, void* hook) {
    auto* watched = static_cast<pinHook*>(hook);
    int level = value ? 1 : 0;
    emulatedBoard& board = *watched->board;
    // Only real transitions reach the sink; levels start at 0, so a pin first reported low passes
    // nothing on.
    if (board.levels[watched->pin] == level) return;
    board.levels[watched->pin] = level;
    board.pinChanged(watched->pin, level, board.seconds());
}
