/*
 * Each change of the edit's text runs update, which checks the text in its Windows-1252 form and
 * turns the findings into one string. That string drives everything shown: empty hides icon and
 * frame and clears the tooltips, any other shows them. The event filter only keeps the frame at
 * the size of the framed widget, since no layout does so.
 */
#include "ui/FieldMark.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "calculator/FieldFindings.h"
#include "ui/Cp1252Text.h"

namespace vanteo {
namespace {

const QColor MarkColour(0xD0, 0x40, 0x00);
constexpr int FrameWidth = 2;

// The coloured frame, drawn over the field's own; clicks go through to the field.
class MarkFrame : public QWidget {
public:
    explicit MarkFrame(QWidget& field) : QWidget(&field) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(field.rect());
        hide();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setPen(QPen(MarkColour, FrameWidth));
        // The pen straddles its line, so the rectangle is drawn one pixel in: in a field 100 wide
        // the lines at 1 and 99 cover 0 to 2 and 98 to 100.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

}  // namespace

FieldMark::FieldMark(QLineEdit& edit, QWidget& framed, Check check)
    : QObject(&edit),
      edit_(edit),
      framed_(framed),
      check_(check),
      warning_(
          new QAction(edit.style()->standardIcon(QStyle::SP_MessageBoxWarning), QString(), this)),
      frame_(new MarkFrame(framed)) {
    edit_.addAction(warning_, QLineEdit::TrailingPosition);
    framed_.installEventFilter(this);
    connect(&edit_, &QLineEdit::textChanged, this, &FieldMark::update);
    // The signal reports only later changes; a text already in the field is checked here.
    update();
}

bool FieldMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &framed_ && event->type() == QEvent::Resize) {
        frame_->setGeometry(framed_.rect());
    }
    return QObject::eventFilter(watched, event);
}

void FieldMark::update() {
    const std::string text = ToCp1252(edit_.text());
    const std::vector<Finding> found =
        check_ == Check::Stammzahl ? CheckStammzahlText(text) : FindHiddenCharacters(text);
    const QString findings = QString::fromStdString(DescribeFindings(found));
    warning_->setToolTip(findings);
    warning_->setVisible(!findings.isEmpty());
    frame_->setVisible(!findings.isEmpty());
    // Child widgets added to the field after the frame would otherwise cover it.
    frame_->raise();
    for (QWidget* const field : {static_cast<QWidget*>(&edit_), &framed_}) {
        field->setToolTip(findings);
        field->setAccessibleDescription(findings);
    }
}

}  // namespace vanteo
