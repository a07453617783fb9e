#pragma once

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <memory>

#include "GuiTestSupport.h"
#include "ui/Main.h"

inline const QString StammzahlSample = QStringLiteral("Tm9Wx4Ju7LpRb2EsYk8NvA==");

// The main window as a user drives it: by the names of its parts, with clicks and keys that
// come in through the window system.
class MainFormFixture : public QObject {
protected:
    std::unique_ptr<vanteo::TVanteoMainForm> form_;

    // Xvfb has no window manager to activate it.
    void showForm() {
        form_ = std::make_unique<vanteo::TVanteoMainForm>();
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    template <typename T>
    T& child(const char* name) const {
        return Child<T>(*form_, name);
    }
    QWidget& part(const QString& name) const { return child<QWidget>(name.toLatin1().constData()); }
    // The text part of a field, the combo box's included.
    QLineEdit& edit(const QString& name) const {
        if (auto* const combo = qobject_cast<QComboBox*>(&part(name))) {
            return *combo->lineEdit();
        }
        return child<QLineEdit>(name.toLatin1().constData());
    }
    QPlainTextEdit& memo() const { return child<QPlainTextEdit>("OutMemo"); }
    // The memo's lines as they stand, each character as it is (toPlainText() would turn a
    // no-break space into a blank).
    [[nodiscard]] QStringList memoLines() const {
        QStringList lines;
        for (QTextBlock block = memo().document()->begin(); block.isValid(); block = block.next()) {
            lines << block.text();
        }
        return lines;
    }
    // Every text the user can type into, in the window's order.
    [[nodiscard]] QStringList typedTexts() const {
        return {edit("E_Stammzahl").text(), edit("E_Bereich").text(), edit("CB_wNummerTyp").text(),
                edit("E_wNummer").text(), memoLines().join('\n')};
    }

    void chooseKind(int index) { QTest::mouseClick(&KindItem(*form_, index), Qt::LeftButton); }
    void calculate() { QTest::mouseClick(&child<QPushButton>("B_Calc"), Qt::LeftButton); }
    // Through the window system's way in, as a real key press comes: shortcuts first.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form_->windowHandle(), key, modifiers);
    }
    // Replaces a part's whole text by a paste, as the user does it.
    void pasteOver(const QString& name, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        part(name).setFocus();
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
    }
};
