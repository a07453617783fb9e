/*
 * Checks a whole calculation from the input fields to the report lines, with known SHA-1 digests
 * as expected values. Helper functions build an input for each kind of identifier, the table pairs
 * it with the cleaned client number and the output texts, and one parameterised test runs
 * RunCalculation on each row and compares both. Two smaller tests pin down the steps underneath:
 * how a selector index becomes a kind and how a client number is cleaned.
 */
#include "calculator/CalculationRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace vanteo {
namespace {

using Lines = std::vector<std::string>;

// The table repeats this value literally in its "Stammzahl:" lines, and the digests are computed
// from it, so a change here means new expected values in the table's successful rows.
const std::string DefaultStammzahl = "Tm9Wx4Ju7LpRb2EsYk8NvA==";

// Fills in a register type and a client number although a bPK uses neither. BpkDefaults passes "00
// X" and still expects no cleaned number, which shows that the number is left alone for this kind.
CalculationInput Bpk(std::string sectorCode, std::string clientNumber = "250713k") {
    return {PkKind::Bpk, DefaultStammzahl, std::move(sectorCode), "FN", std::move(clientNumber)};
}

// The sector "BW" is set here too, but the expected wbPK reports have no "Bereich:" line and the
// hash input has no sector in it.
CalculationInput Wbpk(std::string clientNumber, std::string registerType = "FN") {
    return {PkKind::Wbpk, DefaultStammzahl, "BW", std::move(registerType), std::move(clientNumber)};
}

// The window's selector has two items; any other index must give no identifier.
CalculationInput NoKind(int selectorIndex) {
    // The other fields are valid, so only the index can make the calculation fail. The number
    // "0012" would clean to "12"; the expected std::nullopt shows that it is not even cleaned.
    return {PkKindOfSelectorIndex(selectorIndex), DefaultStammzahl, "BW", "FN", "0012"};
}

// One row of the table: an input and the two parts of the result it must give.
struct RunCase {
    const char* name;
    CalculationInput input;
    // std::nullopt and "" are different answers. The first means that no number was cleaned (a
    // bPK, or no kind at all), the second that a wbPK number had nothing left after cleaning.
    std::optional<std::string> cleanedClientNumber;
    // The texts in output order. The first one of a successful report carries a leading CR LF in
    // the same string, not as an entry of its own.
    Lines outputTexts;
};

class CalculationRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(CalculationRun, AnswersNumberAndReport) {
    const CalculationResult result = RunCalculation(GetParam().input);
    EXPECT_EQ(result.cleanedClientNumber, GetParam().cleanedClientNumber);
    EXPECT_EQ(result.outputTexts, GetParam().outputTexts);
}

// Digests of the hash inputs (Stammzahl + "+urn:publicid:gv.at:cdid+" + sector, or
// Stammzahl + "+urn:publicid:gv.at:wbpk+" + type + "+" + number) from python3
// hashlib.sha1(...).digest() through base64.b64encode and .hex().upper(); the two default
// reports also with `printf '%s' ... | sha1sum` and `... | openssl dgst -sha1 -binary | base64`.
const Lines FailureReport = {"Fehler bei Berechnung"};
// Shared by the three rows whose number cleans to nothing. An empty number is no failure: the hash
// input then ends in "+FN+", and the "Auftragg.:" line keeps the blank that separates type and
// number.
const Lines EmptyNumberReport = {"\r\nBerechnung: wbPK - privater Auftraggeber",
                                 "Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==", "Auftragg.:  FN ",
                                 "wbPK (B64): uWz3s20pARcoROUiasVhEbjMcCg=",
                                 "wbPK (Hex): B96CF7B36D2901172844E5226AC56111B8CC7028"};

// Cleaning applies to the client number only: "00a0B1 2" loses "B" and the blank, then the two
// leading zeros, and becomes "a012", while the sector " b w " and the type "xy" enter report and
// hash as typed. The string with high bytes is split into pieces because a hex escape would
// otherwise take in the digit after it.
INSTANTIATE_TEST_SUITE_P(
    Table, CalculationRun,
    ::testing::Values(
        RunCase{"BpkDefaults",
                Bpk("BW", "00 X"),
                std::nullopt,
                {"\r\nBerechnung: bPK - Verwaltungsbereich", "Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==",
                 "Bereich:    BW", "bPK  (B64): 7oyG6n9ng/n7ElwxwYFhhLUuhfc=",
                 "bPK  (Hex): EE8C86EA7F6783F9FB125C31C1816184B52E85F7"}},
        RunCase{"WbpkDefaults",
                Wbpk("250713k"),
                "250713k",
                {"\r\nBerechnung: wbPK - privater Auftraggeber",
                 "Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==", "Auftragg.:  FN 250713k",
                 "wbPK (B64): pK8L96mlBQpOWRh7h4cNKZ88uSM=",
                 "wbPK (Hex): A4AF0BF7A9A5050A4E59187B87870D299F3CB923"}},
        RunCase{"UpperCaseBlankAndLeadingZerosDropped",
                Wbpk("00a0B1 2"),
                "a012",
                {"\r\nBerechnung: wbPK - privater Auftraggeber",
                 "Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==", "Auftragg.:  FN a012",
                 "wbPK (B64): E5WRgLL0304VZIs/Dp3A+85cKUQ=",
                 "wbPK (Hex): 13959180B2F4DF4E15648B3F0E9DC0FBCE5C2944"}},
        RunCase{"OnlyZerosCleanToEmpty", Wbpk("0000"), "", EmptyNumberReport},
        RunCase{"OnlyUpperCaseCleansToEmpty", Wbpk("ABC"), "", EmptyNumberReport},
        RunCase{"OnlyBlanksCleanToEmpty", Wbpk("   "), "", EmptyNumberReport},
        RunCase{"CleanNumberUnchanged",
                Wbpk("12ab"),
                "12ab",
                {"\r\nBerechnung: wbPK - privater Auftraggeber",
                 "Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==", "Auftragg.:  FN 12ab",
                 "wbPK (B64): n4HLfI3mrrmgTsIcYQ1fD0LriyE=",
                 "wbPK (Hex): 9F81CB7C8DE6AEB9A04EC21C610D5F0F42EB8B21"}},
        RunCase{"HighBytesAndControlsDropped",
                Wbpk("\x80"
                     "1\xe4\t\xff"
                     "2\x7f"),
                "12",
                {"\r\nBerechnung: wbPK - privater Auftraggeber",
                 "Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==", "Auftragg.:  FN 12",
                 "wbPK (B64): aQOFfg4ElKWMs989AvIcKJbNqWo=",
                 "wbPK (Hex): 6903857E0E0494A58CB3DF3D02F21C2896CDA96A"}},
        RunCase{"UnlistedRegisterTypeAsTyped",
                Wbpk("250713k", "xy"),
                "250713k",
                {"\r\nBerechnung: wbPK - privater Auftraggeber",
                 "Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==", "Auftragg.:  xy 250713k",
                 "wbPK (B64): zD51sy6F/6Z2OvskFkMrKG1gnLA=",
                 "wbPK (Hex): CC3E75B32E85FFA6763AFB2416432B286D609CB0"}},
        RunCase{"SectorWithBlanksAndLowerCaseAsTyped",
                Bpk(" b w "),
                std::nullopt,
                {"\r\nBerechnung: bPK - Verwaltungsbereich", "Stammzahl:  Tm9Wx4Ju7LpRb2EsYk8NvA==",
                 "Bereich:     b w ", "bPK  (B64): JCuAknlTVnw5RRUvaI+x9Rvm4d4=",
                 "bPK  (Hex): 242B80927953567C3945152F688FB1F51BE6E1DE"}},
        RunCase{"IndexTwoIsNoKind", NoKind(2), std::nullopt, FailureReport},
        RunCase{"IndexFiveIsNoKind", NoKind(5), std::nullopt, FailureReport},
        RunCase{"NegativeIndexIsNoKind", NoKind(-1), std::nullopt, FailureReport},
        RunCase{"LargestIndexIsNoKind", NoKind(INT_MAX), std::nullopt, FailureReport}),
    [](const ::testing::TestParamInfo<RunCase>& paramInfo) {
        // GoogleTest accepts only letters, digits and underscores in these names and wants them
        // unique, so a row's name must keep to that.
        return std::string(paramInfo.param.name);
    });

// Only 0 and 1 are valid. Adding one to INT_MAX would overflow a signed int, which is why the
// table above also holds the largest index.
TEST(PkKindOfSelectorIndex, IsTheIndexPlusOne) {
    EXPECT_EQ(PkKindOfSelectorIndex(0), PkKind::Bpk);
    EXPECT_EQ(PkKindOfSelectorIndex(1), PkKind::Wbpk);
}

TEST(CleanClientNumber, KeepsDigitsAndLowerCaseThenDropsLeadingZeros) {
    // Every byte value once: only "0".."9" and "a".."z" survive, and "0" leads.
    std::string allBytes;
    // Counts down so that "0" comes last among the kept characters; counting up, it would lead and
    // be dropped. The counter is an int because an unsigned char is never below zero and the loop
    // would not end.
    for (int value = 255; value >= 0; --value) {
        allBytes += static_cast<char>(value);
    }
    EXPECT_EQ(CleanClientNumber(allBytes), "zyxwvutsrqponmlkjihgfedcba9876543210");
    // Only leading zeros go: "000100" keeps the two behind the 1.
    EXPECT_EQ(CleanClientNumber("000100"), "100");
    EXPECT_EQ(CleanClientNumber(""), "");
}

}  // namespace
}  // namespace vanteo
