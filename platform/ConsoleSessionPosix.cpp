/*
 * Sets the locale for messages alone, so number and character handling stay unchanged.
 */
#include <clocale>

#include "platform/ConsoleSession.h"

namespace vanteo {

ConsoleSession::ConsoleSession() {
    std::setlocale(LC_MESSAGES, "");
}

ConsoleSession::~ConsoleSession() = default;

}  // namespace vanteo
