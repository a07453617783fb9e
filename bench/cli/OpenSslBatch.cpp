// The batch job of `vanteo-cli bpk -b SECTOR` as a C programmer would write it with OpenSSL:
// standard input read in large blocks, each line hashed with SHA-1 and written in Base64 to a
// large output buffer. The yardstick of bench/cli/batch_bench.sh, not part of the programs.
//   vanteo_openssl_batch SECTOR < stammzahlen > bpks
// ASCII input only: the bytes are hashed as they come, without the conversion to Windows-1252
// that vanteo-cli does, which changes nothing for ASCII (the same shortcut as bpk_batch.py).

// SHA1_Init/Update/Final are deprecated in OpenSSL 3 but still its fastest per-line call (below).
#define OPENSSL_SUPPRESS_DEPRECATED

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t BlockSize = std::size_t{64} * 1024;
constexpr std::string_view Separator = "+urn:publicid:gv.at:cdid+";
// 28 Base64 characters of a digest and EVP_EncodeBlock's terminating NUL.
constexpr std::size_t EncodedSize = 4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1;

bool WriteAll(const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

class Hasher {
public:
    explicit Hasher(std::string_view sector) {
        tail_.append(Separator);
        tail_.append(sector);
    }

    // Appends the bPK of one line and its line end to out.
    void Add(const char* line, std::size_t size, unsigned char* out) {
        if (message_.size() < size + tail_.size()) {
            message_.resize(size + tail_.size());
        }
        std::memcpy(message_.data(), line, size);
        std::memcpy(message_.data() + size, tail_.data(), tail_.size());
        const std::size_t length = size + tail_.size();
        std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
        // Of OpenSSL 3.0's per-line calls, measured on this job: SHA1() fetches the algorithm
        // anew on every call and EVP_Digest (with an EVP_MD fetched once) sets up and frees a
        // context each time; the low-level calls on a stack context took about half the CPU
        // time of EVP_Digest and a quarter of SHA1()'s.
        SHA_CTX context;
        SHA1_Init(&context);
        SHA1_Update(&context, message_.data(), length);
        SHA1_Final(digest.data(), &context);
        EVP_EncodeBlock(out, digest.data(), SHA_DIGEST_LENGTH);
        out[EncodedSize - 1] = '\n';
    }

private:
    std::string tail_;
    std::vector<unsigned char> message_;
};

}  // namespace

// The plain loop a C programmer would write, kept in one piece as the yardstick.
int main(int argc, char** argv) {  // NOLINT(readability-function-cognitive-complexity)
    if (argc != 2) {
        std::fputs("usage: vanteo_openssl_batch SECTOR < stammzahlen\n", stderr);
        return 2;
    }
    Hasher hasher(argv[1]);
    std::vector<char> in(BlockSize);
    std::vector<unsigned char> out(BlockSize);
    std::size_t outUsed = 0;
    const auto emit = [&](const char* line, std::size_t size) {
        if (size > 0 && line[size - 1] == '\r') {
            --size;
        }
        if (out.size() - outUsed < EncodedSize) {
            if (!WriteAll(out.data(), outUsed)) {
                return false;
            }
            outUsed = 0;
        }
        hasher.Add(line, size, out.data() + outUsed);
        outUsed += EncodedSize;
        return true;
    };

    // in[start, end) holds the bytes read and not yet used: at most a partial line between reads.
    std::size_t start = 0;
    std::size_t end = 0;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, in.data() + end, in.size() - end);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("vanteo_openssl_batch: standard input");
            return 1;
        }
        if (got == 0) {
            break;
        }
        end += static_cast<std::size_t>(got);
        while (const void* found = std::memchr(in.data() + start, '\n', end - start)) {
            const char* const line = in.data() + start;
            const auto size = static_cast<std::size_t>(static_cast<const char*>(found) - line);
            if (!emit(line, size)) {
                std::perror("vanteo_openssl_batch: standard output");
                return 1;
            }
            start += size + 1;
        }
        std::memmove(in.data(), in.data() + start, end - start);
        end -= start;
        start = 0;
        if (end == in.size()) {
            in.resize(2 * in.size());
        }
    }
    if ((end > 0 && !emit(in.data(), end)) || !WriteAll(out.data(), outUsed)) {
        std::perror("vanteo_openssl_batch: standard output");
        return 1;
    }
    return 0;
}
