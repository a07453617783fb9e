/*
 * Checks program start-up in two ways. One test calls the program's real entry inside this
 * process: a routine run during construction of the application object calls a hook, which creates
 * a watcher that records events, closes the program through its main window and leaves its
 * findings in a struct owned by the test. The findings are compared once the entry has returned,
 * because some are gathered while the windows and the application object are being destroyed. The
 * other tests start the built executable as a child process without an inherited display and check
 * its exit code and output.
 */
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <functional>
#include <memory>

#include "GuiTestSupport.h"
#include "calculator/ProductInfo.h"
#include "ui/InfoDialog.h"
#include "ui/Main.h"
#include "ui/ProgramEntry.h"

namespace {

// What the start-up looked like, gathered while the real entry runs in this process.
struct StartObservation {
    QString captionWhenMapped;
    // Starts as true because the test expects false, so a run in which the first expose was never
    // seen fails instead of passing by default.
    bool bothGroupsWhenMapped = true;
    bool dialogHiddenAtFirstTurn = false;
    bool timerRanAtFirstTurn = false;
    bool aboutTextReadyAtFirstTurn = false;
    int dialogShowings = 0;
    bool timerOffWhileDialogUp = false;
    qsizetype iconSizes = 0;
    QString desktopFileName;
    QStringList fieldMenu;
    QStringList memoMenu;
    bool aboutTextKeptAtWindowEnd = false;
    bool aboutTextGoneAtApplicationEnd = false;
    // What went wrong on the way, if anything; the run is then ended early.
    QString fault;
};

// Qt's own German texts (qtbase_de.qm) for the standard context menu of a field or memo: each
// entry's caption and the first key of its shortcut (the rest hangs on the desktop's bindings).
const QStringList GermanEditMenu =
    QString::fromUtf8(
        "&Rückgängig\tStrg|Wieder&herstellen\tStrg||&Ausschneiden\tStrg|&Kopieren\tStrg|"
        "Einf&ügen\tStrg|Löschen||Alles auswählen\tStrg")
        .split(u'|');

template <typename Edit>
QStringList ContextMenuTexts(Edit& edit) {
    // Qt hands ownership of this menu to the caller, so the pointer must delete it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Keeps what stands before the first plus sign: "&Kopieren\tStrg+C" becomes
        // "&Kopieren\tStrg". Separators have no text and give the empty entries that the doubled
        // bars in the expected list stand for.
        texts << action->text().section(u'+', 0, 0);
    }
    return texts;
}

// Searches afresh on each call instead of keeping a pointer, so callers get null before the window
// exists and after it is gone, and must check for that.
QWidget* MainForm() {
    for (QWidget* const window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("VanteoMainForm")) {
            return window;
        }
    }
    return nullptr;
}

// Observes the run from inside the application. The application object is its parent and deletes
// it, so it is created with a bare new; whatever it writes to must outlive the application.
class StartWatcher : public QObject {
public:
    StartWatcher(StartObservation& seen, std::function<void(QWidget&)> end)
        : QObject(qApp), seen_(seen), end_(std::move(end)) {
        qApp->installEventFilter(this);
        // The constructor runs while the application object is still being built, before there is
        // a main window. Queuing the call puts it off until events are processed.
        QMetaObject::invokeMethod(
            this, [this] { firstTurn(); }, Qt::QueuedConnection);
        // Sent when the application object's own destructors have run.
        connect(qApp, &QObject::destroyed, [&seen] {
            seen.aboutTextGoneAtApplicationEnd =
                vanteo::AboutText.empty() && vanteo::AboutTextEncoded.empty();
        });
    }

protected:
    // Installed on the application object, so it sees the events of other objects too. It returns
    // false on each path, so that watching never swallows an event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* const form = MainForm();
        // Expose events go to the native window, not to the widget, hence the comparison with the
        // window handle. The flag limits the record to the first one.
        if (event->type() == QEvent::Expose && form != nullptr && !mapped_ &&
            watched == form->windowHandle()) {
            mapped_ = true;
            seen_.captionWhenMapped = form->windowTitle();
            // Asks whether the group would show if the form did, so the answer doesn't depend on
            // the form's own visibility.
            seen_.bothGroupsWhenMapped = Child<QWidget>(*form, "GB_Bereich").isVisibleTo(form) &&
                                         Child<QWidget>(*form, "GB_wNummer").isVisibleTo(form);
        }
        if (event->type() == QEvent::Show && watched == vanteo::InfoDialog) {
            ++seen_.dialogShowings;
            if (form == nullptr) {
                giveUp("no main window while the info dialog shows");
                return false;
            }
            seen_.timerOffWhileDialogUp = !Child<QTimer>(*form, "StartTimer").isActive();
            // The show event arrives while the dialog is still being opened, so the click waits
            // for a later turn. Counted from the show, the click comes at about 50 ms, the
            // activation of the main window at about 350 ms and the end at about 500 ms. A dialog
            // that reappeared in between would raise the count to 2.
            QTimer::singleShot(50, vanteo::InfoDialog, [this] {
                QTest::mouseClick(&Child<QPushButton>(*vanteo::InfoDialog, "OKBtn"),
                                  Qt::LeftButton);
                // Several timer periods: the dialog must not come back by itself.
                QTimer::singleShot(300, qApp, [this] {
                    if (QWidget* const window = MainForm()) {
                        window->activateWindow();
                    } else {
                        giveUp("main window gone after the info dialog");
                    }
                });
            });
            QTimer::singleShot(500, qApp, [this] {
                if (QWidget* const window = MainForm()) {
                    end_(*window);
                } else {
                    giveUp("main window gone before the end");
                }
            });
        }
        return false;
    }

