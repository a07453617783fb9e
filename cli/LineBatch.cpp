/*
 * Passes input lines in chunks to workers and writes what comes back. Lines gather in the current
 * chunk, which is submitted when full; the write sink reports its problems and appends its output.
 */
#include "cli/LineBatch.h"

#include "cli/LineReader.h"

namespace vanteo {

bool RunLineBatch(int fileDescriptor, ChunkWorkers& workers, OutputBuffer& out,
                  InputMessages& messages) {
    bool derived = true;
    const ChunkWorkers::ChunkSink write = [&](const LineChunk& chunk) {
        for (const LineProblem& problem : chunk.problems) {
            messages.AtLine(problem.number, problem.message);
        }
        out.Append(chunk.output);
        derived = derived && chunk.derived;
    };
    // Whoever types lines sees each one answered before the next is read.
    LineReader reader(fileDescriptor, [&] {
        workers.Drain(write);
        out.Flush();
    });
    try {
        while (const auto line = reader.Next()) {
            workers.Current().Add(line->text, line->number, line->tooLong);
            if (workers.Current().Full()) {
                workers.Submit(write);
            }
        }
    } catch (const InputError&) {
        // Lines read before the error still get their results and messages before the caller
        // learns of it.
        workers.Drain(write);
        throw;
    }
    // The last chunk is seldom full and would otherwise be left unwritten.
    workers.Drain(write);
    return derived && !messages.Any();
}

}  // namespace vanteo
