#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/derive/KeptCapacity.h"

namespace vanteo {

struct LineProblem {
    std::size_t lineInChunk = 0;  // counted from 0
    std::string message;
};

// A run of consecutive whole input lines, copied out of the reader so that any thread can
// derive them, and what they gave. Chunks are reused: clearing keeps their capacity up to a
// bound.
struct LineChunk {
    // The lines with their LFs; the last line of the input may lack its LF. Empty for a chunk
    // that stands for one line over MaxRecordLength, which is not kept.
    std::string text;
    bool tooLong = false;

    // What the thread that derives the chunk finds. Line numbers are counted there, not by the
    // one thread that reads.
    std::size_t lineCount = 0;
    std::string output;  // one output line (or report) per input line, in input order
    std::vector<LineProblem> problems;
    bool derived = true;  // false when a derivation failed

    [[nodiscard]] bool Empty() const { return text.empty() && !tooLong; }

    void Clear(std::size_t keptCapacity) {
        ClearKeeping(text, keptCapacity);
        tooLong = false;
        lineCount = 0;
        ClearKeeping(output, keptCapacity);
        problems.clear();
        derived = true;
    }
};

}  // namespace vanteo
