/*
 * Turns a Replay into one string of bytes and back. Encode lays down the mark, the format number,
 * the game version, the body and the frames through a Writer, then a checksum over all of it.
 * Decode goes the other way, but checks the mark and the checksum first, then the format and game
 * version, and only then lets ReadBody and ReadFrames fill a Replay. The bytes carry no field
 * names, so the write and read functions must visit the same fields in the same order and width.
 * Reading throws nothing of its own: the Reader remembers its first failure, and the callers turn
 * that into an error text.
 */
#include "Content/Replay/ReplayCodec.h"

#include "Content/Replay/GameVersion.h"
#include "Runtime/Core/BitCast.h"

#include <cmath>
#include <cstring>

namespace game {

namespace {

constexpr char kMark[] = "FishReplay";
// Leaves out the terminating zero of the literal, so the mark takes 10 bytes in the file.
constexpr std::size_t kMarkSize = sizeof kMark - 1;
constexpr std::size_t kMaxText = 4096;
// Caps what a frame may claim before ReadFrames reserves room for its events, since that count is
// not measured against the bytes left.
constexpr std::size_t kMaxEventsInFrame = 4096;

class Writer {
public:
    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) { Bytes(v, 2); }
    void U32(std::uint32_t v) { Bytes(v, 4); }
    void U64(std::uint64_t v) { Bytes(v, 8); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    // The float's bits go out unchanged, so a step or position comes back exactly and not as a
    // rounded decimal.
    void F32(float v) { U32(rt::BitCast<std::uint32_t>(v)); }
    void F64(double v) { U64(rt::BitCast<std::uint64_t>(v)); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02, and anything below 128 takes one byte.
    void Var(std::uint32_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    // Interleaves the signs so that small negatives stay short too: 0, -1, 1, -2 become 0, 1, 2,
    // 3. Written as plain unsigned, -1 would take five bytes.
    void VarSigned(std::int32_t v) {
        Var((static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31));
    }
    void Text(const std::string& s) {
        Var(static_cast<std::uint32_t>(s.size()));
        out_ += s;
    }
    void Raw(const char* data, std::size_t size) { out_.append(data, size); }
    std::string& bytes() { return out_; }

private:
    // Lowest byte first by shifting, so the file does not depend on the machine's byte order: the
    // 16-bit 0x0102 goes out as 02 01.
    void Bytes(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::string out_;
};

// Reads until the first thing that is not there; then every read gives 0 and ok() is false.
class Reader {
public:
    Reader(const char* data, std::size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == size_; }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Bytes(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Bytes(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Bytes(4)); }
    std::uint64_t U64() { return Bytes(8); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return rt::BitCast<float>(U32()); }
    double F64() { return rt::BitCast<double>(U64()); }
    // Takes at most five bytes, enough for 32 bits; a fifth byte that still announces another is
    // damage, so the loop always ends.
    std::uint32_t Var() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t b = U8();
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        ok_ = false;
        return 0;
    }
    std::int32_t VarSigned() {
        const std::uint32_t v = Var();
        // Undoes the interleaving: the low bit becomes a mask of all zeros or all ones. For 3 that
        // is 1 ^ 0xFFFFFFFF, which is -2.
        return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1) + 1));
    }
    std::string Text() {
        const std::uint32_t n = Var();
        // The length is checked against the bytes left before the string is built, so a damaged
        // length neither reads past the end nor allocates much.
        if (!ok_ || n > kMaxText || n > size_ - at_) {
            ok_ = false;
            return {};
        }
        std::string s(data_ + at_, n);
        at_ += n;
        return s;
    }
    // A count of items at least `least` bytes each: more than the bytes left could hold is damage.
    std::uint32_t Count(std::size_t least) {
        const std::uint32_t n = Var();
        // Multiplied in 64 bits, as a large count times `least` could wrap in 32 and pass. A
        // refused count comes back as 0, so the caller's reserve and loop do nothing.
        if (ok_ && static_cast<std::uint64_t>(n) * least > size_ - at_)
            ok_ = false;
        return ok_ ? n : 0;
    }

private:
    std::uint64_t Bytes(int n) {
        // A read that does not fit takes nothing and fails the Reader for good, so callers may
        // read several fields in a row and check ok() once.
        if (!ok_ || size_ - at_ < static_cast<std::size_t>(n)) {
            ok_ = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(data_[at_ + i])) << (8 * i);
        at_ += static_cast<std::size_t>(n);
        return v;
    }
    const char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

using Kind = rt::InputEvent::Kind;

// These two decide which parts of `at` are stored. Writer and reader both ask them, so a kind
// added here changes the bytes of its events; for other kinds `at` is dropped and reads back as
// its default.
bool HasPosition(Kind k) { return k == Kind::PointerMove || k == Kind::PointerDown; }
// Only at.x is kept for these. A ScreenSize event has its width and height in id and code, and the
// dpi scale in at.x.
bool HasValue(Kind k) { return k == Kind::PadAxis || k == Kind::ScreenSize; }

// An event's first byte: its kind, and this bit when its position is whole pixels.
constexpr std::uint8_t kWholePosition = 0x80;
constexpr float kWholeLimit = 1 << 24; // where every whole float is exact

// Whole and small enough to go as an integer and come back the same (not -0).
bool Whole(float v) {
    // NaN and infinity fail the first comparison and so go as raw floats. -0 is refused because an
    // integer would bring it back as +0.
    return std::fabs(v) < kWholeLimit && std::floor(v) == v && !(v == 0 && std::signbit(v));
}

// A frame's first byte: bit 0 set when its step is the one before's; the rest, the
// number of its events (127: the number follows).
constexpr std::uint32_t kSameStep = 1;
constexpr std::uint32_t kManyEvents = 127;

// Each frame is its head byte, the event count if it did not fit, the step if it changed, then the
// events. A frame with an unchanged step and three events has the head 7: 3 << 1 with bit 0 set.
void WriteFrames(Writer& w, const std::vector<ReplayFrame>& frames) {
    w.Var(static_cast<std::uint32_t>(frames.size()));
    float last = 0;
    bool first = true;
    for (const ReplayFrame& f : frames) {
        // Compared as bits, so that a step is left out only when the reader's copy of the last one
        // is identical. The first frame has none before it and always writes its own.
        const bool same = !first && rt::BitCast<std::uint32_t>(f.step) == rt::BitCast<std::uint32_t>(last);
        const std::uint32_t n = static_cast<std::uint32_t>(f.events.size());
        w.U8(static_cast<std::uint8_t>((same ? kSameStep : 0) | (std::min(n, kManyEvents) << 1)));
        // Exactly 127 events also write the number, since 127 in the head already means that it
        // follows.
        if (n >= kManyEvents)
            w.Var(n);
        if (!same)
            w.F32(f.step);
        last = f.step;
        first = false;
        for (const rt::InputEvent& e : f.events) {
            // A mouse gives whole pixels: those go as small whole numbers.
            const bool whole = HasPosition(e.kind) && Whole(e.at.x) && Whole(e.at.y);
            w.U8(
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(e.kind) | (whole ? kWholePosition : 0)));
            w.VarSigned(e.id);
            w.VarSigned(e.code);
            if (whole) {
                w.VarSigned(static_cast<std::int32_t>(e.at.x));
                w.VarSigned(static_cast<std::int32_t>(e.at.y));
            } else if (HasPosition(e.kind)) {
                w.F32(e.at.x);
                w.F32(e.at.y);
            } else if (HasValue(e.kind)) {
                w.F32(e.at.x);
            }
        }
    }
}

bool ReadFrames(Reader& r, std::vector<ReplayFrame>& frames) {
    // One byte is the least a frame can take: a head with the same step and no events.
    const std::uint32_t count = r.Count(1);
    frames.reserve(count);
    float last = 0;
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        ReplayFrame f;
        const std::uint32_t head = r.U8();
        std::uint32_t n = head >> 1;
        if (n == kManyEvents)
            n = r.Var();
        if ((head & kSameStep) && i == 0)
            return false;
        f.step = (head & kSameStep) ? last : r.F32();
        // Negated so that NaN is refused along with steps outside 0 to 1. The event count is
        // checked here too, ahead of the reserve below.
        if (!(f.step >= 0 && f.step <= 1) || n > kMaxEventsInFrame)
            return false;
        last = f.step;
        f.events.reserve(n);
        for (std::uint32_t j = 0; j < n && r.ok(); ++j) {
            rt::InputEvent e;
            const std::uint8_t head = r.U8();
            const std::uint8_t kind = head & ~kWholePosition;
            // Checked before the cast, so no value outside the enum reaches a Kind.
            if (kind >= rt::InputEvent::kKinds)
                return false;
            e.kind = static_cast<Kind>(kind);
            e.id = r.VarSigned();
            e.code = r.VarSigned();
            if (head & kWholePosition) {
                if (!HasPosition(e.kind))
                    return false;
                e.at.x = static_cast<float>(r.VarSigned());
                e.at.y = static_cast<float>(r.VarSigned());
                if (!Whole(e.at.x) || !Whole(e.at.y))
                    return false; // written otherwise: not this format's own bytes
            } else if (HasPosition(e.kind)) {
                e.at.x = r.F32();
                e.at.y = r.F32();
            } else if (HasValue(e.kind)) {
                e.at.x = r.F32();
            }
            f.events.push_back(e);
        }
        frames.push_back(std::move(f));
    }
    return r.ok();
}

