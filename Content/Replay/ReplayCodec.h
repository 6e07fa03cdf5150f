#pragma once
// A replay as bytes: a small binary file of its own, little-endian, that begins with
// a mark and the format's version and ends with a checksum of everything before it,
// so a damaged or cut-off file is told apart from a replay of another build (whose
// game version is read even when the rest of its format differs).
#include "Content/Replay/Replay.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class ReplayCodec final {
public:
    static constexpr std::uint16_t kFormatVersion = 1;
    static constexpr std::size_t kMaxBytes = 16u << 20;

    static std::string Encode(const Replay& replay);

    struct Result {
        std::optional<Replay> replay;
        std::string error;         // why it did not read (empty when it did)
        std::string gameVersion;   // the build that wrote it, when that much could be read
        bool otherVersion = false; // written by another build or format: not played
    };
    // Reads bytes; never more than they hold, whatever they hold.
    static Result Decode(const std::string& bytes);
    // The checksum of the bytes before it (a fuzzer mends it to reach the rest).
    static std::uint32_t Checksum(const char* data, std::size_t size);
};

} // namespace game
