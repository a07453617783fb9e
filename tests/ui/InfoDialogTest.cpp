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
#include "ui/InetFuncs.h"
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
    const QWindow* transientParent = nullptr;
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

// Tells what message boxes came up while it lived (caption, text, number of buttons, placement),
// and answers each with OK.
class MessageWatch {
public:
    MessageWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                const QPoint offCentre =
                    box->frameGeometry().center() - box->screen()->availableGeometry().center();
                seen_ << QStringList{box->windowTitle(), box->text(),
                                     QString::number(box->buttons().size()),
                                     offCentre.manhattanLength() <= 2 ? "centred" : "off centre"};
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(10);
    }

    [[nodiscard]] const QList<QStringList>& seen() const { return seen_; }

private:
    QTimer timer_;
    QList<QStringList> seen_;
};

const QStringList BrowserFailureMessage{QString::fromLatin1(vanteo::ProductTitle.data()),
                                        "Fehler beim Starten des Default-Webbrowsers.", "1",
                                        "centred"};

// A stand-in for the desktop's launcher, found through PATH as the real one is. The script runs
// with the usual tools at hand; its own folder is where it keeps what it records.
void InstallLauncher(const QTemporaryDir& folder, const QByteArray& script) {
    QFile launcher(folder.filePath(QStringLiteral("xdg-open")));
    QVERIFY(launcher.open(QIODevice::WriteOnly));
    launcher.write("#!/bin/sh\nPATH=/usr/bin:/bin\nhere=\"$(dirname \"$0\")\"\n" + script + "\n");
    launcher.close();
    launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", folder.path().toLocal8Bit());
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
}

// Script lines that hold the launcher until the test creates the named file in its folder.
QByteArray WaitFor(const QByteArray& name) {
    return "for i in $(seq 600); do [ -e \"$here/" + name + "\" ] && break; sleep 0.05; done\n";
}

