#pragma once
// The standard conversions between texts and numbers. "." is the decimal
// point in every locale; rounding to whole numbers goes to the even integer
// on ties. Overflow is run-time error 6.
#include <QString>
#include <cstdint>

// The number written at the start of the text (blanks, TABs and line feeds
// skipped anywhere); 0 for text without a leading number.
double ReadNumber(QStringView text);
inline double ReadNumber(const QString &text)
{
    return ReadNumber(QStringView(text));
}

// A double as text: at most 15 significant digits, exponent form from 1E+15.
QString NumberText(double x);

// A single as text: at most 7 significant digits, exponent form from 1E+07.
QString SingleText(float x);

// Rounding to whole numbers, ties to even; out of range is error 6.
std::int16_t ToInt16(double x);
std::int32_t ToInt32(double x);

// Whether the text reads as a number in the standard reading's sense with
// nothing left over but blanks (used where a Part asks "is it numeric").
bool IsNumericText(const QString &text);

// The seconds of a time text as a single-precision number (pulse lengths,
// delays, on-delay presets): a number with "." as the decimal point and
// blanks around it. Any other text, the empty one too, is a type mismatch
// (error 13); a number beyond the single range is an overflow (error 6).
float pulseSeconds(const QString &text);