// ReadBody mirrors this line by line. When the layout changes, change both and raise
// kFormatVersion, so that Decode reports older files as another version's and not as damaged.
void WriteBody(Writer& w, const Replay& p) {
    w.Text(p.scene);
    w.I32(p.levelNumber);
    w.I32(p.score);
    w.U64(p.seed);
    w.I32(p.screenWidth);
    w.I32(p.screenHeight);
    w.F32(p.dpiScale);
    w.I32(p.controlMode);
    w.VarSigned(p.chosenPointer);
    w.F64(p.clock.time);
    w.F64(p.clock.unscaledTime);
    w.F64(p.clock.fixedTime);
    w.F64(p.clock.accumulator);
    w.F32(p.clock.timeScale);
    // Always 64 bits in the file, because long is 32 bits on some platforms and 64 on others.
    w.U64(static_cast<std::uint64_t>(p.clock.frameCount));
    w.Var(static_cast<std::uint32_t>(p.settings.size()));
    for (const auto& [key, value] : p.settings) {
        w.Text(key);
        // The byte before the value tells its type, 0 for int and 1 for float; ReadBody refuses
        // any other.
        if (const int* i = std::get_if<int>(&value)) {
            w.U8(0);
            w.I32(*i);
        } else {
            w.U8(1);
            w.F32(std::get<float>(value));
        }
    }
    const rt::HeldInput& h = p.held;
    w.Var(static_cast<std::uint32_t>(h.keys.size()));
    for (int k : h.keys)
        w.VarSigned(k);
    // Buttons here, and a pad's axes below, go without a count: both sides rely on the length of
    // the array in HeldInput, so changing that length changes the format.
    for (bool b : h.mouseButtons)
        w.U8(b ? 1 : 0);
    w.Var(static_cast<std::uint32_t>(h.pointers.size()));
    for (const rt::HeldInput::Finger& f : h.pointers) {
        w.VarSigned(f.id);
        w.F32(f.position.x);
        w.F32(f.position.y);
        w.U8(static_cast<std::uint8_t>((f.pressed ? 1 : 0) | (f.consumedByUI ? 2 : 0)));
    }
    w.Var(static_cast<std::uint32_t>(h.pads.size()));
    for (const rt::HeldInput::Pad& pad : h.pads) {
        w.VarSigned(pad.id);
        w.VarSigned(pad.style);
        w.U32(pad.buttons);
        for (float a : pad.axes)
            w.F32(a);
    }
    w.VarSigned(h.lastPad);
    WriteFrames(w, p.frames);
}

