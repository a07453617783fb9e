#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vanteo {

struct ChunkLine {
    std::size_t offset = 0;  // into LineChunk::text
    std::size_t size = 0;
    std::size_t number = 0;  // in its input, counted from 1
    bool tooLong = false;    // over MaxRecordLength: not kept, refused
};

struct LineProblem {
    std::size_t number = 0;
    std::string message;
};

// A run of consecutive input lines, copied out of the reader so that any thread can derive
// them, and what they gave. Chunks are reused: clearing keeps their capacity.
struct LineChunk {
    std::string text;  // the lines' bytes, one after another, without line ends
    std::vector<ChunkLine> lines;
    std::string output;  // one output line (or report) per input line, in input order
    std::vector<LineProblem> problems;
    bool derived = true;  // false when a derivation failed

    void Add(std::string_view line, std::size_t number, bool tooLong) {
        lines.push_back({text.size(), line.size(), number, tooLong});
        text.append(line);
    }

    // Large enough that handing a chunk to another thread costs little beside deriving it.
    [[nodiscard]] bool Full() const { return lines.size() >= 4096 || text.size() >= 256 * 1024; }

    [[nodiscard]] std::string_view TextOf(const ChunkLine& line) const {
        return std::string_view(text).substr(line.offset, line.size);
    }

    void Clear() {
        text.clear();
        lines.clear();
        output.clear();
        problems.clear();
        derived = true;
    }
};

}  // namespace vanteo