private:
    void firstTurn() {
        QWidget* const form = MainForm();
        if (form == nullptr) {
            giveUp("no main window at the first turn of the loop");
            return;
        }
        // The dialog must already exist here but not be shown; a null pointer counts as a failure
        // too.
        seen_.dialogHiddenAtFirstTurn =
            vanteo::InfoDialog != nullptr && !vanteo::InfoDialog->isVisible();
        seen_.timerRanAtFirstTurn = Child<QTimer>(*form, "StartTimer").isActive();
        seen_.aboutTextReadyAtFirstTurn = !vanteo::AboutText.empty();
        seen_.iconSizes = QApplication::windowIcon().availableSizes().size();
        seen_.desktopFileName = QGuiApplication::desktopFileName();
        seen_.fieldMenu = ContextMenuTexts(Child<QLineEdit>(*form, "E_Stammzahl"));
        seen_.memoMenu = ContextMenuTexts(Child<QPlainTextEdit>(*form, "OutMemo"));
        // Captures the struct rather than the watcher, so the slot doesn't depend on the watcher's
        // lifetime.
        connect(form, &QObject::destroyed,
                [&seen = seen_] { seen.aboutTextKeptAtWindowEnd = !vanteo::AboutText.empty(); });
    }

    // Keeps the first fault only, since later ones may merely follow from it, and asks the event
    // loop to end so that the test doesn't hang.
    void giveUp(const char* fault) {
        if (seen_.fault.isEmpty()) {
            seen_.fault = QString::fromLatin1(fault);
        }
        QCoreApplication::exit(1);
    }

    StartObservation& seen_;
    std::function<void(QWidget&)> end_;
    bool mapped_ = false;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::function<void()> onApplicationStart;