void CreateFile(const QTemporaryDir& folder, const char* name) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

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
        return {dialog.windowTitle(),   dialog.Label1().text(),
                dialog.Label2().text(), dialog.Memo1().toPlainText(),
                dialog.isModal(),       dialog.windowHandle()->transientParent()};
    }

    // Clicks the link and tells what message box came up at once, if one did: a launcher that
    // cannot start is reported within the click.
    static QStringList clickLinkAndDismissAnyMessage(TInfoDialog& dialog) {
        const MessageWatch watch;
        QTest::mouseClick(&dialog.Label2(), Qt::LeftButton);
        return watch.seen().value(0);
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
            // So that a Wayland compositor keeps it above the window.
            QCOMPARE(seen.transientParent, form_->windowHandle());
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
            modalWhileOpen = QApplication::activeModalWidget();
            seen = capture(dialog);
            dialog.accept();
        });
        QCOMPARE(seen.about, QString());
        QCOMPARE(seen.link, ExpectedLinkLine);
        QCOMPARE(modalWhileOpen, dialog_.get());
    }

    // The keyboard goes back to the part that had it, also without a window manager (Xvfb has
    // none) to activate the main window again.
    void okEnterAndCloseBoxEachClose_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("focused");
        QTest::newRow("OK") << 0 << "E_Stammzahl";
        QTest::newRow("Enter") << 1 << "OutMemo";
        QTest::newRow("close box") << 2 << "B_Calc";
    }
    void okEnterAndCloseBoxEachClose() {
        QFETCH(int, way);
        QFETCH(QString, focused);
        showForm(std::make_unique<TVanteoMainForm>());
        Child<QWidget>(*form_, focused.toLatin1().constData()).setFocus();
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
        QTRY_COMPARE(QGuiApplication::focusWindow(), form_->windowHandle());
        QCOMPARE(QApplication::activeWindow(), form_.get());
        QCOMPARE(FocusName(QApplication::focusWidget()), focused);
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
        QCOMPARE(message, BrowserFailureMessage);
        QVERIFY(stillOpen);
    }

    void linkHandsTheAddressToTheLauncher() {
        showForm(std::make_unique<TVanteoMainForm>());
        const QTemporaryDir launcherPath;
        InstallLauncher(launcherPath, "printf '%s' \"$1\" > \"$here/opened\"");
        const QString record = launcherPath.filePath(QStringLiteral("opened"));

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

    // Blanks, quotes and a shell's special characters reach the launcher as they are, in one
    // argument; nothing runs them.
    void theAddressGoesAsOneUnchangedArgument() {
        showForm(std::make_unique<TVanteoMainForm>());
        const QTemporaryDir launcherPath;
        InstallLauncher(launcherPath,
                        "printf '%s\\n%s' \"$#\" \"$1\" > \"$here/opened.part\"\n"
                        "mv \"$here/opened.part\" \"$here/opened\"");
        const QString planted = launcherPath.filePath(QStringLiteral("planted"));
        // Windows-1252: E4 is "ä".
        const std::string address = "https://example.org/a b;touch " + planted.toStdString() +
                                    " $(touch " + planted.toStdString() + ")'\"&x=\xE4";
        QStringList message;
        openThroughMenu([&](TInfoDialog& dialog) {
            dialog.LinkUrl = address;
            message = clickLinkAndDismissAnyMessage(dialog);
            dialog.accept();
        });
        QCOMPARE(message, QStringList());
        QFile opened(launcherPath.filePath(QStringLiteral("opened")));
        QTRY_VERIFY(opened.exists());
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(opened.readAll()),
                 "1\n" + QString::fromLatin1(address.data(), qsizetype(address.size())));
        QVERIFY(!QFile::exists(planted));
    }

    // The launcher runs on its own while the dialog goes on answering. A failure it reports
    // within the wait is shown; one after the wait (here set to none at all) is not. Each run
    // ends when the dialog has seen the launcher end.
    void launcherOutcomeDecidesTheMessage_data() {
        QTest::addColumn<QByteArray>("outcome");
        QTest::addColumn<bool>("waitOver");
        QTest::addColumn<bool>("reported");
        QTest::newRow("exits 1") << QByteArray("exit 1") << false << true;
        QTest::newRow("killed") << QByteArray("kill -KILL $$") << false << true;
        QTest::newRow("exits 0") << QByteArray("exit 0") << false << false;
        QTest::newRow("exits 1 after the wait") << QByteArray("exit 1") << true << false;
    }
    void launcherOutcomeDecidesTheMessage() {
        QFETCH(QByteArray, outcome);
        QFETCH(bool, waitOver);
        QFETCH(bool, reported);
        showForm(std::make_unique<TVanteoMainForm>());
        const QTemporaryDir launcherPath;
        InstallLauncher(launcherPath, WaitFor("go") + outcome);

        bool quietWhileHeld = false;
        QList<QStringList> messages;
        bool stillOpen = false;
        openThroughMenu([&](TInfoDialog& dialog) {
            if (waitOver) {
                dialog.LaunchWait = std::chrono::milliseconds(0);
            }
            const MessageWatch watch;
            QTest::mouseClick(&dialog.Label2(), Qt::LeftButton);
            // Back from the click while the launcher is held: the window did not wait for it.
            quietWhileHeld = watch.seen().isEmpty() && dialog.isVisible() &&
                             dialog.findChild<QObject*>(QStringLiteral("LaunchWatch")) != nullptr;
            CreateFile(launcherPath, "go");
            QTRY_VERIFY_WITH_TIMEOUT(
                dialog.findChild<QObject*>(QStringLiteral("LaunchWatch")) == nullptr, 10000);
            messages = watch.seen();
            stillOpen = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
            dialog.accept();
        });
        QVERIFY(quietWhileHeld);
        QCOMPARE(messages,
                 reported ? QList<QStringList>{BrowserFailureMessage} : QList<QStringList>());
        QVERIFY(stillOpen);
    }
};

QTEST_MAIN(InfoDialogTest)
#include "InfoDialogTest.moc"
