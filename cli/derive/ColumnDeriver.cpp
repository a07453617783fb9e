#include "cli/derive/ColumnDeriver.h"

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
    void Add(std::string_view stammzahl, std::string& out) override {
        digests_.Add(stammzahl);
        derived_.push_back(true);
        FlushWhenFull(out);
    }

    void AddSkipped(std::string& out) override {
        derived_.push_back(false);
        FlushWhenFull(out);
    }

    bool Finish(std::string& out) override {
        Flush(out);
        return true;
    }

private:
    void FlushWhenFull(std::string& out) {
        if (derived_.size() == PkDigests::GroupSize) {
            Flush(out);
        }
    }

    void Flush(std::string& out) {
        digests_.Hash();
        Render(out);
        derived_.clear();
        digests_.Clear(KeptCapacity());
    }

    // One line per input line, the columns separated by tabs; an empty one for a skipped line.
    void Render(std::string& out) const {
        const std::size_t columns = digests_.Columns();
        const std::size_t textLength = DigestTextLength(form_);
        const std::size_t lineLength = columns * (textLength + 1);
        std::size_t at = out.size();
        out.resize(at + digests_.Size() * lineLength + (derived_.size() - digests_.Size()));
        std::size_t index = 0;
        for (const bool derived : derived_) {
            if (derived) {
                for (std::size_t column = 0; column < columns; ++column) {
                    WriteDigestText(digests_.Digest(index, column), form_,
                                    std::span(out).subspan(at, textLength));
                    at += textLength;
                    out[at++] = '\t';
                }
                out[at - 1] = '\n';
                ++index;
            } else {
                out[at++] = '\n';
            }
        }
    }

    DigestForm form_;
    PkDigests digests_;
    std::vector<bool> derived_;  // per input line: false for a skipped one
};

}  // namespace

std::unique_ptr<LineDeriver> MakeColumnDeriver(const PkRequest& request, DigestForm form) {
    return std::make_unique<ColumnDeriver>(request, form);
}

}  // namespace vanteo
