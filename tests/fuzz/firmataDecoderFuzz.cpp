// libFuzzer target: any bytes into the Firmata decoder, under AddressSanitizer. After any
// input the decoder must understand a version report again and keep its name bounded.
#include "ofFirmataDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ofFirmataDecoder decoder;
    for (size_t i = 0; i < size; ++i) decoder.parse(data[i]);
    if (decoder.getFirmwareName().size() > ofFirmataDecoder::sysexCapacity / 2) std::abort();
    for (unsigned char byte : {0xF9, 0x03, 0x7E}) decoder.parse(byte);
    if (decoder.getMajorProtocolVersion() != 3 || decoder.getMinorProtocolVersion() != 0x7E) {
        std::abort();
    }
    return 0;
}
