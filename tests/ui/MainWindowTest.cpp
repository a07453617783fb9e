/*
 * Drives the real main window through clicks, keys and pastes and compares what its fields, memo,
 * status bar and clipboard then hold. Each case starts from a freshly shown form, brings it into
 * one of the two kinds (0 for bPK, 1 for wbPK), acts on a part found by name and reads the result
 * back. Many checks go by line index in the output memo, so they depend on the layout of a report
 * and on the start values of the fields. Where an effect can arrive late, the check runs the event
 * loop until it holds; elsewhere the result must be there at once.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <stdexcept>

#include "MainFormFixture.h"
#include "calculator/ProductInfo.h"
#include "ui/HandlerErrors.h"
#include "ui/Main.h"

using vanteo::TVanteoMainForm;

namespace {

// Longer than the 32,767 characters at which Qt cuts a line edit by default.
const QString LongText = QStringLiteral("ABCD").repeated(10000);

}  // namespace

// Qt Test runs the private slots as test functions. A slot named like another with _data appended
// fills the table for it, and the test then runs once for each row. The column types given there
// must match those in QFETCH exactly, hence the int() casts around Qt's enum values in the tables.
class MainWindowTest : public MainFormFixture {
    Q_OBJECT

    [[nodiscard]] qsizetype reports() const {
        // A report holds one line with this heading, for instance "Berechnung: bPK -
        // Verwaltungsbereich", so the number of matching lines is the number of calculations done.
        return memoLines().filter(QStringLiteral("Berechnung: ")).size();
    }

private slots:
    // Runs before each test function and again before each data row, so no row sees texts or focus
    // left by another.
    void init() { showForm(); }
    // Runs after a failed row too. Destroying the form here means the old one is gone before
    // showForm() builds the next; the assignment there would otherwise construct the new form
    // first.
    void cleanup() { form_.reset(); }

    // The form built here is a second one that is not shown, so its selection can only come from
    // construction and not from a show event.
    void theStoredKindHoldsBeforeTheFirstShowing() {
        const TVanteoMainForm unshown;
        QCOMPARE(Child<vanteo::RadioGroup>(unshown, "RG_Typ").itemIndex(), 0);
    }

    void firstDisplayShowsTheBpkLayout() {
        // No control is named for the first focus: the first tab stop gets it.
        QCOMPARE(QApplication::focusWidget(), &KindItem(*form_, 0));
        QCOMPARE(form_->windowTitle(), QString::fromLatin1(vanteo::TitleLine.data()));
        QCOMPARE(QCoreApplication::applicationName(),
                 QString::fromLatin1(vanteo::ProductTitle.data()));
        QCOMPARE(child<vanteo::RadioGroup>("RG_Typ").itemIndex(), 0);
        QVERIFY(KindItem(*form_, 0).isChecked());
        QVERIFY(child<QWidget>("GB_Bereich").isVisible());
        QVERIFY(child<QLineEdit>("E_Bereich").isEnabled());
        QCOMPARE(child<QLineEdit>("E_Bereich").text(), QStringLiteral("BW"));
        // Hidden and disabled are checked apart: a group has to be both while the other kind is
        // chosen.
        QVERIFY(!child<QWidget>("GB_wNummer").isVisible());
        QVERIFY(!child<QWidget>("GB_wNummer").isEnabled());
        // The start values checked here, this Stammzahl and "BW" above, are also the input behind
        // the expected bPK values further down. Changing one in the form means computing those
        // anew.
        QCOMPARE(child<QLineEdit>("E_Stammzahl").text(), StammzahlSample);
        QCOMPARE(child<QPlainTextEdit>("OutMemo").toPlainText(), QString());
        QCOMPARE(child<QPlainTextEdit>("OutMemo").lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(!child<QPlainTextEdit>("OutMemo").isReadOnly());
        QCOMPARE(child<QStatusBar>("StatusBar1").currentMessage(), QString());
        // Without an info dialog the start timer just keeps ticking.
        const QSignalSpy ticks(&child<QTimer>("StartTimer"), &QTimer::timeout);
        // Two ticks are needed to tell a repeating timer from a single-shot one, which would stop
        // after the first.
        QTRY_VERIFY(ticks.count() >= 2);
        QVERIFY(child<QTimer>("StartTimer").isActive());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void switchingKindsKeepsWhatWasTyped() {
        // A value other than the start value "BW", so that a field reset by the switch would be
        // noticed when the kind comes back.
        child<QLineEdit>("E_Bereich").setText(QStringLiteral("gh"));
        chooseKind(1);
        QVERIFY(!child<QWidget>("GB_Bereich").isVisible());
        QVERIFY(!child<QLineEdit>("E_Bereich").isEnabled());
        QVERIFY(child<QWidget>("GB_wNummer").isVisible());
        QVERIFY(child<QComboBox>("CB_wNummerTyp").isEnabled());
        // The wbPK start values "FN" and "250713k" feed the identifiers expected in the completion
        // test, which leaves the number as it is.
        QCOMPARE(child<QComboBox>("CB_wNummerTyp").currentText(), QStringLiteral("FN"));
        QCOMPARE(child<QLineEdit>("E_wNummer").text(), QStringLiteral("250713k"));
        child<QLineEdit>("E_wNummer").setText(QStringLiteral("77"));

        chooseKind(0);
        QVERIFY(child<QWidget>("GB_Bereich").isVisible());
        QVERIFY(!child<QWidget>("GB_wNummer").isVisible());
        QCOMPARE(child<QLineEdit>("E_Bereich").text(), QStringLiteral("gh"));
        // The second change to kind 1 checks the other direction: "77" must survive being hidden
        // just as "gh" did.
        chooseKind(1);
        QCOMPARE(child<QLineEdit>("E_wNummer").text(), QStringLiteral("77"));
    }

    void choosingTheSelectedKindAgainChangesNothing() {
        chooseKind(0);
        QCOMPARE(child<vanteo::RadioGroup>("RG_Typ").itemIndex(), 0);
        QVERIFY(child<QWidget>("GB_Bereich").isVisible());
        QVERIFY(!child<QWidget>("GB_wNummer").isVisible());
    }

    // Starts from kind 1 so that ending at 0 is a real change and not just the start state.
    // Clicking cannot clear a radio selection, so the index is set to -1 and the handler called
    // directly.
    void aSelectorWithoutSelectionFallsBackToBpk() {
        chooseKind(1);
        child<vanteo::RadioGroup>("RG_Typ").setItemIndex(-1);
        form_->RG_TypClick();
        QCOMPARE(child<vanteo::RadioGroup>("RG_Typ").itemIndex(), 0);
        QVERIFY(child<QWidget>("GB_Bereich").isVisible());
        QVERIFY(!child<QWidget>("GB_wNummer").isVisible());
    }

    void tabOrderFollowsTheLayout_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("order");
        // The order begins with the part after the kind selector and ends with the selector
        // itself, so the walk goes once round the window. Only the fields of the visible group
        // appear: five stops for bPK, six for wbPK.
        QTest::newRow("bPK") << 0
                             << QStringList{"E_Stammzahl", "E_Bereich", "B_Calc", "OutMemo",
                                            "RG_Typ"};
        QTest::newRow("wbPK") << 1 << QStringList{"E_Stammzahl", "CB_wNummerTyp", "E_wNummer",
                                                  "B_Calc",      "OutMemo",       "RG_Typ"};
    }
    void tabOrderFollowsTheLayout() {
        QFETCH(int, kind);
        QFETCH(QStringList, order);
        // The click also puts the focus on the chosen item, which is where the walk starts.
        chooseKind(kind);
        QStringList visited;
        for (qsizetype step = 0; step < order.size(); ++step) {
            // The focus widget is asked for anew at each step, because the Tab before has moved
            // it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusName(QApplication::focusWidget());
        }
        QCOMPARE(visited, order);
        // Back in the kind selector, Tab lands on the selected item only.
        QCOMPARE(QApplication::focusWidget(), &KindItem(*form_, kind));
    }

    void acceleratorsReachTheirFields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Alt+T bPK") << 0 << int(Qt::Key_T) << "RG_Typ";
        QTest::newRow("Alt+T wbPK") << 1 << int(Qt::Key_T) << "RG_Typ";
        QTest::newRow("Alt+S") << 0 << int(Qt::Key_S) << "E_Stammzahl";
        QTest::newRow("Alt+E") << 0 << int(Qt::Key_E) << "E_Bereich";
        // The accelerator of a hidden group does nothing, so the focus is expected to stay in the
        // memo, where the test puts it before the key. The Alt+A row for bPK works the same way.
        QTest::newRow("Alt+E hidden") << 1 << int(Qt::Key_E) << "OutMemo";
        QTest::newRow("Alt+A after the number field") << 1 << int(Qt::Key_A) << "CB_wNummerTyp";
        QTest::newRow("Alt+A hidden") << 0 << int(Qt::Key_A) << "OutMemo";
    }
    void acceleratorsReachTheirFields() {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(QString, expected);
        chooseKind(kind);
        if (kind == 1) {
            // A plain group box would go back to the field that had the focus last.
            child<QLineEdit>("E_wNummer").setFocus();
        }
        // A neutral starting point: none of the accelerators tested leads to the memo, so finding
        // the focus there means that the key had no effect.
        child<QPlainTextEdit>("OutMemo").setFocus();
        QTest::keyClick(form_.get(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(FocusName(QApplication::focusWidget()), expected);
        // FocusName() answers "RG_Typ" for either item, so the item itself is compared as well:
        // with kind 1 the focus must be on item 1, not on the first.
        if (expected == QLatin1String("RG_Typ")) {
            QCOMPARE(QApplication::focusWidget(), &KindItem(*form_, kind));
        }
    }

    // A Windows single-line edit keeps a pasted text up to its first line break.
    void pastedLineBreaksEndThePaste_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("caret");  // -1: all selected
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        // The part before the break is the 24-character sample, so the caret ends at 24 and "xyz"
        // is dropped.
        QTest::newRow("CR LF, all replaced")
            << 0 << "E_Stammzahl" << StammzahlSample + "\r\nxyz" << -1 << StammzahlSample << 24;
        // The field holds "BW" with the caret at 1. Only "x" comes before the first break, which
        // gives "BxW" with the caret at 2.
        QTest::newRow("LF, into the middle") << 0 << "E_Bereich"
                                             << "x\ny\nz" << 1 << "BxW" << 2;
        QTest::newRow("CR, combo box") << 1 << "CB_wNummerTyp"
                                       << "VR\rZMR" << -1 << "VR" << 2;
        // Nothing stands before the break, so nothing is inserted: the number and the caret at 0
        // stay as they were.
        QTest::newRow("break first") << 1 << "E_wNummer"
                                     << "\r\n123" << 0 << "250713k" << 0;
    }
    void pastedLineBreaksEndThePaste() {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(QString, clipboard);
        QFETCH(int, caret);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);
        chooseKind(kind);
        const QByteArray name = field.toLatin1();
        // The lookup by type gives null for a plain field. A combo box is pasted into through its
        // inner line edit, which has the caret and the selection.
        auto* const combo = form_->findChild<QComboBox*>(field);
        QLineEdit& edit = combo != nullptr ? *combo->lineEdit() : child<QLineEdit>(name.data());
        if (caret < 0) {
            edit.selectAll();
        } else {
            edit.setCursorPosition(caret);
        }
        QGuiApplication::clipboard()->setText(clipboard);
        edit.paste();
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.cursorPosition(), caretAfter);
    }

    void enterAndEscInAFieldStartNothing() {
        QTest::keyClick(&child<QLineEdit>("E_Stammzahl"), Qt::Key_Return);
        QTest::keyClick(&child<QLineEdit>("E_Stammzahl"), Qt::Key_Escape);
        // Lets queued events run first, so that a click or a close set off by the keys would have
        // happened before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(child<QPlainTextEdit>("OutMemo").toPlainText(), QString());
        QVERIFY(form_->isVisible());
    }

    void altBCalculates() {
        QTest::keyClick(form_.get(), Qt::Key_B, Qt::AltModifier);
        // A report in an empty memo makes seven lines: an empty one, the heading at index 1, four
        // lines of values and an empty one at the end.
        QTRY_COMPARE(memoLines().size(), 7);
        QCOMPARE(memoLines().at(1), QStringLiteral("Berechnung: bPK - Verwaltungsbereich"));
    }

    // An accelerator that is active acts; no other Alt chord puts its letter into a field.
    void altChordsTypeNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focusAfter");
        // Held as plain int because the column is declared as int; the test turns the number back
        // into modifier flags.
        const int alt = Qt::AltModifier;
        const int altShift = Qt::AltModifier | Qt::ShiftModifier;
        QTest::newRow("bPK, Alt+A, its group hidden")
            << 0 << "E_Stammzahl" << int(Qt::Key_A) << alt << "E_Stammzahl";
        QTest::newRow("bPK, Alt+Shift+A")
            << 0 << "E_Bereich" << int(Qt::Key_A) << altShift << "E_Bereich";
        QTest::newRow("bPK, Alt+Q in the memo")
            << 0 << "OutMemo" << int(Qt::Key_Q) << alt << "OutMemo";
        // In a row where the chord acts, focusAfter differs from focus. In the others the two are
        // equal, as nothing may happen at all.
        QTest::newRow("bPK, Alt+S acts")
            << 0 << "E_Bereich" << int(Qt::Key_S) << alt << "E_Stammzahl";
        QTest::newRow("wbPK, Alt+E in the Stammzahl")
            << 1 << "E_Stammzahl" << int(Qt::Key_E) << alt << "E_Stammzahl";
        QTest::newRow("wbPK, Alt+E in the combo")
            << 1 << "CB_wNummerTyp" << int(Qt::Key_E) << alt << "CB_wNummerTyp";
        QTest::newRow("wbPK, Alt+Shift+Q in the combo")
            << 1 << "CB_wNummerTyp" << int(Qt::Key_Q) << altShift << "CB_wNummerTyp";
        QTest::newRow("wbPK, Alt+Q in the number")
            << 1 << "E_wNummer" << int(Qt::Key_Q) << alt << "E_wNummer";
        QTest::newRow("wbPK, Alt+A acts")
            << 1 << "E_wNummer" << int(Qt::Key_A) << alt << "CB_wNummerTyp";
    }
    void altChordsTypeNothing() {
        QFETCH(int, kind);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focusAfter);
        chooseKind(kind);
        child<QWidget>(focus.toLatin1().constData()).setFocus();
        // Taken over all the fields and the memo, so a letter that lands somewhere other than the
        // focused part is noticed too.
        const QStringList before = typedTexts();
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(typedTexts(), before);
        QCOMPARE(FocusName(QApplication::focusWidget()), focusAfter);
    }

    // The register type hashed is the one the combo shows, before and after the focus leaves:
    // a completion takes the item's own spelling. Expected identifiers: python3 hashlib.sha1 and
    // base64 over the Stammzahl, "+urn:publicid:gv.at:wbpk+", the type, "+250713k".
    void comboCompletionTakesTheItemsSpelling_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("base64");
        QTest::newRow("e") << "e" << false << "ERJ"
                           << "0qap9lgblQeMDQ55EKHWFysDQXg=";
        QTest::newRow("z") << "z" << false << "ZMR"
                           << "DHPOluCFyXs38mXNKWZ5hRUU94A=";
        QTest::newRow("Zm") << "Zm" << false << "ZMR"
                            << "DHPOluCFyXs38mXNKWZ5hRUU94A=";
        QTest::newRow("fn") << "fn" << false << "FN"
                            << "pK8L96mlBQpOWRh7h4cNKZ88uSM=";
        // After "erj" the field already has the item's spelling "ERJ". The "x" goes behind it and
        // no item matches any more, so "ERJx" is what is shown and hashed.
        QTest::newRow("typed past an item") << "erjx" << false << "ERJx"
                                            << "W8Z647TaoPQ9WN9PBJ7NL1yX21M=";
        QTest::newRow("no item") << "xy" << false << "xy"
                                 << "zD51sy6F/6Z2OvskFkMrKG1gnLA=";
        // A paste is not completed. The hash depends on upper and lower case, so "fn" has another
        // identifier than the "FN" row above.
        QTest::newRow("pasted, kept as pasted") << "fn" << true << "fn"
                                                << "QRVaAMgWQE4RQ3St/FygJICn0o4=";
    }
    void comboCompletionTakesTheItemsSpelling() {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, base64);
        chooseKind(1);
        auto& combo = child<QComboBox>("CB_wNummerTyp");
        if (pasted) {
            pasteOver(QStringLiteral("CB_wNummerTyp"), typed);
        } else {
            combo.setFocus();
            // The field starts with "FN"; with all of it selected, the first key replaces it
            // instead of being added.
            combo.lineEdit()->selectAll();
            QTest::keyClicks(&combo, typed);
        }
        QCOMPARE(combo.currentText(), shown);
        press(Qt::Key_B, Qt::AltModifier);
        QCOMPARE(memoLines().at(3), "Auftragg.:  " + shown + " 250713k");
        QCOMPARE(memoLines().at(4), "wbPK (B64): " + base64);
        // Leaving the field is a second moment at which a combo box could change its text, so the
        // text is compared once more after the focus has really gone.
        press(Qt::Key_Tab);
        QVERIFY(!combo.hasFocus());
        QCOMPARE(combo.currentText(), shown);
    }

    void longPastesStayWhole_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::newRow("Stammzahl") << 0 << "E_Stammzahl";
        QTest::newRow("Bereich") << 0 << "E_Bereich";
        QTest::newRow("combo") << 1 << "CB_wNummerTyp";
        QTest::newRow("number") << 1 << "E_wNummer";
    }
    void longPastesStayWhole() {
        QFETCH(int, kind);
        QFETCH(QString, field);
        chooseKind(kind);
        pasteOver(field, LongText);
        const QWidget& part = child<QWidget>(field.toLatin1().constData());
        // The named part is either a combo box or a line edit, and each gives its text through a
        // different call.
        const auto* const combo = qobject_cast<const QComboBox*>(&part);
        QCOMPARE(
            combo != nullptr ? combo->currentText() : qobject_cast<const QLineEdit*>(&part)->text(),
            LongText);
    }

    // Expected identifier: python3 hashlib.sha1 and base64 over "ABCD" * 10000 followed by
    // "+urn:publicid:gv.at:cdid+BW".
    void aLongStammzahlIsHashedWhole() {
        // Only the Stammzahl is replaced. The Bereich keeps its start value, which is the "+BW" at
        // the end of the hashed text.
        pasteOver(QStringLiteral("E_Stammzahl"), LongText);
        calculate();
        // The echoed line and the identifier are checked separately: a text cut only on its way to
        // the hash would still be shown in full here.
        QCOMPARE(memoLines().at(2), "Stammzahl:  " + LongText);
        QCOMPARE(memoLines().at(4), QStringLiteral("bPK  (B64): OoIETo1b6E7eJ67LKtGqUN7Ynzo="));
        QCOMPARE(memoLines().at(5),
                 QStringLiteral("bPK  (Hex): 3A82044E8D5BE84EDE27AECB2AD1AA50DED89F3A"));
    }

    // "ł" and an emoji (two UTF-16 units) are not in Windows-1252: the field shows the "?" that
    // is hashed for each, typed or pasted, and the caret stays behind what came in.
    void charactersTheCodePageLacksShowAsHashed_data() {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void charactersTheCodePageLacksShowAsHashed() {
        QFETCH(bool, pasted);
        // The literal is split before the "b" because that letter is also a hex digit and would
        // otherwise be read as part of the escape \x82. The string has five UTF-16 units: "a",
        // "ł", "b" and two for the emoji.
        const QString lacking = QString::fromUtf8(
            "a\xC5\x82"
            "b\xF0\x9F\x98\x80");
        auto& edit = child<QLineEdit>("E_Stammzahl");
        if (pasted) {
            pasteOver(QStringLiteral("E_Stammzahl"), lacking);
        } else {
            edit.clear();
            // Key events with the text a keyboard layout or input method gives.
            for (const QString& typed :
                 {QStringLiteral("a"), lacking.mid(1, 1), QStringLiteral("b"), lacking.mid(3)}) {
                // The key code is unknown on purpose, so only the event's text counts. The emoji
                // arrives as one event with both units, from mid(3), and must give one "?" and not
                // two.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
                QApplication::sendEvent(&edit, &key);
            }
        }
        // Five units came in and four characters are left, with the caret behind the last of them.
        QCOMPARE(edit.text(), QStringLiteral("a?b?"));
        QCOMPARE(edit.cursorPosition(), 4);
        edit.setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QString::fromUtf8("\xE2\x82\xAC\xC5\x82"));
        edit.paste();
        QCOMPARE(edit.text(), QString::fromUtf8("a\xE2\x82\xAC?") + QStringLiteral("?b?"));
        QCOMPARE(edit.cursorPosition(), 3);
        // Sets the same text again in both rows, since the paste above changed it and the expected
        // identifier belongs to "a?b?".
        pasteOver(QStringLiteral("E_Stammzahl"), lacking);
        calculate();
        QCOMPARE(memoLines().at(2), QStringLiteral("Stammzahl:  a?b?"));
        QCOMPARE(memoLines().at(4), QStringLiteral("bPK  (B64): F1jLsiLG8vfFT5FGitsQ3/ZyBXY="));
    }

    // A double-click takes the whole value, "/", "+" and "=" included, so that a copy is whole; a
    // third click still takes the line, with its line break.
    void doubleClickSelectsTheWholeValue_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("clickedOn");
        QTest::addColumn<QString>("selected");
        const QString bpk = QStringLiteral("7oyG6n9ng/n7ElwxwYFhhLUuhfc=");
        QTest::newRow("Base64, first part") << 0 << 4 << "6n9ng" << bpk;
        QTest::newRow("Base64, behind the slash") << 0 << 4 << "Elwxw" << bpk;
        // The first "=" in that line is the padding at the end of the value, so this row clicks on
        // its very last character.
        QTest::newRow("Base64, the pad") << 0 << 4 << "=" << bpk;
        QTest::newRow("wbPK Base64, behind the plus")
            << 1 << 4 << "85cKUQ" << QStringLiteral("E5WRgLL0304VZIs/Dp3A+85cKUQ=");
        QTest::newRow("hex") << 0 << 5 << "C1816184"
                             << QStringLiteral("EE8C86EA7F6783F9FB125C31C1816184B52E85F7");
        QTest::newRow("Stammzahl") << 0 << 2 << "LpRb" << StammzahlSample;
        // The selection runs from blank to blank, so brackets and colon come along with the
        // label's "B64".
        QTest::newRow("label") << 0 << 4 << "B64" << QStringLiteral("(B64):");
    }
    void doubleClickSelectsTheWholeValue() {
        QFETCH(int, kind);
        QFETCH(int, line);
        QFETCH(QString, clickedOn);
        QFETCH(QString, selected);
        chooseKind(kind);
        // "a012" is the number behind the wbPK value expected in the table. In the bPK rows the
        // field is hidden and does not enter the result.
        child<QLineEdit>("E_wNummer").setText(QStringLiteral("a012"));
        calculate();
        auto& memo = child<QPlainTextEdit>("OutMemo");
        const QTextBlock block = memo.document()->findBlockByNumber(line);
        const int column = static_cast<int>(block.text().indexOf(clickedOn));
        // indexOf() gives -1 when the text is missing; without this check the click would land in
        // the line before.
        QVERIFY(column >= 0);
        // The middle of the clicked word's first character.
        QTextCursor at(block);
        // A cursor position counts from the start of the document, so the column is added to the
        // position of the block.
        at.setPosition(block.position() + column);
        const QRect left = memo.cursorRect(at);
        at.movePosition(QTextCursor::NextCharacter);
        const QRect right = memo.cursorRect(at);
        // The cursor rectangles before and after the character enclose it, and the mean of their x
        // values is its middle. They are in viewport coordinates, while the mouse events go to the
        // window, hence the mapping to the form.
        const QPoint point = memo.viewport()->mapTo(
            form_.get(), QPoint((left.x() + right.x()) / 2, left.center().y()));

        QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, point);
        QCOMPARE(memo.textCursor().selectedText(), selected);
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), selected);

        // A click at the same place right after a double-click counts as the third one, so nothing
        // that takes time may come between the two.
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, point);
        // selectedText() gives a line break as the Unicode paragraph separator, not as "\n".
        QCOMPARE(memo.textCursor().selectedText(), block.text() + QChar::ParagraphSeparator);
    }

    // As a focused push button on Windows: each press of Enter or Space is one calculation.
    void keysOnTheFocusedButtonCalculateOnce_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysOnTheFocusedButtonCalculateOnce() {
        QFETCH(int, key);
        child<QPushButton>("B_Calc").setFocus();
        press(Qt::Key(key));
        QTRY_COMPARE(reports(), 1);
        press(Qt::Key(key));
        QTRY_COMPARE(reports(), 2);
        // Waiting for the count to reach 2 would not notice a third calculation still on its way.
        // Running the pending events and counting again does.
        QCoreApplication::processEvents();
        QCOMPARE(reports(), 2);
    }

    // Presses faster than a button's click animation are still each one calculation.
    void everyAltBPressCalculates() {
        // With the focus in a field, the button is reached by its accelerator and not because it
        // holds the focus.
        child<QLineEdit>("E_Stammzahl").setFocus();
        for (int pressed = 0; pressed < 50; ++pressed) {
            press(Qt::Key_B, Qt::AltModifier);
            QCoreApplication::processEvents();
        }
        // Fifty presses must leave fifty headings; a press swallowed while the button still shows
        // as pressed would make it fewer.
        QCOMPARE(reports(), 50);
    }

    // Screen readers name each part by its group's caption; the kind selector by its own.
    void partsHaveAccessibleNames() {
        const auto nameOf = [this](const char* part) {
            return QAccessible::queryAccessibleInterface(&child<QWidget>(part))
                ->text(QAccessible::Name);
        };
        QCOMPARE(nameOf("RG_Typ"), QStringLiteral("PK Typ"));
        QCOMPARE(nameOf("E_Stammzahl"), QStringLiteral("Stammzahl"));
        QCOMPARE(nameOf("E_Bereich"), QStringLiteral("Bereich"));
        QCOMPARE(nameOf("E_wNummer"), QStringLiteral("Nummer"));
        QCOMPARE(nameOf("OutMemo"), QStringLiteral("Ausgabe"));
        // Qt on Linux names a combo box after its text; its editable part, reported as the
        // focused child, carries the name.
        chooseKind(1);
        auto& combo = child<QComboBox>("CB_wNummerTyp");
        combo.setFocus();
        QAccessibleInterface* const focused =
            QAccessible::queryAccessibleInterface(&combo)->focusChild();
        // focusChild() may give null, so this comes before the pointer is used.
        QVERIFY(focused != nullptr);
        QCOMPARE(focused->role(), QAccessible::EditableText);
        QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Typ"));
        QCOMPARE(combo.accessibleName(), QStringLiteral("Typ"));
    }

    // Expected identifiers: python3 hashlib.sha1 over the Stammzahl, "+urn:publicid:gv.at:cdid+"
    // or "+urn:publicid:gv.at:wbpk+" and the qualifier, then base64.b64encode and hex().upper().
    void calculationAppendsTheReport_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("clientNumber");
        QTest::addColumn<QString>("cleanedNumber");
        QTest::addColumn<QStringList>("report");
        // With bPK chosen, the calculation leaves the number field alone, even for a text that the
        // wbPK row would change.
        QTest::newRow("bPK, number untouched")
            << 0 << "00a0B1 2"
            << "00a0B1 2"
            << QStringList{"",
                           "Berechnung: bPK - Verwaltungsbereich",
                           "Stammzahl:  " + StammzahlSample,
                           "Bereich:    BW",
                           "bPK  (B64): 7oyG6n9ng/n7ElwxwYFhhLUuhfc=",
                           "bPK  (Hex): EE8C86EA7F6783F9FB125C31C1816184B52E85F7",
                           ""};
        // "00a0B1 2" becomes "a012": the two leading zeros, the capital B and the blank go, while
        // the zero inside stays. The cleaned number is both hashed and written back to the field.
        QTest::newRow("wbPK, number cleaned")
            << 1 << "00a0B1 2"
            << "a012"
            << QStringList{"",
                           "Berechnung: wbPK - privater Auftraggeber",
                           "Stammzahl:  " + StammzahlSample,
                           "Auftragg.:  FN a012",
                           "wbPK (B64): E5WRgLL0304VZIs/Dp3A+85cKUQ=",
                           "wbPK (Hex): 13959180B2F4DF4E15648B3F0E9DC0FBCE5C2944",
                           ""};
    }
    void calculationAppendsTheReport() {
        QFETCH(int, kind);
        QFETCH(QString, clientNumber);
        QFETCH(QString, cleanedNumber);
        QFETCH(QStringList, report);
        chooseKind(kind);
        child<QLineEdit>("E_wNummer").setText(clientNumber);
        calculate();
        QCOMPARE(memoLines(), report);
        QCOMPARE(child<QLineEdit>("E_wNummer").text(), cleanedNumber);

        // A second report follows after exactly one empty line.
        calculate();
        // The empty last line of the first report, at index 6, is also the empty first line of the
        // second, so from there on the memo reads like one whole report again.
        QCOMPARE(memoLines().mid(6), report);
        QCOMPARE(child<QStatusBar>("StatusBar1").currentMessage(), QString());
    }

    void fieldTextsGoThroughTheCodePage() {
        // setText() brings the text in without a key or a paste, and the "?" must come on this way
        // too. "Ö" is in the code page and stays.
        child<QLineEdit>("E_Bereich").setText(QString::fromUtf8("\xC3\x96 \xC5\x82"));
        calculate();
        QCOMPARE(memoLines().at(3), QString::fromUtf8("Bereich:    \xC3\x96 ?"));
    }

    void userTextWithoutFinalBreakStaysOnItsOwnLine() {
        auto& memo = child<QPlainTextEdit>("OutMemo");
        memo.setFocus();
        QTest::keyClicks(&memo, QStringLiteral("Notiz"));
        // With everything selected, a report inserted at the cursor would overwrite the note; it
        // has to be added at the end.
        memo.selectAll();
        calculate();
        const QStringList lines = memoLines();
        QCOMPARE(lines.mid(0, 3),
                 (QStringList{"Notiz", "", "Berechnung: bPK - Verwaltungsbereich"}));
        // Seven lines although the note takes one: "Notiz" had no line break at its end, and the
        // report then ends without one as well. The last line is the Hex line at index 6.
        QCOMPARE(lines.size(), 7);
        QVERIFY(!memo.textCursor().hasSelection());
        // characterCount() includes the closing paragraph mark, so one less is the last position a
        // cursor can take.
        QCOMPARE(memo.textCursor().position(), memo.document()->characterCount() - 1);

        calculate();
        // The next report brings the missing break itself: the Hex line at index 6, one empty
        // line, then the new heading at 8.
        QCOMPARE(memoLines().mid(6, 3),
                 (QStringList{"bPK  (Hex): EE8C86EA7F6783F9FB125C31C1816184B52E85F7", "",
                              "Berechnung: bPK - Verwaltungsbereich"}));
    }

    void sizesAndWhatGrows() {
        // The height of the menu bar depends on style and font, so it is measured and added to the
        // fixed sizes of the parts below it.
        const int menuHeight = child<QMenuBar>("MainMenu1").height();
        QCOMPARE(form_->size(), QSize(656, 383 + menuHeight));
        QCOMPARE(form_->minimumSize(), QSize(641, 254 + menuHeight));
        QCOMPARE(child<QWidget>("Panel1").geometry(), QRect(0, 0, 656, 73));
        // The heights add up: 73 for Panel1, 291 here and 19 for the status bar make the 383 of
        // the form without its menu.
        QCOMPARE(child<QWidget>("Panel2").geometry(), QRect(0, 73, 656, 291));
        QCOMPARE(child<QWidget>("Panel3").geometry(), QRect(1, 1, 654, 41));
        // Inside Panel2 there is a border of one pixel: 1 + 41 for Panel3 + 248 for the memo + 1
        // make 291.
        QCOMPARE(child<QWidget>("OutMemo").geometry(), QRect(1, 42, 654, 248));
        QCOMPARE(child<QWidget>("StatusBar1").height(), 19);
        const QRect button = child<QWidget>("B_Calc").geometry();
        const QRect stammzahl = child<QWidget>("GB_Stammzahl").geometry();

        form_->resize(form_->width() + 100, form_->height() + 50);
        // The memo takes all the growth, 654 + 100 by 248 + 50. The panels above it and the status
        // bar only get wider, and the button and the input group keep their places.
        QTRY_COMPARE(child<QWidget>("OutMemo").size(), QSize(754, 298));
        QCOMPARE(child<QWidget>("Panel1").size(), QSize(756, 73));
        QCOMPARE(child<QWidget>("Panel3").size(), QSize(754, 41));
        QCOMPARE(child<QWidget>("StatusBar1").width(), 756);
        // QRect::bottom() is the last row inside the rectangle, so a bar that ends flush with the
        // form has its bottom at height - 1.
        QCOMPARE(child<QWidget>("StatusBar1").geometry().bottom(), form_->height() - 1);
        QCOMPARE(child<QWidget>("B_Calc").geometry(), button);
        QCOMPARE(child<QWidget>("GB_Stammzahl").geometry(), stammzahl);

        form_->resize(100, 100);
        QTRY_COMPARE(form_->size(), form_->minimumSize());
    }

    void menuAcceleratorsReachBeenden() {
        QCOMPARE(child<QMenu>("Datei1").title(), QStringLiteral("&Datei"));
        QCOMPARE(child<QMenu>("N1").title(), QStringLiteral("?"));
        QCOMPARE(child<QAction>("Info1").text(), QStringLiteral("&Info"));
        QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(child<QMenu>("Datei1").isVisible());
        // In an open menu the letter alone chooses the entry, so the key goes to the menu and
        // without Alt.
        QTest::keyClick(&child<QMenu>("Datei1"), Qt::Key_B);
        QTRY_VERIFY(!form_->isVisible());
    }

    void closeBoxClosesWithoutQuestion() {
        // Puts text into the memo first, so that closing would have something to ask about.
        calculate();
        form_->windowHandle()->close();
        QTRY_VERIFY(!form_->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void errorInAHandlerIsShownAndTheProgramGoesOn_data() {
        QTest::addColumn<QString>("error");
        QTest::newRow("plain") << "kaputt";
        QTest::newRow("looks like markup") << "<b>kaputt</b> & <i>weg";
    }
    void errorInAHandlerIsShownAndTheProgramGoesOn() {
        QFETCH(QString, error);
        QString title;
        QString text;
        // Starts with a value other than the one expected, so the check on PlainText passes only
        // if a box was really read.
        Qt::TextFormat format = Qt::AutoText;
        QTimer dismiss;
        // The message box runs its own event loop inside RunHandler(), so the test cannot go on
        // until it is closed. The timer ticks in that loop, reads the box and clicks OK; it has to
        // be running before the call.
        connect(&dismiss, &QTimer::timeout, this, [&] {
            if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                format = box->textFormat();
                box->button(QMessageBox::Ok)->click();
            }
        });
        dismiss.start(10);
        vanteo::RunHandler([&] { throw std::runtime_error(error.toStdString()); });
        QCOMPARE(title, QString::fromLatin1(vanteo::ProductTitle.data()));
        // The markup row must come out character by character, tags and "&" included, and not as
        // formatted text.
        QCOMPARE(text, error);
        QCOMPARE(format, Qt::PlainText);
        // A normal calculation afterwards, with its full seven lines, shows that the window still
        // works.
        calculate();
        QCOMPARE(memoLines().size(), 7);
    }
};

// Supplies main() with a QApplication and runs the class. The moc file is included after it
// because a class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
