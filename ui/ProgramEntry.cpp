#include "ui/ProgramEntry.h"

#include <QApplication>
#include <QIcon>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calculator/ProductInfo.h"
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

constexpr std::string_view HelpText =
    "Aufruf: vanteo [QT-OPTION ...]\n"
    "        vanteo --help | --version\n"
    "\n"
    "Öffnet das Fenster, das aus der Stammzahl einer Person das bereichsspezifische\n"
    "Personenkennzeichen (bPK) eines Verwaltungsbereichs oder das wbPK eines privaten\n"
    "Auftraggebers berechnet. Es braucht eine grafische Anzeige (DISPLAY oder\n"
    "WAYLAND_DISPLAY). Für Skripte und Stapel: vanteo-cli.\n"
    "\n"
    "  -h, --help       diese Hilfe\n"
    "  -V, --version    die Version\n"
    "\n"
    "Qt wertet seine üblichen Optionen aus, etwa -platform NAME und -display ANZEIGE.\n"
    "\n"
    "Rückgabewert: 0, wenn das Fenster geschlossen wurde; 1, wenn das Fenstersystem\n"
    "nicht gestartet werden konnte.\n";

// The text that --help or --version asks for, if one of them is given: they need no display.
std::optional<std::string> AnsweredRequest(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            return std::string(HelpText);
        }
        if (argument == "--version" || argument == "-V") {
            return "vanteo (" + std::string(ProductTitle) + ")\n";
        }
    }
    return std::nullopt;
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
    if (const std::optional<std::string> answer = AnsweredRequest(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    const std::unique_ptr<QApplication> application = StartApplication(argc, argv);
    InstallQtGermanTexts(*application);
    QGuiApplication::setDesktopFileName(QStringLiteral("at.vanteo.Vanteo"));
    QApplication::setWindowIcon(ProgramIcon());

    const int exitCode = RunWindows();
    ReleaseAboutTexts();
    return exitCode;
}

}  // namespace vanteo
