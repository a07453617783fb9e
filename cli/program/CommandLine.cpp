/*
 * Turns the argument list into CliOptions in two phases. ParseCommandLine takes arguments from
 * ArgumentQueue one by one, ParseLongOption and ParseShortOptions look the options up in the
 * Options table, and Parser::Apply records them. Only when the queue is empty does Parser::Finish
 * pick the command from the first operand and check how the options fit together, so their order
 * on the command line does not matter for these checks. Values are mostly checked while they are
 * recorded, but those of -d and -c wait until --csv is known. Refusals are thrown as UsageError.
 */
#include "cli/program/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>

namespace vanteo {
namespace {

enum class OptionId {
    Stammzahl,
    AnyText,
    Bereich,
    Typ,
    Nummer,
    Hex,
    Report,
    Csv,
    Delimiter,
    Column,
    NoHeader,
    Replace,
    Jobs,
    Output,
    Help,
    Version
};

struct OptionSpec {
    char shortName;  // '\0': a long name only
    std::string_view longName;
    bool takesValue;
    OptionId id;
};

// The array size must match the number of rows: with a row too few the array would end in a zeroed
// entry, with an empty long name and the first OptionId. FindLong and FindShort hand out
// references into this table, which stay valid because it is constant data with static storage.
constexpr std::array<OptionSpec, 16> Options = {{
    {'s', "stammzahl", true, OptionId::Stammzahl},
    {'\0', "any-text", false, OptionId::AnyText},
    {'b', "bereich", true, OptionId::Bereich},
    {'t', "typ", true, OptionId::Typ},
    {'n', "nummer", true, OptionId::Nummer},
    {'x', "hex", false, OptionId::Hex},
    {'r', "report", false, OptionId::Report},
    {'\0', "csv", false, OptionId::Csv},
    {'d', "delimiter", true, OptionId::Delimiter},
    {'c', "column", true, OptionId::Column},
    {'\0', "no-header", false, OptionId::NoHeader},
    {'\0', "replace", false, OptionId::Replace},
    {'j', "jobs", true, OptionId::Jobs},
    {'o', "output", true, OptionId::Output},
    {'h', "help", false, OptionId::Help},
    {'V', "version", false, OptionId::Version},
}};

std::string OptionName(const OptionSpec& spec) {
    const std::string longName = "--" + std::string(spec.longName);
    return spec.shortName == '\0' ? longName : std::string("-") + spec.shortName + "/" + longName;
}

// A TAB is hard to type in a shell, so it has names.
char ParseDelimiter(const std::string& value) {
    if (value == "tab" || value == "\\t") {
        return '\t';
    }
    // One byte is required, so an empty value and a character of several UTF-8 bytes are refused
    // before front() is read.
    if (value.size() != 1 || !UsableDelimiter(value.front())) {
        throw UsageError(
            "das Trennzeichen (-d) muss ein Tabulator (tab), ein Leerzeichen oder ein "
            "ASCII-Satzzeichen außer \" + / = sein");
    }
    return value.front();
}

// A number names the column by its place, anything else by its name in the header.
void ParseColumn(const std::string& value, CsvOptions& csv) {
    if (value.empty()) {
        throw UsageError("leere Spalte (-c)");
    }
    if (value.find_first_not_of("0123456789") != std::string::npos) {
        csv.columnName = value;
        return;
    }
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), csv.column);
    // With digits only, from_chars can fail just by overflow, and it then leaves csv.column at its
    // default 1; without the error check a huge number would silently select the first column.
    if (error != std::errc() || csv.column == 0) {
        throw UsageError("die Spalte (-c) wird ab 1 gezählt und muss eine Zahl oder ein Name sein");
    }
}

std::size_t ParseJobs(std::string_view value) {
    std::size_t jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    // The end check refuses "4x", where from_chars stops after the 4. An empty value and "-1"
    // already fail in from_chars, as the target is unsigned.
    if (error != std::errc() || end != value.data() + value.size() || jobs == 0 || jobs > MaxJobs) {
        throw UsageError("die Zahl der Threads (-j) muss eine ganze Zahl von 1 bis " +
                         std::to_string(MaxJobs) + " sein");
    }
    return jobs;
}

