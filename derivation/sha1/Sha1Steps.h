#pragma once

// The vector kernels compile this file inside a region switched to their instruction set, so it
// includes nothing that defines functions, and its unnamed namespace gives every file its own
// copy: code built for one instruction set must never be shared with code that runs without it.
#include <cstdint>

namespace vanteo {
namespace {

// The working words a to e, or the chaining words H0 to H4.
template <class Word>
struct Sha1Words {
    Word a;
    Word b;
    Word c;
    Word d;
    Word e;
};

// A single word or a vector of words; compilers make it a rotate instruction where there is one.
template <int Count, class Word>
[[gnu::always_inline]] inline Word RotateLeft(Word x) {
    return (x << Count) | (x >> (32 - Count));
}

// The step functions in forms with fewer operations than the textbook ones.
template <class Word>
[[gnu::always_inline]] inline Word Choose(Word b, Word c, Word d) {
    return d ^ (b & (c ^ d));
}

template <class Word>
[[gnu::always_inline]] inline Word Parity(Word b, Word c, Word d) {
    return b ^ c ^ d;
}

template <class Word>
[[gnu::always_inline]] inline Word Majority(Word b, Word c, Word d) {
    return (b & c) | (d & (b | c));
}

// The eighty steps of one block, for one message (Word is std::uint32_t) or for one message in
// every lane of a vector.
template <class Word>
class Sha1Steps {
public:
    // The schedule lives in a ring of its last 16 words, computed as the steps need them: a
    // separate 80-word pass gets auto-vectorised into something slower. `ring` comes in holding
    // the block's words and is left holding the last 16 schedule words.
    using Ring = Word[16];  // NOLINT(*-avoid-c-arrays): no <array> in here, see above

    // Adds the compression of the block to `state`.
    [[gnu::always_inline]] static void Compress(Sha1Words<Word>& state, Ring& ring) {
        Sha1Words<Word> w = state;
        Twenty<0, Choose<Word>>(w, ring, 0x5A827999U);
        Twenty<20, Parity<Word>>(w, ring, 0x6ED9EBA1U);
        Twenty<40, Majority<Word>>(w, ring, 0x8F1BBCDCU);
        Twenty<60, Parity<Word>>(w, ring, 0xCA62C1D6U);
        state.a += w.a;
        state.b += w.b;
        state.c += w.c;
        state.d += w.d;
        state.e += w.e;
    }

private:
    // Steps must ask in order: each word past the 16th overwrites one that is done with.
    [[gnu::always_inline]] static Word ScheduleWord(Ring& ring, unsigned t) {
        if (t >= 16) {
            ring[t % 16] = RotateLeft<1>(ring[(t - 3) % 16] ^ ring[(t - 8) % 16] ^
                                         ring[(t - 14) % 16] ^ ring[t % 16]);
        }
        return ring[t % 16];
    }

    // The first step is a template argument and the loop fully unrolled, so that every ring
    // index is a constant; with a start known only at run time, -O2 code runs about three times
    // slower.
    template <unsigned First, Word (*Function)(Word, Word, Word)>
    [[gnu::always_inline]] static void Twenty(Sha1Words<Word>& w, Ring& ring,
                                              std::uint32_t constant) {
#pragma GCC unroll 20
        for (unsigned t = First; t < First + 20; ++t) {
            const Word next = RotateLeft<5>(w.a) + Function(w.b, w.c, w.d) + w.e +
                              ScheduleWord(ring, t) + constant;
            w.e = w.d;
            w.d = w.c;
            w.c = RotateLeft<30>(w.b);
            w.b = w.a;
            w.a = next;
        }
    }
};

}  // namespace
}  // namespace vanteo
