/*
 * Checks which hidden or unsuitable characters are found in an input field and how they are put
 * into German words. Each table row sends Windows-1252 text through one of two checks, the
 * stricter one for a Stammzahl or the general one for other fields, and compares the joined
 * description. A separate test looks at the single findings, because the joined text leaves out
 * what an earlier finding has already said.
 */
#include "calculator/FieldFindings.h"

#include <gtest/gtest.h>

#include <string>

namespace vanteo {
namespace {

using namespace std::string_literals;

// One row: a text, the check it goes through and the whole description expected, which is empty
// when nothing is found.
struct FindingCase {
    const char* name;
    // True selects CheckStammzahlText, which also demands Base64; false selects
    // FindHiddenCharacters. So an empty text is a finding ("leer") in the first case and none in
    // the second.
    bool stammzahl;
    // One byte is one character here, so positions are byte offsets plus one. In "B\xADW" the soft
    // hyphen is at 2.
    std::string text;  // Windows-1252
    std::string described;
};

class FieldFindings : public ::testing::TestWithParam<FindingCase> {};

// Findings come in text order, with the Base64 one last, and only the first of each kind is named:
// five control characters give the one at position 1. A blank inside a text is not a hidden
// character, so "B W" gives nothing, while "Zm9v Zm9v" is faulted by the Base64 check alone, at
// position 5.
TEST_P(FieldFindings, DescribesWhatAndWhere) {
    const FindingCase& input = GetParam();
    const std::vector<Finding> findings =
        input.stammzahl ? CheckStammzahlText(input.text) : FindHiddenCharacters(input.text);
    EXPECT_EQ(DescribeFindings(findings), input.described);
}

// Positions counted by hand; the byte values from the Windows-1252 code chart (A0 no-break
// space, AD soft hyphen, 81 left undefined).
INSTANTIATE_TEST_SUITE_P(
    Table, FieldFindings,
    ::testing::Values(
        FindingCase{"clean Stammzahl", true, "Tm9Wx4Ju7LpRb2EsYk8NvA==", ""},
        FindingCase{"clean sector with a blank inside", false, "B W", ""},
        FindingCase{"umlaut", false, "\xC4rzte", ""},
        FindingCase{"soft hyphen in a Stammzahl", true,
                    "Tm9Wx4Ju7LpR\xAD"
                    "b2EsYk8NvA==",
                    "weiches Trennzeichen an Stelle 13; kein Base64-Text"},
        FindingCase{"soft hyphen in a sector", false, "B\xADW", "weiches Trennzeichen an Stelle 2"},
        FindingCase{"blank at the end", true,
                    "Tm9Wx4Ju7LpRb2EsYk8NvA== ", "Leerzeichen am Ende; kein Base64-Text"},
        FindingCase{"blanks at both ends", false, "  BW ",
                    "Leerzeichen am Anfang; Leerzeichen am Ende"},
        FindingCase{"tab", false, "B\tW", "Tabulator an Stelle 2"},
        FindingCase{"no-break space", false, "B\xA0W", "geschütztes Leerzeichen an Stelle 2"},
        FindingCase{"control characters, the first of each kind", false,
                    "\x01"
                    "B\x0C\x7F\x81W\x01",
                    "Steuerzeichen U+0001 an Stelle 1"},
        FindingCase{
            "every kind", false, " a\xAD\tb\xA0\x1B ",
            "Leerzeichen am Anfang; weiches Trennzeichen an Stelle 3; Tabulator an Stelle 4; "
            "geschütztes Leerzeichen an Stelle 6; Steuerzeichen U+001B an Stelle 7; "
            "Leerzeichen am Ende"},
        FindingCase{"undefined byte", false, "W\x81", "Steuerzeichen U+0081 an Stelle 2"},
        FindingCase{"delimiter", true, "Tm9Wx4Ju7LpRb2EsYk8NvA==;x",
                    "kein Base64-Text: ';' an Stelle 25"},
        FindingCase{"umlaut in a Stammzahl", true, "Zm\xE4v", "kein Base64-Text: 'ä' an Stelle 3"},
        FindingCase{"blank inside a Stammzahl", true, "Zm9v Zm9v",
                    "kein Base64-Text: Leerzeichen an Stelle 5"},
        FindingCase{"pad inside", true, "Zm=v", "kein Base64-Text: '=' an Stelle 3"},
        FindingCase{"length", true, "Zm9vYmE",
                    "kein Base64-Text: Länge 7 ist kein Vielfaches von 4"},
        FindingCase{"empty Stammzahl", true, "", "kein Base64-Text: leer"},
        FindingCase{"empty sector", false, "", ""}));

// The tab breaks two rules at once. The text is four characters long, so its length is no fault
// and the Base64 check stops at the character.
TEST(FieldFindings, NamePositionAndCharacter) {
    const std::vector<Finding> findings = CheckStammzahlText("Zm\tv");
    // An assertion, not an expectation, since the lines below index both findings.
    ASSERT_EQ(findings.size(), 2U);
    EXPECT_EQ(findings[0].kind, FindingKind::Tab);
    EXPECT_EQ(findings[0].position, 3U);
    EXPECT_EQ(findings[1].kind, FindingKind::NotBase64);
    EXPECT_EQ(findings[1].base64Fault, StammzahlCheck::Fault::Character);
    // Both findings keep their own position, counted from one, even though the joined description
    // prints it once.
    EXPECT_EQ(findings[1].position, 3U);
    EXPECT_EQ(findings[1].character, '\t');
    // Each alone names the character; together, once.
    EXPECT_EQ(DescribeFinding(findings[1]), "kein Base64-Text: Tabulator an Stelle 3");
    EXPECT_EQ(DescribeFindings(findings), "Tabulator an Stelle 3; kein Base64-Text");
}

}  // namespace
}  // namespace vanteo
