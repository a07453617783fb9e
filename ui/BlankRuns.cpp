#include "ui/BlankRuns.h"

namespace vanteo {

bool IsBlank(QChar character) {
    return character.isSpace();
}

qsizetype NextWordStart(const QString& line, qsizetype position) {
    while (position < line.size() && !IsBlank(line[position])) {
        ++position;
    }
    while (position < line.size() && IsBlank(line[position])) {
        ++position;
    }
    return position;
}

qsizetype PreviousWordStart(const QString& line, qsizetype position) {
    while (position > 0 && IsBlank(line[position - 1])) {
        --position;
    }
    while (position > 0 && !IsBlank(line[position - 1])) {
        --position;
    }
    return position;
}

}  // namespace vanteo
