#pragma once
// A data root of the test's own (TARNWICK_HOME) while the object lives, so
// that tests running in parallel never share settings or other files there.
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class TemporaryDataRoot {
public:
    TemporaryDataRoot()
        : mOld(qgetenv("TARNWICK_HOME"))
    {
        qputenv("TARNWICK_HOME", mDir.path().toLocal8Bit());
    }
    ~TemporaryDataRoot() { qputenv("TARNWICK_HOME", mOld); }
    TemporaryDataRoot(const TemporaryDataRoot &) = delete;
    TemporaryDataRoot &operator=(const TemporaryDataRoot &) = delete;

    QString path() const { return mDir.path(); }

private:
    QByteArray mOld;
    QTemporaryDir mDir;
};
