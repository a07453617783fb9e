#include <io.h>
#include <windows.h>
#include <winternl.h>

#include "platform/FileIdentity.h"
#include "platform/FileNameWindows.h"

namespace vanteo {
namespace {

std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information) != 0) {
        return FileIdentity{
            information.dwVolumeSerialNumber,
            (std::uint64_t{information.nFileIndexHigh} << 32U) | information.nFileIndexLow};
    }
    // Wine answers for the standard handles it was started with only here, with no volume.
    IO_STATUS_BLOCK status{};
    FILE_INTERNAL_INFORMATION internal{};
    if (NtQueryInformationFile(handle, &status, &internal, sizeof internal,
                               FileInternalInformation) != 0) {
        return std::nullopt;
    }
    return FileIdentity{0, static_cast<std::uint64_t>(internal.IndexNumber.QuadPart)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(int descriptor) {
    // The C runtime hands out handles as integers.
    // NOLINTNEXTLINE(performance-no-int-to-ptr,cppcoreguidelines-pro-type-reinterpret-cast)
    return IdentityOfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)));
}

std::optional<FileIdentity> IdentityOfNamed(const std::string& utf8Name) {
    const std::optional<std::wstring> name = WideFileName(utf8Name);
    if (!name) {
        return std::nullopt;
    }
    // No access asked: only the file's attributes are read, whoever holds it open.
    HANDLE const file =
        CreateFileW(name->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    std::optional<FileIdentity> identity = IdentityOfHandle(file);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    return identity;
}

}  // namespace vanteo
