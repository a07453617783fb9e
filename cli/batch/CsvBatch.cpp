#include "cli/batch/CsvBatch.h"

#include <optional>
#include <string_view>
#include <utility>

#include "calculator/CalculationRun.h"
#include "cli/derive/CsvRowGroup.h"
#include "cli/read/CsvReader.h"
#include "cli/read/InputText.h"
#include "cli/read/StammzahlText.h"
#include "encoding/Base64.h"
#include "encoding/Tools.h"

namespace vanteo {
namespace {

// RFC 4180 quoting, for a name that holds the delimiter or a quote.
std::string CsvField(std::string_view text, char delimiter) {
    if (text.find(delimiter) == std::string_view::npos &&
        text.find('"') == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string ColumnText(std::size_t column) {
    return "Spalte " + std::to_string(column + 1);
}

// A delimiter as a message names it; TAB and blank are not seen between quotes.
std::string DelimiterText(char delimiter) {
    if (delimiter == '\t') {
        return "Tabulator";
    }
    if (delimiter == ' ') {
        return "Leerzeichen";
    }
    const auto byte = static_cast<unsigned char>(delimiter);
    if (byte > 0x20 && byte < 0x7F) {
        return std::string("\"") + delimiter + "\"";
    }
    return "Byte 0x" + HexNumberText(byte, 2);
}

// Where a cell's bytes lie in its record, its quotes included.
struct CellBytes {
    std::size_t begin;
    std::size_t end;
};

CellBytes BytesOf(const CsvCell& cell) {
    if (!cell.quoted) {
        return {cell.begin, cell.end};
    }
    // A malformed quoted cell goes on after its closing quote, up to where it ends.
    return {cell.begin - 1, cell.malformed ? cell.end : cell.end + 1};
}

// Finds the Stammzahl's column in the header, cell by cell, by its place or by its name, and
// where its cell lies in the part of the header just read. Two columns of the name would leave
// it open which one is meant.
class HeaderColumn {
public:
    explicit HeaderColumn(const CsvOptions& csv)
        : name_(csv.columnName), column_(csv.columnName ? 0 : csv.column - 1) {}

    void Visit(std::size_t column, std::string_view record, const CsvCell& cell) {
        if (name_ ? CellText(record, cell, scratch_) != *name_ : column != column_) {
            return;
        }
        if (!found_) {
            found_ = column;
            cellBytes_ = BytesOf(cell);
        } else if (!second_) {
            second_ = column;
        }
    }

    // Where the column's cell lies in the part just read, once; none when it is not there.
    std::optional<CellBytes> TakeCellBytes() { return std::exchange(cellBytes_, std::nullopt); }

    [[nodiscard]] bool Twice() const { return second_.has_value(); }

    // The column, or none with the reason in `problem`.
    std::optional<std::size_t> Result(std::string& problem) const {
        if (!name_) {
            return column_;
        }
        if (!found_) {
            problem = "keine Spalte \"" + *name_ + "\" in der Kopfzeile";
        } else if (second_) {
            problem = "die Spalte \"" + *name_ + "\" steht mehrmals in der Kopfzeile (" +
                      ColumnText(*found_) + " und " + std::to_string(*second_ + 1) + ")";
            return std::nullopt;
        }
        return found_;
    }

private:
    std::optional<std::string> name_;
    std::size_t column_;
    std::string scratch_;
    std::optional<std::size_t> found_;
    std::optional<std::size_t> second_;
    std::optional<CellBytes> cellBytes_;
};

// One input read through: the reader and what the rows have in common.
class CsvRun {
public:
    CsvRun(int fileDescriptor, const CsvOptions& csv, const PkRequest& request, DigestForm form,
           OutputBuffer& out, InputMessages& messages)
        : reader_(fileDescriptor, csv.delimiter.value_or(','),
                  // Whoever types rows sees each one answered before the next is read.
                  [this] {
                      rows_.Write();
                      out_.Flush();
                  }),
          csv_(csv),
          delimiter_(csv.delimiter.value_or(',')),
          rows_(request, form, delimiter_, csv.replace, out),
          rule_(request.stammzahlRule),
          out_(out),
          messages_(messages) {}

    CsvBatch::Outcome Run(const std::vector<std::string>& columnNames) {
        try {
            const CsvBatch::Outcome outcome = ReadAll(columnNames);
            rows_.Write();
            return outcome;
        } catch (const InputError&) {
            rows_.Write();
            throw;
        } catch (InputStopped& stop) {
            rows_.Write();
            stop.afterLine = reader_.LinesDone();
            throw;
        }
    }

private:
    CsvBatch::Outcome ReadAll(const std::vector<std::string>& columnNames) {
        // Passed on, so that a spreadsheet still reads the output as UTF-8.
        std::string start(reader_.SkipByteOrderMark());
        if (const auto separatorLine = reader_.TakeSeparatorLine()) {
            start += separatorLine->bytes;
            if (const auto refused = UseSeparatorLine(separatorLine->delimiter)) {
                return *refused;
            }
        }
        reader_.Scanner().SetWantedColumn(csv_.column - 1);
        if (csv_.header) {
            if (!CopyHeader(start, columnNames)) {
                return CsvBatch::Outcome::Failed;
            }
        } else {
            rows_.Pass(start);
            column_ = csv_.column - 1;
        }
        while (const CsvRecord* const record = reader_.Next()) {
            CopyRow(*record);
        }
        return messages_.Any() ? CsvBatch::Outcome::Failed : CsvBatch::Outcome::Succeeded;
    }

    // Excel's "sep=" line names the delimiter. Nothing has been passed on yet, so a refusal
    // leaves the output as it was.
    std::optional<CsvBatch::Outcome> UseSeparatorLine(char named) {
        if (csv_.delimiter && *csv_.delimiter != named) {
            messages_.AtLine(1, "die Zeile \"sep=\" verlangt das Trennzeichen " +
                                    DelimiterText(named) + ", -d aber " +
                                    DelimiterText(*csv_.delimiter) +
                                    "; -d weglassen oder angleichen; nichts berechnet");
            return CsvBatch::Outcome::Misused;
        }
        if (!UsableDelimiter(named)) {
            messages_.AtLine(1, "die Zeile \"sep=\" nennt das Trennzeichen " +
                                    DelimiterText(named) +
                                    ", das in Stammzahlen oder Kennzeichen vorkommen kann; "
                                    "nichts berechnet");
            return CsvBatch::Outcome::Failed;
        }
        delimiter_ = named;
        reader_.Scanner().SetDelimiter(named);
        rows_.SetDelimiter(named);
        return std::nullopt;
    }

    // False when the header is refused or the input ended in it. `start` goes out before it.
    bool CopyHeader(std::string_view start, const std::vector<std::string>& columnNames) {
        HeaderColumn target(csv_);
        reader_.Scanner().SetCellVisitor(
            [&target](std::size_t column, std::string_view record, const CsvCell& cell) {
                target.Visit(column, record, cell);
            });
        const CsvRecord* header = nullptr;
        bool started = false;
        while ((header = reader_.Next()) != nullptr && header->more) {
            PassStarted(start, started);
            PassHeaderPart(header->bytes, target, columnNames);
        }
        reader_.Scanner().SetCellVisitor(nullptr);
        if (header == nullptr) {
            PassStarted(start, started);
            return true;
        }
        if (!started && RefuseDataAsHeader(*header)) {
            return false;
        }
        PassStarted(start, started);
        if (header->openQuoteLine) {
            rows_.Pass(header->bytes);
            ReportOpenQuote(*header->openQuoteLine);
            return false;
        }
        if (target.Twice()) {
            target.TakeCellBytes();
        }
        PassHeaderPart(header->bytes, target, columnNames);
        if (!csv_.replace) {
            rows_.Pass(CellsText(columnNames, true));
        }
        rows_.Pass(header->lineEnd);
        std::string problem;
        column_ = target.Result(problem);
        if (column_) {
            reader_.Scanner().SetWantedColumn(*column_);
        } else {
            messages_.AtLine(header->line, problem + "; die Zeilen bleiben ohne Kennzeichen");
        }
        return true;
    }

    void PassStarted(std::string_view start, bool& started) {
        if (!started) {
            rows_.Pass(start);
            started = true;
        }
    }

    // With --replace, the names take the place of the column's own.
    void PassHeaderPart(std::string_view bytes, HeaderColumn& target,
                        const std::vector<std::string>& columnNames) {
        const std::optional<CellBytes> cell = target.TakeCellBytes();
        if (!csv_.replace || !cell) {
            rows_.Pass(bytes);
            return;
        }
        rows_.Pass(bytes.substr(0, cell->begin));
        rows_.Pass(CellsText(columnNames, false));
        rows_.Pass(bytes.substr(cell->end));
    }

    // The names as cells, each after a delimiter or with one between them.
    [[nodiscard]] std::string CellsText(const std::vector<std::string>& names,
                                        bool appended) const {
        std::string text;
        for (const std::string& name : names) {
            if (appended || !text.empty()) {
                text += delimiter_;
            }
            text += CsvField(name, delimiter_);
        }
        return text;
    }

    // A header whose Stammzahl cell is a Stammzahl is the first person's row: as a header it
    // would go without an identifier.
    bool RefuseDataAsHeader(const CsvRecord& header) {
        if (csv_.columnName || !header.wantedCell || header.tooLong) {
            return false;
        }
        // Short column names such as "Name" or "Zahl" are Base64 too; a Stammzahl is longer.
        constexpr std::size_t shortestStammzahlInHeader = 16;
        const std::string_view cell = CellText(header.bytes, *header.wantedCell, unquoted_);
        if (cell.size() < shortestStammzahlInHeader || !CheckStammzahl(cell).Passed()) {
            return false;
        }
        messages_.AtLine(header.line, "die Kopfzeile hat in " + ColumnText(csv_.column - 1) +
                                          " eine Stammzahl; ist sie eine Datenzeile, mit "
                                          "--no-header aufrufen; nichts berechnet");
        return true;
    }

    void CopyRow(const CsvRecord& record) {
        if (record.more || record.openQuoteLine) {
            rows_.Pass(record.bytes);
            if (record.openQuoteLine) {
                ReportOpenQuote(*record.openQuoteLine);
            }
            return;
        }
        if (record.bytes.empty() && IsLastLine(record)) {
            return;
        }
        const std::optional<std::string> problem = ToStammzahlOf(record);
        if (problem && column_) {
            messages_.AtLine(record.line, *problem);
        }
        if (!csv_.replace) {
            if (problem) {
                rows_.AddRowWithoutStammzahl(record.bytes, record.lineEnd);
            } else {
                rows_.AddRow(record.bytes, stammzahl_, record.lineEnd);
            }
            return;
        }
        if (!column_ || !record.wantedCell || record.tooLong) {
            // No cell to put the identifiers in: the row stays as it is.
            rows_.Pass(record.bytes);
            rows_.Pass(record.lineEnd);
            return;
        }
        const CellBytes cell = BytesOf(*record.wantedCell);
        const std::string_view before = record.bytes.substr(0, cell.begin);
        // The line end follows the row's bytes in the reader's buffer.
        const std::string_view after(record.bytes.data() + cell.end,
                                     record.bytes.size() - cell.end + record.lineEnd.size());
        if (problem) {
            rows_.AddRowWithoutStammzahl(before, after);
        } else {
            rows_.AddRow(before, stammzahl_, after);
        }
    }

    // An empty line at the very end (a file that ends in an extra line end) is no row: it is
    // passed on as it stands.
    bool IsLastLine(const CsvRecord& record) {
        // Looking ahead may read over the record's bytes.
        const std::string lineEnd(record.lineEnd);
        if (!reader_.AtEnd()) {
            return false;
        }
        rows_.Pass(lineEnd);
        return true;
    }
    // Why the row gives no Stammzahl, or none with its bytes in stammzahl_. Without a column
    // there is nothing to say: the header has said it.
    std::optional<std::string> ToStammzahlOf(const CsvRecord& record) {
        if (!column_) {
            return "";
        }
        if (record.tooLong) {
            return TooLongText();
        }
        if (!record.wantedCell) {
            return "keine " + ColumnText(*column_) + ": die Zeile hat " +
                   std::to_string(record.cells) + (record.cells == 1 ? " Spalte" : " Spalten");
        }
        if (record.wantedCell->malformed) {
            return ColumnText(*column_) + ": Anführungszeichen falsch gesetzt";
        }
        const std::string_view text = CellText(record.bytes, *record.wantedCell, unquoted_);
        if (auto problem = ToStammzahl(text, converted_, stammzahl_, rule_,
                                       {StammzahlSource::Kind::CsvCell, delimiter_})) {
            return ColumnText(*column_) + ": " + *problem;
        }
        return std::nullopt;
    }

    void ReportOpenQuote(std::size_t line) {
        messages_.AtLine(line,
                         "das Anführungszeichen wird bis zum Ende der Eingabe nicht geschlossen");
    }

    CsvReader reader_;
    const CsvOptions& csv_;
    char delimiter_;
    CsvRowGroup rows_;
    StammzahlRule rule_;
    OutputBuffer& out_;
    InputMessages& messages_;
    std::optional<std::size_t> column_;
    std::string unquoted_;        // a quoted cell's text with its "" made single
    std::string converted_;       // a cell that is not ASCII, in Windows-1252; reused
    std::string_view stammzahl_;  // the row's, until the next row
};

}  // namespace

std::vector<std::string> CsvColumnNames(const CliOptions& options, const PkRequest& request) {
    std::vector<std::string> names;
    if (options.kind == PkKind::Bpk) {
        for (const std::string& sectorCode : options.sectorCodes) {
            names.push_back("bPK_" + sectorCode);
        }
    } else {
        // The cleaned number holds only 0-9 and a-z, the same bytes in both code pages.
        names.push_back("wbPK_" + *options.registerType + "_" +
                        CleanClientNumber(request.clientNumber));
    }
    return names;
}

CsvBatch::CsvBatch(CsvOptions csv, PkRequest request, DigestForm form,
                   std::vector<std::string> columnNames)
    : csv_(std::move(csv)),
      request_(std::move(request)),
      form_(form),
      columnNames_(std::move(columnNames)) {}

CsvBatch::Outcome CsvBatch::Run(int fileDescriptor, OutputBuffer& out, InputMessages& messages) {
    return CsvRun(fileDescriptor, csv_, request_, form_, out, messages).Run(columnNames_);
}

}  // namespace vanteo
