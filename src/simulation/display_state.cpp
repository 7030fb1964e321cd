/*
 * Keeps what the display blocks write and tells the windows about it by signal. Each setter stores
 * first and signals afterwards, so a slot that reads back finds the new value. A gauge drops a
 * repeated value, while captions and pictures signal again even when nothing differs.
 */
#include "simulation/display_state.h"

#include "model/run_error.h"

#include <QImageReader>

void GaugeValue::setValue(int value)
{
    if (value < kMin || value > kMax)
        throw RunError::invalidPropertyValue();
    if (value == mValue)
        return;
    mValue = value;
    emit Change();
}

void GaugeValue::reset(int value)
{
    mValue = value;
}

DisplayState::DisplayState(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DisplayState"));
}

bool &DisplayState::gaugeOpen(Gauge gauge)
{
    switch (gauge) {
    case Gauge::Temperature:
        return gTemperatureGaugeOpen;
    case Gauge::Humidity:
        return gHumidityGaugeOpen;
    case Gauge::Gas:
        return gGasGaugeOpen;
    case Gauge::WaterLevel:
        return gWaterLevelGaugeOpen;
    case Gauge::Moisture:
        // Moisture leaves the switch for the return below it, so the function ends in a valid
        // reference on every path.
        break;
    }
    return gMoistureGaugeOpen;
}

QString DisplayState::chartCaption(int channel) const
{
    return channel == 1 ? mChartCaption1 : channel == 2 ? mChartCaption2 : QString();
}

void DisplayState::setChartCaption(int channel, const QString &caption)
{
    // Channels other than 1 and 2 give no target: nothing is stored and no signal goes out.
    QString *target = channel == 1 ? &mChartCaption1 : channel == 2 ? &mChartCaption2 : nullptr;
    if (!target)
        return;
    *target = caption;
    emit chartCaptionChanged(channel);
}

bool DisplayState::loadViewerPicture(const QString &path)
{
    if (path.isEmpty()) {
        mViewerPicture = QImage();
        emit viewerChanged();
        return true;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The file is read into a local image first, so a failed read leaves the shown picture
    // untouched.
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    mViewerPicture = std::move(picture);
    emit viewerChanged();
    return true;
}

void DisplayState::setViewerCaption(const QString &caption)
{
    mViewerCaption = caption;
    emit viewerChanged();
}

void DisplayState::clearViewer()
{
    mViewerPicture = QImage();
    mViewerCaption.clear();
    emit viewerChanged();
}
