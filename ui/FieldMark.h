#pragma once

#include <QObject>

class QAction;
class QLineEdit;
class QWidget;

namespace vanteo {

// Marks a field while its text holds what a reader cannot see (a blank at its start or end, a
// TAB or other control character, a no-break space, a soft hyphen) and, for the Stammzahl, while
// it is no Base64 text: a coloured frame and a warning icon in the field, and what was found
// where as its tooltip and accessible description. The text itself is never touched: it is
// hashed exactly as it stands.
class FieldMark : public QObject {
    Q_OBJECT

public:
    enum class Check { HiddenCharacters, Stammzahl };

    // `framed` is the widget the user sees as the field: the edit, or the combo box around it.
    FieldMark(QLineEdit& edit, QWidget& framed, Check check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QLineEdit& edit_;
    QWidget& framed_;
    const Check check_;
    QAction* const warning_;
    QWidget* const frame_;
};

}  // namespace vanteo
