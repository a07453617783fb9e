/*
 * Formats digests as text lines, taking them from the hasher one column at a time. Used and
 * skipped input lines both end in exactly one LF, which keeps output lines level with input lines.
 */
#include "cli/PkColumns.h"

#include "cli/PkHasher.h"

namespace vanteo {
namespace {

class ColumnWriter final : public PkWriter {
public:
    ColumnWriter(const PkRequest& request, DigestForm form) : hasher_(request), form_(form) {}

    bool Write(const std::string& stammzahl, OutputBuffer& out) override {
        for (std::size_t column = 0; column < hasher_.Columns(); ++column) {
            // Three columns get two tabs, none at the end.
            if (column > 0) {
                out.Append('\t');
            }
            AppendDigestText(hasher_.Digest(stammzahl, column), form_, out);
        }
        out.Append('\n');
        return true;
    }

    // No tabs here, however many columns there are.
    void WriteSkipped(OutputBuffer& out) override { out.Append('\n'); }

private:
    PkHasher hasher_;
    DigestForm form_;
};

}  // namespace

std::unique_ptr<PkWriter> MakeColumnWriter(const PkRequest& request, DigestForm form) {
    return std::make_unique<ColumnWriter>(request, form);
}

}  // namespace vanteo
