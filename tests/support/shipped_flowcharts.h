#pragma once
// The flowcharts that come with the program: the New template and every
// flowchart under examples/, sub-flowcharts too. The including test
// program defines TARNWICK_SOURCE_DIR.
#include <QDir>
#include <QDirIterator>
#include <QStringList>

inline QStringList shippedFlowcharts()
{
    QStringList files = {QStringLiteral(TARNWICK_SOURCE_DIR "/System/NEW_TEMPLATE.wkz")};
    QDirIterator it(QStringLiteral(TARNWICK_SOURCE_DIR "/examples"), {QStringLiteral("*.wkz")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}
