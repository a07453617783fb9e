/*
 * Checks two text helpers against tables of rows: the placing of "&" in menu captions, and the
 * conversion between QString and Windows-1252 bytes. A slot whose name ends in _data fills the
 * columns that the slot of the same name without that ending fetches by name and compares. Neither
 * part needs a window or an application object, which is why the appless main is enough.
 */
#include <QObject>
#include <QStringList>
#include <QTest>

#include "ui/AutoAccelerators.h"
#include "ui/Cp1252Text.h"

using vanteo::FromCp1252;
using vanteo::ToCp1252;
using vanteo::WithAutomaticAccelerators;

class TextTest : public QObject {
    Q_OBJECT

private slots:
    void automaticAccelerators_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("menu bar") << QStringList{"Datei", "?"} << QStringList{"&Datei", "?"};
        QTest::newRow("single items") << QStringList{"Beenden"} << QStringList{"&Beenden"};
        // Case is folded before letters are compared. "Datei" takes "d", so "drucken" falls to
        // "r"; in "Dd 2" both letters are gone and the blank does not qualify, which leaves the
        // digit.
        QTest::newRow("taken letter, any case") << QStringList{"Datei", "drucken", "Dd 2"}
                                                << QStringList{"&Datei", "d&rucken", "Dd &2"};
        // Explicit markers are collected before any letter is given out, so "n" is already gone
        // when the earlier caption "Neu" has its turn.
        QTest::newRow("explicit marker reserves its letter")
            << QStringList{"Neu", "&Nachher"} << QStringList{"N&eu", "&Nachher"};
        // The hyphen is neither letter nor digit, so the third caption stays without a marker.
        QTest::newRow("nothing left")
            << QStringList{"ab", "ba", "a-b"} << QStringList{"&ab", "&ba", "a-b"};
    }
    void automaticAccelerators() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        QCOMPARE(WithAutomaticAccelerators(captions), expected);
    }

    // Byte values from the Windows-1252 code chart.
    void windows1252RoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("back");
        QTest::newRow("ascii") << QString("BW 12") << QByteArray("BW 12") << QString("BW 12");
        QTest::newRow("umlauts and euro")
            << QString::fromUtf8("\xC3\xA4\xC3\x9F\xE2\x82\xAC") << QByteArray("\xE4\xDF\x80")
            << QString::fromUtf8("\xC3\xA4\xC3\x9F\xE2\x82\xAC");
        // The literal is split because the hex escape before "b" would otherwise take that letter
        // as one more digit. The emoji is two UTF-16 units in a QString, yet it must give a single
        // "?".
        QTest::newRow("missing in code page") << QString::fromUtf8(
                                                     "a\xC5\x82"
                                                     "b\xF0\x9F\x98\x80")
                                              << QByteArray("a?b?") << QString("a?b?");
        QTest::newRow("zero byte kept")
            << QString(QChar(0)) << QByteArray(1, '\0') << QString(QChar(0));
    }
    void windows1252RoundTrip() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, back);
        const std::string converted = ToCp1252(text);
        // The length is passed along so that a zero byte counts as content and does not end the
        // text.
        QCOMPARE(QByteArray(converted.data(), static_cast<qsizetype>(converted.size())), bytes);
        QCOMPARE(FromCp1252(converted), back);
    }
};

QTEST_APPLESS_MAIN(TextTest)
#include "TextTest.moc"