// `cluster` names the whole argument in the message: the byte alone may be part of a
// UTF-8 character.
const OptionSpec& FindShort(char name, std::string_view cluster) {
    // Long-only options carry a NUL as their short name, so a NUL byte in the cluster must not be
    // allowed to match them.
    const auto* const found =
        std::find_if(Options.begin(), Options.end(),
                     [name](const auto& spec) { return name != '\0' && spec.shortName == name; });
    if (found == Options.end()) {
        throw UsageError("unbekannte Option in \"-" + std::string(cluster) + "\"");
    }
    return *found;
}

// A unique abbreviation will do, as with getopt_long; an exact name always wins.
const OptionSpec& FindLong(std::string_view name) {
    const auto* const exact = std::find_if(
        Options.begin(), Options.end(), [name](const auto& spec) { return spec.longName == name; });
    if (exact != Options.end()) {
        return *exact;
    }
    const OptionSpec* match = nullptr;
    // The loop runs on after a first match to find a second: "--rep" fits report and replace and
    // is refused, "--repo" is report. An empty name, as in "--=x", is a prefix of every name and
    // is kept out, so it ends as unknown.
    for (const OptionSpec& spec : Options) {
        if (!name.empty() && spec.longName.starts_with(name)) {
            if (match != nullptr) {
                throw UsageError("mehrdeutige Option --" + std::string(name));
            }
            match = &spec;
        }
    }
    if (match == nullptr) {
        throw UsageError("unbekannte Option --" + std::string(name));
    }
    return *match;
}

// Takes a bool so that it serves both SetOnce and the numeric -j. Flags may be repeated, and each
// -b adds a sector.
void RefuseRepeated(bool alreadyGiven, const OptionSpec& spec) {
    if (alreadyGiven) {
        throw UsageError("Option " + OptionName(spec) + " ist mehrfach angegeben");
    }
}

// A value that starts like an option or with the "=" of --name=value was most likely meant
// otherwise ("-b -x", "-b=BW"), and a blank at either end is seen by nobody; each would still
// give an identifier.
std::string_view CheckedQualifier(const OptionSpec& spec, std::string_view value) {
    // "-b=BW" arrives here as "=BW", since a short option takes the rest of its cluster literally.
    // An empty value passes and is refused later by MakePkRequest.
    if (value.starts_with('=') || value.starts_with('-')) {
        throw UsageError("der Wert \"" + std::string(value) + "\" von " + OptionName(spec) +
                         " beginnt mit \"" + value.front() + "\"");
    }
    if (value.starts_with(' ') || value.ends_with(' ')) {
        throw UsageError("der Wert \"" + std::string(value) + "\" von " + OptionName(spec) +
                         " hat ein Leerzeichen am " + (value.starts_with(' ') ? "Anfang" : "Ende"));
    }
    return value;
}

void SetOnce(std::optional<std::string>& target, const OptionSpec& spec, std::string_view value) {
    RefuseRepeated(target.has_value(), spec);
    target = std::string(value);
}

