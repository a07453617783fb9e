/*
 * Gives menu captions their "&" by finding a free letter or digit for each, in the order of the
 * list. The rule itself works on plain strings; the menu side reads the captions of one bar or
 * menu, runs them through it and writes them back. The bar and each of its menus are separate
 * groups, so two menus may use the same letter.
 */
#include "ui/AutoAccelerators.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace vanteo {
namespace {

void ApplyToActions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) {
        captions << action->text();
    }
    // The result has one entry for each caption in the same order, which lets the index match it
    // to its action.
    const QStringList marked = WithAutomaticAccelerators(captions);
    for (qsizetype index = 0; index < actions.size(); ++index) {
        actions[index]->setText(marked[index]);
    }
}

}  // namespace

QStringList WithAutomaticAccelerators(const QStringList& captions) {
    QSet<QChar> taken;
    for (const QString& caption : captions) {
        const qsizetype marker = caption.indexOf(u'&');
        // An "&" at the very end marks no character, so it reserves nothing.
        if (marker >= 0 && marker + 1 < caption.size()) {
            taken.insert(caption[marker + 1].toLower());
        }
    }
    QStringList marked;
    for (const QString& caption : captions) {
        QString result = caption;
        // A caption with an "&" anywhere is passed on unchanged, so running the rule again adds no
        // second marker.
        if (!caption.contains(u'&')) {
            for (qsizetype at = 0; at < caption.size(); ++at) {
                const QChar key = caption[at].toLower();
                if (key.isLetterOrNumber() && !taken.contains(key)) {
                    taken.insert(key);
                    result.insert(at, u'&');
                    break;
                }
            }
        }
        marked << result;
    }
    return marked;
}

void ApplyAutomaticAccelerators(QMenuBar& menuBar) {
    ApplyToActions(menuBar.actions());
    for (const QAction* entry : menuBar.actions()) {
        if (const QMenu* menu = entry->menu()) {
            ApplyToActions(menu->actions());
        }
    }
}

}  // namespace vanteo
