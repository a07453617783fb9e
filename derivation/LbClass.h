#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "derivation/LbCipher.h"
#include "platform/Stream.h"

namespace vanteo {

class TLBBaseComponent : public TLBBase {
public:
    [[nodiscard]] static std::string_view Version() { return "2.07"; }
    // Accepted and ignored: the version is that of the code.
    void SetVersion(std::string_view /*version*/) {}
};

class TLbHash : public TLBBaseComponent {
public:
    virtual void DigestBuffer(const void* data, std::int32_t length) = 0;
    // Raises EFOpenError when the file cannot be opened.
    virtual void DigestFile(const std::string& fileName) = 0;
    // Hashes from where the stream stands to its end.
    virtual void DigestStream(TStream& stream) = 0;
    virtual void DigestText(const std::string& text) = 0;

protected:
    // Shared with the hashes built on this class, as in the original component; the tests reach
    // it through a subclass.
    std::array<std::uint8_t, 1024> WorkBuffer{};  // NOLINT(*-non-private-member-variables-*)
};

// Holds the digest of its latest operation; one that fails leaves the previous digest.
class TLbSHA1 : public TLbHash {
public:
    void DigestBuffer(const void* data, std::int32_t length) override;
    void DigestFile(const std::string& fileName) override;
    void DigestStream(TStream& stream) override;
    void DigestText(const std::string& text) override;

    void CopyDigest(TSha1Digest& digest) const { digest = Digest; }

private:
    TSha1Digest Digest{};
};

}  // namespace vanteo
