#pragma once

#include <QDialog>
#include <chrono>
#include <memory>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace Ui {
class TInfoDialog;
}

namespace vanteo {

class TInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit TInfoDialog(QWidget* parent = nullptr);
    ~TInfoDialog() override;

    TInfoDialog(const TInfoDialog&) = delete;
    TInfoDialog& operator=(const TInfoDialog&) = delete;
    TInfoDialog(TInfoDialog&&) = delete;
    TInfoDialog& operator=(TInfoDialog&&) = delete;

    [[nodiscard]] QLabel& Label1() const;
    [[nodiscard]] QLabel& Label2() const;
    [[nodiscard]] QPlainTextEdit& Memo1() const;

    void Label2MouseMove();
    void Label2Click();
    void Label2MouseLeave();

    // The address that a click on Label2 opens, in Windows-1252; what Label2 shows is separate.
    std::string LinkUrl;
    // How long a started browser launcher has to report a failure.
    std::chrono::milliseconds LaunchWait;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<Ui::TInfoDialog> ui_;
};

// The one info dialog; null until the program entry has created it.
extern TInfoDialog* InfoDialog;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace vanteo
