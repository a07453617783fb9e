#include "cli/PkColumns.h"

#include "calculator/CalculationRun.h"
#include "encoding/Base64.h"
#include "encoding/Tools.h"

namespace vanteo {
namespace {

class ColumnWriter final : public PkWriter {
public:
    ColumnWriter(const PkRequest& request, bool hex)
        : kind_(request.kind),
          qualifiers_(request.qualifiers),
          number_(request.kind == PkKindWbpk ? CleanClientNumber(request.clientNumber) : ""),
          hex_(hex) {}

    bool Write(const std::string& stammzahl, OutputBuffer& out) override {
        bool derived = true;
        for (std::size_t column = 0; column < qualifiers_.size(); ++column) {
            if (column > 0) {
                out.Append('\t');
            }
            // A failed column stays empty, so that the columns and lines stay aligned.
            if (DerivePk(kind_, stammzahl, qualifiers_[column], number_, digest_)) {
                out.Append(hex_ ? BytesToHexText(digest_, false) : B64EncodeText(digest_));
            } else {
                derived = false;
            }
        }
        out.Append('\n');
        return derived;
    }

    void WriteSkipped(OutputBuffer& out) override { out.Append('\n'); }

private:
    PkKind kind_;
    std::vector<std::string> qualifiers_;
    std::string number_;  // cleaned once: the window cleans it the same way every time
    bool hex_;
    std::string digest_;
};

}  // namespace

std::unique_ptr<PkWriter> MakeColumnWriter(const PkRequest& request, bool hex) {
    return std::make_unique<ColumnWriter>(request, hex);
}

}  // namespace vanteo
