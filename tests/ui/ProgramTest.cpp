#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <functional>

#include "GuiTestSupport.h"
#include "calculator/ProductInfo.h"
#include "ui/InfoDialog.h"
#include "ui/Main.h"
#include "ui/ProgramEntry.h"

namespace {

// What the start-up looked like, gathered while the real entry runs in this process.
struct StartObservation {
    QString captionWhenMapped;
    bool bothGroupsWhenMapped = true;
    bool dialogHiddenAtFirstTurn = false;
    bool timerRanAtFirstTurn = false;
    bool aboutTextReadyAtFirstTurn = false;
    int dialogShowings = 0;
    bool timerOffWhileDialogUp = false;
    qsizetype iconSizes = 0;
    QString desktopFileName;
};

QWidget* MainForm() {
    for (QWidget* const window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("VanteoMainForm")) {
            return window;
        }
    }
    return nullptr;
}

class StartWatcher : public QObject {
public:
    StartWatcher(StartObservation& seen, std::function<void(QWidget&)> end)
        : QObject(qApp), seen_(seen), end_(std::move(end)) {
        qApp->installEventFilter(this);
        QMetaObject::invokeMethod(
            this, [this] { firstTurn(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* const form = MainForm();
        if (event->type() == QEvent::Expose && form != nullptr && !mapped_ &&
            watched == form->windowHandle()) {
            mapped_ = true;
            seen_.captionWhenMapped = form->windowTitle();
            seen_.bothGroupsWhenMapped = Child<QWidget>(*form, "GB_Bereich").isVisibleTo(form) &&
                                         Child<QWidget>(*form, "GB_wNummer").isVisibleTo(form);
        }
        if (event->type() == QEvent::Show && watched == vanteo::InfoDialog) {
            ++seen_.dialogShowings;
            seen_.timerOffWhileDialogUp = !Child<QTimer>(*form, "StartTimer").isActive();
            QTimer::singleShot(50, vanteo::InfoDialog, [] {
                QTest::mouseClick(&Child<QPushButton>(*vanteo::InfoDialog, "OKBtn"),
                                  Qt::LeftButton);
                // Several timer periods: the dialog must not come back by itself.
                QTimer::singleShot(300, qApp, [] { MainForm()->activateWindow(); });
            });
            QTimer::singleShot(500, qApp, [this] { end_(*MainForm()); });
        }
        return false;
    }

private:
    void firstTurn() {
        QWidget* const form = MainForm();
        seen_.dialogHiddenAtFirstTurn =
            vanteo::InfoDialog != nullptr && !vanteo::InfoDialog->isVisible();
        seen_.timerRanAtFirstTurn = Child<QTimer>(*form, "StartTimer").isActive();
        seen_.aboutTextReadyAtFirstTurn = !vanteo::AboutText.empty();
        seen_.iconSizes = QApplication::windowIcon().availableSizes().size();
        seen_.desktopFileName = QGuiApplication::desktopFileName();
    }

    StartObservation& seen_;
    std::function<void(QWidget&)> end_;
    bool mapped_ = false;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::function<void()> onApplicationStart;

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
                    form.windowHandle()->close();
                }
            });
        };
        QByteArray name("vanteo");
        std::array<char*, 1> arguments{name.data()};
        int count = static_cast<int>(arguments.size());
        const int exitCode = vanteo::RunProgram(count, arguments.data());
        onApplicationStart = nullptr;

        QCOMPARE(exitCode, 0);
        QCOMPARE(seen.captionWhenMapped, QString::fromLatin1(vanteo::TitleLine.data()));
        QVERIFY(!seen.bothGroupsWhenMapped);
        QVERIFY(seen.dialogHiddenAtFirstTurn);
        QVERIFY(seen.timerRanAtFirstTurn);
        QVERIFY(seen.aboutTextReadyAtFirstTurn);
        QCOMPARE(seen.dialogShowings, 1);
        QVERIFY(seen.timerOffWhileDialogUp);
        QCOMPARE(seen.iconSizes, 7);
        QCOMPARE(seen.desktopFileName, QStringLiteral("at.vanteo.Vanteo"));
        QCOMPARE(vanteo::InfoDialog, nullptr);
    }

    void withoutDisplayItSaysSoInOneSentence() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* const name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VANTEO_EXECUTABLE), QStringList());
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardError(), QByteArray(vanteo::NoDisplayMessage) + '\n');
    }
};

int main(int argc, char** argv) {
    qAddPreRoutine(ApplicationStarted);
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ProgramTest.moc"
