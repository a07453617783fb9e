/*
 * Computes SHA-1 over data that may come in pieces: Sha1Init, then any number of updates, then
 * Sha1Final, which pads, writes the digest and wipes the context. Updates collect bytes in the
 * context's block, compress it when it is full and count the message length in bits. Sha1Buffer
 * and Sha1String run the whole sequence on a context of their own.
 */
#include "derivation/LbCipher.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"

namespace vanteo {
namespace {

// Signed, as BlockIndex is.
constexpr auto BlockSize = static_cast<std::int32_t>(Sha1BlockSize);
constexpr auto LengthOffset = static_cast<std::int32_t>(Sha1LengthOffset);

// Covers the frame of every compression routine with room to spare.
constexpr std::size_t StackBurnSize = 1024 * StackFrameScale;

void StoreBigEndian(std::uint32_t word, std::uint8_t* bytes) {
    bytes[0] = static_cast<std::uint8_t>(word >> 24U);
    bytes[1] = static_cast<std::uint8_t>(word >> 16U);
    bytes[2] = static_cast<std::uint8_t>(word >> 8U);
    bytes[3] = static_cast<std::uint8_t>(word);
}

// The routine is reached through a pointer, so it runs out of line: its frame, spills of
// schedule words included, lies below the caller's, where BurnStack reaches it.
void Sha1Compress(Sha1Context& context) {
    // Chosen once, at the first block compressed, and kept for the rest of the process.
    static const Sha1CompressFunction compress = Sha1KernelsOf(Sha1ChosenPath()).compress;
    context.BlockIndex = 0;
    compress(context.State, context.Block.data());
    // Restores the rule that the bytes from BlockIndex on are zero; Sha1Final takes its zero
    // padding from it.
    WipeMemory(context.Block.data(), sizeof context.Block);
}

}  // namespace

void Sha1Wipe(Sha1Context& context) {
    WipeMemory(&context, sizeof context);
}

void Sha1Init(Sha1Context& context) {
    Sha1Wipe(context);
    context.State = Sha1InitialState;
}

void Sha1Update(Sha1Context& context, const void* data, std::int32_t length) {
    // A negative length is outside the contract; taken as empty it cannot spoil the count.
    if (length <= 0) {
        return;
    }
    const auto amount = static_cast<std::uint32_t>(length);
    // The shift drops the top three bits of the length, which CountHigh gets below: 536870912
    // bytes (2^29) add 0 here and 1 there.
    const std::uint32_t bits = amount << 3U;
    context.CountLow += bits;
    // A sum smaller than what was added has wrapped round: carry one.
    if (context.CountLow < bits) {
        ++context.CountHigh;
    }
    context.CountHigh += amount >> 29U;

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::int32_t remaining = length;
    bool compressed = false;
    // With 60 bytes in the block and 70 new ones, 4 fill it, the next 64 make a block and 2 stay
    // for later.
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
        BurnStack<StackBurnSize>();
    }
}

void Sha1Final(Sha1Context& context, TSha1Digest& digest) {
    // The mark has room, since an update never leaves a full block behind.
    context.Block[context.BlockIndex] = Sha1EndMark;
    // After 55 bytes the mark stands just before the length; after 56 it takes the length's place,
    // so this block is compressed and the length goes into a further one, zero up to there.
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
    BurnStack<StackBurnSize>();
}

void Sha1Buffer(TSha1Digest& digest, const void* data, std::int32_t length) {
    Sha1Context context;
    Sha1Init(context);
    Sha1Update(context, data, length);
    Sha1Final(context, digest);
}

void Sha1UpdateText(Sha1Context& context, std::string_view text) {
    while (!text.empty()) {
        const std::size_t piece =
            std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max());
        Sha1Update(context, text.data(), static_cast<std::int32_t>(piece));
        text.remove_prefix(piece);
    }
}

void Sha1String(TSha1Digest& digest, const std::string& text) {
    Sha1Context context;
    Sha1Init(context);
    Sha1UpdateText(context, text);
    Sha1Final(context, digest);
}

}  // namespace vanteo
