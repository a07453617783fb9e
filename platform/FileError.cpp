#include "platform/FileError.h"

#include <cerrno>

namespace vanteo {

FileError FileErrorOfErrno(int number) {
    switch (number) {
        case ENOENT:
        case ENOTDIR:  // a part of the path is a file: what was named is not there
            return {FileErrorKind::NotFound, number};
        case EACCES:
        case EPERM:
            return {FileErrorKind::NoPermission, number};
        case EISDIR:
            return {FileErrorKind::IsDirectory, number};
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return {FileErrorKind::DiskFull, number};
        case EIO:
            return {FileErrorKind::DeviceError, number};
        default:
            return {FileErrorKind::Other, number};
    }
}

}  // namespace vanteo