// Qt takes a plain function pointer here, which can't carry captures; the test's lambda is
// therefore reached through the global. With no hook set, this does nothing.
void ApplicationStarted() {
    if (onApplicationStart) {
        onApplicationStart();
    }
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void startsInOrderAndEndsWithZero_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Datei > Beenden") << true;
        QTest::newRow("close box") << false;
    }
    void startsInOrderAndEndsWithZero() {
        QFETCH(bool, byMenu);
        StartObservation seen;
        onApplicationStart = [&] {
            new StartWatcher(seen, [byMenu](QWidget& form) {
                if (byMenu) {
                    Child<QAction>(form, "Beenden1").trigger();
                } else {
                    // Closes through the native window, as the close box would, rather than
                    // through the menu action.
                    form.windowHandle()->close();
                }
            });
        };
        // Qt requires the argument count and array to stay valid as long as the application
        // object, so they are locals that outlast the call.
        QByteArray name("vanteo");
        std::array<char*, 1> arguments{name.data()};
        int count = static_cast<int>(arguments.size());
        const int exitCode = vanteo::RunProgram(count, arguments.data());
        // The hook refers to this function's locals and must not remain set after they are gone.
        onApplicationStart = nullptr;

        // Checked first, so that a run ended early reports its cause and not some mismatch that
        // resulted from it.
        QVERIFY2(seen.fault.isEmpty(), qPrintable(seen.fault));
        QCOMPARE(exitCode, 0);
        QCOMPARE(seen.captionWhenMapped, QString::fromLatin1(vanteo::TitleLine.data()));
        QVERIFY(!seen.bothGroupsWhenMapped);
        QVERIFY(seen.dialogHiddenAtFirstTurn);
        QVERIFY(seen.timerRanAtFirstTurn);
        QVERIFY(seen.aboutTextReadyAtFirstTurn);
        // Zero would mean that the dialog never opened, two that it came back after being closed.
        QCOMPARE(seen.dialogShowings, 1);
        QVERIFY(seen.timerOffWhileDialogUp);
        QCOMPARE(seen.iconSizes, 7);
        QCOMPARE(seen.desktopFileName, QStringLiteral("at.vanteo.Vanteo"));
        QCOMPARE(seen.fieldMenu, GermanEditMenu);
        QCOMPARE(seen.memoMenu, GermanEditMenu);
        // The pointer is global and both rows run in one process, so a leftover value would reach
        // the next run.
        QCOMPARE(vanteo::InfoDialog, nullptr);
        // The windows go first, then the about texts, the application object last.
        QVERIFY(seen.aboutTextKeptAtWindowEnd);
        QVERIFY(seen.aboutTextGoneAtApplicationEnd);
    }

    // With a display named, Qt's own messages follow the sentence; the wording checked there is
    // Qt's xcb platform's.
    void helpAndVersionNeedNoDisplay_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("--help") << "--help" << QByteArray("Aufruf: vanteo [QT-OPTION ...]\n");
        QTest::newRow("-h") << "-h" << QByteArray("Aufruf: vanteo [QT-OPTION ...]\n");
        QTest::newRow("--version")
            << "--version" << QByteArray("vanteo (Vanteo V" VANTEO_VERSION ")\n");
        QTest::newRow("-V") << "-V" << QByteArray("vanteo (Vanteo V" VANTEO_VERSION ")\n");
    }
    void helpAndVersionNeedNoDisplay() {
        QFETCH(QString, argument);
        QFETCH(QByteArray, start);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The platform variable goes too, since a value inherited from the test's own environment
        // could select a platform that needs no display.
        for (const char* const name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VANTEO_EXECUTABLE), {argument});
        // Also false if the program could not be started at all.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        const QByteArray output = program.readAllStandardOutput();
        QVERIFY2(output.startsWith(start), output.constData());
        // "--help" doesn't begin with "-h" and needs its own comparison. Help text may go on after
        // the expected start, while version output must match in full.
        if (argument.startsWith("-h") || argument == "--help") {
            QVERIFY(output.contains("--version"));
            QVERIFY(output.contains("vanteo-cli"));
        } else {
            QCOMPARE(output, start);
        }
    }

    void withoutWindowSystemItSaysSo_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<bool>("withQtsReason");
        QTest::newRow("no display named")
            << QString() << QByteArray(vanteo::NoDisplayMessage) << false;
        // No X server listens on display 987 (xvfb-run -a counts up from 99).
        QTest::newRow("display unreachable")
            << QStringLiteral(":987") << QByteArray(vanteo::WindowSystemFailedMessage) << true;
    }
    void withoutWindowSystemItSaysSo() {
        QFETCH(QString, display);
        QFETCH(QByteArray, sentence);
        QFETCH(bool, withQtsReason);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* const name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        // An empty column leaves the variable unset, which is a different case from naming a
        // display that can't be reached.
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VANTEO_EXECUTABLE), QStringList());
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QByteArray error = program.readAllStandardError();
        if (!withQtsReason) {
            // The whole error output is compared, so any additional message from Qt would fail
            // this row.
            QCOMPARE(error, sentence + '\n');
            return;
        }
        QCOMPARE(error.left(error.indexOf('\n')), sentence);
        // The held warning that names the cause, then the fatal text.
        QVERIFY2(error.contains("could not connect to display"), error.constData());
        QVERIFY2(error.contains("no Qt platform plugin could be initialized"), error.constData());
    }
};

int main(int argc, char** argv) {
    // Registered before the tests run and with no application object created here, because the
    // entry under test needs to build its own and Qt allows only one at a time.
    qAddPreRoutine(ApplicationStarted);
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ProgramTest.moc"
