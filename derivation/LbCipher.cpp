#include "derivation/LbCipher.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

namespace vanteo {
namespace {

constexpr std::int32_t BlockSize = 64;
constexpr std::int32_t LengthOffset = 56;
constexpr std::uint8_t EndMark = 0x80;

// The state is secret material; a plain memset of memory that is not read again may be
// dropped by the optimiser, the barrier keeps it.
void WipeMemory(void* memory, std::size_t size) {
    std::memset(memory, 0, size);
    __asm__ __volatile__("" : : "r"(memory) : "memory");
}

// Covers Sha1Compress's frame with room to spare.
constexpr std::size_t StackBurnSize = 1024;

// The compiler may spill schedule words to the stack, outside any variable that could be wiped;
// overwriting the area where Sha1Compress's frame stood clears them.
[[gnu::noinline]] void BurnStack() {
    std::array<std::uint8_t, StackBurnSize> area;
    WipeMemory(area.data(), area.size());
}

std::uint32_t LoadBigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
           (std::uint32_t{bytes[2]} << 8U) | std::uint32_t{bytes[3]};
}

void StoreBigEndian(std::uint32_t word, std::uint8_t* bytes) {
    bytes[0] = static_cast<std::uint8_t>(word >> 24U);
    bytes[1] = static_cast<std::uint8_t>(word >> 16U);
    bytes[2] = static_cast<std::uint8_t>(word >> 8U);
    bytes[3] = static_cast<std::uint8_t>(word);
}

struct Words {
    std::uint32_t a;
    std::uint32_t b;
    std::uint32_t c;
    std::uint32_t d;
    std::uint32_t e;
};

// The schedule lives in a ring of its last 16 words, computed as the steps need them:
// a separate 80-word pass gets auto-vectorised into something slower.
class Schedule {
public:
    explicit Schedule(const std::array<std::uint8_t, BlockSize>& block) {
        for (std::size_t t = 0; t < ring_.size(); ++t) {
            ring_[t] = LoadBigEndian(&block[4 * t]);
        }
    }
    ~Schedule() { WipeMemory(ring_.data(), sizeof ring_); }

    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;
    Schedule(Schedule&&) = delete;
    Schedule& operator=(Schedule&&) = delete;

    // Steps must ask in order: each word past the 16th overwrites one that is done with.
    std::uint32_t ForStep(unsigned t) {
        if (t >= 16) {
            ring_[t % 16] = std::rotl(
                ring_[(t - 3) % 16] ^ ring_[(t - 8) % 16] ^ ring_[(t - 14) % 16] ^ ring_[t % 16],
                1);
        }
        return ring_[t % 16];
    }

private:
    std::array<std::uint32_t, 16> ring_{};
};

// The step functions in forms with fewer operations than the textbook ones.
constexpr auto Choose = [](std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return d ^ (b & (c ^ d));
};
constexpr auto Parity = [](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; };
constexpr auto Majority = [](std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (b & c) | (d & (b | c));
};

// The first step is a template argument and the loop fully unrolled, so that every ring index is
// a constant; with a start known only at run time, -O2 code runs about three times slower.
template <unsigned First, class StepFunction>
[[gnu::always_inline]] inline void RunSteps(Words& w, Schedule& schedule, std::uint32_t constant,
                                            StepFunction function) {
#pragma GCC unroll 20
    for (unsigned t = First; t < First + 20; ++t) {
        const std::uint32_t next =
            std::rotl(w.a, 5) + function(w.b, w.c, w.d) + w.e + schedule.ForStep(t) + constant;
        w.e = w.d;
        w.d = w.c;
        w.c = std::rotl(w.b, 30);
        w.b = w.a;
        w.a = next;
    }
}

// Kept out of line so that its frame, spills of schedule words included, lies below the caller's,
// where BurnStack reaches it.
[[gnu::noinline]] void Sha1Compress(Sha1Context& context) {
    context.BlockIndex = 0;
    Words w{context.State[0], context.State[1], context.State[2], context.State[3],
            context.State[4]};
    {
        Schedule schedule(context.Block);
        RunSteps<0>(w, schedule, 0x5A827999U, Choose);
        RunSteps<20>(w, schedule, 0x6ED9EBA1U, Parity);
        RunSteps<40>(w, schedule, 0x8F1BBCDCU, Majority);
        RunSteps<60>(w, schedule, 0xCA62C1D6U, Parity);
    }
    context.State[0] += w.a;
    context.State[1] += w.b;
    context.State[2] += w.c;
    context.State[3] += w.d;
    context.State[4] += w.e;
    WipeMemory(context.Block.data(), sizeof context.Block);
}

}  // namespace

void Sha1Wipe(Sha1Context& context) {
    WipeMemory(&context, sizeof context);
}

void Sha1Init(Sha1Context& context) {
    Sha1Wipe(context);
    context.State = {0x67452301U, 0xEFCDAB89U, 0x98BADCFEU, 0x10325476U, 0xC3D2E1F0U};
}

void Sha1Update(Sha1Context& context, const void* data, std::int32_t length) {
    // A negative length is outside the contract; taken as empty it cannot spoil the count.
    if (length <= 0) {
        return;
    }
    const auto amount = static_cast<std::uint32_t>(length);
    const std::uint32_t bits = amount << 3U;
    context.CountLow += bits;
    if (context.CountLow < bits) {
        ++context.CountHigh;
    }
    context.CountHigh += amount >> 29U;

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::int32_t remaining = length;
    bool compressed = false;
    for (std::int32_t room = BlockSize - context.BlockIndex; remaining >= room;
         room = BlockSize - context.BlockIndex) {
        std::memcpy(&context.Block[context.BlockIndex], bytes, room);
        bytes += room;
        remaining -= room;
        Sha1Compress(context);
        compressed = true;
    }
    std::memcpy(&context.Block[context.BlockIndex], bytes, remaining);
    context.BlockIndex += remaining;
    if (compressed) {
        BurnStack();
    }
}

void Sha1Final(Sha1Context& context, TSha1Digest& digest) {
    context.Block[context.BlockIndex] = EndMark;
    if (context.BlockIndex >= LengthOffset) {
        Sha1Compress(context);
    }
    StoreBigEndian(context.CountHigh, &context.Block[LengthOffset]);
    StoreBigEndian(context.CountLow, &context.Block[LengthOffset + 4]);
    Sha1Compress(context);
    for (std::size_t i = 0; i < context.State.size(); ++i) {
        StoreBigEndian(context.State[i], &digest[4 * i]);
    }
    Sha1Wipe(context);
    BurnStack();
}

void Sha1Buffer(TSha1Digest& digest, const void* data, std::int32_t length) {
    Sha1Context context;
    Sha1Init(context);
    Sha1Update(context, data, length);
    Sha1Final(context, digest);
}

void Sha1String(TSha1Digest& digest, const std::string& text) {
    Sha1Context context;
    Sha1Init(context);
    // A string may outgrow the 32-bit length that one update takes.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t piece =
            std::min<std::size_t>(rest.size(), std::numeric_limits<std::int32_t>::max());
        Sha1Update(context, rest.data(), static_cast<std::int32_t>(piece));
        rest.remove_prefix(piece);
    }
    Sha1Final(context, digest);
}

}  // namespace vanteo
