#include "ui/MessageBoxes.h"

#include "calculator/ProductInfo.h"
#include "ui/Cp1252Text.h"
#include "ui/ScreenPlacement.h"

namespace vanteo {
namespace {

// QDialog places a box before it knows the box's final size; this places it after, still
// before it is mapped.
class CenteredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        CenterOnScreen(*this);
    }
};

}  // namespace

void ShowMessage(const QString& text, QMessageBox::Icon icon) {
    CenteredMessageBox box(icon, FromCp1252(ProductTitle), text, QMessageBox::Ok);
    // An error text may hold "<"; it must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace vanteo
