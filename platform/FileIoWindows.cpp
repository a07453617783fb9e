/*
 * Reads, writes and opens files through the C runtime's descriptors, with a separate path for
 * typed console input, which is read as UTF-16 and handed on as UTF-8. Errors travel in two
 * per-thread numbers, errno and _doserrno. Opening, reading and writing each clear _doserrno
 * first, so that LastFileError can tell whether a system call or the code here set the reason. Any
 * other runtime call in between may overwrite both.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/FileIo.h"
#include "platform/FileNameWindows.h"
#include "platform/Utf16.h"

namespace vanteo {
namespace {

constexpr char16_t EndOfTypedInput = u'\x1A';  // Ctrl+Z, as the C runtime takes it

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Typed text is read as UTF-16: the bytes a console hands out depend on its code page, and
// some consoles lose letters beyond ASCII on the way.
class ConsoleInput {
public:
    std::ptrdiff_t Read(HANDLE console, char* buffer, std::size_t size) {
        // A fill can succeed and yield no bytes, when all it got was half a surrogate pair.
        // Returning 0 then would look like the end of input, so it reads on.
        while (taken_ == pending_.size() && !ended_) {
            if (!Fill(console)) {
                return -1;
            }
        }
        // What does not fit waits for the next call: 10 pending bytes read into a buffer of 4 come
        // as 4, 4 and 2.
        const std::size_t count = std::min(size, pending_.size() - taken_);
        std::memcpy(buffer, pending_.data() + taken_, count);
        taken_ += count;
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    bool Fill(HANDLE console) {
        std::array<wchar_t, 4096> units{};
        DWORD count = 0;
        if (ReadConsoleW(console, units.data(), static_cast<DWORD>(units.size()), &count,
                         nullptr) == 0) {
            // _doserrno is still 0 from ReadSome, so LastFileError reports this as a device error.
            errno = EIO;
            return false;
        }
        // The half kept from the last read goes in front: D83D, then a read that starts with DE00,
        // joins to U+1F600. Converted apart, the two halves would not make a character.
        std::u16string text = std::move(carried_);
        carried_.clear();
        text.append(units.begin(), units.begin() + count);
        const std::size_t endMark = text.find(EndOfTypedInput);
        if (count == 0 || endMark != std::u16string::npos) {
            ended_ = true;
            // The mark and all that follows it in this read are dropped; text before it is still
            // delivered. With no mark, `endMark` is the largest value and the size stays.
            text.resize(std::min(endMark, text.size()));
        } else if (IsHighSurrogate(text.back())) {
            // Its low half comes with the next read.
            carried_ = text.back();
            text.pop_back();
        }
        pending_ = Utf16ToUtf8(text);
        taken_ = 0;
        return true;
    }

    // Empty or a single high surrogate.
    std::u16string carried_;
    std::string pending_;
    // Bytes of `pending_` already handed out; never more than its size.
    std::size_t taken_ = 0;
    // Never cleared: once the pending bytes are used up, every later read gives 0 without asking
    // the console again.
    bool ended_ = false;
};

// GetConsoleMode succeeds only for consoles, which makes it the test; the mode itself is not used.
// Files and pipes give none and are read as plain bytes.
std::optional<HANDLE> ConsoleOf(int descriptor) {
    // The C runtime hands out handles as integers.
    // NOLINTNEXTLINE(performance-no-int-to-ptr,cppcoreguidelines-pro-type-reinterpret-cast)
    auto* const handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) {
        return std::nullopt;
    }
    return handle;
}

// The C runtime sets _doserrno beside errno only where a system call failed; cleared first, it
// tells those failures from the runtime's own.
void ForgetSystemError() {
    _doserrno = 0;
}

// The number kept is the Windows code, not an errno value, so the two sources of a FileError
// number differ in meaning.
FileError FileErrorOfSystemError(unsigned long code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
            return {FileErrorKind::NotFound, static_cast<int>(code)};
        case ERROR_ACCESS_DENIED:
            return {FileErrorKind::NoPermission, static_cast<int>(code)};
        case ERROR_DIRECTORY:
            return {FileErrorKind::IsDirectory, static_cast<int>(code)};
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return {FileErrorKind::DiskFull, static_cast<int>(code)};
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
        case ERROR_NOT_READY:
        case ERROR_SECTOR_NOT_FOUND:
            return {FileErrorKind::DeviceError, static_cast<int>(code)};
        default:
            return {FileErrorKind::Other, static_cast<int>(code)};
    }
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    Close();
}

bool FileDescriptor::Close() {
    // The descriptor is given up before the close, so the destructor does not close the number a
    // second time, even after a failure. Closing an empty holder counts as success.
    return !IsOpen() || ::_close(std::exchange(descriptor_, -1)) == 0;
}

std::optional<std::wstring> WideFileName(const std::string& utf8Name) {
    // A NUL would cut the name short and open some other file.
    const std::optional<std::u16string> name =
        utf8Name.find('\0') == std::string::npos ? Utf8ToUtf16(utf8Name) : std::nullopt;
    // Reached for a NUL and for a name that cannot be converted alike.
    if (!name) {
        errno = EINVAL;
        return std::nullopt;
    }
    // wchar_t has 16 bits on Windows, so the units copy one for one.
    return std::wstring(name->begin(), name->end());
}

FileDescriptor OpenForReading(const std::string& utf8Name) {
    ForgetSystemError();
    const std::optional<std::wstring> name = WideFileName(utf8Name);
    if (!name) {
        return FileDescriptor(-1);
    }
    FileDescriptor file(::_wopen(name->c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
    // Windows refuses to open a directory as if access were denied.
    if (!file.IsOpen() && _doserrno == ERROR_ACCESS_DENIED) {
        // Access denied can also be meant literally, so the attributes decide; if they cannot be
        // read, the first error stands.
        const DWORD attributes = GetFileAttributesW(name->c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // Otherwise LastFileError would prefer the access error to the errno set next.
            ForgetSystemError();
            errno = EISDIR;
        }
    }
    return file;
}

std::ptrdiff_t ReadSome(int descriptor, char* buffer, std::size_t size) {
    ForgetSystemError();
    if (const std::optional<HANDLE> console = ConsoleOf(descriptor)) {
        // Static because text left over from one call, and the end mark, must reach the next.
        // Every console descriptor shares it.
        static ConsoleInput typed;  // there is one console per process
        return typed.Read(*console, buffer, size);
    }
    // The result is an int, so one call is held to INT_MAX bytes; a shorter read is within what
    // callers are promised.
    return ::_read(descriptor, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

bool WriteAll(int descriptor, std::string_view bytes) {
    ForgetSystemError();
    while (!bytes.empty()) {
        const int written =
            ::_write(descriptor, bytes.data(),
                     static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
        if (written < 0) {
            return false;
        }
        // A partial write goes on from where it stopped: 3,000,000,000 bytes take at least two
        // calls, the first for at most 2,147,483,647.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

FileError LastFileError() {
    const unsigned long systemError = _doserrno;
    // A system code wins, being the more exact; errno counts only when _doserrno is still 0.
    return systemError != 0 ? FileErrorOfSystemError(systemError) : FileErrorOfErrno(errno);
}

}  // namespace vanteo
