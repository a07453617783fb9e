#include "ui/ProgramEntry.h"

#include <QApplication>
#include <QIcon>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "ui/InfoDialog.h"
#include "ui/Main.h"
#include "ui/QtGermanTexts.h"

// Outside every namespace: the resource's registration function lives in the global one.
static void LoadProgramIcon() {
    Q_INIT_RESOURCE(icons);
}

namespace vanteo {
namespace {

// When the window system cannot be started, Qt reports fatally and aborts with a core dump.
// While the application object starts, its messages are held back: a fatal one ends the program
// with one clear sentence, followed by Qt's messages when a display was named but failed; the
// others follow on standard error once the start has succeeded.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
QList<HeldMessage> heldStartMessages;

void PrintLine(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
    if (type == QtFatalMsg) {
        const bool displayNamed = !qEnvironmentVariableIsEmpty("DISPLAY") ||
                                  !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        if (!displayNamed) {
            // The sentence says all there is to say; Qt's lines would only bury it.
            PrintLine(QString::fromUtf8(NoDisplayMessage));
            std::_Exit(EXIT_FAILURE);
        }
        PrintLine(QString::fromUtf8(WindowSystemFailedMessage));
        for (const HeldMessage& held : std::as_const(heldStartMessages)) {
            PrintLine(held.text);
        }
        PrintLine(text);
        std::_Exit(EXIT_FAILURE);
    }
    heldStartMessages << HeldMessage{type, text};
}

class StartMessageHold {
public:
    StartMessageHold() : previous_(qInstallMessageHandler(HoldStartMessage)) {}
    ~StartMessageHold() {
        qInstallMessageHandler(previous_);
        for (const HeldMessage& message : std::as_const(heldStartMessages)) {
            previous_(message.type, QMessageLogContext(), message.text);
        }
        heldStartMessages.clear();
    }

    StartMessageHold(const StartMessageHold&) = delete;
    StartMessageHold& operator=(const StartMessageHold&) = delete;
    StartMessageHold(StartMessageHold&&) = delete;
    StartMessageHold& operator=(StartMessageHold&&) = delete;

private:
    QtMessageHandler previous_;
};

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
    const StartMessageHold hold;
    return std::make_unique<QApplication>(argc, argv);
}

QIcon ProgramIcon() {
    LoadProgramIcon();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1.png").arg(size));
    }
    return icon;
}

// Declared in the order of creation, so that at the end the dialog goes first, then the window.
int RunWindows() {
    TVanteoMainForm mainForm;
    TInfoDialog infoDialog;
    InfoDialog = &infoDialog;

    mainForm.show();
    return QApplication::exec();
}

}  // namespace

// At the end the windows go first, then the main module's about texts, the application object
// last.
int RunProgram(int& argc, char** argv) {
    const std::unique_ptr<QApplication> application = StartApplication(argc, argv);
    InstallQtGermanTexts(*application);
    QGuiApplication::setDesktopFileName(QStringLiteral("at.vanteo.Vanteo"));
    QApplication::setWindowIcon(ProgramIcon());

    const int exitCode = RunWindows();
    ReleaseAboutTexts();
    return exitCode;
}

}  // namespace vanteo
