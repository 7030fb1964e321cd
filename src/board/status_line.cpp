/*
 * Picks the known fields out of one line from the board and stores them in a BoardState. Two
 * tables drive it: value fields between a letter and a terminator, and digital fields of one
 * character after a letter. Each field is searched for on its own, so a bad one is skipped without
 * stopping the rest. The result tells the caller whether anything differs from what was stored
 * before.
 */
#include "board/status_line.h"

#include "board/board_state.h"
#include "model/numbers.h"

namespace {

struct ValueField {
    QChar letter;
    QChar terminator;
    QString BoardReadings::*slot;
    bool anyValue; // analog inputs take every value, the others only > 0
};

const ValueField kValueFields[] = {
    {u'E', u'@', &BoardReadings::Analog0, true},
    {u'F', u'$', &BoardReadings::Analog1, true},
    {u'G', u'%', &BoardReadings::Analog2, true},
    {u'H', u'#', &BoardReadings::Analog3, true},
    {u'P', u'&', &BoardReadings::SonarDistance, false},
    {u'Q', u'*', &BoardReadings::Humidity, false},
    {u'R', u'!', &BoardReadings::Temperature, false},
    {u'S', u'~', &BoardReadings::BoardId, false},
    {u'T', u'^', &BoardReadings::LoadCell, false},
};

const QChar kDigitalLetters[] = {u'A', u'B', u'C', u'D'};

// Line noise (CR, LF, NUL, the other controls and DEL) never reaches a
// reading: a value keeps its printable characters only.
QString printableOnly(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // Drops 0x00 to 0x1F and 0x7F to 0x9F; letters above 0x9F stay.
        if (u >= 0x20 && !(u >= 0x7F && u < 0xA0))
            out.append(c);
    }
    return out;
}

// Writes only a differing value, so the same line applied twice reports a change the first time
// only.
bool store(QString &slot, const QString &value)
{
    if (slot == value)
        return false;
    slot = value;
    return true;
}

} // namespace

bool applyStatusLine(const QString &line, BoardState &state)
{
    bool changed = false;
    if (line.isEmpty())
        return false;
    for (const ValueField &f : kValueFields) {
        const qsizetype s = line.indexOf(f.letter);
        const qsizetype t = line.indexOf(f.terminator);
        if (s < 0 || t < 0 || s >= t)
            continue;
        // For "E512@" s is 0 and t is 4, so mid(1, 3) gives "512".
        const QString value = printableOnly(line.mid(s + 1, t - s - 1));
        if (value.isEmpty())
            continue;
        if (!f.anyValue && !(ReadNumber(value) > 0))
            continue;
        changed |= store(state.readings.*f.slot, value);
    }
    for (size_t k = 0; k < 4; ++k) {
        const qsizetype p = line.indexOf(kDigitalLetters[k]);
        if (p < 0 || p + 1 >= line.size())
            continue;
        const QChar c = line.at(p + 1);
        if (c != u'0' && c != u'1')
            continue;
        changed |= store(state.readings.Inputs[k], QString(c));
        const int bit = c == u'1' ? 1 : 0;
        // The number is compared apart from the text, so a mismatch between the two is put right
        // and counted as a change.
        if (state.mDigitalInputs[k] != bit) {
            state.mDigitalInputs[k] = bit;
            changed = true;
        }
    }
    return changed;
}
