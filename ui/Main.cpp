#include "ui/Main.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <limits>
#include <string_view>
#include <utility>

#include "StoredAboutText.h"
#include "calculator/CalculationRun.h"
#include "calculator/OutputAppend.h"
#include "calculator/ProductInfo.h"
#include "encoding/Base64.h"
#include "ui/AutoAccelerators.h"
#include "ui/Cp1252Text.h"
#include "ui/FieldInput.h"
#include "ui/FieldMark.h"
#include "ui/Fonts.h"
#include "ui/HandlerErrors.h"
#include "ui/InfoDialog.h"
#include "ui/Memo.h"
#include "ui/ScreenPlacement.h"
#include "ui_Main.h"

namespace vanteo {

std::string AboutTextEncoded;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
std::string AboutText;         // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Swapped out, as clear() may keep the memory.
void ReleaseAboutTexts() {
    std::string().swap(AboutTextEncoded);
    std::string().swap(AboutText);
}

namespace {

constexpr std::string_view LinkCaption = "Infos, Updates etc. siehe: ";
// Shown to the user: a short form of the page that LinkAddress opens.
constexpr std::string_view DisplayedAddress = "www.bundeskanzleramt.gv.at";
constexpr std::string_view LinkAddress =
    "https://www.bundeskanzleramt.gv.at/agenda/digitalisierung/stammzahlenregisterbehoerde/"
    "bereichsspezifische-personenkennzeichen/beschreibung.html";

constexpr int StartTimerInterval = 50;
// The area below the menu bar, and its least size (the Windows outer sizes less the frame).
constexpr int ClientWidth = 656;
constexpr int ClientHeight = 383;
constexpr int MinimumClientWidth = 641;
constexpr int MinimumClientHeight = 254;

}  // namespace

TVanteoMainForm::TVanteoMainForm() : TVanteoMainForm(std::string(StoredAboutText)) {}

TVanteoMainForm::TVanteoMainForm(std::string storedAboutText)
    : ui_(std::make_unique<Ui::TVanteoMainForm>()),
      StartTimer(new QTimer(this)),
      storedAboutText_(std::move(storedAboutText)) {
    ui_->setupUi(this);
    setFont(WindowFont());
    for (QWidget* const field : std::initializer_list<QWidget*>{
             ui_->E_Stammzahl, ui_->E_Bereich, ui_->CB_wNummerTyp, ui_->E_wNummer, ui_->OutMemo}) {
        field->setFont(FixedFont());
    }
    for (QLineEdit* const edit : std::initializer_list<QLineEdit*>{
             ui_->E_Stammzahl, ui_->E_Bereich, ui_->CB_wNummerTyp->lineEdit(), ui_->E_wNummer}) {
        KeepFieldInputAsHashed(*edit);
        // Qt's default cuts a text at 32,767 characters; a Windows edit keeps what it is given.
        edit->setMaxLength(std::numeric_limits<int>::max());
    }
    // The combo box reports its editable part as the focus.
    ui_->CB_wNummerTyp->lineEdit()->setAccessibleName(ui_->CB_wNummerTyp->accessibleName());
    using Check = FieldMark::Check;
    new FieldMark(*ui_->E_Stammzahl, *ui_->E_Stammzahl, Check::Stammzahl);
    new FieldMark(*ui_->E_Bereich, *ui_->E_Bereich, Check::HiddenCharacters);
    new FieldMark(*ui_->CB_wNummerTyp->lineEdit(), *ui_->CB_wNummerTyp, Check::HiddenCharacters);
    new FieldMark(*ui_->E_wNummer, *ui_->E_wNummer, Check::HiddenCharacters);
    ApplyAutomaticAccelerators(*ui_->MainMenu1);

    const int menuHeight = ui_->MainMenu1->sizeHint().height();
    resize(ClientWidth, ClientHeight + menuHeight);
    setMinimumSize(MinimumClientWidth, MinimumClientHeight + menuHeight);

    StartTimer->setObjectName(QStringLiteral("StartTimer"));
    StartTimer->setInterval(StartTimerInterval);
    ConnectHandlers();
    StartTimer->start();
}

TVanteoMainForm::~TVanteoMainForm() = default;

void TVanteoMainForm::ConnectHandlers() {
    const auto handler = [this](void (TVanteoMainForm::*method)()) {
        return [this, method] { RunHandler([this, method] { (this->*method)(); }); };
    };
    connect(ui_->RG_Typ, &RadioGroup::clicked, this, handler(&TVanteoMainForm::RG_TypClick));
    connect(ui_->B_Calc, &QPushButton::clicked, this, handler(&TVanteoMainForm::B_CalcClick));
    connect(ui_->Beenden1, &QAction::triggered, this, handler(&TVanteoMainForm::Beenden1Click));
    connect(ui_->Info1, &QAction::triggered, this, handler(&TVanteoMainForm::Info1Click));
    connect(StartTimer, &QTimer::timeout, this, handler(&TVanteoMainForm::StartTimerTimer));
}

// Runs before the window is mapped, so the stored caption and both groups are never seen.
void TVanteoMainForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        RunHandler([this] { FormShow(); });
        if (!placed_) {
            CenterOnScreen(*this);
            placed_ = true;
        }
    }
    QMainWindow::showEvent(event);
}

