/*
 * Runs the window's calculation for each Stammzahl and qualifier and appends its texts in UTF-8 at
 * once, so no output waits for Finish. What does carry over is derived_: a run whose number of
 * texts differs from SuccessfulRunTexts turns it false until Finish has reported it.
 */
#include "cli/derive/ReportDeriver.h"

#include <utility>

#include "calculator/CalculationRun.h"
#include "calculator/OutputAppend.h"
#include "platform/Utf8Cp1252.h"

namespace vanteo {
namespace {

// A run that fails hands over its one error line instead.
constexpr std::size_t SuccessfulRunTexts = 5;

class ReportDeriver final : public LineDeriver {
public:
    explicit ReportDeriver(PkRequest request)
        : LineDeriver(request.stammzahlRule), request_(std::move(request)) {}

protected:
    void Add(std::string_view stammzahl, bool /*lasting*/, std::string& out) override {
        for (const std::string& qualifier : request_.qualifiers) {
            CalculationInput input;
            input.stammzahl = stammzahl;
            input.kind = request_.kind;
            // A qualifier is a sector code or a register type depending on the kind; the client
            // number goes only with the latter.
            if (request_.kind == PkKind::Bpk) {
                input.sectorCode = qualifier;
            } else {
                input.registerType = qualifier;
                input.clientNumber = request_.clientNumber;
            }
            const CalculationResult result = RunCalculation(input);
            for (const std::string& text : result.outputTexts) {
                out.append(OutputAppendPiece(true, Cp1252ToUtf8(text)));
            }
            derived_ = derived_ && result.outputTexts.size() == SuccessfulRunTexts;
        }
    }

    // A refused line leaves no trace in the report, only in chunk.problems.
    void AddSkipped(std::string& /*out*/) override {}

    // Returns the verdict and sets derived_ back to true, so that one chunk's failure does not
    // mark the next.
    bool Finish(std::string& /*out*/) override { return std::exchange(derived_, true); }

private:
    PkRequest request_;
    bool derived_ = true;
};

}  // namespace

std::unique_ptr<LineDeriver> MakeReportDeriver(PkRequest request) {
    return std::make_unique<ReportDeriver>(std::move(request));
}

}  // namespace vanteo
