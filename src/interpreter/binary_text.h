#pragma once
// Texts of binary digits for showing bit patterns: numbers and hexadecimal
// texts become "0" and "1" characters, four per hexadecimal digit
// ("0" -> 0000 .. "F" -> 1111, lower-case digits alike).
//
//   HexToBinary("1F", " ")      "0001 1111 "  (each digit's pattern and the
//                               separator); no value and the box "Invalid Hex
//                               Values" for an odd length or a non-digit
//   HEX_2_BIN("a")              "1010"; "" for anything but one digit
//   toBIN_BYTE(5), toBIN_WORD   the number's hexadecimal digits as bits,
//                               padded on the left to at least eight
//                               ("00000101"; toBIN_WORD(256) is twelve)
//   make_min_len("7", 3, "0")   "007": the pad put in front until the text
//                               is at least that long
#include <QString>
#include <cstdint>
#include <optional>

// The patterns of every digit of `str`, each followed by `Seperator`; ""
// for "". A text of odd length or with a character that is not a
// hexadecimal digit shows "Invalid Hex Values" through platform::ui() and
// gives no value.
std::optional<QString> HexToBinary(const QString &str, const QString &Seperator);

// The pattern of one hexadecimal digit of either case; "" otherwise.
QString HEX_2_BIN(const QString &sHEX_DIGIT);

// A negative word is written as its 16-bit two's complement (-1 gives
// sixteen 1s). Words are not padded beyond eight characters.
QString toBIN_WORD(std::int16_t iNum);
QString toBIN_BYTE(std::uint8_t bNum);

// `s` with `sAddWhat` put in front while it is shorter than `minLen`; a pad
// of several characters may overshoot ("7", 4, "ab" gives "abab7"). An
// empty pad leaves `s` as it is.
QString make_min_len(const QString &s, int minLen, const QString &sAddWhat);
