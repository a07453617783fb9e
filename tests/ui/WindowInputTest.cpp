/*
 * Drives the form with synthetic events and real X key presses, then checks its fields, its memo,
 * the clipboard and what it tells assistive tools. init() and cleanup() run around every data row,
 * so each row starts from a newly shown form. A typical test chooses the kind, fills a field, runs
 * calculate() and reads the memo by line index, so it depends on the order of the report's lines.
 * The display, its clipboard and its keyboard layout outlive a single form.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <memory>

#include "MainFormFixture.h"

namespace {

// Both characters are written as code points because in the source one would be invisible and the
// other would look like an ordinary blank.
const QString SoftHyphen(QChar(0x00AD));
const QString NoBreakSpace(QChar(0x00A0));

// Runs an X client to completion on the test's display: real key presses go through the X
// server and Qt's input method, as a user's do.
void RunOnDisplay(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    QVERIFY2(!path.isEmpty(), qPrintable(program + " is missing"));
    QProcess process;
    process.start(path, arguments);
    // waitForFinished() also returns false when the program could not be started, so that case
    // ends here too, before an exit code is read.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
}

}  // namespace

// How the window takes keys, the mouse and what the user brings in, beyond what Qt does by
// itself: nothing hidden goes unmarked, and nothing is spliced into a field or a report.
class WindowInputTest : public MainFormFixture {
    Q_OBJECT

    QPoint centreOf(const QWidget& widget) const {
        // Points are given in the form's coordinates, because the mouse events go to the form's
        // window and not to the single widget.
        return widget.mapTo(form_.get(), widget.rect().center());
    }
    // The memo point in the middle of character `column` of line `line`.
    QPoint memoPoint(int line, int column) const {
        const QTextBlock block = memo().document()->findBlockByNumber(line);
        QTextCursor at(block);
        at.setPosition(block.position() + column);
        // The two caret rectangles, before and after the character, give its left and right edge,
        // so the result holds for any font and for characters of different width.
        const QRect left = memo().cursorRect(at);
        at.movePosition(QTextCursor::NextCharacter);
        const QRect right = memo().cursorRect(at);
        // cursorRect() answers in the viewport's coordinates, so the mapping starts there and not
        // at the memo, whose frame would shift the point.
        return memo().viewport()->mapTo(form_.get(),
                                        QPoint((left.x() + right.x()) / 2, left.center().y()));
    }
    // The anchor is set at column `from` and the caret at column `to`. Equal columns just place
    // the caret, as the word move tests do, and a `to` in front of `from` would select backwards.
    void selectInMemo(int line, int from, int to) {
        const QTextBlock block = memo().document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + from);
        cursor.setPosition(block.position() + to, QTextCursor::KeepAnchor);
        memo().setFocus();
        memo().setTextCursor(cursor);
    }
    // What the X server shows of a widget, once everything pending is painted.
    QImage screenshot(const QWidget& widget) const {
        // Posted layout and update requests are delivered first, then a round of the event loop
        // lets the painting reach the server before the picture is taken.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QRect area(widget.mapTo(form_.get(), QPoint(0, 0)), widget.size());
        // The grab goes by the form's window id, so the area is relative to the form and not to
        // the screen.
        return form_->screen()
            ->grabWindow(form_->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage();
    }
    static QString accessibleText(QWidget& widget, QAccessible::Text kind) {
        // Qt's accessibility cache owns the interface, so it must not be deleted here.
        return QAccessible::queryAccessibleInterface(&widget)->text(kind);
    }

private slots:
    void init() { showForm(); }
    void cleanup() { form_.reset(); }

    // Expected identifiers: python3 hashlib.sha1 over the Windows-1252 hash input, base64.
    void hiddenCharactersMarkTheField_data() {
        // `clean` and `marked` are two texts for the same field, without and with a finding.
        // `reportLine` and `bpk` are whole memo lines expected after a run with the marked text.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("findings");
        QTest::addColumn<QString>("reportLine");
        QTest::addColumn<QString>("bpk");
        // Places in the findings count from 1: twelve characters stand before the soft hyphen, so
        // it is at place 13. One text can have several findings, joined by "; " in a fixed order.
        QTest::newRow("soft hyphen in the Stammzahl")
            << 0 << "E_Stammzahl" << StammzahlSample << "Tm9Wx4Ju7LpR" + SoftHyphen + "b2EsYk8NvA=="
            << "weiches Trennzeichen an Stelle 13; kein Base64-Text"
            << "Stammzahl:  Tm9Wx4Ju7LpR" + SoftHyphen + "b2EsYk8NvA=="
            << "bPK  (B64): yzsps9GVbolxwJbXEhRuMtOKUJA=";
        QTest::newRow("tab in the Stammzahl")
            << 0 << "E_Stammzahl" << StammzahlSample << "Tm9W\tx4Ju7LpRb2EsYk8NvA=="
            << "Tabulator an Stelle 5; kein Base64-Text"
            << "Stammzahl:  Tm9W\tx4Ju7LpRb2EsYk8NvA=="
            << "bPK  (B64): uI5IRyCtJlIDdrntRuaMTd3dJRg=";
        // The sample is 24 characters long, so the first character that does not belong to Base64
        // is at place 25.
        QTest::newRow("no Base64 text")
            << 0 << "E_Stammzahl" << StammzahlSample << StammzahlSample + ";x"
            << "kein Base64-Text: ';' an Stelle 25"
            << "Stammzahl:  " + StammzahlSample + ";x"
            << "bPK  (B64): G/5hfLLg0s5S+fGflKMX7DtbwHU=";
        QTest::newRow("blank at the end of the sector")
            << 0 << "E_Bereich"
            << "BW"
            << "BW "
            << "Leerzeichen am Ende"
            << "Bereich:    BW "
            << "bPK  (B64): 6KofzRJ3JneWvk8RIjRC6FcjtPM=";
        QTest::newRow("control character in the register type")
            << 1 << "CB_wNummerTyp"
            << "FN" << QString::fromUtf8("F\x01N") << "Steuerzeichen U+0001 an Stelle 2"
            << QString::fromUtf8("Auftragg.:  F\x01N 250713k")
            << "wbPK (B64): NJvKHqsqmd59+OVYuaIJWKSU/eo=";
    }
    void hiddenCharactersMarkTheField() {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(QString, clean);
        QFETCH(QString, marked);
        QFETCH(QString, findings);
        QFETCH(QString, reportLine);
        QFETCH(QString, bpk);
        chooseKind(kind);
        QWidget& shown = part(field);
        pasteOver(field, clean);
        // The focus is moved to the memo before each picture of the field, so that neither a caret
        // nor a focus frame can make two pictures differ.
        memo().setFocus();
        const QImage cleanShot = screenshot(shown);
        QCOMPARE(accessibleText(shown, QAccessible::Description), QString());

        pasteOver(field, marked);
        QCOMPARE(edit(field).text(), marked);
        memo().setFocus();
        // A soft hyphen may leave no trace in the text as drawn, so a changed picture shows that
        // the field is marked visibly and not only in its tool tip.
        QVERIFY(screenshot(shown) != cleanShot);
        QCOMPARE(accessibleText(shown, QAccessible::Description), findings);
        QCOMPARE(shown.toolTip(), findings);

        // The text is hashed and reported as it stands, and the mark stays.
        calculate();
        // The first twelve characters are the label with its padding, for example "Bereich:" and
        // four blanks, and they find the line whatever its index. value(0) gives an empty string
        // if there is none, so the comparison fails instead of reading past the list.
        QCOMPARE(memoLines().filter(reportLine.left(12)).value(0), reportLine);
        QCOMPARE(memoLines().value(4), bpk);
        QCOMPARE(child<QStatusBar>("StatusBar1").currentMessage(), QString());
        QCOMPARE(accessibleText(shown, QAccessible::Description), findings);
        QVERIFY(screenshot(shown) != cleanShot);

        // With the clean text back, the picture must equal the first one pixel for pixel, and both
        // descriptions must be empty again.
        pasteOver(field, clean);
        memo().setFocus();
        QCOMPARE(screenshot(shown), cleanShot);
        QCOMPARE(accessibleText(shown, QAccessible::Description), QString());
        QCOMPARE(shown.toolTip(), QString());
    }

    void aCopyFromTheMemoKeepsEveryCharacter() {
        // Qt's plain text export of a document turns no-break spaces into ordinary blanks, so a
        // copy made that way would no longer match the text that was hashed.
        pasteOver(QStringLiteral("E_Bereich"), "B" + NoBreakSpace + "W");
        calculate();
        memo().setFocus();
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), memoLines().join('\n'));
        // The comparison above would also hold if both sides had lost the character, so its
        // presence is checked on its own.
        QVERIFY(
            QGuiApplication::clipboard()->text().contains("Bereich:    B" + NoBreakSpace + "W"));
    }

    void aMiddleClickPastesNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::newRow("Stammzahl") << 0 << "E_Stammzahl";
        QTest::newRow("Bereich") << 0 << "E_Bereich";
        QTest::newRow("combo") << 1 << "CB_wNummerTyp";
        QTest::newRow("number") << 1 << "E_wNummer";
        QTest::newRow("memo, on the Base64 value") << 0 << "OutMemo";
    }
    void aMiddleClickPastesNothing() {
        QFETCH(int, kind);
        QFETCH(QString, target);
        // Without a primary selection a middle click has nothing to paste, and the rows would pass
        // without testing anything.
        QVERIFY(QGuiApplication::clipboard()->supportsSelection());
        chooseKind(kind);
        calculate();
        QGuiApplication::clipboard()->setText(QStringLiteral("BW"), QClipboard::Selection);
        // The texts are noted after the calculation, so the report itself does not count as a
        // change.
        const QStringList before = typedTexts();
        const QPoint point = target == "OutMemo" ? memoPoint(4, 20) : centreOf(part(target));
        QTest::mouseClick(form_->windowHandle(), Qt::MiddleButton, {}, point);
        // A double click arrives as a different event from a single press, so both ways in are
        // tried.
        QTest::mouseDClick(form_->windowHandle(), Qt::MiddleButton, {}, point);
        QCOMPARE(typedTexts(), before);
    }

    // Dragging the hex value onto the Base64 line selects text instead of moving it.
    void noDragTakesTextOutOfTheMemo() {
        calculate();
        const QStringList report = memoLines();
        // The hex value starts at column 12 and is 40 characters long, two for each of the 20
        // bytes of a SHA-1 digest, so it ends at column 52.
        selectInMemo(5, 12, 52);
        // The press must land inside the selection, since pressing on selected text is what can
        // start a drag. Column 20 lies between 12 and 52.
        const QPoint from = memoPoint(5, 20);
        const QPoint to = memoPoint(4, 16);
        QWindow& window = *form_->windowHandle();
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        // A drag runs an event loop of its own until the button comes up.
        QTimer::singleShot(50, this, [&] { QTest::mouseMove(&window, to); });
        QTimer::singleShot(100, this,
                           [&] { QTest::mouseRelease(&window, Qt::LeftButton, {}, to); });
        // The moves go in eighths and stop half way, at 4/8, which passes the start distance of a
        // drag step by step. The timer covers the rest of the way.
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(&window, from + (to - from) * step / 8);
        }
        // Without a drag no event loop has run yet, so the waiting here is what lets the timers
        // fire. It also keeps the locals alive that the timers hold by reference until the button
        // is up.
        QTRY_VERIFY(!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton));
        QCOMPARE(memoLines(), report);
    }

    void noDropSplicesTextIntoAField_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::newRow("Stammzahl") << 0 << "E_Stammzahl";
        QTest::newRow("combo") << 1 << "CB_wNummerTyp";
        QTest::newRow("memo") << 0 << "OutMemo";
    }
    void noDropSplicesTextIntoAField() {
        QFETCH(int, kind);
        QFETCH(QString, target);
        chooseKind(kind);
        const QStringList before = typedTexts();
        QWindow& window = *form_->windowHandle();
        const QPoint point = centreOf(part(target));
        // The drag lives on the heap because Qt disposes of it after exec(), and it takes
        // ownership of the mime data handed to it.
        auto* const drag = new QDrag(form_.get());
        auto* const text = new QMimeData;
        text->setText(QStringLiteral("XYZ"));
        drag->setMimeData(text);
        // The button goes down near the form's corner, away from the target's centre, so that the
        // drag enters the target from outside with the button held.
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(5, 5));
        QTimer::singleShot(50, this, [&] { QTest::mouseMove(&window, point); });
        // One pixel further on, so that the pointer also moves while it is already over the
        // target.
        QTimer::singleShot(100, this, [&] { QTest::mouseMove(&window, point + QPoint(1, 0)); });
        QTimer::singleShot(150, this,
                           [&] { QTest::mouseRelease(&window, Qt::LeftButton, {}, point); });
        // exec() returns only when the drag is over, so the moves and the release have to be
        // scheduled before it.
        drag->exec(Qt::CopyAction | Qt::MoveAction);
        QCOMPARE(typedTexts(), before);
    }

    // Typed "xy", the wheel turned over the combo on the way: "xy" is still what is hashed.
    void theWheelTurnsTheComboOnlyWithTheFocus() {
        chooseKind(1);
        auto& combo = child<QComboBox>("CB_wNummerTyp");
        combo.setFocus();
        combo.lineEdit()->selectAll();
        QTest::keyClicks(&combo, QStringLiteral("xy"));
        edit("E_wNummer").setFocus();
        // One notch of the wheel towards the user, sent straight to the combo, so that its own
        // focus check decides what happens.
        const auto turn = [&combo] {
            const QPointF at = combo.rect().center();
            QWheelEvent wheel(at, combo.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&combo, &wheel);
        };
        // The focus is in the number field, so the combo has to ignore the turn and keep a text
        // that is none of its items.
        turn();
        QCOMPARE(combo.currentText(), QStringLiteral("xy"));
        calculate();
        QCOMPARE(memoLines().value(3), QStringLiteral("Auftragg.:  xy 250713k"));
        // With the focus the same turn does choose an item, which replaces the typed text.
        combo.setFocus();
        turn();
        QCOMPARE(combo.currentText(), QStringLiteral("VR"));
    }

    // Rolling from "==" (Shift+0) into Alt+B keeps Shift held.
    void shiftAltActsAsAlt_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<int>("reports");
        // Only "B" runs a calculation, which adds a report and leaves the focus in the memo. The
        // other keys just move the focus.
        QTest::newRow("B") << 0 << int(Qt::Key_B) << "OutMemo" << 1;
        QTest::newRow("S") << 0 << int(Qt::Key_S) << "E_Stammzahl" << 0;
        QTest::newRow("E") << 0 << int(Qt::Key_E) << "E_Bereich" << 0;
        QTest::newRow("A") << 1 << int(Qt::Key_A) << "CB_wNummerTyp" << 0;
        QTest::newRow("T") << 1 << int(Qt::Key_T) << "RG_Typ" << 0;
        // This kind does not show the field that "E" belongs to, so the focus must stay in the
        // memo, where the test puts it first.
        QTest::newRow("E, its group hidden") << 1 << int(Qt::Key_E) << "OutMemo" << 0;
    }
    void shiftAltActsAsAlt() {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(QString, focusAfter);
        QFETCH(int, reports);
        chooseKind(kind);
        memo().setFocus();
        const QStringList before = typedTexts();
        press(Qt::Key(key), Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(FocusName(QApplication::focusWidget()), focusAfter);
        QCOMPARE(memoLines().filter(QStringLiteral("Berechnung: ")).size(), reports);
        // A calculation changes the memo, so unchanged texts can be expected only where no report
        // was added.
        if (reports == 0) {
            QCOMPARE(typedTexts(), before);
        }
    }

    void shiftAltOpensTheMenu() {
        press(Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier);
        QTRY_VERIFY(child<QMenu>("Datei1").isVisible());
        // The popup is closed again because an open menu keeps the keyboard and the mouse to
        // itself.
        QTest::keyClick(&child<QMenu>("Datei1"), Qt::Key_Escape);
    }

    // Program appends are no undo steps; what the user types after them is.
    void undoInTheMemoKeepsTheReport() {
        calculate();
        const QStringList report = memoLines();
        memo().setFocus();
        press(Qt::Key_Z, Qt::ControlModifier);
        // The report is the only change so far, and it must not be on the undo stack.
        QCOMPARE(memoLines(), report);
        QTest::keyClicks(&memo(), QStringLiteral("Notiz"));
        // The last line is exactly the typed word, so the report leaves the caret in an empty line
        // of its own.
        QCOMPARE(memoLines().last(), QStringLiteral("Notiz"));
        // Letters typed in one go form a single undo step, so one press removes the whole word and
        // the next press finds nothing to undo.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memoLines(), report);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memoLines(), report);
    }

    // From the start of the Base64 value Ctrl+Shift+Right takes the whole value, "=" included.
    void wordMovesInTheMemoEndOnlyAtBlanks() {
        calculate();
        // The label "bPK  (B64): " takes columns 0 to 11, with "(B64):" starting at 5. The value
        // starts at 12 and has 28 characters, so it ends at 40.
        selectInMemo(4, 12, 12);
        press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(memo().textCursor().selectedText(),
                 QStringLiteral("7oyG6n9ng/n7ElwxwYFhhLUuhfc="));
        // Going back returns the caret to its anchor at 12, which leaves nothing selected.
        press(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!memo().textCursor().hasSelection());
        // From the end at 40 the stops going left are the start of the value at 12 and the start
        // of "(B64):" at 5.
        selectInMemo(4, 40, 40);
        press(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(memo().textCursor().positionInBlock(), 12);
        press(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(memo().textCursor().positionInBlock(), 5);
        selectInMemo(4, 5, 5);
        press(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(memo().textCursor().positionInBlock(), 12);
    }

    void wordMovesInTheFieldsEndOnlyAtBlanks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::newRow("Stammzahl") << 0 << "E_Stammzahl";
        QTest::newRow("combo") << 1 << "CB_wNummerTyp";
    }
    void wordMovesInTheFieldsEndOnlyAtBlanks() {
        QFETCH(int, kind);
        QFETCH(QString, field);
        chooseKind(kind);
        // The first word has six characters and a blank after it, so the second word starts at 7
        // and the text ends at 10. Neither "+", "/" nor "=" may stop a move.
        pasteOver(field, QStringLiteral("a+b/c= d=="));
        QLineEdit& line = edit(field);
        line.setCursorPosition(0);
        press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        // A forward move goes past the blanks after the word, so the blank belongs to the
        // selection.
        QCOMPARE(line.selectedText(), QStringLiteral("a+b/c= "));
        press(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(line.cursorPosition(), 10);
        press(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(line.selectedText(), QStringLiteral("d=="));
        press(Qt::Key_Left, Qt::ControlModifier);
        press(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(line.cursorPosition(), 0);
    }

    void noChordTypes_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("Super+B") << int(Qt::MetaModifier) << "b";
        QTest::newRow("Super+Shift+B") << int(Qt::MetaModifier | Qt::ShiftModifier) << "B";
        QTest::newRow("Alt+Q") << int(Qt::AltModifier) << "q";
    }
    void noChordTypes() {
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        // The loop takes both a single-line field and the memo, since they are different widget
        // classes with key handling of their own.
        for (const char* const field : {"E_Stammzahl", "OutMemo"}) {
            child<QWidget>(field).setFocus();
            const QStringList before = typedTexts();
            // The event carries its text, as a platform may deliver it, and goes straight to the
            // focused widget without a try at the shortcuts. AltChordFilter tests only for Alt, so
            // it lets the two Super rows pass on to the field.
            QKeyEvent key(QEvent::KeyPress, text == "q" ? Qt::Key_Q : Qt::Key_B,
                          Qt::KeyboardModifiers(modifiers), text);
            QApplication::sendEvent(QApplication::focusWidget(), &key);
            QCOMPARE(typedTexts(), before);
        }
    }

    // Windows reports AltGr as Ctrl+Alt; the characters it gives are typed.
    void altGrAsCtrlAltTypes() {
        auto& field = edit("E_Bereich");
        field.setFocus();
        field.clear();
        for (const char* const typed : {"@", "\\", "{", "~"}) {
            // The key code is left unknown because the text alone says what is typed. Ctrl next to
            // Alt is what makes AltChordFilter let the event through.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier,
                          QString::fromLatin1(typed));
            QApplication::sendEvent(&field, &key);
        }
        QCOMPARE(field.text(), QStringLiteral("@\\{~"));
    }

    // Through the X server with a German layout, so that the keys pass Qt's compose input
    // context as a user's do: a dead acute and then Alt+E moves to the sector field, and the
    // next "e" is a plain "e"; AltGr types its characters.
    void germanKeyboardDeadKeysAndAltGr() {
        RunOnDisplay(QStringLiteral("setxkbmap"), {QStringLiteral("de")});
        // The layout belongs to the display and not to the form, so it is set back even when a
        // failed check leaves the test early.
        const auto restoreLayout = qScopeGuard(
            [] { QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); });
        auto& stammzahl = edit("E_Stammzahl");
        stammzahl.setFocus();
        // The caret goes to the end without a selection, so a stray accent would be added to the
        // sample and show in the comparison below.
        stammzahl.end(false);
        RunOnDisplay(QStringLiteral("xdotool"), {"key", "dead_acute", "alt+e", "e"});
        // xdotool ends before Qt has handled the keys it sent, so the result has to be waited for.
        QTRY_COMPARE(edit("E_Bereich").text(), QStringLiteral("e"));
        QCOMPARE(stammzahl.text(), StammzahlSample);
        QCOMPARE(FocusName(QApplication::focusWidget()), QStringLiteral("E_Bereich"));

        // On the German layout these five chords give "@", the euro sign, the backslash, "{" and
        // "~". They follow the "e" that is already in the field.
        RunOnDisplay(QStringLiteral("xdotool"),
                     {"key", "ISO_Level3_Shift+q", "ISO_Level3_Shift+e", "ISO_Level3_Shift+ssharp",
                      "ISO_Level3_Shift+7", "ISO_Level3_Shift+plus"});
        QTRY_COMPARE(edit("E_Bereich").text(), QString::fromUtf8("e@€\\{~"));
    }

    // The "?" for a character that Windows-1252 lacks and the cleaned number written back are
    // edits like the user's: undo takes them back and reaches what stood before, and never
    // brings back a text that the field did not show.
    void undoTakesBackTheFieldsOwnEdits() {
        auto& stammzahl = edit("E_Stammzahl");
        pasteOver(QStringLiteral("E_Stammzahl"), QStringLiteral("abc"));
        stammzahl.end(false);
        // The letter U+0142 has no place in Windows-1252, so the paste has to end up as "?".
        QGuiApplication::clipboard()->setText(QString::fromUtf8("\xC5\x82"));
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(stammzahl.text(), QStringLiteral("abc?"));
        // One undo leads from "abc?" straight to "abc", with no stop at the pasted letter in
        // between. The next one takes back the paste over the sample.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stammzahl.text(), QStringLiteral("abc"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stammzahl.text(), StammzahlSample);
        // Two redos go the same way forward, from the sample to "abc" and then to "abc?".
        QTest::keySequence(form_->windowHandle(), QKeySequence::Redo);
        QTest::keySequence(form_->windowHandle(), QKeySequence::Redo);
        QCOMPARE(stammzahl.text(), QStringLiteral("abc?"));

        chooseKind(1);
        pasteOver(QStringLiteral("E_wNummer"), QStringLiteral("00a0B1 2"));
        calculate();
        auto& number = edit("E_wNummer");
        // The cleaned number has lost the two leading zeros, the "B" and the blank, while the zero
        // after the "a" stays.
        QCOMPARE(number.text(), QStringLiteral("a012"));
        number.setFocus();
        // The steps back are the cleaning first and then the paste, so the raw text shows once
        // before the first number returns.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(number.text(), QStringLiteral("00a0B1 2"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(number.text(), QStringLiteral("250713k"));
        QTest::keySequence(form_->windowHandle(), QKeySequence::Redo);
        QCOMPARE(number.text(), QStringLiteral("00a0B1 2"));
        // The next run cleans it again.
        calculate();
        QCOMPARE(number.text(), QStringLiteral("a012"));
        // The second run adds its report below the first. The line that stands at index 3 in the
        // first report is at 3 + 6 = 9 here.
        QCOMPARE(memoLines().value(9), QStringLiteral("Auftragg.:  FN a012"));
    }

    void theComboNamesItselfAndGivesItsTextAsValue() {
        chooseKind(1);
        auto& combo = child<QComboBox>("CB_wNummerTyp");
        QCOMPARE(accessibleText(combo, QAccessible::Name), QStringLiteral("Typ"));
        QCOMPARE(accessibleText(combo, QAccessible::Value), QStringLiteral("FN"));
        // The text is none of the combo's items, yet it must be given as the value, while the name
        // stays that of the label.
        pasteOver(QStringLiteral("CB_wNummerTyp"), QStringLiteral("xy"));
        QCOMPARE(accessibleText(combo, QAccessible::Name), QStringLiteral("Typ"));
        QCOMPARE(accessibleText(combo, QAccessible::Value), QStringLiteral("xy"));
    }
};

QTEST_MAIN(WindowInputTest)
#include "WindowInputTest.moc"
