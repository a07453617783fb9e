#include "cli/batch/CsvBatch.h"

#include <optional>
#include <string_view>
#include <utility>

#include "calculator/CalculationRun.h"
#include "cli/derive/CsvRowGroup.h"
#include "cli/read/CsvReader.h"
#include "cli/read/InputText.h"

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

// Looks for the Stammzahl's column in the header, cell by cell. Two columns of that name
// would leave it open which one is meant.
class ColumnByName {
public:
    explicit ColumnByName(std::string name) : name_(std::move(name)) {}

    void Visit(std::size_t column, std::string_view record, const CsvCell& cell) {
        if (CellText(record, cell, scratch_) != name_) {
            return;
        }
        if (!found_) {
            found_ = column;
        } else if (!second_) {
            second_ = column;
        }
    }

    // The column, or none with the reason in `problem`.
    std::optional<std::size_t> Result(std::string& problem) const {
        if (!found_) {
            problem = "keine Spalte \"" + name_ + "\" in der Kopfzeile";
        } else if (second_) {
            problem = "die Spalte \"" + name_ + "\" steht mehrmals in der Kopfzeile (" +
                      ColumnText(*found_) + " und " + std::to_string(*second_ + 1) + ")";
            return std::nullopt;
        }
        return found_;
    }

private:
    std::string name_;
    std::string scratch_;
    std::optional<std::size_t> found_;
    std::optional<std::size_t> second_;
};

// One input read through: the reader and what the rows have in common.
class CsvRun {
public:
    CsvRun(int fileDescriptor, const CsvOptions& csv, const PkRequest& request, DigestForm form,
           OutputBuffer& out, InputMessages& messages)
        : reader_(fileDescriptor, csv.delimiter,
                  // Whoever types rows sees each one answered before the next is read.
                  [this] {
                      rows_.Write();
                      out_.Flush();
                  }),
          csv_(csv),
          rows_(request, form, csv.delimiter, out),
          out_(out),
          messages_(messages) {}

    bool Run(const std::vector<std::string>& columnNames) {
        try {
            const bool read = ReadAll(columnNames);
            rows_.Write();
            return read;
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
    // False when a row failed, or the input ended in the header.
    bool ReadAll(const std::vector<std::string>& columnNames) {
        // Passed on, so that a spreadsheet still reads the output as UTF-8.
        rows_.Pass(reader_.SkipByteOrderMark());
        column_ = csv_.columnName ? std::nullopt : std::optional(csv_.column - 1);
        if (column_) {
            reader_.Scanner().SetWantedColumn(*column_);
        }
        if (csv_.header && !CopyHeader(columnNames)) {
            return false;
        }
        while (const auto record = reader_.Next()) {
            CopyRow(*record);
        }
        return !messages_.Any();
    }

    // False when the input ended in the header.
    bool CopyHeader(const std::vector<std::string>& columnNames) {
        std::optional<ColumnByName> byName;
        if (csv_.columnName) {
            byName.emplace(*csv_.columnName);
            reader_.Scanner().SetCellVisitor(
                [&byName](std::size_t column, std::string_view record, const CsvCell& cell) {
                    byName->Visit(column, record, cell);
                });
        }
        std::optional<CsvRecord> header;
        while ((header = reader_.Next()) && header->more) {
            rows_.Pass(header->bytes);
        }
        reader_.Scanner().SetCellVisitor(nullptr);
        if (!header) {
            return true;
        }
        rows_.Pass(header->bytes);
        if (header->openQuoteLine) {
            ReportOpenQuote(*header->openQuoteLine);
            return false;
        }
        for (const std::string& name : columnNames) {
            rows_.Pass(std::string_view(&csv_.delimiter, 1));
            rows_.Pass(CsvField(name, csv_.delimiter));
        }
        rows_.Pass(header->lineEnd);
        if (byName) {
            std::string problem;
            column_ = byName->Result(problem);
            if (column_) {
                reader_.Scanner().SetWantedColumn(*column_);
            } else {
                messages_.AtLine(header->line, problem + "; die Zeilen bleiben ohne Kennzeichen");
            }
        }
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
        const std::optional<std::string> problem = ToStammzahlOf(record);
        if (problem) {
            rows_.AddRowWithoutStammzahl(record.bytes, record.lineEnd);
        } else {
            rows_.AddRow(record.bytes, stammzahl_, record.lineEnd);
        }
        if (problem && column_) {
            messages_.AtLine(record.line, *problem);
        }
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
        if (auto problem = ToStammzahl(text, stammzahl_)) {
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
    CsvRowGroup rows_;
    OutputBuffer& out_;
    InputMessages& messages_;
    std::optional<std::size_t> column_;
    std::string unquoted_;   // a quoted cell's text with its "" made single
    std::string stammzahl_;  // reused from row to row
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

CsvBatch::CsvBatch(CsvOptions csv, const PkRequest& request, DigestForm form,
                   std::vector<std::string> columnNames)
    : csv_(std::move(csv)), request_(request), form_(form), columnNames_(std::move(columnNames)) {}

bool CsvBatch::Run(int fileDescriptor, OutputBuffer& out, InputMessages& messages) {
    return CsvRun(fileDescriptor, csv_, request_, form_, out, messages).Run(columnNames_);
}

}  // namespace vanteo
