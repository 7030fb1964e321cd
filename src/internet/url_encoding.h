#pragma once
// The URL encoders and the small text routines of the internet services,
// all in one place.
//
// The encoders percent-encode the UTF-8 bytes of a text ("é" -> "%C3%A9")
// as "%" and two upper-case hexadecimal digits. They differ in what they
// keep and how they write a blank:
//
//   encoder         used by                                keeps                  blank
//   UrlEncode       chat bot, tokens/ids put into paths,   A-Z a-z 0-9 - _ . ~    "%20"
//                   Blynk and ThingsBoard requests
//   UrlEncodeGS     the IOT, GS and EMAIL blocks' values   A-Z a-z 0-9            "%20"
//   UrlEncodeForm   the test console's e-mail panel and    A-Z a-z 0-9            "+"
//                   spreadsheet row
//
// "2026-12-14 21:05" gives "2026-12-14%2021%3A05", "2026%2D12%2D14%2021%3A05"
// and "2026%2D12%2D14+21%3A05".
#include <QString>

namespace internet {

QString UrlEncode(const QString &Text);
QString UrlEncodeGS(const QString &Text);
QString UrlEncodeForm(const QString &Text);

// `From` with every occurrence of every character of `What` removed.
QString StripOut(const QString &From, const QString &What);
// The text between the first `sStart` and the first `sEnd` after it (the
// whole start marker is skipped); "" when either is missing.
QString GetBetween(const QString &sSource, const QString &sStart, const QString &sEnd);

} // namespace internet
