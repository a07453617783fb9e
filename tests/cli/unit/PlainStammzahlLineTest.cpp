#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/read/InputBuffer.h"
#include "cli/read/Lines.h"
#include "cli/read/StammzahlText.h"

namespace vanteo::test {
namespace {

// Texts of 16, 32 and 48 characters put the line end at the edge of a 16-byte block.
std::vector<std::string> Texts() {
    const std::string longest(MaxRecordLength, 'Q');
    return {"Zm9vYmFy", "Zm9vYmE=", "Zm9vYg==", "Tm9Wx4Ju7LpRb2EsYk8NvA==", "Zm9vYmFyZm9vYmFy",
            "Zm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFy", "Zm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFyZm9vYmE=",
            "Zm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFy", longest,
            // Taken the long way: refused there, or NULL markers and other short texts.
            "", "Zm9v", "NULL", "QQ==", "Zm9vYg===", "Zm9vYmE", "Zm9vYm=y",
            "Zm9vYg==Zg==", "Zm9v Ymy", " Zm9vYmFy", "Zm9vYmFy ", "Zm9vYmFy\rx", "Zm9vYmFy;x",
            "Zm9vYmFy\xC2\xAD", "Zm9vYmFyZm9vYmF-", longest + "QUJD"};
}

// Whether the long way takes `text` as it is, as the quick way must.
bool TakenAsItIs(std::string_view text) {
    std::string scratch;
    std::string_view accepted;
    return text.size() > 4 && text.size() <= MaxRecordLength &&
           !ToStammzahlTheLongWay(text, scratch, accepted, StammzahlRule::Base64,
                                  {StammzahlSource::Kind::Line});
}

// The quick way through a batch line must agree with the long way, LineText and the full check,
// on where the line ends and on what is hashed, and must be taken for every plain Stammzahl.
TEST(PlainStammzahlLine, AgreesWithTheLongWay) {
    for (const std::string& text : Texts()) {
        for (const std::string_view lineEnd : {"\n", "\r\n", "\r", ""}) {
            for (const std::string_view next : {"Zm9vYmFy\n", ""}) {
                // A CR or no line end ends a line only at the end of the input.
                if ((lineEnd == "\r" || lineEnd.empty()) && !next.empty()) {
                    continue;
                }
                const std::string input = std::string(text).append(lineEnd).append(next);
                std::string_view rest = input;
                const std::string_view line = TakeLine(rest);
                const bool plain = TakenAsItIs(line);
                const PlainStammzahlLine found = FindPlainStammzahlLine(input);
                const std::string where = std::string(text.substr(0, 40)) + " + line end " +
                                          std::to_string(lineEnd.size()) + ", next " +
                                          std::to_string(next.size());
                if (plain) {
                    EXPECT_EQ(found.stammzahl, line) << where;
                    EXPECT_EQ(found.stammzahl.data(), input.data()) << where;
                    EXPECT_EQ(found.lineLength, input.size() - rest.size()) << where;
                } else {
                    EXPECT_EQ(found.lineLength, 0U) << where;
                }
            }
        }
    }
}

// The same for a CSV cell, which holds nothing but the Stammzahl.
TEST(PlainStammzahlLine, CellAgreesWithTheLongWay) {
    for (const std::string& text : Texts()) {
        for (const std::string_view lineEnd : {"", "\n", "\r", "\r\n"}) {
            const std::string cell = text + std::string(lineEnd);
            EXPECT_EQ(IsPlainStammzahl(cell), TakenAsItIs(cell))
                << cell.substr(0, 40) << " + line end " << lineEnd.size();
        }
    }
}

}  // namespace
}  // namespace vanteo::test
