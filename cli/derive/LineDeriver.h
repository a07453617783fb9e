#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/derive/KeptCapacity.h"
#include "cli/derive/LineChunk.h"
#include "cli/read/StammzahlText.h"

namespace vanteo {

// Turns Stammzahlen into output text. One deriver serves one thread at a time.
class LineDeriver {
public:
    explicit LineDeriver(StammzahlRule rule) : rule_(rule) {}
    virtual ~LineDeriver() = default;
    LineDeriver(const LineDeriver&) = delete;
    LineDeriver& operator=(const LineDeriver&) = delete;
    LineDeriver(LineDeriver&&) = delete;
    LineDeriver& operator=(LineDeriver&&) = delete;

    // Fills chunk.output with the output of every line of the chunk, in order, and
    // chunk.problems with the lines it refuses, and counts them; chunk.derived is false when a
    // derivation failed.
    void Derive(LineChunk& chunk);

    // One Stammzahl, already in Windows-1252: false when its derivation failed.
    bool DeriveOne(std::string_view stammzahl, std::string& out);

    // How much of its buffers' memory the deriver keeps from one chunk to the next; by default
    // all that a batch's derivers may keep together.
    void KeepAtMost(std::size_t capacity) { keptCapacity_ = capacity; }

protected:
    [[nodiscard]] std::size_t KeptCapacity() const { return keptCapacity_; }

    // `stammzahl` in Windows-1252; `lasting`: its bytes stay as they are until Finish, else
    // they are valid for this call only. The output may be held back until Finish, but keeps
    // the order of the calls.
    virtual void Add(std::string_view stammzahl, bool lasting, std::string& out) = 0;

    // What stands in the output for an input line that could not be used.
    virtual void AddSkipped(std::string& out) = 0;

    // Writes what was held back; false when a derivation since the last Finish failed.
    virtual bool Finish(std::string& out) = 0;

private:
    void Refuse(LineChunk& chunk, std::string message);

    StammzahlRule rule_;
    std::string converted_;  // a line that is not ASCII, in Windows-1252; reused
    std::size_t keptCapacity_ = DeriversKeptCapacity;
};

}  // namespace vanteo
