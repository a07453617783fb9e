#include "ui/InfoDialog.h"

#include <QMouseEvent>
#include <QPalette>

#include "ui/Cp1252Text.h"
#include "ui/Fonts.h"
#include "ui/HandlerErrors.h"
#include "ui/InetFuncs.h"
#include "ui/MessageBoxes.h"
#include "ui/ScreenCursor.h"
#include "ui/ScreenPlacement.h"
#include "ui_InfoDialog.h"

namespace vanteo {

TInfoDialog* InfoDialog = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

namespace {

constexpr int LabelPixels = 16;
constexpr int MemoPixels = 13;

}  // namespace

TInfoDialog::TInfoDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      LaunchWait(BrowserLaunchWait),
      ui_(std::make_unique<Ui::TInfoDialog>()) {
    ui_->setupUi(this);
    setFixedSize(size());

    QFont title = SansFont(LabelPixels);
    title.setBold(true);
    ui_->Label1->setFont(title);
    QFont link = SansFont(LabelPixels);
    link.setUnderline(true);
    ui_->Label2->setFont(link);
    QPalette linkColours = ui_->Label2->palette();
    linkColours.setColor(QPalette::WindowText, Qt::blue);
    ui_->Label2->setPalette(linkColours);
    ui_->Memo1->setFont(SansFont(MemoPixels));

    ui_->Label2->setMouseTracking(true);
    ui_->Label2->installEventFilter(this);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TInfoDialog::~TInfoDialog() {
    if (InfoDialog == this) {
        InfoDialog = nullptr;
    }
}

QLabel& TInfoDialog::Label1() const {
    return *ui_->Label1;
}

QLabel& TInfoDialog::Label2() const {
    return *ui_->Label2;
}

QPlainTextEdit& TInfoDialog::Memo1() const {
    return *ui_->Memo1;
}

bool TInfoDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Label2) {
        switch (event->type()) {
            case QEvent::MouseMove:
                RunHandler([this] { Label2MouseMove(); });
                break;
            case QEvent::Leave:
                RunHandler([this] { Label2MouseLeave(); });
                break;
            case QEvent::MouseButtonRelease: {
                // Qt sends the release to the label that had the press: a click if it ends there.
                const auto* const release = dynamic_cast<QMouseEvent*>(event);
                if (release != nullptr && release->button() == Qt::LeftButton &&
                    ui_->Label2->rect().contains(release->position().toPoint())) {
                    RunHandler([this] { Label2Click(); });
                }
                break;
            }
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TInfoDialog::showEvent(QShowEvent* event) {
    // Labels take the size of their captions, which are set just before every showing.
    ui_->Label1->adjustSize();
    ui_->Label2->adjustSize();
    CenterOnScreen(*this);
    QDialog::showEvent(event);
}

// A dialog closed by Enter while the pointer rests on the link gets no leave event.
void TInfoDialog::hideEvent(QHideEvent* event) {
    ResetScreenCursor();
    QDialog::hideEvent(event);
}

void TInfoDialog::Label2MouseMove() {
    SetScreenCursor(Qt::PointingHandCursor);
}

void TInfoDialog::Label2MouseLeave() {
    ResetScreenCursor();
}

// The launcher may report its failure only after this has returned; the dialog stays open
// either way.
void TInfoDialog::Label2Click() {
    OpenInBrowser(
        FromCp1252(LinkUrl), *this,
        [] { ShowMessage(QStringLiteral("Fehler beim Starten des Default-Webbrowsers.")); },
        LaunchWait);
}

}  // namespace vanteo
