// A kept replay's reader on any bytes, as they come and with their checksum mended
// (so that the fuzzer reaches what follows it). Whatever it reads, it must not crash
// or read past the bytes, and a replay it reads must be written again as bytes that
// read back to the same bytes once more.
#include "Content/Replay/ReplayCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(const std::string& bytes) {
    const game::ReplayCodec::Result read = game::ReplayCodec::Decode(bytes);
    if (read.replay.has_value() == !read.error.empty())
        std::abort(); // either a replay or a reason
    if (!read.replay)
        return;
    const std::string again = game::ReplayCodec::Encode(*read.replay);
    const game::ReplayCodec::Result reread = game::ReplayCodec::Decode(again);
    if (!reread.replay || game::ReplayCodec::Encode(*reread.replay) != again)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (bytes.size() >= 4) {
        const std::uint32_t sum = game::ReplayCodec::Checksum(bytes.data(), bytes.size() - 4);
        for (int i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<char>(sum >> (8 * i));
        Check(bytes);
    }
    return 0;
}