void TVanteoMainForm::FormShow() {
    setWindowTitle(FromCp1252(TitleLine));
    // Not the display name: X11 would append that to every window caption.
    QCoreApplication::setApplicationName(FromCp1252(ProductTitle));
    RG_TypClick();
    AboutTextEncoded = storedAboutText_;
    AboutText = B64DecodeText(AboutTextEncoded);
}

void TVanteoMainForm::RG_TypClick() {
    if (ui_->RG_Typ->itemIndex() < 0) {
        ui_->RG_Typ->setItemIndex(0);
    }
    const bool sectorLayout = ui_->RG_Typ->itemIndex() == 0;
    ui_->GB_Bereich->setEnabled(sectorLayout);
    ui_->GB_Bereich->setVisible(sectorLayout);
    ui_->E_Bereich->setEnabled(sectorLayout);
    ui_->GB_wNummer->setEnabled(!sectorLayout);
    ui_->GB_wNummer->setVisible(!sectorLayout);
    ui_->CB_wNummerTyp->setEnabled(!sectorLayout);
    ui_->E_wNummer->setEnabled(!sectorLayout);
}

void TVanteoMainForm::B_CalcClick() {
    // Only the fields of the selected kind are read: the hidden group may hold anything.
    CalculationInput input;
    input.kind = PkKindOfSelectorIndex(ui_->RG_Typ->itemIndex());
    if (input.kind == PkKind::Wbpk) {
        input.registerType = ToCp1252(ui_->CB_wNummerTyp->currentText());
        input.clientNumber = ToCp1252(ui_->E_wNummer->text());
    } else {
        input.sectorCode = ToCp1252(ui_->E_Bereich->text());
    }
    input.stammzahl = ToCp1252(ui_->E_Stammzahl->text());
    const CalculationResult result = RunCalculation(input);
    if (result.cleanedClientNumber) {
        ReplaceFieldText(*ui_->E_wNummer, FromCp1252(*result.cleanedClientNumber));
    }
    for (const std::string& text : result.outputTexts) {
        AddOutputLine(text);
    }
}

void TVanteoMainForm::AddOutputLine(const std::string& text) {
    Memo& memo = *ui_->OutMemo;
    // An empty last line means the memo is empty or ends in a line break.
    const bool memoEndsLine = memo.document()->lastBlock().length() == 1;
    memo.appendByProgram(FromCp1252(OutputAppendPiece(memoEndsLine, text)));
}

void TVanteoMainForm::Beenden1Click() {
    close();
}

void TVanteoMainForm::Info1Click() {
    ShowInfoDialog();
}

void TVanteoMainForm::StartTimerTimer() {
    if (InfoDialog == nullptr) {
        return;
    }
    // Off before showing: the dialog's own event loop delivers timer events too.
    StartTimer->stop();
    ShowInfoDialog();
}

void TVanteoMainForm::ShowInfoDialog() {
    TInfoDialog& dialog = *InfoDialog;
    dialog.Label1().setText(FromCp1252(TitleLine));
    dialog.Label2().setText(FromCp1252(std::string(LinkCaption) + std::string(DisplayedAddress)));
    dialog.LinkUrl = LinkAddress;
    dialog.Memo1().setPlainText(
        FromCp1252(AboutText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A Wayland compositor keeps a dialog above only the window named as its parent.
    dialog.winId();
    dialog.windowHandle()->setTransientParent(windowHandle());
    const QPointer<QWidget> focused = focusWidget();
    dialog.exec();
    // Without a window manager nothing gives this window the keyboard back.
    activateWindow();
    if (focused != nullptr) {
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace vanteo
