/*
 * Moves chunks from the reader through the workers to the output. The write callback is the one
 * place where results arrive, in input order, so linesWritten can turn positions within a chunk
 * into line numbers of the whole input.
 */
#include "cli/batch/LineBatch.h"

#include "cli/read/LineChunkReader.h"

namespace vanteo {

bool RunLineBatch(int fileDescriptor, ChunkWorkers& workers, OutputBuffer& out,
                  InputMessages& messages) {
    bool derived = true;
    std::size_t linesWritten = 0;
    const ChunkWorkers::ChunkSink write = [&](const LineChunk& chunk) {
        for (const LineProblem& problem : chunk.problems) {
            messages.AtLine(linesWritten + problem.lineInChunk + 1, problem.message);
        }
        out.Append(chunk.output);
        linesWritten += chunk.lineCount;
        derived = derived && chunk.derived;
    };
    // Whoever types lines sees each one answered before the next is read.
    LineChunkReader reader(fileDescriptor, [&] {
        workers.Drain(write);
        out.Flush();
    });
    try {
        while (reader.Fill(workers.Current())) {
            workers.Submit(write);
        }
    } catch (const InputError&) {
        workers.Drain(write);
        throw;
    } catch (InputStopped& stop) {
        // Drain first: it still raises linesWritten, which afterLine reports.
        workers.Drain(write);
        stop.afterLine = linesWritten;
        throw;
    }
    workers.Drain(write);
    return derived && !messages.Any();
}

}  // namespace vanteo
