#pragma once

#include <cstddef>

namespace vanteo {

// How much of a cleared chunk's buffers is kept for the next chunk at least; a long line may have
// grown them far beyond, and kept by every chunk of many workers that would add up.
inline constexpr std::size_t ChunkKeptCapacity = std::size_t{512} << 10U;

// How much of their buffers the derivers of a batch keep between chunks, all of them together;
// each of n derivers keeps an n-th. A deriver's buffers hold one line, or one group of short ones.
inline constexpr std::size_t DeriversKeptCapacity = std::size_t{16} << 20U;

// Empties `buffer` and gives its memory back when that is over `keptCapacity`.
template <typename Buffer>
void ClearKeeping(Buffer& buffer, std::size_t keptCapacity) {
    if (buffer.capacity() > keptCapacity) {
        Buffer().swap(buffer);
    } else {
        buffer.clear();
    }
}

}  // namespace vanteo
