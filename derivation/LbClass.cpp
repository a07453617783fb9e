/*
 * Feeds buffers, files, streams and texts to the SHA-1 functions and keeps the result in Digest.
 * DigestFile opens the file and leaves the reading to DigestStream, which hashes pieces of up to
 * 1024 bytes.
 */
#include "derivation/LbClass.h"

#include "platform/FileStream.h"

namespace vanteo {

void TLbSHA1::DigestBuffer(const void* data, std::int32_t length) {
    Sha1Buffer(Digest, data, length);
}

void TLbSHA1::DigestFile(const std::string& fileName) {
    TFileStream file(fileName);
    DigestStream(file);
}

void TLbSHA1::DigestStream(TStream& stream) {
    Sha1Context context;
    Sha1Init(context);
    try {
        for (;;) {
            const std::int32_t count =
                stream.Read(WorkBuffer.data(), static_cast<std::int32_t>(WorkBuffer.size()));
            if (count <= 0) {
                break;
            }
            Sha1Update(context, WorkBuffer.data(), count);
        }
    } catch (...) {
        // A failed read must not leave half a computation on the stack.
        Sha1Wipe(context);
        throw;
    }
    // Digest is first written here, so a read that throws leaves the earlier one in place.
    Sha1Final(context, Digest);
}

void TLbSHA1::DigestText(const std::string& text) {
    Sha1String(Digest, text);
}

}  // namespace vanteo
