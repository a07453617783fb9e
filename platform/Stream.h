#pragma once

#include <cstdint>

namespace vanteo {

// A source of bytes read from where it stands towards its end.
class TStream {
public:
    TStream() = default;
    virtual ~TStream();

    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    TStream(TStream&&) = delete;
    TStream& operator=(TStream&&) = delete;

    // Reads up to `count` bytes into `buffer` and answers how many it read; 0 at the end.
    virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
};

}  // namespace vanteo
