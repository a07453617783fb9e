#pragma once

#include <QStringList>

class QMenuBar;

namespace vanteo {

// Windows gives every menu caption without an "&" the first of its letters or digits that
// none of its siblings has taken; Qt menus have no such rule of their own.
QStringList WithAutomaticAccelerators(const QStringList& captions);

// Applies the rule to the bar's captions and to the items of each of its menus.
void ApplyAutomaticAccelerators(QMenuBar& menuBar);

}  // namespace vanteo
