/*
 * Turns the parsed options into a PkRequest, or reports why it cannot. The values of -b, -t and -n
 * go through CheckedValue, which refuses empty or unconvertible text; the client number then also
 * passes CheckCleaning. ParseCommandLine must have accepted the options first, as their
 * combination is not checked again.
 */
#include "cli/program/OptionValues.h"

#include <utility>

#include "calculator/CalculationRun.h"
#include "cli/program/Messages.h"
#include "cli/read/InputText.h"

namespace vanteo {
namespace {

constexpr std::string_view CleaningRule = "nur 0-9 und a-z bleiben, führende Nullen fallen weg";

// An empty value would still give an identifier, so an unset shell variable must not get
// through; `emptyText` says what is missing.
std::optional<std::string> CheckedValue(const std::string& utf8, std::string_view option,
                                        std::string_view emptyText, const MessageSink& messages) {
    std::string cp1252;
    if (utf8.empty()) {
        messages.Message(std::string(option) + ": " + std::string(emptyText));
        return std::nullopt;
    }
    if (const auto problem = ToHashedText(utf8, cp1252, TextOrigin::CommandLine)) {
        messages.Message(std::string(option) + ": " + *problem);
        return std::nullopt;
    }
    return cp1252;
}

// Cleaned as the window cleans it; the user learns the number that goes into the hash.
bool CheckCleaning(const std::string& utf8, const std::string& cp1252,
                   const MessageSink& messages) {
    // By the stated rule "0012x" becomes "12x" and earns a note, while "000" is left empty and is
    // refused. `cleaned` serves only this check and the messages; the request gets the converted
    // number as typed.
    const std::string cleaned = CleanClientNumber(cp1252);
    if (cleaned.empty()) {
        messages.Message("Nummer (-n): \"" + utf8 + "\" ist nach der Bereinigung leer (" +
                         std::string(CleaningRule) + ")");
        return false;
    }
    if (cleaned != cp1252) {
        messages.Message("Hinweis: Nummer (-n) \"" + utf8 + "\" wird bereinigt als \"" + cleaned +
                         "\" verwendet (" + std::string(CleaningRule) + ")");
    }
    return true;
}

}  // namespace

std::optional<PkRequest> MakePkRequest(const CliOptions& options, const MessageSink& messages) {
    PkRequest request;
    request.stammzahlRule = options.stammzahlRule;
    bool usable = true;
    if (options.kind == PkKind::Bpk) {
        for (const std::string& sectorCode : options.sectorCodes) {
            auto converted = CheckedValue(sectorCode, "Bereich (-b)", "leerer Bereich", messages);
            // The loop goes on after a bad value, so each one is reported. The empty string then
            // pushed is only a filler: with usable false the request is dropped.
            usable = usable && converted.has_value();
            request.qualifiers.push_back(std::move(converted).value_or(""));
        }
        return usable ? std::optional(std::move(request)) : std::nullopt;
    }
    request.kind = PkKind::Wbpk;
    auto registerType = CheckedValue(*options.registerType, "Typ (-t)", "leerer Typ", messages);
    auto clientNumber =
        CheckedValue(*options.clientNumber, "Nummer (-n)", "leere Nummer", messages);
    // Both values were converted before this test, so both can be reported. CheckCleaning comes
    // last because it needs a clientNumber that is present.
    if (!registerType || !clientNumber ||
        !CheckCleaning(*options.clientNumber, *clientNumber, messages)) {
        return std::nullopt;
    }
    request.qualifiers.push_back(std::move(*registerType));
    request.clientNumber = std::move(*clientNumber);
    return request;
}

}  // namespace vanteo