bool ReadBody(Reader& r, Replay& p) {
    p.scene = r.Text();
    p.levelNumber = r.I32();
    p.score = r.I32();
    p.seed = r.U64();
    p.screenWidth = r.I32();
    p.screenHeight = r.I32();
    p.dpiScale = r.F32();
    p.controlMode = r.I32();
    p.chosenPointer = r.VarSigned();
    p.clock.time = r.F64();
    p.clock.unscaledTime = r.F64();
    p.clock.fixedTime = r.F64();
    p.clock.accumulator = r.F64();
    p.clock.timeScale = r.F32();
    p.clock.frameCount = static_cast<long>(r.U64());
    // The number given to Count is a lower bound on an entry's bytes. It may be too small, but one
    // larger than a real entry could refuse a good file.
    const std::uint32_t settings = r.Count(3);
    for (std::uint32_t i = 0; i < settings && r.ok(); ++i) {
        std::string key = r.Text();
        const std::uint8_t type = r.U8();
        if (type == 0)
            p.settings[key] = static_cast<int>(r.I32());
        else if (type == 1)
            p.settings[key] = r.F32();
        else
            return false;
    }
    rt::HeldInput& h = p.held;
    const std::uint32_t keys = r.Count(1);
    for (std::uint32_t i = 0; i < keys && r.ok(); ++i)
        h.keys.push_back(r.VarSigned());
    for (bool& b : h.mouseButtons)
        b = r.U8() != 0;
    // A finger takes at least 10 bytes: one for the id, eight for the position and one for the
    // flags.
    const std::uint32_t pointers = r.Count(10);
    for (std::uint32_t i = 0; i < pointers && r.ok(); ++i) {
        rt::HeldInput::Finger f;
        f.id = r.VarSigned();
        f.position.x = r.F32();
        f.position.y = r.F32();
        const std::uint8_t flags = r.U8();
        f.pressed = (flags & 1) != 0;
        f.consumedByUI = (flags & 2) != 0;
        h.pointers.push_back(f);
    }
    const std::uint32_t pads = r.Count(30);
    for (std::uint32_t i = 0; i < pads && r.ok(); ++i) {
        rt::HeldInput::Pad pad;
        pad.id = r.VarSigned();
        pad.style = r.VarSigned();
        pad.buttons = r.U32();
        for (float& a : pad.axes)
            a = r.F32();
        h.pads.push_back(pad);
    }
    h.lastPad = r.VarSigned();
    // Checked before the frames are read, as a replay that fails here is refused anyway. The dpi
    // test is negated to catch NaN, and modes 0 to 2 are the ones ReplaySession's ModeOf maps.
    if (!r.ok() || p.screenWidth < 1 || p.screenHeight < 1 || p.screenWidth > 16384 ||
        p.screenHeight > 16384 || !(p.dpiScale > 0 && p.dpiScale < 16) || p.controlMode < 0 ||
        p.controlMode > 2 || p.scene.empty())
        return false;
    // Bytes left over after the last frame also count as damage, even when every field read well.
    return ReadFrames(r, p.frames) && r.atEnd();
}

} // namespace