// Collects options and operands in any order; Finish must come last, as it judges what has been
// collected.
class Parser {
public:
    void Apply(const OptionSpec& spec, std::string_view value) {
        switch (spec.id) {
            case OptionId::Stammzahl:
                SetOnce(options_.stammzahl, spec, value);
                break;
            case OptionId::AnyText:
                options_.stammzahlRule = StammzahlRule::AnyText;
                break;
            case OptionId::Bereich:
                options_.sectorCodes.emplace_back(CheckedQualifier(spec, value));
                break;
            case OptionId::Typ:
                SetOnce(options_.registerType, spec, CheckedQualifier(spec, value));
                break;
            case OptionId::Nummer:
                SetOnce(options_.clientNumber, spec, CheckedQualifier(spec, value));
                break;
            case OptionId::Hex:
                hex_ = true;
                break;
            case OptionId::Report:
                report_ = true;
                break;
            case OptionId::Csv:
                csv_ = true;
                break;
            case OptionId::Delimiter:
                SetOnce(delimiter_, spec, value);
                break;
            case OptionId::Column:
                SetOnce(column_, spec, value);
                break;
            case OptionId::NoHeader:
                noHeader_ = true;
                break;
            case OptionId::Replace:
                replace_ = true;
                break;
            case OptionId::Jobs:
                RefuseRepeated(options_.jobs.has_value(), spec);
                options_.jobs = ParseJobs(value);
                break;
            case OptionId::Output:
                SetOnce(options_.outputFile, spec, value);
                break;
            case OptionId::Help:
                options_.help = true;
                break;
            case OptionId::Version:
                options_.version = true;
                break;
        }
    }

    void AddOperand(std::string_view operand) { operands_.emplace_back(operand); }

    // Help and version return first, so neither needs a command; the other fields are then not
    // checked against each other. Otherwise the first operand is the command and the rest are
    // inputs: "bpk a.txt -" gives a.txt and standard input.
    CliOptions Finish() {
        if (options_.help || options_.version) {
            return options_;
        }
        if (operands_.empty()) {
            throw UsageError("kein Befehl angegeben (bpk oder wbpk)");
        }
        if (operands_.front() == "bpk") {
            options_.kind = PkKind::Bpk;
        } else if (operands_.front() == "wbpk") {
            options_.kind = PkKind::Wbpk;
        } else {
            throw UsageError("unbekannter Befehl \"" + operands_.front() + "\" (bpk oder wbpk)");
        }
        options_.inputFiles.assign(operands_.begin() + 1, operands_.end());
        CheckCombination();
        return options_;
    }

private:
    // Needs options_.kind and inputFiles set, which Finish does just before. On return, bpk has at
    // least one sector and wbpk has both type and number; MakePkRequest dereferences those two
    // without asking.
    void CheckCombination() {
        const bool bpk = options_.kind == PkKind::Bpk;
        if (bpk && options_.sectorCodes.empty()) {
            throw UsageError("bpk braucht mindestens einen Bereich (-b)");
        }
        if (bpk && (options_.registerType || options_.clientNumber)) {
            throw UsageError("-t und -n gelten nur für wbpk");
        }
        if (!bpk && !options_.sectorCodes.empty()) {
            throw UsageError("-b gilt nur für bpk");
        }
        if (!bpk && (!options_.registerType || !options_.clientNumber)) {
            throw UsageError("wbpk braucht den Typ (-t) und die Nummer (-n)");
        }
        if (hex_ && report_) {
            throw UsageError("--hex und --report schließen einander aus");
        }
        if (options_.stammzahl && !options_.inputFiles.empty()) {
            throw UsageError("-s und Eingabedateien schließen einander aus");
        }
        options_.form = hex_ ? OutputForm::Hex : report_ ? OutputForm::Report : OutputForm::Base64;
        CheckCsv();
    }

    void CheckCsv() {
        if (!csv_) {
            if (delimiter_ || column_ || noHeader_ || replace_) {
                throw UsageError("-d, -c, --no-header und --replace gelten nur mit --csv");
            }
            return;
        }
        if (options_.stammzahl) {
            throw UsageError("--csv liest Dateien oder die Standardeingabe und passt nicht zu -s");
        }
        // A report has several lines per Stammzahl; it does not fit into a cell.
        if (report_) {
            throw UsageError("--csv und --report schließen einander aus");
        }
        CsvOptions csv;
        // Without -d, csv.delimiter stays empty, which is a different state from an explicit
        // comma: it leaves the choice to a "sep=" line.
        if (delimiter_) {
            csv.delimiter = ParseDelimiter(*delimiter_);
        }
        if (column_) {
            ParseColumn(*column_, csv);
        }
        csv.header = !noHeader_;
        csv.replace = replace_;
        // ParseColumn sets columnName only for names, so "-c 2 --no-header" passes and "-c Name
        // --no-header" is refused.
        if (csv.columnName && !csv.header) {
            throw UsageError(
                "eine Spalte mit Namen (-c) braucht die Kopfzeile, also kein --no-header");
        }
        options_.csv = csv;
    }

