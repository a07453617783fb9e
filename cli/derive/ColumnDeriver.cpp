#include "cli/derive/ColumnDeriver.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/derive/PkHasher.h"
#include "derivation/Sha1Column.h"

namespace vanteo {
namespace {

// Collects Stammzahlen and hashes them a group at a time, every column over the whole group:
// the vector paths fill their lanes, and the working data is cleared once per group.
class ColumnDeriver final : public LineDeriver {
public:
    ColumnDeriver(const PkRequest& request, DigestForm form) : form_(form) {
        for (const std::string& tail : PkHashTails(request)) {
            columns_.emplace_back(tail);
        }
    }

protected:
    void Add(std::string_view stammzahl, std::string& out) override {
        entries_.push_back({stammzahlen_.size(), stammzahl.size(), true});
        stammzahlen_.append(stammzahl);
        FlushWhenFull(out);
    }

    void AddSkipped(std::string& out) override {
        entries_.push_back({0, 0, false});
        FlushWhenFull(out);
    }

    bool Finish(std::string& out) override {
        Flush(out);
        return true;
    }

private:
    static constexpr std::size_t GroupSize = 512;

    struct Entry {
        std::size_t offset;
        std::size_t size;
        bool derived;  // false: a skipped line, an empty output line
    };

    void FlushWhenFull(std::string& out) {
        if (entries_.size() == GroupSize) {
            Flush(out);
        }
    }

    void Flush(std::string& out) {
        Hash();
        Render(out);
        entries_.clear();
        stammzahlen_.clear();
    }

    // digests_[column * n + i] := the digest of the i-th derived entry in that column.
    void Hash() {
        views_.clear();
        for (const Entry& entry : entries_) {
            if (entry.derived) {
                views_.push_back(std::string_view(stammzahlen_).substr(entry.offset, entry.size));
            }
        }
        const std::size_t n = views_.size();
        digests_.resize(columns_.size() * n);
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            columns_[column].Digest(views_, std::span(digests_).subspan(column * n, n));
        }
    }

    // One line per entry, the columns separated by tabs.
    void Render(std::string& out) const {
        const std::size_t n = views_.size();
        const std::size_t textLength = DigestTextLength(form_);
        const std::size_t lineLength = columns_.size() * (textLength + 1);
        std::size_t at = out.size();
        out.resize(at + n * lineLength + (entries_.size() - n));
        std::size_t derived = 0;
        for (const Entry& entry : entries_) {
            if (entry.derived) {
                for (std::size_t column = 0; column < columns_.size(); ++column) {
                    WriteDigestText(digests_[column * n + derived], form_,
                                    std::span(out).subspan(at, textLength));
                    at += textLength;
                    out[at++] = '\t';
                }
                out[at - 1] = '\n';
                ++derived;
            } else {
                out[at++] = '\n';
            }
        }
    }

    DigestForm form_;
    std::vector<Sha1Column> columns_;
    std::vector<Entry> entries_;
    std::string stammzahlen_;  // the group's Stammzahlen, one after another
    std::vector<std::string_view> views_;
    std::vector<TSha1Digest> digests_;
};

}  // namespace

std::unique_ptr<LineDeriver> MakeColumnDeriver(const PkRequest& request, DigestForm form) {
    return std::make_unique<ColumnDeriver>(request, form);
}

}  // namespace vanteo
