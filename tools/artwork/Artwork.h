#pragma once

#include <QImage>

class QPainter;
class QString;

// Every drawing returns a finished image; main() decides where it goes.
namespace Artwork {

QImage newImage(int width, int height, bool transparent);
void beginPainting(QPainter *painter, QImage *image);

QImage drawTunnelOval();
QImage drawTunnelLong();
QImage drawSplash();

QImage drawNewIcon();
QImage drawOpenIcon();
QImage drawSaveIcon();
QImage drawSettingsIcon();
QImage drawPrinterIcon();
QImage drawUpdateAvailableIcon();

QImage drawProgramIcon();
bool writeIco(const QImage &image, const QString &fileName);

QImage drawDonation();
QImage drawDonateButton();

} // namespace Artwork
