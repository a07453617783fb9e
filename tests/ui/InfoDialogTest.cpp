#include "ui/InfoDialog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "GuiTestSupport.h"
#include "calculator/ProductInfo.h"
#include "ui/Main.h"

using vanteo::TInfoDialog;
using vanteo::TVanteoMainForm;

namespace {

// The texts as written for the program (in UTF-8 here), paragraphs apart by one empty line.
const QString ExpectedAboutText = QString::fromUtf8(
    "Dieses Programm berechnet die bereichsspezifischen Personenkennzeichen bPK und wbPK nach "
    "der Spezifikation „SZ-bPK-Algo V1.0.2 vom 3.6.2004“.\n"
    "(Die Spezifikation wird von der Stammzahlenregisterbehörde veröffentlicht, derzeit auf der "
    "Website des Bundeskanzleramts.)\n"
    "\n"
    "Die Berechnung läuft ausschließlich auf diesem Computer. Keine Eingabe wird gespeichert "
    "oder an irgendeine Stelle übermittelt.\n"
    "\n"
    "Die Ergebnisse werden ohne Gewähr geliefert. Bitte gleichen Sie sie mit den Aufzeichnungen "
    "der Stammzahlenregisterbehörde ab, bevor Sie sich auf sie verlassen.");
const QString ExpectedLinkLine =
    QStringLiteral("Infos, Updates etc. siehe: www.bundeskanzleramt.gv.at");
const QByteArray ExpectedLinkUrl =
    "https://www.bundeskanzleramt.gv.at/agenda/digitalisierung/stammzahlenregisterbehoerde/"
    "bereichsspezifische-personenkennzeichen/beschreibung.html";

struct Showing {
    QString caption;
    QString title;
    QString link;
    QString about;
    bool modal = false;
};

// Calls `act` at a short interval until it answers true, or calls `giveUp` once a deadline
// has passed, so that a dialog that never gets its turn cannot hang the test.
class Poll {
public:
    Poll(std::function<bool()> act, std::function<void()> giveUp)
        : act_(std::move(act)), giveUp_(std::move(giveUp)), deadline_(DeadlineMs) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (act_()) {
                done_ = true;
                timer_.stop();
            } else if (deadline_.hasExpired()) {
                timer_.stop();
                giveUp_();
            }
        });
        timer_.start(10);
    }

    [[nodiscard]] bool done() const { return done_; }

private:
    static constexpr int DeadlineMs = 10000;

    std::function<bool()> act_;
    std::function<void()> giveUp_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    bool done_ = false;
};

}  // namespace

class InfoDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TVanteoMainForm> form_;
    std::unique_ptr<TInfoDialog> dialog_;

    void showForm(std::unique_ptr<TVanteoMainForm> form) {
        form_ = std::move(form);
        // The start-up showing is the program test's business.
        Child<QTimer>(*form_, "StartTimer").stop();
        form_->show();
        // Xvfb has no window manager to activate it.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // Chooses "?" > "Info" and runs `whileOpen` once the dialog is up; it must close it.
    void openThroughMenu(const std::function<void(TInfoDialog&)>& whileOpen) {
        const Poll poll(
            [&] {
                if (!dialog_->isVisible() || QApplication::activeModalWidget() != dialog_.get()) {
                    return false;
                }
                whileOpen(*dialog_);
                return true;
            },
            [&] { dialog_->reject(); });
        Child<QAction>(*form_, "Info1").trigger();
        if (!poll.done()) {
            QFAIL("the info dialog did not come up as the active modal window");
        }
    }

    static Showing capture(const TInfoDialog& dialog) {
        return {dialog.windowTitle(), dialog.Label1().text(), dialog.Label2().text(),
                dialog.Memo1().toPlainText(), dialog.isModal()};
    }

    // Clicks the link and tells what message box came up, if one did: caption, text, number of
    // buttons, placement.
    static QStringList clickLinkAndDismissAnyMessage(TInfoDialog& dialog) {
        QStringList message;
        QTimer dismiss;
        QObject::connect(&dismiss, &QTimer::timeout, [&] {
            if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                const QPoint offCentre =
                    box->frameGeometry().center() - box->screen()->availableGeometry().center();
                message = QStringList{box->windowTitle(), box->text(),
                                      QString::number(box->buttons().size()),
                                      offCentre.manhattanLength() <= 2 ? "centred" : "off centre"};
                box->button(QMessageBox::Ok)->click();
            }
        });
        dismiss.start(10);
        QTest::mouseClick(&dialog.Label2(), Qt::LeftButton);
        return message;
    }

