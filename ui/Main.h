#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "ui/KeyChords.h"

class QShowEvent;
class QTimer;

namespace Ui {
class TVanteoMainForm;
}

namespace vanteo {

// The about text as stored (Base64 of its Windows-1252 bytes) and decoded; both are written
// when the main window is first shown and kept until ReleaseAboutTexts.
extern std::string AboutTextEncoded;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
extern std::string AboutText;         // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Frees the stored about text, then the decoded one: at the program's end, after the windows
// and before the application object.
void ReleaseAboutTexts();

class TVanteoMainForm : public QMainWindow {
    Q_OBJECT

public:
    TVanteoMainForm();
    // For a stored about text other than the program's own.
    explicit TVanteoMainForm(std::string storedAboutText);
    ~TVanteoMainForm() override;

    TVanteoMainForm(const TVanteoMainForm&) = delete;
    TVanteoMainForm& operator=(const TVanteoMainForm&) = delete;
    TVanteoMainForm(TVanteoMainForm&&) = delete;
    TVanteoMainForm& operator=(TVanteoMainForm&&) = delete;

    void FormShow();
    void RG_TypClick();
    void B_CalcClick();
    void Beenden1Click();
    void Info1Click();
    void StartTimerTimer();

    // Appends the byte-string text as a new last line of the output memo.
    void AddOutputLine(const std::string& text);
    void ShowInfoDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ConnectHandlers();

    std::unique_ptr<Ui::TVanteoMainForm> ui_;
    // For the whole application, as long as the main window lives.
    KeyChordFilter keyChords_;
    QTimer* StartTimer;
    const std::string storedAboutText_;
    bool placed_ = false;
};

}  // namespace vanteo
