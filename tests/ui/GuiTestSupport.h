#pragma once

#include <QByteArray>
#include <QObject>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/RadioGroup.h"

// Finding the windows' parts by the names they carry, as a user finds them by their captions.
template <typename T>
T& Child(const QObject& parent, const char* name) {
    T* const found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("no child %s", name);
    }
    return *found;
}

inline QRadioButton& KindItem(const QObject& form, int index) {
    return *Child<vanteo::RadioGroup>(form, "RG_Typ").findChildren<QRadioButton*>().at(index);
}

// The name of the named part that holds the focus; the kind items answer for their group.
inline QString FocusName(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")) {
            return widget->objectName();
        }
    }
    return {};
}