std::uint32_t ReplayCodec::Checksum(const char* data, std::size_t size) {
    std::uint32_t h = 2166136261u; // FNV-1a
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // give another sum on another platform. The product wraps modulo 2^32 by design.
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ static_cast<std::uint8_t>(data[i])) * 16777619u;
    return h;
}

std::string ReplayCodec::Encode(const Replay& replay) {
    Writer w;
    w.Raw(kMark, kMarkSize);
    w.U16(kFormatVersion);
    w.Text(replay.gameVersion);
    WriteBody(w, replay);
    // The sum is worked out before U32 appends it, so it covers everything but its own four bytes.
    w.U32(Checksum(w.bytes().data(), w.bytes().size()));
    return std::move(w.bytes());
}

ReplayCodec::Result ReplayCodec::Decode(const std::string& bytes) {
    Result result;
    // 17 bytes is the least: the mark, the format, an empty version's length byte and the
    // checksum. This also keeps the subtraction of 4 below from wrapping.
    if (bytes.size() < kMarkSize + 2 + 1 + 4 || std::memcmp(bytes.data(), kMark, kMarkSize) != 0) {
        result.error = "not a replay";
        return result;
    }
    const std::size_t bodyEnd = bytes.size() - 4;
    Reader tail(bytes.data() + bodyEnd, 4);
    // Comes ahead of the version test, so that a damaged version text is reported as damage and
    // not as another build's replay.
    if (tail.U32() != Checksum(bytes.data(), bodyEnd)) {
        result.error = "damaged or cut short";
        return result;
    }
    // Ends before the checksum, so that atEnd() in ReadBody means the end of the body.
    Reader r(bytes.data() + kMarkSize, bodyEnd - kMarkSize);
    const std::uint16_t format = r.U16();
    // Read before the format is compared, so every later format must keep the 16-bit number and
    // this text first for the version to be readable.
    result.gameVersion = r.Text();
    if (!r.ok()) {
        result.error = "damaged or cut short";
        return result;
    }
    if (format != kFormatVersion || result.gameVersion != GameVersion::Fingerprint()) {
        result.otherVersion = true;
        result.error = "recorded by another version of the game";
        return result;
    }
    // Filled apart from the result, so a body that fails halfway leaves result.replay empty.
    Replay replay;
    replay.gameVersion = result.gameVersion;
    if (!ReadBody(r, replay)) {
        result.error = "damaged or cut short";
        return result;
    }
    result.replay = std::move(replay);
    return result;
}

} // namespace game
