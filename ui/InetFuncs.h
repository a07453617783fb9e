#pragma once

#include <QString>

namespace vanteo {

// Hands the address, as it is, to the desktop's default web browser. False when none could
// be started.
bool OpenInBrowser(const QString& address);

}  // namespace vanteo
