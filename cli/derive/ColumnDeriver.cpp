#include "cli/derive/ColumnDeriver.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/derive/PkDigests.h"

namespace vanteo {
namespace {

// One output line per input line, one tab-separated column per qualifier; hashed a group at a
// time.
class ColumnDeriver final : public LineDeriver {
public:
    ColumnDeriver(const PkRequest& request, DigestForm form)
        : LineDeriver(request.stammzahlRule), form_(form), digests_(request) {}

protected:
    void Add(std::string_view stammzahl, bool lasting, std::string& out) override {
        if (lasting) {
            digests_.Refer(stammzahl);
        } else {
            digests_.Add(stammzahl);
        }
        FlushWhenFull(out);
    }

    void AddSkipped(std::string& out) override {
        skipped_.push_back(Lines());
        FlushWhenFull(out);
    }

    bool Finish(std::string& out) override {
        Flush(out);
        return true;
    }

private:
    [[nodiscard]] std::size_t Lines() const { return digests_.Size() + skipped_.size(); }

    void FlushWhenFull(std::string& out) {
        if (Lines() == PkDigests::GroupSize) {
            Flush(out);
        }
    }

    void Flush(std::string& out) {
        digests_.Hash();
        Render(out);
        skipped_.clear();
        digests_.Clear(KeptCapacity());
    }

    // One line per input line, the columns separated by tabs; an empty one for a skipped line.
    void Render(std::string& out) const {
        const std::size_t columns = digests_.Columns();
        const std::size_t textLength = DigestTextLength(form_);
        const std::size_t lineLength = columns * (textLength + 1);
        std::size_t at = out.size();
        out.resize(at + digests_.Size() * lineLength + skipped_.size());
        std::size_t skipped = 0;  // of skipped_, written
        for (std::size_t index = 0; index < digests_.Size(); ++index) {
            for (; skipped < skipped_.size() && skipped_[skipped] == index + skipped; ++skipped) {
                out[at++] = '\n';
            }
            for (std::size_t column = 0; column < columns; ++column) {
                WriteDigestText(digests_.Digest(index, column), form_,
                                std::span(out).subspan(at, textLength));
                at += textLength;
                out[at++] = '\t';
            }
            out[at - 1] = '\n';
        }
        // The skipped lines after the last derived one.
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), '\n');
    }

    DigestForm form_;
    PkDigests digests_;
    std::vector<std::size_t> skipped_;  // the skipped lines of the group, counted from 0
};

}  // namespace

std::unique_ptr<LineDeriver> MakeColumnDeriver(const PkRequest& request, DigestForm form) {
    return std::make_unique<ColumnDeriver>(request, form);
}

}  // namespace vanteo