private slots:
    void init() {
        dialog_ = std::make_unique<TInfoDialog>();
        vanteo::InfoDialog = dialog_.get();
    }
    void cleanup() {
        form_.reset();
        dialog_.reset();
        QVERIFY(vanteo::InfoDialog == nullptr);
    }

    void everyShowingCarriesTheTexts() {
        showForm(std::make_unique<TVanteoMainForm>());
        for (int showing = 0; showing < 2; ++showing) {
            Showing seen;
            bool centred = false;
            openThroughMenu([&](TInfoDialog& dialog) {
                // Read-only: typing changes nothing.
                QTest::keyClicks(&dialog.Memo1(), QStringLiteral("xy"));
                seen = capture(dialog);
                const QPoint offCentre =
                    dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
                centred = offCentre.manhattanLength() <= 2;
                dialog.accept();
            });
            QVERIFY(centred);
            QCOMPARE(seen.caption, QStringLiteral("Info"));
            QCOMPARE(seen.title, QString::fromLatin1(vanteo::TitleLine.data()));
            QCOMPARE(seen.link, ExpectedLinkLine);
            QCOMPARE(seen.about, ExpectedAboutText);
            QVERIFY(seen.modal);
            QCOMPARE(QByteArray::fromStdString(dialog_->LinkUrl), ExpectedLinkUrl);
        }
        QCOMPARE(dialog_->size(), QSize(569, 333));
        QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
        // Stored as single Windows-1252 bytes, CR LF between lines, nothing after the last.
        QVERIFY(vanteo::AboutText.find("l\xE4uft") != std::string::npos);
        QVERIFY(vanteo::AboutText.find("\r\n\r\nDie Berechnung") != std::string::npos);
        QVERIFY(!vanteo::AboutText.ends_with('\n'));
    }

    void aStoredTextThatDoesNotDecodeGivesAnEmptyMemo() {
        showForm(std::make_unique<TVanteoMainForm>(std::string("kein Base64!")));
        Showing seen;
        QWidget* modalWhileOpen = nullptr;
        openThroughMenu([&](TInfoDialog& dialog) {
            QTest::qWait(100);
            modalWhileOpen = QApplication::activeModalWidget();
            seen = capture(dialog);
            dialog.accept();
        });
        QCOMPARE(seen.about, QString());
        QCOMPARE(seen.link, ExpectedLinkLine);
        QCOMPARE(modalWhileOpen, dialog_.get());
    }

    void okEnterAndCloseBoxEachClose_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("close box") << 2;
    }
    void okEnterAndCloseBoxEachClose() {
        QFETCH(int, way);
        showForm(std::make_unique<TVanteoMainForm>());
        const QString memoBefore = Child<QPlainTextEdit>(*form_, "OutMemo").toPlainText();
        openThroughMenu([&](TInfoDialog& dialog) {
            // The main window takes no input meanwhile. (Through the window system, as a real
            // click comes: a click handed to the widget itself would pass any modal dialog.)
            const QWidget& calc = Child<QPushButton>(*form_, "B_Calc");
            QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                              calc.mapTo(form_.get(), calc.rect().center()));
            switch (way) {
                case 0:
                    QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
                    break;
                case 1:
                    QTest::keyClick(&dialog, Qt::Key_Return);
                    break;
                default:
                    dialog.windowHandle()->close();
                    break;
            }
        });
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(Child<QPlainTextEdit>(*form_, "OutMemo").toPlainText(), memoBefore);
        if (way < 2) {
            QCOMPARE(dialog_->result(), 1);
        }
    }

    void handPointerWhileOverTheLink() {
        showForm(std::make_unique<TVanteoMainForm>());
        QList<int> shapes;
        bool resetOnLeave = false;
        openThroughMenu([&](TInfoDialog& dialog) {
            const auto moveTo = [&dialog](const QWidget& part, QPoint offset) {
                QTest::mouseMove(dialog.windowHandle(), part.mapTo(&dialog, offset));
                QApplication::processEvents();
            };
            for (int move = 0; move < 3; ++move) {
                moveTo(dialog.Label2(), QPoint(5 + move, 5));
                const QCursor* const cursor = QApplication::overrideCursor();
                shapes << (cursor != nullptr ? int(cursor->shape()) : -1);
            }
            moveTo(dialog.Memo1(), QPoint(20, 20));
            resetOnLeave = QApplication::overrideCursor() == nullptr;
            // Closed while the pointer rests on the link: no leave event comes.
            moveTo(dialog.Label2(), QPoint(5, 5));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        const QList<int> hand(3, int(Qt::PointingHandCursor));
        QCOMPARE(shapes, hand);
        QVERIFY(resetOnLeave);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Before the test with a launcher: Qt keeps a launcher once it has found one.
    void linkWithoutAnyLauncherShowsTheMessage() {
        showForm(std::make_unique<TVanteoMainForm>());
        const QTemporaryDir emptyPath;
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        QStringList message;
        bool stillOpen = false;
        openThroughMenu([&](TInfoDialog& dialog) {
            message = clickLinkAndDismissAnyMessage(dialog);
            stillOpen = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
            dialog.accept();
        });
        QCOMPARE(message,
                 (QStringList{"Vanteo V1.0.2", "Fehler beim Starten des Default-Webbrowsers.", "1",
                              "centred"}));
        QVERIFY(stillOpen);
    }

    void linkHandsTheAddressToTheLauncher() {
        showForm(std::make_unique<TVanteoMainForm>());
        // No blank in the path: Qt splits the launcher's command line at blanks.
        const QTemporaryDir launcherPath(QDir::tempPath() + QStringLiteral("/launcher-XXXXXX"));
        const QString record = launcherPath.filePath(QStringLiteral("opened"));
        QFile launcher(launcherPath.filePath(QStringLiteral("xdg-open")));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        launcher.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + record.toLocal8Bit() + "'\n");
        launcher.close();
        launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", launcherPath.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");

        QStringList message;
        openThroughMenu([&](TInfoDialog& dialog) {
            message = clickLinkAndDismissAnyMessage(dialog);
            dialog.accept();
        });
        QCOMPARE(message, QStringList());
        QFile opened(record);
        QTRY_VERIFY(opened.exists() && opened.size() > 0);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll(), ExpectedLinkUrl);
    }
};

QTEST_MAIN(InfoDialogTest)
#include "InfoDialogTest.moc"
