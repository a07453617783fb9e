#include "ui/InetFuncs.h"

#include <QDesktopServices>
#include <QUrl>

namespace vanteo {

bool OpenInBrowser(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

}  // namespace vanteo