    CliOptions options_;
    std::vector<std::string> operands_;
    bool hex_ = false;
    bool report_ = false;
    bool csv_ = false;
    std::optional<std::string> delimiter_;
    std::optional<std::string> column_;
    bool noHeader_ = false;
    bool replace_ = false;
};

// The arguments not yet parsed.
class ArgumentQueue {
public:
    explicit ArgumentQueue(const std::vector<std::string_view>& arguments)
        : arguments_(arguments) {}

    [[nodiscard]] bool Empty() const { return next_ == arguments_.size(); }
    // Must not be called when Empty() is true; the index is not checked.
    std::string_view Take() { return arguments_[next_++]; }

    // Takes the next argument whatever it looks like, so "-o -x" names an output file "-x".
    std::string_view TakeValueOf(const OptionSpec& spec) {
        if (Empty()) {
            throw UsageError("Option " + OptionName(spec) + " braucht einen Wert");
        }
        return Take();
    }

private:
    const std::vector<std::string_view>& arguments_;
    std::size_t next_ = 0;
};

// "name" or "name=value", after the leading "--".
void ParseLongOption(std::string_view body, ArgumentQueue& queue, Parser& parser) {
    // Splits at the first '=' only: "--delimiter==" has the value "=". Without a '=', substr(0,
    // npos) is the whole body.
    const std::size_t equals = body.find('=');
    const OptionSpec& spec = FindLong(body.substr(0, equals));
    const bool inlineValue = equals != std::string_view::npos;
    if (!spec.takesValue) {
        if (inlineValue) {
            throw UsageError("Option " + OptionName(spec) + " nimmt keinen Wert");
        }
        parser.Apply(spec, {});
        return;
    }
    // "--output=" passes an empty value on and does not reach for the next argument.
    parser.Apply(spec, inlineValue ? body.substr(equals + 1) : queue.TakeValueOf(spec));
}

// One or more short options after the leading "-"; a value may follow right in the cluster.
void ParseShortOptions(std::string_view cluster, ArgumentQueue& queue, Parser& parser) {
    // "-xbBW" sets hex and then gives BW to -b; "-xb BW" does the same with the value from the
    // queue.
    for (std::size_t i = 0; i < cluster.size(); ++i) {
        const OptionSpec& spec = FindShort(cluster[i], cluster);
        if (spec.takesValue) {
            const std::string_view rest = cluster.substr(i + 1);
            parser.Apply(spec, rest.empty() ? queue.TakeValueOf(spec) : rest);
            // The value used up the rest of the cluster; going on would read its bytes as options.
            return;
        }
        parser.Apply(spec, {});
    }
}

}  // namespace

// Letters, digits, NUL and bytes from 0x80 up are refused as well, since they are not in the list.
bool UsableDelimiter(char c) {
    constexpr std::string_view Punctuation = "!#$%&'()*,-.:;<>?@[\\]^_`{|}~";
    return c == '\t' || c == ' ' || Punctuation.find(c) != std::string_view::npos;
}

CliOptions ParseCommandLine(const std::vector<std::string_view>& arguments) {
    Parser parser;
    ArgumentQueue queue(arguments);
    bool optionsEnded = false;
    while (!queue.Empty()) {
        const std::string_view argument = queue.Take();
        // "-" must be caught here, or it would be an empty short cluster and vanish. "--" is
        // tested before the long options for a like reason: it would be a long option without a
        // name.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            parser.AddOperand(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument.starts_with("--")) {
            ParseLongOption(argument.substr(2), queue, parser);
        } else {
            ParseShortOptions(argument.substr(1), queue, parser);
        }
    }
    return parser.Finish();
}

}  // namespace vanteo
